// The online VBD text file: the reader's line rules and position map on
// plain text, the import into the Player Pool through File > Open, a draft
// pick from an imported row, and files that cannot be imported, which must
// leave the draft room as it was.
#include "DraftRoomFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/GridHelpers.h"
#include "core/PlayerTable.h"
#include "core/VbdImport.h"

namespace {

using mdlGlobals::ImportedPlayer;
using pwtest::DraftRoom;

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// "grid:Pos:Player:Team:Points:VBD" per accepted player.
QStringList Describe(const std::vector<ImportedPlayer>& players)
{
    QStringList out;
    for (const ImportedPlayer& p : players)
        out << QStringLiteral("%1:%2:%3:%4:%5:%6")
                   .arg(p.Grid)
                   .arg(p.Pos, p.Player, p.Team, pw::FormatDouble(p.Points), pw::FormatDouble(p.VBD));
    return out;
}

// One pool row's columns 0..8, joined by '|'.
QString Row(const pw::GridModel& g, int r)
{
    QStringList cells;
    for (int c = 0; c <= 8; ++c) cells << g.GridGetText(c, r);
    return cells.join(QLatin1Char('|'));
}

TEST(VbdText, PositionMap)
{
    struct Case {
        const char* text;
        bool combine;
        int grid;  // -1: not in the map
        const char* code;
    };
    const Case cases[] = {
        {"QB", false, 0, "QB"},   {"rb", false, 1, "RB"},   {"WR", false, 2, "WR"},  {"TE", false, 3, "TE"},
        {"TE", true, 2, "TE"},    {"K", false, 4, "PK"},    {"k", false, 4, "PK"},   {" PK ", false, 4, "PK"},
        {"DL", false, 5, "DL"},   {"DE", false, 5, "DL"},   {"DT", false, 5, "DL"},  {"DB", false, 6, "DB"},
        {"FS", false, 6, "DB"},   {"SS", false, 6, "DB"},   {"CB", false, 6, "DB"},  {"LB", false, 7, "LB"},
        {"OLB", false, 7, "LB"},  {"MLB", false, 7, "LB"},  {"ILB", false, 7, "LB"}, {"SLB", false, 7, "LB"},
        {"WLB", false, 7, "LB"},  {"DEF", false, 8, "DEF"}, {"D", false, -1, ""},    {"WR+TE", true, -1, ""},
        {"", false, -1, ""},      {"Q B", false, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = mdlGlobals::ImportPosMap(QString::fromLatin1(c.text), c.combine);
        if (c.grid < 0) {
            EXPECT_FALSE(got.has_value());
        } else {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, (mdlGlobals::ImportPos{c.grid, QString::fromLatin1(c.code)}));
        }
    }
}

TEST(VbdText, LinesAreTakenOnlyInTheirOneShape)
{
    const QString text = QStringLiteral(
        "Rank,Pos,Player,Team,Points,VBD\r\n"          // header: no leading positive number
        " 1 , rb ,  Ray Runner , AAA ,301.5,88.25\r\n"  // taken, trimmed, decimals kept
        "2,WR,Wes Wide,BBB,250,40\r"                    // a lone CR ends a line too
        "3,K,Kip Kicker,CCC,120.7,-3.5\r\n"
        "0,QB,Zero Rank,AAA,1,1\r\n"                    // rank 0
        "-4,QB,Negative Rank,AAA,1,1\r\n"               // negative rank
        "x,QB,No Rank,AAA,1,1\r\n"                      // no number
        "5,QB,Smith, Jr.,AAA,1,1\r\n"                   // a comma in the name: seven fields
        "6,QB,Five Fields,AAA,1\r\n"
        "7,FB,Fred Full,AAA,9,9\r\n"                    // not in the map
        "\r\n"
        "8,OLB,Lou Line,DDD,90,12\n9,DE,Lone Feed,EEE,1,1\r\n"  // a lone LF ends a line as well
        "10,de,Dee End,EEE,80,  7.5x\r\n"
        "11,TE,Tia Tight,AAA,150,20");                  // the last line needs no line end
    EXPECT_EQ(Describe(mdlGlobals::ParseOnlineVBDText(text, false)),
              QStringList({"1:RB:Ray Runner:AAA:301.5:88.25", "2:WR:Wes Wide:BBB:250:40",
                           "4:PK:Kip Kicker:CCC:120.7:-3.5", "7:LB:Lou Line:DDD:90:12", "5:DL:Lone Feed:EEE:1:1",
                           "5:DL:Dee End:EEE:80:7.5", "3:TE:Tia Tight:AAA:150:20"}));
    // With tight ends listed with the wide receivers TE goes to grid 2.
    EXPECT_EQ(Describe(mdlGlobals::ParseOnlineVBDText(QStringLiteral("1,TE,Tia Tight,AAA,150,20"), true)),
              QStringList({"2:TE:Tia Tight:AAA:150:20"}));
}

// Files as other systems and editors save them: LF or CR line ends, a
// byte order mark before the first line, numbers beyond a single's range.
TEST(VbdText, AnyLineEndAndAByteOrderMarkGiveTheSamePlayers)
{
    const QStringList want = {"1:RB:Ray Runner:AAA:301.5:88.25", "0:QB:Quinn Arm:BBB:350:60"};
    struct Case { const char* name; QByteArray bytes; } cases[] = {
        {"CR LF", "1,RB,Ray Runner,AAA,301.5,88.25\r\n2,QB,Quinn Arm,BBB,350,60\r\n"},
        {"LF", "1,RB,Ray Runner,AAA,301.5,88.25\n2,QB,Quinn Arm,BBB,350,60\n"},
        {"CR", "1,RB,Ray Runner,AAA,301.5,88.25\r2,QB,Quinn Arm,BBB,350,60"},
        {"UTF-8 mark", "\xEF\xBB\xBF" "1,RB,Ray Runner,AAA,301.5,88.25\n2,QB,Quinn Arm,BBB,350,60\n"},
        {"UTF-16 mark", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(
                            u"1,RB,Ray Runner,AAA,301.5,88.25\r\n2,QB,Quinn Arm,BBB,350,60"), 2 * 58)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Describe(mdlGlobals::ParseOnlineVBDBytes(c.bytes, false)), want) << c.name;
    // A name after a UTF-8 mark is read as UTF-8.
    EXPECT_EQ(Describe(mdlGlobals::ParseOnlineVBDBytes("\xEF\xBB\xBF" "1,RB,Jos\xC3\xA9,AAA,1,2", false)),
              QStringList({QString::fromUtf8("1:RB:Jos\u00e9:AAA:1:2")}));
    // Numbers beyond what a value holds read as 0, never as infinite values.
    EXPECT_EQ(Describe(mdlGlobals::ParseOnlineVBDText("1,RB,Ray Runner,AAA,1e-400,1e400\r\n2,QB,Q,B,1e39,-1E999", false)),
              QStringList({"1:RB:Ray Runner:AAA:0:0", "0:QB:Q:B:0:0"}));
}

TEST(VbdText, FillAppendsToBothGridsAndListsAtMostFortyTeams)
{
    std::array<pw::GridModel, 10> grids;
    for (pw::GridModel& g : grids) g.GridColumnCount(8);
    std::vector<ImportedPlayer> players;
    for (int i = 0; i < 45; ++i)
        players.push_back({i % 2, i % 2 ? "RB" : "QB", QStringLiteral("P%1").arg(i), QStringLiteral("T%1").arg(i),
                           double(i) + 0.5, double(i)});
    players.push_back({1, "RB", "Again", "T3", 1, 1});   // a team already listed
    players.push_back({1, "RB", "Lower", "t3", 1, 1});   // case makes another team, but the list is full
    mdlGlobals::NFLTeamCount = 7;
    mdlGlobals::FillPoolFromImport(players, [&grids](int g) { return &grids[size_t(g)]; });

    EXPECT_EQ(mdlGlobals::NFLTeamCount, 40);
    EXPECT_EQ(mdlGlobals::NFLTeams[0], "T0");
    EXPECT_EQ(mdlGlobals::NFLTeams[39], "T39");
    EXPECT_EQ(grids[0].GridRowCount(), 23);
    EXPECT_EQ(grids[1].GridRowCount(), 24);
    EXPECT_EQ(grids[9].GridRowCount(), 47);
    EXPECT_EQ(Row(grids[1], 1), "|1|RB|P1|T1|1.5|1||");
    EXPECT_EQ(Row(grids[9], 2), "|2|RB|P1|T1|1.5|1||");  // Overall counts all players in file order
    EXPECT_EQ(Row(grids[9], 47), "|47|RB|Lower|t3|1|1||");
}

// --- through the windows -----------------------------------------------------------------

class VbdImport : public DraftRoom {
protected:

