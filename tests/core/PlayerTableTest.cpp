/*
 * Drives the player table and auction curve through real files and checks both the raw bytes and
 * what comes back from them. Tests fill Players with Add, save, then patch or cut the file image
 * before loading, so each reading rule is met by bytes the writer itself produced. Expected
 * offsets follow from a 464-byte record: record n begins at n * 464 with its Id, and Last follows
 * at 2, First at 34 and Pos at 66. ClearTable before a load keeps values left in memory from
 * passing for values read.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <QFile>
#include <QtEndian>

#include "Fixtures.h"
#include "PlayerFixture.h"
#include "base/Platform.h"

using namespace mdlPlayers;

namespace {

class PlayerTableFile : public pwtest::LeagueStateTest {
protected:
    void SetUp() override
    {
        LeagueStateTest::SetUp();
        folder_ = pwtest::FreshProgramFolder();
    }
    // A file that can't be opened gives an empty array, so a missing file shows up in the callers'
    // size checks.
    static QByteArray ReadFile(const QString& name)
    {
        QFile f(pw::ProgramFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // ASSERT_TRUE leaves only this helper when it fails; the calling test runs on with the failure
    // recorded.
    static void WriteFile(const QString& name, const QByteArray& data)
    {
        ASSERT_TRUE(pw::WriteWholeFile(pw::ProgramFile(name), data));
    }
    QString folder_;
};

// Goes through an integer and memcpy because record offsets need not be multiples of four, as with
// VBD at 442.
float floatAt(const QByteArray& b, int off)
{
    const uint32_t bits = qFromLittleEndian<uint32_t>(b.constData() + off);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}
int16_t int16At(const QByteArray& b, int off)
{
    return qFromLittleEndian<int16_t>(b.constData() + off);
}

TEST_F(PlayerTableFile, RecordLayoutIsPackedLittleEndian)
{
    PlayerData p;
    p.Id = 0x1234;
    SetField(p.Last, "Allen");
    SetField(p.Pos, "QB");
    p.PosRank = -2;
    p.ADP = 0x0102;
    p.VBD = 123.25f;
    p.Auction = -7.5f;
    p.DraftedBy = 0x0A0B;
    p.DraftPick = 31;
    p.Reserved1[11] = 9.0f;
    const QByteArray b = PlayerRecordToBytes(p);
    // DraftPick, two bytes at 462, closes the record: 462 + 2 = 464.
    ASSERT_EQ(b.size(), 464);

    EXPECT_EQ(uint8_t(b[0]), 0x34);  // Id, low byte first
    EXPECT_EQ(uint8_t(b[1]), 0x12);
    EXPECT_EQ(b.mid(2, 32), QByteArray("Allen").leftJustified(32, ' '));
    EXPECT_EQ(b.mid(66, 16), QByteArray("QB").leftJustified(16, ' '));
    EXPECT_EQ(int16At(b, 82), -2);   // PosRank right after Pos
    // ADP takes 440 and 441, so VBD starts at 442. A struct with natural alignment would pad it to
    // 444 and shift all that follows.
    EXPECT_EQ(int16At(b, 440), 0x0102);
    EXPECT_EQ(floatAt(b, 442), 123.25f);  // VBD at the odd-aligned offset
    EXPECT_EQ(floatAt(b, 446), -7.5f);
    EXPECT_EQ(floatAt(b, 352), 9.0f);     // last element of Reserved1
    EXPECT_EQ(int16At(b, 458), 0x0A0B);   // DraftedBy
    EXPECT_EQ(int16At(b, 462), 31);

    // Every field comes back from its bytes.
    EXPECT_EQ(PlayerRecordToBytes(PlayerRecordFromBytes(b)), b);
}

TEST_F(PlayerTableFile, WriteThenReadGivesTheTableBack)
{
    PlayerData& a = Add("QB", "  Allen", "Josh", "BUF");
    a.PassYards = 3668.5f;
    a.PassTDDist[5] = 0.125f;
    a.Reserved2[3] = 42.0f;
    a.VBD = 88.75f;
    a.ADP = 7;
    a.DraftedBy = 3;
    a.DraftRound = 1;
    a.DraftPick = 5;
    Add("DEF", "Bills", "", "BUF").DefYdsAllowed = 4800;
    Add("WR", QString(40, QChar('W')), "Long");  // cut at the field width
    // A slot beyond the count is written with Id 0 and read as unused.
    Players[3].Id = 4;
    // Only the Id marks a slot as unused. The name is still written, which is why Ghost is found
    // again below while PlayerCount stays at 3.
    SetField(Players[3].Last, "Ghost");

    ASSERT_TRUE(SavePlayerTable());
    const QByteArray file = ReadFile("Players.dat");
    // The file always has the full 1500 records, however few players are in use.
    ASSERT_EQ(file.size(), 1500 * 464);
    // Stored texts are shifted by one code; an empty field is the shifted
    // space repeated over its width.
    EXPECT_EQ(file.mid(2, 7), QByteArray("!!Bmmfo"));  // as the field holds it
    EXPECT_EQ(file.mid(464 + 34, 32), QByteArray(32, '!'));
    EXPECT_EQ(int16At(file, 3 * 464), 0);
    EXPECT_EQ(int16At(file, 458), 0);  // draft fields are never stored

    // Copied after the save but before the clearing, so it shows what saving left in memory.
    const PlayerData before0 = Players[0];
    ClearTable();
    LoadPlayerTable();
    // Only messages that mention the player table count against the load here.
    EXPECT_TRUE(pw::Msg::Shown().filter("Player Table").isEmpty());
    ASSERT_EQ(PlayerCount, 3);
    const PlayerData& r = Players[0];
    EXPECT_EQ(FieldText(r.Last), QString("Allen").leftJustified(32, ' '));  // leading blanks go
    EXPECT_EQ(FieldTrimmed(r.First), "Josh");
    EXPECT_EQ(r.PassYards, 3668.5f);
    EXPECT_EQ(r.PassTDDist[5], 0.125f);
    EXPECT_EQ(r.Reserved2[3], 42.0f);
    EXPECT_EQ(r.VBD, 88.75f);
    EXPECT_EQ(r.ADP, 7);
    EXPECT_EQ(r.DraftedBy, 0);
    EXPECT_EQ(r.DraftRound, 0);
    EXPECT_EQ(r.DraftPick, 0);
    EXPECT_EQ(before0.DraftedBy, 3);  // memory was not touched by the save
    EXPECT_EQ(FieldText(Players[2].Last), QString(32, QChar('W')));
    EXPECT_EQ(FieldTrimmed(Players[1].Last), "Bills");
    EXPECT_EQ(Players[1].DefYdsAllowed, 4800.0f);
    EXPECT_EQ(Players[3].Id, 0);
    EXPECT_EQ(FieldTrimmed(Players[3].Last), "Ghost");

    // The name index was built ascending.
    EXPECT_EQ(NameOrder[0], 1);  // "Bills, BUF, DEF"
    EXPECT_EQ(NameOrder[1], 0);  // "Josh Allen, BUF, QB"
    EXPECT_EQ(NameOrder[2], 2);  // "Long WWW..."
}

// Ids on file become 1, 0, 3, 9. Loading drops the zero record, moves Bea and Cid down to slots 1
// and 2, and numbers them 2 and 3 by slot, whatever nonzero Id the file gave.
TEST_F(PlayerTableFile, AnUnusedRecordBeforeUsedOnesLosesNobody)
{
    for (const char* name : {"Ann", "Gap", "Bea", "Cid"}) Add("RB", name);
    ASSERT_TRUE(SavePlayerTable());
    QByteArray image = ReadFile("Players.dat");
    qToLittleEndian<int16_t>(0, image.data() + 1 * 464);  // record 2 unused
    qToLittleEndian<int16_t>(9, image.data() + 3 * 464);  // record 4 numbered wrongly
    WriteFile("Players.dat", image);

    ClearTable();
    LoadPlayerTable();
    ASSERT_EQ(PlayerCount, 3);
    const char* const want[] = {"Ann", "Bea", "Cid"};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(FieldTrimmed(Players[size_t(s)].Last), want[s]) << s;
        EXPECT_EQ(Players[size_t(s)].Id, s + 1) << "an Id names its slot";
    }
    // The slot Cid moved out of must read as unused, or he would be in the table twice.
    EXPECT_EQ(Players[3].Id, 0);
    int16_t slot = -1;
    // The name index has to be built after the records close up: it must lead to slot 2, not to
    // Cid's place in the file.
    ASSERT_TRUE(FindPlayerKey(Players, MakePlayerKey("Cid", "RB", "AAA"), &slot));
    EXPECT_EQ(slot, 2);

    // Saved and read again, the last player is still there.
    ASSERT_TRUE(SavePlayerTable());
    ClearTable();
    LoadPlayerTable();
    ASSERT_EQ(PlayerCount, 3);
    EXPECT_EQ(FieldTrimmed(Players[2].Last), "Cid");
}

TEST_F(PlayerTableFile, AFileOfUnusedRecordsGivesAnEmptyTable)
{
    ASSERT_TRUE(SavePlayerTable());  // PlayerCount 0
    // Sits only in memory, so the load has to replace it and not merely add nothing.
    Add("QB", "Leftover");
    LoadPlayerTable();
    EXPECT_EQ(PlayerCount, 0);
    int16_t slot = -1;
    EXPECT_FALSE(FindPlayerKey(Players, " Leftover, AAA, QB", &slot));
}

TEST_F(PlayerTableFile, ReadFailuresKeepWhatWasReadAndSayWhy)
{
    for (int i = 0; i < 12; ++i) Add("RB", QString("Back%1").arg(i));
    ASSERT_TRUE(SavePlayerTable());
    const QByteArray whole = ReadFile("Players.dat");

    // One broken image and how far the read should get before it stops.
    struct Case {
        const char* what;
        QByteArray image;
        int16_t count;      // PlayerCount after the read
        int lastFilled;     // last slot that holds the file's record
    };
    QByteArray damaged = whole;
    damaged[5 * 464 + 10] = '\0';  // unscrambles below code 0
    // The first image holds ten whole records and 100 bytes of an eleventh, which must not be
    // taken in part. In the second, records 0 to 4 come before the damage, so five players remain.
    const Case cases[] = {
        {"ten records", whole.left(10 * 464 + 100), 10, 9},
        {"damaged sixth record", damaged, 5, 4},
    };
    for (const Case& c : cases) {
        ClearTable();
        Add("TE", "Untouched1");
        // Names run one ahead of their slots: slot 10 holds Untouched11. That is why the check
        // past the last filled slot adds 2.
        for (int i = 1; i < 12; ++i) Add("TE", QString("Untouched%1").arg(i + 1));
        // Without this, the previous case's message would still be in the list and the count of
        // one would fail.
        pw::Msg::ClearShown();
        WriteFile("Players.dat", c.image);
        EXPECT_FALSE(ReadPlayerTable()) << c.what;
        ASSERT_EQ(pw::Msg::Shown().size(), 1) << c.what;
        EXPECT_TRUE(pw::Msg::Shown()[0].startsWith("Error Reading Player Table - ")) << c.what;
        // The fixed beginning is 29 characters long, so more than 30 needs some text after it.
        EXPECT_GT(pw::Msg::Shown()[0].size(), 30) << c.what;  // a reason follows
        EXPECT_EQ(PlayerCount, c.count) << c.what;
        EXPECT_EQ(FieldTrimmed(Players[c.lastFilled].Last), QString("Back%1").arg(c.lastFilled)) << c.what;
        EXPECT_EQ(FieldTrimmed(Players[c.lastFilled + 1].Last), QString("Untouched%1").arg(c.lastFilled + 2))
            << c.what;
    }

    // No file at all: the message, and the table as it was.
    QFile::remove(pw::ProgramFile("Players.dat"));
    pw::Msg::ClearShown();
    // Still 5 from the damaged image; a failed open must not reset it.
    const int16_t count = PlayerCount;
    EXPECT_FALSE(ReadPlayerTable());
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_TRUE(pw::Msg::Shown()[0].startsWith("Error Reading Player Table - "));
    EXPECT_EQ(PlayerCount, count);
}

TEST_F(PlayerTableFile, AFailedWriteLeavesTheOldFileWhole)
{
    Add("QB", "Keeper");
    ASSERT_TRUE(SavePlayerTable());
    // Holds Keeper alone. An equal file afterwards shows that the failed save neither cut it short
    // nor wrote the first record anew.
    const QByteArray old = ReadFile("Players.dat");

    // The last code of the code page cannot be shifted up: nothing is written.
    Add("WR", QString::fromUtf8("\u00FFvind"));
    EXPECT_FALSE(SavePlayerTable());
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_TRUE(pw::Msg::Shown()[0].startsWith("Error Writing Player Table - "));
    EXPECT_EQ(ReadFile("Players.dat"), old);
}

TEST_F(PlayerTableFile, ScrambleRoundTrip)
{
    const QString texts[] = {"", " ", "Smith", "  O'Brien ", QString::fromUtf8("Mu\u00F1oz \u00C9"),
                             QString::fromUtf8("\u0160imi\u017E \u20AC")};
    for (const QString& t : texts) {
        const auto stored = ScrambleText(t);
        ASSERT_TRUE(stored.has_value()) << t.toStdString();
        // One byte per character, the last text's included, since fixed-width fields can't grow
        // when stored.
        EXPECT_EQ(stored->size(), t.size());
        const auto back = UnscrambleText(*stored);
        ASSERT_TRUE(back.has_value());
        // Outer blanks are kept in storage and dropped on the way back: "  O'Brien " is stored as
        // ten bytes and returns as seven characters.
        EXPECT_EQ(*back, TrimSpaces(t)) << t.toStdString();
    }
    // The shift has no wraparound: the highest code can't go up, nor zero down, and both give no
    // value instead of a wrong character.
    EXPECT_FALSE(ScrambleText(QString::fromUtf8("\u00FF")).has_value());
    EXPECT_FALSE(UnscrambleBytes(QByteArray(1, '\0')).has_value());
    EXPECT_EQ(*ScrambleBytes(QByteArray("  ")), QByteArray("!!"));
}

TEST_F(PlayerTableFile, AuctionCurveFile)
{
    AuctionCurveTable curve{};
    // Neighbouring entries differ, so a read that is off by one place can't pass. Values fall to
    // -499, which covers negative numbers too.
    for (int i = 0; i < 1500; ++i) curve[i] = int16_t(1000 - i);
    curve[3] = -5;
    ASSERT_TRUE(WriteAuctionFile(pw::ProgramFile("Auction.dat"), curve));
    const QByteArray file = ReadFile("Auction.dat");
    ASSERT_EQ(file.size(), 3000);
    EXPECT_EQ(int16At(file, 6), -5);

    // A marker value that tells entries the read filled from those it left alone.
    AuctionCurve.fill(77);
    EXPECT_TRUE(ReadAuctionTable());
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(AuctionCurve[i], curve[i]) << i;
    EXPECT_EQ(AuctionCurve[1500], 77);  // never filled from the file

    // A short file fills what it holds and says so.
    AuctionCurve.fill(77);
    // Twenty bytes are ten 16-bit values, so entries 0 to 9 are filled and entry 10 keeps the
    // marker.
    WriteFile("Auction.dat", file.left(20));
    EXPECT_FALSE(ReadAuctionTable());
    EXPECT_EQ(AuctionCurve[9], curve[9]);
    EXPECT_EQ(AuctionCurve[10], 77);
    // One message in all, so the complete read before it showed none.
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_TRUE(pw::Msg::Shown()[0].startsWith("Error Reading Auction Table - "));
}

}  // namespace
