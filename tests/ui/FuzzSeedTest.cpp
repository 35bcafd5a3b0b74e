// The seed corpus of the fuzz targets (fuzz/, scripts/fuzz.sh): small files
// of every kind the program reads from outside, made the way the program
// (or the outside source) makes them, each read back as its reader reads
// it, and left in the build's fuzz-seeds folder, one folder per target.
#include "DraftRoomFixture.h"

#include <limits>

#include "XlsFixture.h"
#include "core/IniFile.h"
#include "core/LeagueFile.h"
#include "core/PlayerCsv.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "core/VbdImport.h"
#include "core/XlsReader.h"

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FuzzSeeds : public pwtest::DraftRoom {
protected:
    // Writes one seed of a target.
    static void Seed(const char* target, const char* name, const QByteArray& bytes)
    {
#ifdef PW_FUZZ_SEED_DIR
        const QString dir = QStringLiteral(PW_FUZZ_SEED_DIR "/") + QLatin1String(target);
        ASSERT_TRUE(QDir().mkpath(dir));
        QFile f(dir + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
#endif
    }
};

TEST_F(FuzzSeeds, EveryReaderReadsTheFilesItIsSeededWith)
{
#ifdef PW_FUZZ_SEED_DIR
    QDir(QStringLiteral(PW_FUZZ_SEED_DIR)).removeRecursively();
#endif
    const bool data = CopyDefaultData();

    // The settings file, as the program writes it: the defaults, and a
    // league with names of every kind the user may type.
    SetupData odd = mdlGlobals::DefaultSetup();
    odd.NumTeams = 3;
    odd.NumRounds = 5;
    odd.TeamNames[0] = "Smith, Jones";
    odd.TeamNames[1] = "Bob \"Hat\" Co";
    odd.TeamNames[2] = "Not Found";
    odd.StartersDL = 1.0f / 3.0f;
    odd.PlayerPool = {-120, 30, 4000, 5000, true};
    mdlGlobals::SnakeOrder(odd, 3);
    for (const auto& [name, setup] : {std::pair{"defaults.ini", mdlGlobals::DefaultSetup()}, std::pair{"names.ini", odd}}) {
        pw::IniFile file;
        file.SetBytes("; the user's note\r\n[Mine]\r\nkey=value\r\n");
        mdlGlobals::WriteSetupInto(file, setup);
        SetupData back = mdlGlobals::DefaultSetup();
        QString failure;
        EXPECT_TRUE(mdlGlobals::ReadSetupFrom(file, back, &failure)) << failure.toStdString();
        EXPECT_EQ(back.TeamNames, setup.TeamNames) << name;
        Seed("settings", name, file.ToBytes());
    }
    // As an editor saves it: in UTF-8 after a byte order mark.
    {
        pw::IniFile file;
        mdlGlobals::WriteSetupInto(file, odd);
        const QByteArray bom = "\xEF\xBB\xBF" + pw::FromCodePage(file.ToBytes()).toUtf8();
        file.SetBytes(bom);
        SetupData back = mdlGlobals::DefaultSetup();
        QString failure;
        EXPECT_TRUE(mdlGlobals::ReadSetupFrom(file, back, &failure)) << failure.toStdString();
        EXPECT_EQ(back.NumTeams, 3);
        Seed("settings", "bom.ini", bom);
    }

    // The player table: a few players of the default table, and a small one
    // with a player without a first name.
    if (data) {
        const QByteArray table = FileBytes(pw::ProgramFile("Players.dat")).left(40 * mdlPlayers::kRecordSize);
        int16_t count = 0;
        mdlPlayers::ReadPlayerTableBytes(table, mdlPlayers::Players, count);
        EXPECT_EQ(count, 40);
        Seed("players", "default40.dat", table);
        Seed("auction", "Auction.dat", FileBytes(pw::ProgramFile("Auction.dat")));
    }
    LeagueStateTest::ClearTable();
    Add("QB", "Arm", "Quinn", "AAA").PassYards = 4100.5f;
    Add("PK", "Kicker", "", "BBB").ExtraPointsMade = 40;
    Add("DEF", "Crows", "", "CRO").DefSacks = 44;
    const auto small = mdlPlayers::PlayerTableFileBytes(mdlPlayers::Players, mdlPlayers::PlayerCount, nullptr, 4);
    ASSERT_TRUE(small.has_value());
    Seed("players", "small.dat", *small);
    // The same with a damaged second record and a projection that is no number.
    QByteArray spoiled = *small;
    spoiled[mdlPlayers::kRecordSize + mdlPlayers::RecordOffset::Last + 1] = '\0';
    spoiled.replace(mdlPlayers::RecordOffset::PassYards, 4, QByteArray("\x00\x00\xC0\x7F", 4));
    int16_t spoiledCount = 0;
    EXPECT_FALSE(mdlPlayers::ReadPlayerTableBytes(spoiled, mdlPlayers::Players, spoiledCount));
    EXPECT_EQ(spoiledCount, 2);
    EXPECT_EQ(mdlPlayers::Players[0].PassYards, 0.0f);
    Seed("players", "spoiled.dat", spoiled);
    mdlPlayers::AuctionCurveTable curve{};
    for (int k = 0; k < 300; ++k) curve[size_t(k)] = int16_t(300 - k);
    Seed("auction", "curve.dat", mdlPlayers::AuctionFileBytes(curve));

    // The scoring rules: the defaults and a record of odd values.
    mdlInput::ScoringSettings rules = mdlInput::DefaultScoring();
    Seed("scoring", "default.dat", mdlInput::ScoringFileBytes(rules));
    rules.QBPassInt = -2.5f;
    rules.DefPoints[0] = 12;
    rules.DefYards[9] = -7.25f;
    Seed("scoring", "odd.dat", mdlInput::ScoringFileBytes(rules));
    rules.QBPassYard = std::numeric_limits<float>::quiet_NaN();
    rules.RBRushYard = 3e38f;
    const QByteArray nonFinite = mdlInput::ScoringFileBytes(rules);
    EXPECT_EQ(mdlInput::ScoringFromBytes(nonFinite)->QBPassYard, 0.0f);
    Seed("scoring", "nonfinite.dat", nonFinite);

    // A league saved mid-draft through the windows: names with commas and
    // quotes, a hand-added player, a keeper.
    if (data) {
        SetupData league = odd;
        league.NumTeams = 4;
        league.TeamNames[3] = "A & B";
        mdlGlobals::SnakeOrder(league, 4);
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(league));
        StartUp();
        SetupCancelled();
        for (int i = 0; i < 5; ++i) QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
        const QString path = pw::ProgramFile("seed.pwf");
        pw::FileDialogs::SetNextFileName(path);
        frame->mnuSaveDraft->trigger();
        // The Player Pool's rows are written but never read: the seed keeps
        // its sections without them, a small input to start from.
        QByteArray bytes;
        bool inPool = false;
        static const QList<QByteArray> kPool = {"[QB]", "[RB]", "[WR]", "[WR+TE]", "[TE]", "[PK]",
                                                 "[DL]", "[DB]", "[LB]", "[DEF]", "[Overall]"};
        for (const QByteArray& line : FileBytes(path).split('\n')) {
            if (line.startsWith('[')) inPool = kPool.contains(line.trimmed());
            if (inPool && line.startsWith('P')) continue;
            bytes += line + '\n';
        }
        bytes.chop(1);
        QString error;
        EXPECT_FALSE(mdlGlobals::CheckLeagueBytes(bytes, &error).isEmpty()) << error.toStdString();
        EXPECT_TRUE(bytes.contains("\r\n[Team 4]\r\n")) << bytes.toStdString();
        Seed("league", "midway.pwf", bytes);
    }
    const QByteArray small2 =
        "[Setup]\r\nNumTeams=2\r\nNumRounds=3\r\nCurRound=1\r\nCurPick=2\r\n\r\n[Pick Order]\r\nRound 1=2, 1\r\n\r\n"
        "[QB]\r\n\r\n[Team 1]\r\nP1=3, 1.01, RB1, \" Rush\", BBB, 200, 50, 01.01, 40, 12.5, 1, 1, 1\r\n\r\n"
        "[Team 2]\r\nP1=, 02.02, QB1, \"Bob \"\"Hat\"\" Co\", AAA, 0, 0, , , 0, , 0, 1\r\n\r\n"
        "[Stats]\r\nT1=, 01.01, \"Smith, Jones\", 0, 1, 0, 0, 0, 0, 0, 0, 0, 12.5, 187.5\r\n\r\n"
        "[DraftSummary]\r\nD1=01.01, RB1, \" Rush\", BBB, \"Smith, Jones\", 12.5, 0, \r\n\r\n"
        "[KeeperList]\r\nK1=02.02, QB1, \"Bob \"\"Hat\"\" Co\", AAA, Club, 0, 1\r\n\r\n";
    QString error;
    EXPECT_FALSE(mdlGlobals::CheckLeagueBytes(small2, &error).isEmpty()) << error.toStdString();
    Seed("league", "small.pwf", small2);

    // Online VBD text files: as a web site gives them, and as an editor on
    // another system saves them.
    const QByteArray text = "Rank,Pos,Player,Team,Points,VBD\r\n1,RB,Ray Runner,AAA,301.5,88.25\r\n"
                            "2,QB,Quinn Arm,BBB,350,60\r\n3,K,Kip Kicker,CCC,120.7,-3.5\r\n4,OLB,Lou Line,DDD,90,12\r\n";
    EXPECT_EQ(mdlGlobals::ParseOnlineVBDBytes(text, false).size(), 4u);
    Seed("vbdtext", "crlf.txt", text);
    QByteArray unix = "\xEF\xBB\xBF" + text;
    unix.replace("\r\n", "\n");
    EXPECT_EQ(mdlGlobals::ParseOnlineVBDBytes(unix, true).size(), 4u);
    Seed("vbdtext", "bom-lf.txt", unix);

    // A VBD spreadsheet with the overall block of the worksheet "Input".
    pwtest::XlsBuilder b;
    b.Text(b.AddSheet("Values"), 3, 74, "QB");
    const int in = b.AddSheet("Input");
    const int a = mdlGlobals::PosTable[9].SheetCol > 0 ? mdlGlobals::PosTable[9].SheetCol : 74;
    b.Text(in, 2, a, "Pos");
    b.Text(in, 3, a, "RB");
    b.Text(in, 3, a + 1, "Ray Runner");
    b.Text(in, 3, a + 2, "AAA");
    b.Number(in, 3, a + 3, 301.5);
    b.Number(in, 3, a + 4, 88.6);
    b.Rk(in, 3, a + 7, pwtest::XlsBuilder::RkInt(41));
    b.Label(in, 4, a, "K");
    b.Label(in, 4, a + 1, "Kip Kicker");
    b.FormulaNumber(in, 4, a + 3, 120.5);
    b.MulRk(in, 4, a + 4, {pwtest::XlsBuilder::RkInt(0), pwtest::XlsBuilder::RkDouble(12.5)});
    b.FormulaText(in, 5, a, "OLB");
    b.Number(in, 5, a + 4, -2000);
    b.Error(in, 6, a + 5, 0x2A);
    const QByteArray book = b.File();
    pw::XlsSheet sheet;
    ASSERT_TRUE(pw::ReadXlsSheet(book, "Input", &sheet, &error)) << error.toStdString();
    std::vector<mdlGlobals::ImportedPlayer> players;
    EXPECT_TRUE(mdlGlobals::ParseVBDSheet(sheet, a, false, &players, &error)) << error.toStdString();
    EXPECT_EQ(players.size(), 2u);
    Seed("workbook", "values.xls", book);
    Seed("workbook", "mini.xls", b.File(true));
    b.FormulaWithoutResult(in, 7, a + 4);
    ASSERT_TRUE(pw::ReadXlsSheet(b.File(), "Input", &sheet, &error)) << error.toStdString();
    EXPECT_FALSE(mdlGlobals::ParseVBDSheet(sheet, a, false, &players, &error));
    Seed("workbook", "uncalculated.xls", b.File());

    // The data tool's projections and kickers' bands (the two files joined
    // by a NUL byte, as the target takes them).
    const QByteArray csv = "last,first,pos,team,pass_yds,pass_td,rush_yds,rush_td,rec,rec_yds,fg_made,xp_made,adp\r\n"
                           "Arm,Quinn,QB,AAA,4100,30,200,2,,,,,12\r\n"
                           "Runner,Ray,RB,AAA,,,1200,10,40,300,,,3\r\n"
                           "\"Smith, Jr.\",Al,WR,BBB,,,,,90,1200,,,20\r\n"
                           "Kicker,Kip,PK,CCC,,,,,,,30,40,150\r\n"
                           "Crows,Ravens,DEF,CRO,,,,,,,,,100\r\n";
    const QByteArray bands = "last,first,team,fg_made_1_29,fg_miss_1_29,fg_made_30_39,fg_miss_30_39,"
                             "fg_made_40_49,fg_miss_40_49,fg_made_50p,fg_miss_50p\r\nKicker,Kip,CCC,9,0,8,1,8,2,5,3\r\n";
    EXPECT_TRUE(mdlPlayers::ReadPlayerCsvBytes(csv, "players.csv", &bands, "bands.csv", &error)) << error.toStdString();
    EXPECT_EQ(mdlPlayers::PlayerCount, 5);
    Seed("projections", "players.csv", csv);
    Seed("projections", "with-bands.csv", csv + '\0' + bands);
}

}  // namespace
