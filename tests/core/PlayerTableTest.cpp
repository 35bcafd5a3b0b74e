/*
 * Pins down the bytes of Players.dat and Auction.dat and how reading and writing them treat odd or
 * damaged data. The table tests fill the global Players table, save it, in several cases alter the
 * saved bytes at offsets of record index times 464 plus field offset, then read the file back and
 * compare. Table, count and shown messages outlive a single call, so they are cleared between a
 * save and a load or between cases where old content could hide a wrong result. Other tests hand
 * buffers straight to the record, text and auction functions.
 */
#include <cmath>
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
    // A file that cannot be opened comes back as an empty array, so a caller notices the failure
    // only through its own check of size or content.
    static QByteArray ReadFile(const QString& name)
    {
        QFile f(pw::ProgramFile(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // ASSERT_TRUE needs a void function and leaves only this helper: after a failed write the
    // calling test is marked as failed but runs on.
    static void WriteFile(const QString& name, const QByteArray& data)
    {
        ASSERT_TRUE(pw::WriteWholeFile(pw::ProgramFile(name), data));
    }
    QString folder_;
};

// Goes through an integer and memcpy because fields are packed: offset 442 is no multiple of 4, so
// reading a float there through a cast pointer would be misaligned. For example the bytes 00 80 F6
// 42 give 0x42F68000, which is 123.25.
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

// The values are chosen so that a swapped byte order or a shifted field shows: 0x1234 must appear
// as 34 12, and a gap inserted for alignment would move the fields behind it.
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
    // Stops the test here on a wrong size, since the checks below index up to byte 463.
    ASSERT_EQ(b.size(), 464);

    EXPECT_EQ(uint8_t(b[0]), 0x34);  // Id, low byte first
    EXPECT_EQ(uint8_t(b[1]), 0x12);
    // Texts are still plain and padded with blanks at this stage; the shift by one code appears
    // only in the saved table file.
    EXPECT_EQ(b.mid(2, 32), QByteArray("Allen").leftJustified(32, ' '));
    EXPECT_EQ(b.mid(66, 16), QByteArray("QB").leftJustified(16, ' '));
    EXPECT_EQ(int16At(b, 82), -2);   // PosRank right after Pos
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
    // 40 letters go into a field of 32, so 32 must come back.
    Add("WR", QString(40, QChar('W')), "Long");  // cut at the field width
    // A slot beyond the count is written with Id 0 and read as unused.
    Players[3].Id = 4;
    SetField(Players[3].Last, "Ghost");

    ASSERT_TRUE(SavePlayerTable());
    const QByteArray file = ReadFile("Players.dat");
    // The file has 1500 records whatever the count is; three players still make 696000 bytes.
    ASSERT_EQ(file.size(), 1500 * 464);
    // Stored texts are shifted by one code; an empty field is the shifted
    // space repeated over its width.
    EXPECT_EQ(file.mid(2, 7), QByteArray("!!Bmmfo"));  // as the field holds it
    EXPECT_EQ(file.mid(464 + 34, 32), QByteArray(32, '!'));
    EXPECT_EQ(int16At(file, 3 * 464), 0);
    EXPECT_EQ(int16At(file, 458), 0);  // draft fields are never stored

    // A copy rather than a reference, taken after the save and before the table is cleared, so it
    // can prove that the save zeroed the draft fields in the file only.
    const PlayerData before0 = Players[0];
    ClearTable();
    LoadPlayerTable();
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

// Used records must close up on reading. If Cid stayed in the fourth slot with a count of 3, the
// next save would write that slot as unused, as it does with any slot beyond the count, and the
// player would be gone.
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
        // The Id is given anew from the slot and not taken from the file: Cid was stored with 9
        // and comes back as 3.
        EXPECT_EQ(Players[size_t(s)].Id, s + 1) << "an Id names its slot";
    }
    EXPECT_EQ(Players[3].Id, 0);
    int16_t slot = -1;
    ASSERT_TRUE(FindPlayerKey(Players, MakePlayerKey("Cid", "RB", "AAA"), &slot));
    EXPECT_EQ(slot, 2);

    // Saved and read again, the last player is still there.
    ASSERT_TRUE(SavePlayerTable());
    ClearTable();
    LoadPlayerTable();
    ASSERT_EQ(PlayerCount, 3);
    EXPECT_EQ(FieldTrimmed(Players[2].Last), "Cid");
}