    // File > Open > Online VBD Text File with the name given, and its timer's tick.
    void Open(const QString& path, QList<bool> answers = {}, int item = 2)
    {
        pw::Msg::SetNextAnswers(answers);
        pw::FileDialogs::SetNextFileName(path);
        frame->mnuFileOpen[size_t(item)]->trigger();
        frame->tmrReadExcel.Fire();
    }
    QStringList PoolRows(int grid) const
    {
        QStringList out;
        pw::GridModel& g = pool()->Pool(grid);
        for (int r = 1; r <= g.GridRowCount(); ++r) out << Row(g, r);
        return out;
    }

    static QByteArray SmallFile()
    {
        return "Rank,Pos,Player,Team,Points,VBD\r\n"
               "1,RB,Ray Runner,AAA,301.5,88.25\r\n"
               "2,QB,Quinn Arm,BBB,350,60\r\n"
               "3,rb,Rita Rush,BBB,250.25,40\r\n"
               "4,OLB,Lou Line,CCC,90,12\r\n"
               "5,QB,Smith, Jr.,AAA,1,1\r\n"
               "6,K,Kip Kicker,AAA,120,-3\r\n";
    }
};

TEST_F(VbdImport, TheMenuReadsTheFileIntoAFreshDraftRoom)
{
    const bool data = CopyDefaultData();
    StartUp();
    if (data) {
        // A pool from the player table and one player drafted, to be reset.
        SetupCancelled();
        ASSERT_GT(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 20);
        DoubleClickFirstRow(frmPlayers::kOverall);
        ASSERT_EQ(summary()->Summary().GridRowCount(), 1);
    }
    const QString path = PathIn("vbd.txt");
    WriteBytes(path, SmallFile());
    pw::Msg::ClearShown();
    pw::FileDialogs::ClearRequests();
    Open(path, {true});

    // The first open asks only when there is a draft to lose.
    EXPECT_EQ(pw::Msg::Shown(), data ? QStringList({"Are you sure you want to read in new file?\n\nThis will reset everything!"})
                                     : QStringList());
    ASSERT_EQ(pw::FileDialogs::Requests().size(), 1);
    EXPECT_EQ(pw::FileDialogs::Requests()[0].filter, "Online VBD Files (*.txt)|*.txt");
    EXPECT_EQ(frame->CurrentFile, path);
    EXPECT_EQ(frame->windowTitle(), "Pickwright - " + path);

    EXPECT_EQ(PoolRows(0), QStringList({"|1|QB|Quinn Arm|BBB|350|60||"}));
    EXPECT_EQ(PoolRows(1), QStringList({"|1|RB|Ray Runner|AAA|301.5|88.25||", "|2|RB|Rita Rush|BBB|250.25|40||"}));
    EXPECT_EQ(PoolRows(4), QStringList({"|1|PK|Kip Kicker|AAA|120|-3||"}));
    EXPECT_EQ(PoolRows(7), QStringList({"|1|LB|Lou Line|CCC|90|12||"}));  // filled whatever the IDP setting
    for (int g : {2, 3, 5, 6, 8}) EXPECT_EQ(pool()->Pool(g).GridRowCount(), 0) << g;
    EXPECT_EQ(PoolRows(frmPlayers::kOverall),
              QStringList({"|1|RB|Ray Runner|AAA|301.5|88.25||", "|2|QB|Quinn Arm|BBB|350|60||",
                           "|3|RB|Rita Rush|BBB|250.25|40||", "|4|LB|Lou Line|CCC|90|12||",
                           "|5|PK|Kip Kicker|AAA|120|-3||"}));
    // The values show with the decimals the file gives them.
    const pw::GridModel& ov = pool()->Pool(frmPlayers::kOverall);
    const QStringList shown = {ov.DisplayText(frmPlayers::kColPoints, 1), ov.DisplayText(frmPlayers::kColVBD, 1),
                               ov.DisplayText(frmPlayers::kColPoints, 2), ov.DisplayText(frmPlayers::kColVBD, 5)};
    EXPECT_EQ(shown, QStringList({"301.5", "88.25", "350", "-3"}));
    EXPECT_EQ(pool()->Pool(1).data(pool()->Pool(1).index(1, frmPlayers::kColPoints)).toString(), "250.25");
    // Imported rows are not painted in their position's colour.
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(ov.Format(c, 1).backColor, pw::VbColor(0xFFFFFF)) << c;
    for (int g : {0, 1, 4, 7, 9}) EXPECT_EQ(pool()->Pool(g).GridActiveRow(), 1) << g;
    EXPECT_EQ(pool()->Pool(2).GridActiveRow(), 0);
    // Draft Status shows the first player of the tab in front.
    const int tab = pool()->tabPlayers->TabActive();
    EXPECT_EQ(status->lblName->text(), pool()->Pool(tab).GridGetText(frmPlayers::kColPlayer, 1)) << tab;
    EXPECT_FALSE(status->lblName->text().isEmpty()) << tab;
    EXPECT_NE(mdlGrid::PosColor("RB"), pw::VbColor(0xFFFFFF));
    EXPECT_EQ(mdlGlobals::NFLTeamCount, 3);
    EXPECT_EQ(QStringList({mdlGlobals::NFLTeams[0], mdlGlobals::NFLTeams[1], mdlGlobals::NFLTeams[2]}),
              QStringList({"AAA", "BBB", "CCC"}));

    // The draft room was reset: no picks, empty rosters, no drafted marks.
    EXPECT_EQ(summary()->Summary().GridRowCount(), 0);
    for (int t = 0; t < mdlGlobals::Setup.NumTeams; ++t) EXPECT_EQ(teams()->Roster(t).GridRowCount(), 0) << t;
    for (int s = 0; s < mdlPlayers::kTableSlots; ++s) ASSERT_EQ(mdlPlayers::Players[size_t(s)].DraftedBy, 0) << s;
    EXPECT_EQ(mdlGlobals::CurRound, "1");
    EXPECT_EQ(mdlGlobals::CurPick, "1");

    if (data) {
        // The next revaluation puts the player table's players back.
        SetupCancelled();
        EXPECT_GT(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 20);
        EXPECT_FALSE(pool()->Pool(frmPlayers::kOverall).GridGetText(frmPlayers::kColId, 1).isEmpty());
    }
}

TEST_F(VbdImport, ValuesShowTheDigitsTheFileGivesAndNoOther)
{
    StartUp();
    const QString path = PathIn("digits.txt");
    WriteBytes(path, "1,QB,Long Digits,AAA,1234.5678,185.8333333\r\n"
                     "2,RB,Big Back,BBB,12345678.9,-42.125\r\n"
                     "3,WR,Tiny Wide,CCC,0.000001,0.10\r\n");
    Open(path);
    const pw::GridModel& ov = pool()->Pool(frmPlayers::kOverall);
    ASSERT_EQ(ov.GridRowCount(), 3);
    QStringList shown;
    const QStringList want = {"1234.5678", "185.8333333", "12345678.9", "-42.125", "0.000001", "0.1"};
    for (int r = 1; r <= 3; ++r)
        for (int c : {frmPlayers::kColPoints, frmPlayers::kColVBD}) {
            shown << ov.DisplayText(c, r);
            // The value kept is the file's own.
            EXPECT_EQ(pw::LeadingNumber(ov.GridGetText(c, r)), pw::LeadingNumber(want[shown.size() - 1])) << r << c;
        }
    EXPECT_EQ(shown.join(' ').toStdString(), want.join(' ').toStdString());
    EXPECT_EQ(pool()->Pool(0).DisplayText(frmPlayers::kColVBD, 1), "185.8333333");
}

TEST_F(VbdImport, AnImportedPlayerIsDraftedLikeAnyOther)
{
    StartUp();
    const QString path = PathIn("vbd.txt");
    WriteBytes(path, SmallFile());
    Open(path);
    ASSERT_EQ(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 5);
    const int team = int(mdlGlobals::Setup.PickOrder[0][0]) - 1;

    DoubleClickFirstRow(frmPlayers::kOverall);  // Ray Runner

    const pw::GridModel& roster = teams()->Roster(team);
    ASSERT_EQ(roster.GridRowCount(), 1);
    EXPECT_EQ(roster.GridGetText(frmTeams::kColId, 1), "");
    EXPECT_EQ(roster.GridGetText(frmTeams::kColPick, 1), "01.01");
    EXPECT_EQ(roster.GridGetText(frmTeams::kColPos, 1), "RB1");
    EXPECT_EQ(roster.GridGetText(frmTeams::kColPlayer, 1), "Ray Runner");
    ASSERT_EQ(summary()->Summary().GridRowCount(), 1);
    EXPECT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColPick, 1), "01.01");
    // Gone from both his pool grids; nobody of the player table is marked.
    EXPECT_EQ(PoolRows(1), QStringList({"|2|RB|Rita Rush|BBB|250.25|40||"}));
    EXPECT_EQ(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 4);
    EXPECT_EQ(pool()->Pool(frmPlayers::kOverall).GridGetText(frmPlayers::kColPlayer, 1), "Quinn Arm");
    for (int s = 0; s < mdlPlayers::kTableSlots; ++s) ASSERT_EQ(mdlPlayers::Players[size_t(s)].DraftedBy, 0) << s;
    EXPECT_EQ(mdlGlobals::CurPick, "2");
}

