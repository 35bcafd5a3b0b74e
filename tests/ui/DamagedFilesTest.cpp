// The program's own files damaged or edited by hand, met at start-up: what
// the user is told, what the draft room then holds, and what reaches the
// disk when the Setup window's OK saves the player table.
#include "DraftRoomFixture.h"

#include <cmath>
#include <cstring>
#include <random>
#include <QLabel>
#include <QStringEncoder>
#include <QtEndian>

namespace {

using namespace mdlPlayers;

// Drives the program's start-up against files spoiled on purpose and checks the messages shown,
// the tables in memory and the bytes left on disk. Each test copies the default data, spoils a
// file through the helpers here and only then calls StartUp(), because the damage must be on disk
// before the program reads it. Expected players come from the program's own reader run on a byte
// image, so they can be held against the global table. Tests that loop over cases clear the
// recorded messages before each start and destroy the frame after it, so no case sees the one
// before.
class DamagedFiles : public pwtest::DraftRoom {
protected:
    // A file that cannot be opened gives an empty array, the same result as an empty file.
    static QByteArray Bytes(const char* name)
    {
        QFile f(pw::ProgramFile(QLatin1String(name)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns void because ASSERT_TRUE needs it; a failed write ends this helper, not the test
    // that called it.
    static void Put(const char* name, const QByteArray& bytes)
    {
        ASSERT_TRUE(pw::WriteWholeFile(pw::ProgramFile(QLatin1String(name)), bytes));
    }
    static void PutFloat(QByteArray& image, int at, float v)
    {
        // The float goes through its bit pattern, so a NaN or infinity is written exactly, and the
        // bytes come out little-endian on any host.
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        qToLittleEndian<uint32_t>(bits, image.data() + at);
    }
    // The players a file image holds, as the program reads them.
    static std::vector<QString> PlayersIn(const QByteArray& image)
    {
        auto table = std::make_unique<PlayerTable>();
        int16_t count = 0;
        // The result is ignored on purpose: a damaged image still yields the players that could be
        // read, and count says how many.
        ReadPlayerTableBytes(image, *table, count);
        std::vector<QString> keys;
        for (int s = 0; s < count; ++s) keys.push_back(GetPlayerKey((*table)[size_t(s)]));
        return keys;
    }
    // Keys are kept in table order, so comparing with PlayersIn() checks the order as well as the
    // names.
    static std::vector<QString> PlayersInMemory()
    {
        std::vector<QString> keys;
        for (int s = 0; s < PlayerCount; ++s) keys.push_back(GetPlayerKey(Players[size_t(s)]));
        return keys;
    }

    // File > Setup closed with OK, the next questions answered as given.
    void SetupOK(const QList<bool>& answers)
    {
        // Answers and driver must both be in place before the menu action is triggered, since the
        // window and its questions come up during that call. The driver is removed afterwards so
        // that a later window is not clicked by it.
        pw::Msg::SetNextAnswers(answers);
        frmSetup::SetModalDriver([](frmSetup& w) { QTest::mouseClick(w.cmdOK, Qt::LeftButton); });
        frame->mnuSetup->trigger();
        frmSetup::SetModalDriver(nullptr);
    }

    // What the Player Pool shows is a valuation: no value is "nan" or
    // "inf", and the Overall grid stands in order of VBD.
    void ExpectPoolValued()
    {
        for (int g = 0; g <= frmPlayers::kOverall; ++g) {
            const pw::GridModel& grid = pool()->Pool(g);
            for (int r = 1; r <= grid.GridRowCount(); ++r)
                for (int c : {frmPlayers::kColPoints, frmPlayers::kColVBD, frmPlayers::kColAuction}) {
                    const QString shown = grid.DisplayText(c, r).toLower();
                    ASSERT_FALSE(shown.contains("nan") || shown.contains("inf")) << g << " " << r << " " << c;
                }
        }
        const pw::GridModel& ov = pool()->Pool(frmPlayers::kOverall);
        // Guards the loop below, which would pass without comparing anything if the grid were
        // nearly empty.
        ASSERT_GT(ov.GridRowCount(), 100);
        // Starts at row 2 because each row is compared with the one above; equal values are
        // allowed.
        for (int r = 2; r <= ov.GridRowCount(); ++r)
            ASSERT_GE(pw::LeadingNumber(ov.GridGetText(frmPlayers::kColVBD, r - 1)),
                      pw::LeadingNumber(ov.GridGetText(frmPlayers::kColVBD, r)))
                << "row " << r << ": " << ov.GridGetText(frmPlayers::kColPlayer, r).toStdString();
    }
};

TEST_F(DamagedFiles, OneDamagedPlayerRecordCostsOnePlayerAndTheFileWaitsForAYes)
{
    ASSERT_TRUE(CopyDefaultData());
    const QByteArray good = Bytes("Players.dat");
    const std::vector<QString> all = PlayersIn(good);
    ASSERT_GT(all.size(), 200u);
    QByteArray spoiled = good;
    // Records are counted from 0 here and from 1 in the message: 99 * kRecordSize is where record
    // 100 begins.
    spoiled[99 * kRecordSize + 22] = '\0';  // inside record 100's last name
    Put("Players.dat", spoiled);

    StartUp();
    // Comparing the whole list also proves that nothing else was said.
    EXPECT_EQ(pw::Msg::Shown(), QStringList({QStringLiteral("Error Reading Player Table - record 100 is damaged and "
                                                            "was skipped; %1 players were read")
                                                 .arg(all.size() - 1)}));
    std::vector<QString> rest = all;
    // Index 99 is record 100, so the players after it are expected to move up one place.
    rest.erase(rest.begin() + 99);
    EXPECT_EQ(PlayersInMemory(), rest);

    // The OK that starts every draft asks before the file is replaced; No
    // leaves it as it is.
    pw::Msg::ClearShown();
    SetupOK({false});
    ASSERT_EQ(pw::Msg::Shown().size(), 1) << pw::Msg::Shown().join('\n').toStdString();
    EXPECT_TRUE(pw::Msg::Shown()[0].startsWith("Players.dat was not read whole when the program started (record 100 "
                                               "is damaged"))
        << pw::Msg::Shown()[0].toStdString();
    // Compared byte for byte with the spoiled image, so even a rewrite holding the same players
    // would fail.
    EXPECT_EQ(Bytes("Players.dat"), spoiled);
    EXPECT_EQ(PlayersInMemory(), rest);
    EXPECT_GT(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 100) << "the draft goes on with the players read";

    // Yes replaces it with the players read, and the next OK asks no more.
    pw::Msg::ClearShown();
    SetupOK({true});
    EXPECT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_EQ(PlayersIn(Bytes("Players.dat")), rest);
    pw::Msg::ClearShown();
    // No answers are queued, as no question is expected now that the file on disk matches what was
    // read.
    SetupOK({});
    EXPECT_EQ(pw::Msg::Shown(), QStringList());
    EXPECT_EQ(pw::Msg::Unanswered(), 0);
}

TEST_F(DamagedFiles, NumbersThatAreNotFiniteAreValuedAsZero)
{
    ASSERT_TRUE(CopyDefaultData());
    const QByteArray players = Bytes("Players.dat");
    const QByteArray scoring = Bytes("Scoring.dat");
    ASSERT_EQ(scoring.size(), mdlInput::kScoringFileSize);

    // The quarterback with the most passing yards.
    auto table = std::make_unique<PlayerTable>();
    // The full read must succeed, because best is used both as a table index and as the record
    // number in the file offset below. On a tie the first quarterback stays.
    int16_t count = 0;
    ASSERT_TRUE(ReadPlayerTableBytes(players, *table, count));
    int best = -1;
    for (int s = 0; s < count; ++s)
        if (FieldTrimmed((*table)[size_t(s)].Pos) == "QB"
            && (best < 0 || (*table)[size_t(s)].PassYards > (*table)[size_t(best)].PassYards))
            best = s;
    ASSERT_GE(best, 0);

    struct Case {
        const char* what;
        const char* file;
        int at;  // byte offset of the float spoiled
        float value;
    };
    // Offset 8 of the scoring file holds the rule later checked as QBPassYard. 3e38f is itself
    // finite, just under the float limit of about 3.4e38, so two yards at that rate already
    // overflow a float.
    const Case cases[] = {
        {"a NaN of passing yards", "Players.dat", best * kRecordSize + RecordOffset::PassYards, std::nanf("")},
        {"a NaN rule per passing yard", "Scoring.dat", 8, std::nanf("")},
        {"an infinite rule", "Scoring.dat", 8, -INFINITY},
        {"a rule whose points overflow", "Scoring.dat", 8, 3e38f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are restored, since the case before may have spoiled either one.
        Put("Players.dat", players);
        Put("Scoring.dat", scoring);
        QByteArray image = Bytes(c.file);
        PutFloat(image, c.at, c.value);
        Put(c.file, image);
        pw::Msg::ClearShown();
        StartUp();
        SetupCancelled();
        EXPECT_EQ(pw::Msg::Shown().join('\n').toStdString(), "");
        ExpectPoolValued();
        // Checks the stored points too, not only the text the grids show.
        for (int s = 0; s < PlayerCount; ++s) ASSERT_TRUE(std::isfinite(Players[size_t(s)].Points)) << s;
        if (std::isnan(c.value) && std::strcmp(c.file, "Players.dat") == 0) EXPECT_EQ(Players[size_t(best)].PassYards, 0);
        // The 3e38 rule is left out because it is finite; only the points worked out from it
        // overflow.
        if (std::strcmp(c.file, "Scoring.dat") == 0 && !std::isfinite(c.value)) EXPECT_EQ(mdlInput::Scoring.QBPassYard, 0);
        frame.reset();
    }
}

TEST_F(DamagedFiles, AFileThatHoldsNothingReadableSaysSo)
{
    // A fixed seed gives the same bytes on every run, which the message naming the damaged records
    // relies on.
    std::mt19937 random(19);
    auto noise = [&](int n) {
        QByteArray b(n, '\0');
        for (char& c : b) c = char(random() & 0xFF);
        return b;
    };
    QStringEncoder utf16(QStringEncoder::Utf16LE);  // without its byte order mark
    const QByteArray wideSettings = utf16.encode(QStringLiteral("[Setup]\r\nNumTeams=8\r\nNumRounds=14\r\n"));

    struct Case {
        const char* what;
        const char* file;
        QByteArray bytes;
        const char* message;
    };
    // Each message is only the expected beginning. For the random players, five records are named
    // and 1500 - 5 = 1495 are counted.
    const Case cases[] = {
        {"players of 0xFF", "Players.dat", QByteArray(1500 * kRecordSize, '\xFF'),
         "Error Reading Player Table - the file holds no players"},
        {"players of random bytes", "Players.dat", noise(1500 * kRecordSize),
         "Error Reading Player Table - the file holds no players: records 1, 2, 3, 4, 5 and 1495 more are damaged"},
        {"prices of 0xFF", "Auction.dat", QByteArray(3000, '\xFF'),
         "Error Reading Auction Table - the file holds no prices (no record above 0)"},
        {"settings of random bytes", "Pickwright.ini", noise(4000), "Error Reading Setup File - the file holds no settings"},
        {"settings in UTF-16 without a mark", "Pickwright.ini", wideSettings,
         "Error Reading Setup File - the file holds no settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(SettingsPath());
        ASSERT_TRUE(CopyDefaultData());
        Put(c.file, c.bytes);
        pw::Msg::ClearShown();
        StartUp();
        const QStringList shown = pw::Msg::Shown();
        // Must stop the test here, as shown[0] is read next.
        ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
        EXPECT_TRUE(shown[0].startsWith(QLatin1String(c.message))) << shown[0].toStdString();
        if (std::strcmp(c.file, "Players.dat") == 0) EXPECT_EQ(PlayerCount, 0);
        if (std::strcmp(c.file, "Pickwright.ini") == 0) {
            // The league the program falls back to when its settings cannot be read.
            EXPECT_EQ(mdlGlobals::Setup.NumTeams, 10);
            // Differs from the 14 rounds in the UTF-16 text, so a partial read of it would show.
            EXPECT_EQ(mdlGlobals::Setup.NumRounds, 10);
            EXPECT_EQ(teams()->TabTeams->TabCount(), 10);
        }
        frame.reset();
    }
}

TEST_F(DamagedFiles, SettingsAreReadWhateverTheEditorWroteIn)
{
    ASSERT_TRUE(CopyDefaultData());
    // 1e-400 is below the smallest double, so it can only be read as 0. The \xFC is a Latin-1
    // u-umlaut, which is not valid UTF-8 on its own.
    const QByteArray text = "[Setup]\r\nNumTeams=8\r\nNumRounds=14\r\nStartersQB=1e-400\r\n"
                            "[Team Names]\r\nTeam1=M\xFCller\r\n";
    // The encoder writes no byte order mark by default, so the case below puts FE FF in front
    // itself.
    QStringEncoder utf16(QStringEncoder::Utf16BE);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    // The first case stays in raw Latin-1; the other two decode it first, so the umlaut is
    // properly re-encoded, as C3 BC in UTF-8.
    const Case cases[] = {
        {"a number too small to hold", text},
        {"a UTF-8 byte order mark", "\xEF\xBB\xBF" + QString::fromLatin1(text).toUtf8()},
        {"UTF-16 after its mark", "\xFE\xFF" + QByteArray(utf16.encode(QString::fromLatin1(text)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(pw::WriteWholeFile(SettingsPath(), c.bytes));
        pw::Msg::ClearShown();
        StartUp();
        EXPECT_EQ(pw::Msg::Shown().join('\n').toStdString(), "");
        EXPECT_EQ(mdlGlobals::Setup.NumTeams, 8);
        EXPECT_EQ(mdlGlobals::Setup.NumRounds, 14);
        EXPECT_EQ(mdlGlobals::Setup.StartersQB, 0.0f);
        EXPECT_EQ(teams()->TabTeams->TabCount(), 8);
        // The team on the clock at the start is team 1, so its label shows whether the umlaut
        // survived each encoding.
        EXPECT_EQ(status->lblTeam->text(), QString::fromUtf8("M\u00fcller"));
        frame.reset();
    }
}

}  // namespace