// The player added after the save must vanish from both the count and the key search, so a load
// replaces the old table even when the file has nobody to put there.
TEST_F(PlayerTableFile, AFileOfUnusedRecordsGivesAnEmptyTable)
{
    ASSERT_TRUE(SavePlayerTable());  // PlayerCount 0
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

    // Each call alters its own copy of the good image, so the cases do not add up.
    auto spoil = [&](std::initializer_list<int> offsets, char byte) {
        QByteArray image = whole;
        for (int at : offsets) image[at] = byte;
        return image;
    };
    auto backs = [](std::initializer_list<int> numbers) {
        QStringList names;
        for (int n : numbers) names << QString("Back%1").arg(n);
        return names;
    };
    // Skipped records take no slot, but unused ones do. With one damaged record, 1499 of 1500
    // records fill slots 0 to 1498 and slot 1499 keeps its old player; with two damaged, slot 1498
    // is the first one kept. The value 1500 means no slot was left alone.
    struct Case {
        const char* what;
        QByteArray image;
        QStringList players;  // the players read, in slot order
        int untouched;        // the first slot left as it was
        const char* message;
    };
    // The cut file holds 4740 bytes, ten whole records and 100 bytes of the next, which does not
    // count. A stored zero in a text is damage because no code lies below it. The image of FF
    // bytes is not damaged: its Ids read as -1, which counts as unused, and its texts can be
    // shifted back.
    const Case cases[] = {
        {"ten records", whole.left(10 * 464 + 100), backs({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 10,
         "Error Reading Player Table - the file ends after 10 of 1500 records; 10 players were read"},
        // One bad byte costs one player: the records after it are read.
        {"damaged sixth record", spoil({5 * 464 + 10}, '\0'), backs({0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 11}), 1499,
         "Error Reading Player Table - record 6 is damaged and was skipped; 11 players were read"},
        // A control character is no letter of a name (a stored tab).
        {"tab in a team", spoil({2 * 464 + 84 + 3}, '\x0A'), backs({0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 1499,
         "Error Reading Player Table - record 3 is damaged and was skipped; 11 players were read"},
        {"two damaged records", spoil({0 * 464 + 70, 11 * 464 + 400}, '\0'), backs({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
         1498, "Error Reading Player Table - records 1 and 12 are damaged and were skipped; 10 players were read"},
        {"nothing but damage", QByteArray(1500 * 464, '\0'), {}, 0,
         "Error Reading Player Table - the file holds no players: records 1, 2, 3, 4, 5 and 1495 more are damaged "
         "and were skipped"},
        {"no used record", QByteArray(1500 * 464, '\xFF'), {}, 1500,
         "Error Reading Player Table - the file holds no players"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearTable();
        // Fills all the slots with recognisable names, so that a slot the reader did not write can
        // be told from one it did.
        for (int i = 0; i < 1500; ++i) Add("TE", QString("Untouched%1").arg(i));
        pw::Msg::ClearShown();
        WriteFile("Players.dat", c.image);
        EXPECT_FALSE(ReadPlayerTable());
        // Compares the whole list, so a second message would fail the case as well.
        EXPECT_EQ(pw::Msg::Shown(), QStringList{c.message});
        QStringList read;
        for (int s = 0; s < PlayerCount; ++s) {
            read << FieldTrimmed(Players[size_t(s)].Last);
            EXPECT_EQ(Players[size_t(s)].Id, s + 1);
        }
        EXPECT_EQ(read, c.players);
        if (c.untouched < 1500)
            EXPECT_EQ(FieldTrimmed(Players[size_t(c.untouched)].Last), QString("Untouched%1").arg(c.untouched));
        // The slot just before the first untouched one must have been overwritten, which together
        // with the check above fixes the exact border.
        if (c.untouched > 0 && c.untouched <= 1500 && !c.players.isEmpty())
            EXPECT_FALSE(FieldTrimmed(Players[size_t(c.untouched - 1)].Last).startsWith("Untouched"));
    }

    // No file at all: the message, and the table as it was.
    QFile::remove(pw::ProgramFile("Players.dat"));
    pw::Msg::ClearShown();
    const int16_t count = PlayerCount;
    EXPECT_FALSE(ReadPlayerTable());
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_TRUE(pw::Msg::Shown()[0].startsWith("Error Reading Player Table - "));
    EXPECT_EQ(PlayerCount, count);
}

// A number that is not finite is not treated as damage: the read succeeds without a message, the
// player stays and only that number becomes 0.
TEST_F(PlayerTableFile, NumbersThatAreNotFiniteReadAsZero)
{
    PlayerData& q = Add("QB", "Arm");
    q.PassYards = 4000;
    q.RushTDDist[2] = 0.5f;
    q.Points = 300;
    q.Reserved2[1] = 7;
    Add("DEF", "Wall").DefPtsAllowed = 280;
    ASSERT_TRUE(SavePlayerTable());
    QByteArray image = ReadFile("Players.dat");
    // The explicit length is needed because the bytes begin with zeros, where a plain C string
    // would end. Low byte first they are 0x7FC00000, a NaN, and 0xFF800000, minus infinity.
    const QByteArray nan("\x00\x00\xC0\x7F", 4), inf("\x00\x00\x80\xFF", 4);
    image.replace(RecordOffset::PassYards, 4, nan);
    // Elements are 4 bytes wide, so 8 bytes in is RushTDDist[2]; likewise 4 bytes into Reserved2
    // is its element 1.
    image.replace(RecordOffset::RushTDDist + 8, 4, inf);
    image.replace(RecordOffset::Points, 4, nan);
    image.replace(RecordOffset::Reserved2 + 4, 4, nan);  // never read: kept as it is
    image.replace(464 + RecordOffset::DefPtsAllowed, 4, inf);
    WriteFile("Players.dat", image);

    ClearTable();
    EXPECT_TRUE(ReadPlayerTable());
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
    ASSERT_EQ(PlayerCount, 2);
    EXPECT_EQ(Players[0].PassYards, 0.0f);
    EXPECT_EQ(Players[0].RushTDDist[2], 0.0f);
    EXPECT_EQ(Players[0].Points, 0.0f);
    EXPECT_TRUE(std::isnan(Players[0].Reserved2[1]));
    EXPECT_EQ(Players[1].DefPtsAllowed, 0.0f);
}

TEST_F(PlayerTableFile, AnAuctionFileWithoutAPriceIsNoCurve)
{
    AuctionCurveTable curve{};
    curve[0] = 5;
    // As 16-bit numbers these are 1500 times -1, 1500 times 0, and nothing at all; none holds a
    // price above 0.
    for (const QByteArray& image : {QByteArray(3000, '\xFF'), QByteArray(3000, '\0'), QByteArray()}) {
        QString error;
        EXPECT_FALSE(ReadAuctionBytes(image, curve, &error)) << image.size();
        EXPECT_EQ(error, "the file holds no prices (no record above 0)");
        EXPECT_EQ(curve[0], 5) << "left as it was";
    }
    QByteArray one(3000, '\0');
    // Byte 20 is the low byte of entry 10, so a single price of 3 makes the file valid. Its zeros
    // then count too, and curve[0] drops from 5 to 0.
    one[20] = 3;
    EXPECT_TRUE(ReadAuctionBytes(one, curve));
    EXPECT_EQ(curve[10], 3);
    EXPECT_EQ(curve[0], 0);
}

// One bad record refuses the whole save, and the file must stay the same byte for byte. The good
// player in front of it shows that the message numbers records from 1.
TEST_F(PlayerTableFile, AFailedWriteLeavesTheOldFileWhole)
{
    Add("QB", "Keeper");
    ASSERT_TRUE(SavePlayerTable());
    const QByteArray old = ReadFile("Players.dat");

    // The last code of the code page cannot be shifted up, and a control
    // character would read back as damage: nothing is written.
    for (const QString& name : {QString::fromUtf8("\u00FFvind"), QStringLiteral("Tab\tName")}) {
        ClearTable();
        Add("QB", "Keeper");
        Add("WR", name);
        pw::Msg::ClearShown();
        EXPECT_FALSE(SavePlayerTable());
        EXPECT_EQ(pw::Msg::Shown(), QStringList{"Error Writing Player Table - record 2 holds a character that cannot "
                                                "be stored"});
        EXPECT_EQ(ReadFile("Players.dat"), old);
    }
}

TEST_F(PlayerTableFile, ScrambleRoundTrip)
{
    // The accented letters and the euro sign each take one byte in the code page, which is why the
    // stored size can equal the text's length.
    const QString texts[] = {"", " ", "Smith", "  O'Brien ", QString::fromUtf8("Mu\u00F1oz \u00C9"),
                             QString::fromUtf8("\u0160imi\u017E \u20AC")};
    for (const QString& t : texts) {
        const auto stored = ScrambleText(t);
        ASSERT_TRUE(stored.has_value()) << t.toStdString();
        EXPECT_EQ(stored->size(), t.size());
        const auto back = UnscrambleText(*stored);
        ASSERT_TRUE(back.has_value());
        // Blanks are stored but trimmed on the way back: "  O'Brien " takes 10 bytes and returns
        // as the 7 characters of the name.
        EXPECT_EQ(*back, TrimSpaces(t)) << t.toStdString();
    }
    EXPECT_FALSE(ScrambleText(QString::fromUtf8("\u00FF")).has_value());
    EXPECT_FALSE(UnscrambleBytes(QByteArray(1, '\0')).has_value());
    EXPECT_EQ(*ScrambleBytes(QByteArray("  ")), QByteArray("!!"));
}

TEST_F(PlayerTableFile, AuctionCurveFile)
{
    AuctionCurveTable curve{};
    // Runs from 1000 down to -499, so every entry differs from its neighbours and negative values
    // are covered too.
    for (int i = 0; i < 1500; ++i) curve[i] = int16_t(1000 - i);
    curve[3] = -5;
    ASSERT_TRUE(WriteAuctionFile(pw::ProgramFile("Auction.dat"), curve));
    const QByteArray file = ReadFile("Auction.dat");
    ASSERT_EQ(file.size(), 3000);
    // Entry 3 sits at byte 6, two bytes for each entry.
    EXPECT_EQ(int16At(file, 6), -5);

    // 77 marks entries the reader has not written; the file's 1500 values end at index 1499, so
    // entry 1500 must still show it.
    AuctionCurve.fill(77);
    EXPECT_TRUE(ReadAuctionTable());
    for (int i = 0; i < 1500; ++i) ASSERT_EQ(AuctionCurve[i], curve[i]) << i;
    EXPECT_EQ(AuctionCurve[1500], 77);  // never filled from the file

    // A short file fills what it holds and says so.
    AuctionCurve.fill(77);
    // 20 bytes hold ten values, so entries 0 to 9 are filled and entry 10 is the first to keep its
    // 77.
    WriteFile("Auction.dat", file.left(20));
    EXPECT_FALSE(ReadAuctionTable());
    EXPECT_EQ(AuctionCurve[9], curve[9]);
    EXPECT_EQ(AuctionCurve[10], 77);
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_TRUE(pw::Msg::Shown()[0].startsWith("Error Reading Auction Table - "));
}

}  // namespace