// Two players of one name and NFL team at different positions (a file may
// list such a pair, as a league may type one in twice): the one drafted or
// kept from his position's tab leaves the Overall grid, the other stays.
TEST_F(VbdImport, APlayerTakenFromHisPositionTabLeavesOnlyHisOwnOverallRow)
{
    StartUp();
    const QString path = PathIn("twins.txt");
    WriteBytes(path, "1,DEF,Dup Guy,CCC,90,12\r\n"
                     "2,K,Dup Guy,CCC,120,8\r\n"
                     "3,QB,Quinn Arm,BBB,350,60\r\n");
    for (const bool keeper : {false, true}) {
        SCOPED_TRACE(keeper ? "kept from the PK tab" : "drafted from the PK tab");
        Open(path, {true});
        pw::Msg::SetNextAnswers({});
        ASSERT_EQ(PoolRows(frmPlayers::kOverall),
                  QStringList({"|1|DEF|Dup Guy|CCC|90|12||", "|2|PK|Dup Guy|CCC|120|8||", "|3|QB|Quinn Arm|BBB|350|60||"}));
        if (keeper) {
            pool()->tabPlayers->TabActive(4);
            QApplication::processEvents();
            pw::Grid* g = pool()->gridPlayers[4];
            QTest::mouseClick(g->ViewForCell(frmPlayers::kColPlayer, 1)->viewport(), Qt::LeftButton, {},
                              g->CellRect(frmPlayers::kColPlayer, 1).center());
            keepers()->cboMoveTo->setCurrentIndex(1);
            keepers()->txtRound->setText("2");
            keepers()->txtPick->setText("1");
            QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
            ASSERT_EQ(keepers()->Keepers().GridRowCount(), 1);
            EXPECT_EQ(keepers()->Keepers().GridGetText(frmKeeperList::kColPos, 1), "PK1");
        } else {
            DoubleClickFirstRow(4);
            ASSERT_EQ(summary()->Summary().GridRowCount(), 1);
            EXPECT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColPos, 1), "PK1");
        }
        EXPECT_EQ(pool()->Pool(4).GridRowCount(), 0);
        EXPECT_EQ(PoolRows(8), QStringList({"|1|DEF|Dup Guy|CCC|90|12||"}));
        EXPECT_EQ(PoolRows(frmPlayers::kOverall).join(' ').toStdString(),
                  "|1|DEF|Dup Guy|CCC|90|12|| |3|QB|Quinn Arm|BBB|350|60||");
    }
}

TEST_F(VbdImport, FilesThatCannotBeImportedChangeNothing)
{
    StartUp();
    const QString good = PathIn("good.txt");
    WriteBytes(good, SmallFile());
    Open(good);
    DoubleClickFirstRow(frmPlayers::kOverall);
    const QStringList overall = PoolRows(frmPlayers::kOverall);
    const int summaryRows = summary()->Summary().GridRowCount();
    const QString title = frame->windowTitle();
    ASSERT_EQ(summaryRows, 1);

    struct Case {
        const char* name;
        QByteArray bytes;  // empty: the file does not exist
        const char* message;
    };
    const Case cases[] = {
        {"missing.txt", {}, "Error Reading CSV File - "},
        {"notes.txt", "just some notes\r\nand more\r\n", "Error Reading CSV File - No player lines found"},
        {"league.TXT", "[Setup]\r\nNumTeams=12\r\n", "Error Reading CSV File - No player lines found"},
        {"binary.txt", QByteArray("\x00\x01\x02,\xff\r", 6), "Error Reading CSV File - No player lines found"},
        {"values.xls", "x", "Error Reading Excel File - The file is not an Excel workbook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathIn(QString::fromLatin1(c.name));
        if (!c.bytes.isEmpty()) WriteBytes(path, c.bytes);
        pw::Msg::ClearShown();
        Open(path, {true});
        const QStringList shown = pw::Msg::Shown();
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0], "Are you sure you want to read in new file?\n\nThis will reset everything!");
        EXPECT_TRUE(shown.back().startsWith(QLatin1String(c.message))) << shown.back().toStdString();
        EXPECT_EQ(frame->CurrentFile, good);
        EXPECT_EQ(frame->windowTitle(), title);
        EXPECT_EQ(PoolRows(frmPlayers::kOverall), overall);
        EXPECT_EQ(summary()->Summary().GridRowCount(), summaryRows);
    }

    // Answering No to the question leaves the draft alone too.
    pw::Msg::ClearShown();
    Open(good, {false});
    EXPECT_EQ(summary()->Summary().GridRowCount(), summaryRows);
    EXPECT_EQ(PoolRows(frmPlayers::kOverall), overall);
}

TEST_F(VbdImport, ATextFileChosenThroughTheLeagueItemIsImported)
{
    StartUp();
    const QString path = PathIn("VALUES.TXT");
    WriteBytes(path, SmallFile());
    pw::Msg::ClearShown();
    Open(path, {}, 0);
    EXPECT_EQ(pw::Msg::Shown(), QStringList());
    EXPECT_EQ(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 5);
    EXPECT_EQ(frame->FileKind, 2);
}

}  // namespace
