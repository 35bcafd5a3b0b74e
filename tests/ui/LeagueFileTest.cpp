// The league file: a league saved mid-draft and opened again in a program
// started with other settings; the file's text layout on a small fixture;
// the reader's treatment of short rows, old layouts and unknown lines;
// damaged files and files of other kinds, which must leave the draft room
// as it was.
#include "DraftRoomFixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include "core/Calc.h"
#include "core/IniFile.h"
#include "core/LeagueFile.h"
#include "core/PickLabels.h"
#include "core/PlayerTable.h"
#include "core/PosTable.h"
#include "core/Scoring.h"
#include "draft/frmAddPlayer.h"

namespace {

using pwtest::DraftRoom;

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Every cell of a grid, rows 0..last, as text.
QStringList Cells(const pw::GridModel& g)
{
    QStringList out;
    for (int r = 0; r <= g.GridRowCount(); ++r) {
        QStringList row;
        for (int c = 0; c <= g.GridColumnCount(); ++c) row << g.GridGetText(c, r);
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

class LeagueFile : public DraftRoom {
protected:
    static SetupData League(int teams, int rounds)
    {
        SetupData s = mdlGlobals::DefaultSetup();
        s.NumTeams = int16_t(teams);
        s.NumRounds = int16_t(rounds);
        for (int t = 0; t < teams; ++t) s.TeamNames[size_t(t)] = QStringLiteral("Club %1").arg(t + 1);
        mdlGlobals::SnakeOrder(s, teams);
        return s;
    }
    void StartWithPool(const SetupData& s)
    {
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
        StartUp();
        SetupCancelled();
        ASSERT_GT(pool()->Pool(frmPlayers::kOverall).GridRowCount(), 20);
    }

    void Save(const QString& path)
    {
        pw::FileDialogs::SetNextFileName(path);
        frame->mnuSaveDraft->trigger();
    }
    // File > Open > League with the name given, and its timer's tick.
    void Open(const QString& path, QList<bool> answers = {})
    {
        pw::Msg::SetNextAnswers(answers);
        pw::FileDialogs::SetNextFileName(path);
        frame->mnuFileOpen[0]->trigger();
        frame->tmrReadExcel.Fire();
    }

    // A keeper the way the keeper transaction leaves him: a Keeper List row,
    // a "Keeper" Draft Summary row, a roster row, his mark and his count.
    void AddKeeper(int team, int round, int pick)
    {
        pw::GridModel& ov = pool()->Pool(frmPlayers::kOverall);
        const int row = ov.GridRowCount();  // the last player of the pool
        const QString pos = ov.GridGetText(frmPlayers::kColPos, row);
        const QString name = ov.GridGetText(frmPlayers::kColPlayer, row);
        const QString nfl = ov.GridGetText(frmPlayers::kColTeam, row);
        const int id = int(ov.GridGetNumber(frmPlayers::kColId, row));
        const QString label = mdlGlobals::FormatPickLabel(round, pick);
        pw::GridModel& k = keepers()->Keepers();
        const int kr = k.GridRowCount() + 1;
        k.GridRowCount(kr);
        const QStringList cells = {label, pos, name, nfl, mdlGlobals::Setup.TeamNames[size_t(team)], "0",
                                   QString::number(team)};
        for (int c = 0; c < cells.size(); ++c) k.GridSetText(c, kr, cells[c]);
        keepers()->AddKeeperToDraftSummary(kr);
        pw::GridModel& ros = teams()->Roster(team);
        const int rr = ros.GridRowCount() + 1;
        ros.GridRowCount(rr);
        for (int c : {frmPlayers::kColId, frmPlayers::kColPos, frmPlayers::kColPlayer, frmPlayers::kColTeam,
                      frmPlayers::kColPoints, frmPlayers::kColVBD, frmPlayers::kColADP, frmPlayers::kColAuction})
            ros.GridSetText(c, rr, ov.GridGetText(c, row));
        ros.GridSetText(frmTeams::kColPick, rr, label);
        ros.GridSetText(frmTeams::kColAmtPaid, rr, "0");
        ros.GridSetText(frmTeams::kColPosIndex, rr, int(frmMain::SortPos2Index(pos)));
        ros.GridSetText(frmTeams::kColPosRank, rr, int(frmMain::Pos2Rank(pos)));
        teams()->SortTeamView(team);
        mdlPlayers::Players[size_t(id - 1)].DraftedBy = int16_t(team + 1);
        summary()->SortDraftSummary();
        status->SetNextRoundPick(false, false);
        // The values settle as after any revaluation.
        mdlCalc::CalcVBD();
        status->SelectRecommendPlayer();
    }

    // What a league file must bring back.
    struct Snapshot {
        SetupData setup;
        mdlInput::ScoringSettings scoring;
        QString round, pick;
        std::vector<QStringList> rosters;
        QStringList stats, summary, keepers;
        std::vector<int> drafted;  // DraftedBy of every slot in use
        int poolRows = 0;
    };
    Snapshot Take()
    {
        Snapshot s;
        s.setup = mdlGlobals::Setup;
        s.scoring = mdlInput::Scoring;
        s.round = mdlGlobals::CurRound;
        s.pick = mdlGlobals::CurPick;
        for (int t = 0; t < teams()->TabTeams->TabCount(); ++t) s.rosters.push_back(Cells(teams()->Roster(t)));
        s.stats = Cells(stats()->Stats());
        s.summary = Cells(summary()->Summary());
        s.keepers = Cells(keepers()->Keepers());
        for (int i = 0; i < mdlPlayers::PlayerCount; ++i) s.drafted.push_back(mdlPlayers::Players[size_t(i)].DraftedBy);
        s.poolRows = pool()->Pool(frmPlayers::kOverall).GridRowCount();
        return s;
    }
    static void ExpectSameLeague(const Snapshot& a, const Snapshot& b)
    {
        SetupData sa = a.setup, sb = b.setup;
        // Only the league's teams and rounds belong to it.
        for (int t = sa.NumTeams; t < 32; ++t) {
            sb.TeamNames[size_t(t)] = sa.TeamNames[size_t(t)];
            sb.TeamCaps[size_t(t)] = sa.TeamCaps[size_t(t)];
        }
        for (int r = 0; r < 40; ++r)
            for (int t = 0; t < 32; ++t)
                if (r >= sa.NumRounds || t >= sa.NumTeams) sb.PickOrder[size_t(r)][size_t(t)] = sa.PickOrder[size_t(r)][size_t(t)];
        // The window placements are not part of a league.
        sb.PlayerPool = sa.PlayerPool; sb.TeamData = sa.TeamData; sb.DraftStatus = sa.DraftStatus;
        sb.TeamStats = sa.TeamStats; sb.DraftSummary = sa.DraftSummary; sb.KeeperList = sa.KeeperList;
        EXPECT_TRUE(sa == sb);
        EXPECT_EQ(mdlInput::ScoringFileBytes(a.scoring), mdlInput::ScoringFileBytes(b.scoring));
        EXPECT_EQ(a.round, b.round);
        EXPECT_EQ(a.pick, b.pick);
        ASSERT_EQ(a.rosters.size(), b.rosters.size());
        for (size_t t = 0; t < a.rosters.size(); ++t) EXPECT_EQ(a.rosters[t], b.rosters[t]) << "team " << t;
        EXPECT_EQ(a.stats, b.stats);
        EXPECT_EQ(a.summary, b.summary);
        EXPECT_EQ(a.keepers, b.keepers);
        EXPECT_EQ(a.drafted, b.drafted);
        EXPECT_EQ(a.poolRows, b.poolRows);
    }
};

// --- saved and read back ------------------------------------------------------------------

TEST_F(LeagueFile, ALeagueSavedMidDraftComesBackWholeInAProgramStartedOtherwise)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    SetupData league = League(4, 6);
    league.GroupByPos = true;
    league.DraftTimer = 75;
    league.TeamCaps[2] = 212.5;
    league.PickOrder[1][0] = 3;  // a traded slot
    league.PickOrder[1][2] = 4;
    StartWithPool(league);
    mdlInput::Scoring.QBPassYard = 0.05f;
    mdlInput::Scoring.QBPassInt = -1;
    mdlInput::Scoring.QBPassBonus = 3.5f;
    mdlInput::Scoring.DefYards[9] = -7.25f;
    for (int i = 0; i < 5; ++i) QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    AddKeeper(1, 3, 2);
    ASSERT_EQ(summary()->Summary().GridRowCount(), 6);
    ASSERT_EQ(mdlGlobals::CurRound, "2");
    ASSERT_EQ(mdlGlobals::CurPick, "2");
    const Snapshot before = Take();

    const QString path = PathIn("midway.pwf");
    Save(path);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join('\n').toStdString();
    const QByteArray saved = FileBytes(path);
    ASSERT_FALSE(saved.isEmpty());

    // Another run of the program, with six teams and other rules.
    frame.reset();
    mdlInput::Scoring = mdlInput::DefaultScoring();
    for (auto& p : mdlPlayers::Players) p.DraftedBy = 0;
    StartWithPool(League(6, 10));
    ASSERT_EQ(teams()->TabTeams->TabCount(), 6);
    Open(path);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join('\n').toStdString();
    EXPECT_EQ(frame->windowTitle(), "Pickwright - " + path);
    EXPECT_EQ(teams()->TabTeams->TabCount(), 4);

    ExpectSameLeague(before, Take());
    // No drafted or kept player is left in the pool.
    pw::GridModel& ov = pool()->Pool(frmPlayers::kOverall);
    for (int r = 1; r <= ov.GridRowCount(); ++r) {
        const int id = int(ov.GridGetNumber(frmPlayers::kColId, r));
        ASSERT_GE(id, 1);
        EXPECT_EQ(mdlPlayers::Players[size_t(id - 1)].DraftedBy, 0) << ov.GridGetText(frmPlayers::kColPlayer, r).toStdString();
    }
    // Saved again, the file is the same but for the unused teams and rounds
    // (which stay as this run had them); read and saved once more, the same
    // to the byte.
    Save(PathIn("again.pwf"));
    const QByteArray again = FileBytes(PathIn("again.pwf"));
    const QList<QByteArray> a = saved.split('\n'), b = again.split('\n');
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a.mid(0, 156), b.mid(0, 156));
    EXPECT_EQ(a.mid(266), b.mid(266));
    Open(PathIn("again.pwf"), {true});
    Save(PathIn("third.pwf"));
    EXPECT_EQ(FileBytes(PathIn("third.pwf")), again);

    // The draft goes on from the saved pick.
    const QString next = status->lblName->text();
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    EXPECT_EQ(summary()->Summary().GridRowCount(), 7);
    EXPECT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColPick, 6), "02.02");
    EXPECT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColPlayer, 6), next);
}

TEST_F(LeagueFile, OpenAsksWhenADraftWouldBeLostAndNoLeavesItAlone)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    const QString question = "Are you sure you want to read in new file?\n\nThis will reset everything!";
    StartWithPool(League(4, 6));
    const QString path = PathIn("one.pwf");
    Save(path);
    // Nothing drafted and nothing read yet: nothing to lose, no question.
    Open(path);
    EXPECT_EQ(pw::Msg::Shown(), QStringList());

    // The first open after start-up with a pick made asks, and No keeps the
    // draft as it is.
    frame.reset();
    StartWithPool(League(4, 6));
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    Save(path);
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    const Snapshot before = Take();
    pw::Msg::ClearShown();
    Open(path, {false});
    EXPECT_EQ(pw::Msg::Shown(), QStringList({question}));
    ExpectSameLeague(before, Take());
    EXPECT_EQ(summary()->Summary().GridRowCount(), 2);
    EXPECT_TRUE(frame->CurrentFile.isEmpty());

    pw::Msg::ClearShown();
    Open(path, {true});
    EXPECT_EQ(pw::Msg::Shown(), QStringList({question}));
    EXPECT_EQ(summary()->Summary().GridRowCount(), 1);
    EXPECT_EQ(mdlGlobals::CurPick, "2");

    // Once a file was read, the question comes whatever the draft holds.
    pw::Msg::SetNextAnswers({true});
    frame->mnuClearTeams->trigger();
    ASSERT_EQ(summary()->Summary().GridRowCount(), 0);
    pw::Msg::ClearShown();
    Open(path, {false});
    EXPECT_EQ(pw::Msg::Shown(), QStringList({question}));
    EXPECT_EQ(summary()->Summary().GridRowCount(), 0);
}

TEST_F(LeagueFile, ALeagueSavedWithEverySlotTakenOpensWithTheDraftOver)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    StartWithPool(League(2, 1));
    for (int i = 0; i < 2; ++i) QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    ASSERT_TRUE(mdlGlobals::DraftOver);
    const QString path = PathIn("full.pwf");
    Save(path);
    frame.reset();
    mdlGlobals::DraftOver = false;
    StartWithPool(League(2, 1));
    Open(path);
    // The saved pick is taken: no slot is left to draft into.
    EXPECT_TRUE(mdlGlobals::DraftOver);
    EXPECT_EQ(summary()->Summary().GridRowCount(), 2);
    DoubleClickFirstRow(frmPlayers::kOverall);
    EXPECT_EQ(summary()->Summary().GridRowCount(), 2);
}

// Names as users type them: commas, quotes, an ampersand, and the leading
// blank of a player without a first name, in team names, a hand-added
// player, picks with money paid and a keeper. Saved and opened again in
// another run, every grid holds the same texts, every player is marked, the
// money is where it was, and every pick can be taken back.
TEST_F(LeagueFile, NamesWithCommasQuotesAndBlanksComeBackWhole)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    // A running back without a first name in the player table.
    ASSERT_TRUE(mdlPlayers::ReadPlayerTable());
    int back = 0;
    while (mdlPlayers::FieldTrimmed(mdlPlayers::Players[size_t(back)].Pos) != "RB") ++back;
    mdlPlayers::SetField(mdlPlayers::Players[size_t(back)].First, QString());
    ASSERT_TRUE(mdlPlayers::SavePlayerTable());
    const QString noFirst = " " + mdlPlayers::FieldTrimmed(mdlPlayers::Players[size_t(back)].Last);

    SetupData league = League(3, 4);
    league.TeamNames[0] = "Smith, Jones";
    league.TeamNames[1] = "Bob \"Hat\" Co";
    league.TeamNames[2] = "A & B";
    league.AuctionSupport = true;
    StartWithPool(league);
    status->tmrDraftTimer.Enabled(false);
    auto pay = [this](const char* amount) {
        status->txtAuctionAmtPaid->setText(QString::fromLatin1(amount));
    };

    // He is kept by the second team at round 2, pick 2.
    pw::GridModel& ov = pool()->Pool(frmPlayers::kOverall);
    int row = 0;
    for (int r = 1; r <= ov.GridRowCount() && !row; ++r)
        if (ov.GridGetText(frmPlayers::kColPlayer, r) == noFirst) row = r;
    ASSERT_GT(row, 0);
    pool()->tabPlayers->TabActive(frmPlayers::kOverall);
    ov.GridSetActiveCell(frmPlayers::kColPlayer, row);
    pool()->SetNextPlayer();
    keepers()->cboMoveTo->setCurrentIndex(1);
    keepers()->txtRound->setText("2");
    keepers()->txtPick->setText("2");
    keepers()->txtAuctionAmtPaid->setText("7");
    QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
    ASSERT_EQ(keepers()->Keepers().GridRowCount(), 1);
    ASSERT_EQ(keepers()->Keepers().GridGetText(frmKeeperList::kColPlayer, 1), noFirst);

    pay("12.5");
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    pay("3");
    frmAddPlayer::SetModalDriver([](frmAddPlayer& d) {
        d.txtPlayerName->setText("Smith, Jr.");
        QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
    });
    QTest::mouseClick(status->cmdManAddPlayer, Qt::LeftButton);
    frmAddPlayer::SetModalDriver(nullptr);
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    pay("1");
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    ASSERT_EQ(summary()->Summary().GridRowCount(), 4);
    ASSERT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColPlayer, 2), "Smith, Jr.");
    const Snapshot before = Take();
    const QString path = PathIn("names.pwf");
    Save(path);

    frame.reset();
    for (auto& p : mdlPlayers::Players) p.DraftedBy = 0;
    StartWithPool(League(5, 6));
    Open(path);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join('\n').toStdString();
    ExpectSameLeague(before, Take());
    EXPECT_EQ(mdlPlayers::Players[size_t(back)].DraftedBy, 2) << "the keeper is not back in the pool";

    // Every pick can be taken back; the keeper stays.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
    ASSERT_EQ(summary()->Summary().GridRowCount(), 1);
    EXPECT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColStatus, 1), "Keeper");
    EXPECT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColSelectedBy, 1), "Bob \"Hat\" Co");
    EXPECT_EQ(mdlGlobals::CurRound, "1");
    EXPECT_EQ(mdlGlobals::CurPick, "1");
}

// Numbers in the file that name no slot of the league are repaired as the
// settings file's are: a round naming a team the league does not have is a
// whole snake round, the user's team beyond the league is team 1, and a
// current pick outside the league (or taken) walks to the first free slot.
TEST_F(LeagueFile, NumbersThatNameNoSlotAreRepaired)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    StartWithPool(League(4, 3));
    for (int i = 0; i < 2; ++i) QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    const QString good = PathIn("good.pwf");
    Save(good);
    const QByteArray text = FileBytes(good);
    ASSERT_TRUE(text.contains("\r\nCurRound=1\r\nCurPick=3\r\n"));
    ASSERT_TRUE(text.contains("\r\nRound 1=1, 2, 3, 4, "));
    ASSERT_TRUE(text.contains("\r\nRound 2=4, 3, 2, 1, "));

    struct Case {
        const char* name;
        const char* from;
        const char* to;
    } cases[] = {
        {"round 0", "CurRound=1\r\n", "CurRound=0\r\n"},
        {"round past the rounds", "CurRound=1\r\n", "CurRound=7\r\n"},
        {"pick past the teams", "CurPick=3\r\n", "CurPick=9\r\n"},
        {"pick 0", "CurPick=3\r\n", "CurPick=0\r\n"},
        {"team 0 in round 1", "Round 1=1, 2, 3, 4, ", "Round 1=1, 2, 0, 4, "},
        {"team 33 in round 1", "Round 1=1, 2, 3, 4, ", "Round 1=1, 2, 33, 4, "},
        {"team 5 in round 2", "Round 2=4, 3, 2, 1, ", "Round 2=4, 5, 2, 1, "},
        {"own team past the teams", "TeamNumber=1\r\n", "TeamNumber=9\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = text;
        bytes.replace(c.from, c.to);
        ASSERT_NE(bytes, text);
        const QString path = PathIn("repaired.pwf");
        WriteBytes(path, bytes);
        pw::Msg::ClearShown();
        Open(path, {true});
        EXPECT_EQ(pw::Msg::Shown().size(), 1) << pw::Msg::Shown().join('\n').toStdString();
        const SetupData& s = mdlGlobals::Setup;
        EXPECT_EQ(s.TeamNumber, 1);
        for (int r = 1; r <= 3; ++r) {
            std::vector<int> round(s.PickOrder[size_t(r - 1)].begin(), s.PickOrder[size_t(r - 1)].begin() + 4);
            std::vector<int> snake;
            for (int p = 1; p <= 4; ++p) snake.push_back(mdlGlobals::SnakePick(r, p, 4));
            EXPECT_EQ(round, snake) << "round " << r;
        }
        EXPECT_EQ(mdlGlobals::CurRound, "1");
        EXPECT_EQ(mdlGlobals::CurPick, "3");
        EXPECT_FALSE(mdlGlobals::DraftOver);
        // The next pick goes into that slot, for the team on the clock there.
        QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
        pw::GridModel& ds = summary()->Summary();
        ASSERT_EQ(ds.GridRowCount(), 3);
        EXPECT_EQ(ds.GridGetText(frmDraftSummary::kColPick, 3), "01.03");
        EXPECT_EQ(ds.GridGetText(frmDraftSummary::kColSelectedBy, 3), "Club 3");
        EXPECT_EQ(mdlGlobals::CurPick, "4");
    }
}

// A roster row's "Id" ties it to the player table: it is taken only as the
// table confirms it, from the player of the row's name, team and position.
// A row whose player the table does not have (a file made with another
// table, or edited by hand) keeps no tie, so drafting him again later never
// marks the player his Id named, who would then vanish from the pool.
TEST_F(LeagueFile, ARosterIdIsCheckedAgainstThePlayerTable)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    StartWithPool(League(4, 6));
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    const int team = mdlGlobals::Setup.PickOrder[0][0] - 1;
    const pw::GridModel& roster = teams()->Roster(team);
    const QString drafted = roster.GridGetText(frmTeams::kColPlayer, 1);
    const QString id = roster.GridGetText(frmTeams::kColId, 1);
    pw::GridModel& ov = pool()->Pool(frmPlayers::kOverall);
    const QString other = ov.GridGetText(frmPlayers::kColPlayer, 1);
    const QString otherId = ov.GridGetText(frmPlayers::kColId, 1);
    ASSERT_NE(id, otherId);
    const QString path = PathIn("ids.pwf");
    Save(path);
    auto rowsOf = [&ov](const QString& name) {
        int n = 0;
        for (int r = 1; r <= ov.GridRowCount(); ++r) n += ov.GridGetText(frmPlayers::kColPlayer, r) == name;
        return n;
    };

    struct Case {
        const char* what;
        QString name;     // the row's player in the file
        QString fileId;   // the row's Id in the file
        QString wantId;   // the Id the row has after the open
    } cases[] = {
        {"another player's Id", drafted, otherId, id},
        {"an Id beyond the table", drafted, "1400", id},
        {"a player the table does not have", "Xavier Nobody", otherId, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = FileBytes(path);
        const QByteArray row = QByteArray("\r\nP1=") + id.toLatin1() + ", ";
        ASSERT_TRUE(bytes.contains(row));
        bytes.replace(row, QByteArray("\r\nP1=") + c.fileId.toLatin1() + ", ");
        bytes.replace(", " + drafted.toLatin1() + ", ", ", " + c.name.toLatin1() + ", ");
        WriteBytes(PathIn("wrong.pwf"), bytes);
        Open(PathIn("wrong.pwf"), {true});
        ASSERT_EQ(roster.GridRowCount(), 1);
        ASSERT_EQ(roster.GridGetText(frmTeams::kColPlayer, 1), c.name);
        EXPECT_EQ(roster.GridGetText(frmTeams::kColId, 1), c.wantId);

        // Taken back and drafted again, then valued afresh: the other player
        // is in the pool once, as before.
        QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
        int back = 0;
        for (int r = 1; r <= ov.GridRowCount() && !back; ++r)
            if (ov.GridGetText(frmPlayers::kColPlayer, r) == c.name) back = r;
        ASSERT_GT(back, 0);
        pool()->tabPlayers->TabActive(frmPlayers::kOverall);
        ov.GridSetActiveCell(frmPlayers::kColPlayer, back);
        pool()->SetNextPlayer();
        QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
        ASSERT_EQ(rowsOf(c.name), 0);
        SetupCancelled();
        EXPECT_EQ(rowsOf(other), 1);
    }
}

// Many keepers open in one pass: each is matched with the Draft Summary
// once, not with every row of it.
TEST_F(LeagueFile, AFullLeagueOfKeepersOpens)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    StartWithPool(League(32, 40));
    const QString path = PathIn("keepers.pwf");
    Save(path);
    QByteArray bytes = FileBytes(path);
    QByteArray rows;
    std::vector<QByteArray> rosters(32);
    for (int k = 1; k <= 1280; ++k) {
        const int round = (k - 1) / 32 + 1, pick = (k - 1) % 32 + 1;
        const QByteArray label = mdlGlobals::FormatPickLabel(round, pick).toLatin1();
        rows += "K" + QByteArray::number(k) + "=" + label + ", RB" + QByteArray::number(k) + ", Keeper " +
                QByteArray::number(k) + ", AAA, Club " + QByteArray::number(pick) + ", 0, " +
                QByteArray::number(pick - 1) + "\r\n";
        rosters[size_t(pick - 1)] += "P" + QByteArray::number(round) + "=, " + label + ", RB" + QByteArray::number(k) +
                                     ", Keeper " + QByteArray::number(k) + ", AAA, 0, 0, , , 0, , 2, " +
                                     QByteArray::number(k) + "\r\n";
    }
    bytes.replace("[KeeperList]\r\n", "[KeeperList]\r\n" + rows);
    for (int t = 1; t <= 32; ++t) {
        const QByteArray header = "[Team " + QByteArray::number(t) + "]\r\n";
        ASSERT_TRUE(bytes.contains(header));
        bytes.replace(header, header + rosters[size_t(t - 1)]);
    }
    WriteBytes(path, bytes);
    Open(path);
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join('\n').toStdString();
    EXPECT_EQ(keepers()->Keepers().GridRowCount(), 1280);
    ASSERT_EQ(summary()->Summary().GridRowCount(), 1280);
    EXPECT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColStatus, 1280), "Keeper");
    EXPECT_TRUE(mdlGlobals::DraftOver);
}

TEST_F(LeagueFile, SaveCancelledWritesNothing)
{
    StartUp();
    pw::Msg::ClearShown();
    frame->mnuSaveDraft->trigger();  // no name pre-answered: the dialog is cancelled
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join('\n').toStdString();
    EXPECT_TRUE(QDir(pw::ProgramFolder()).entryList({"*.pwf"}).isEmpty());
}

// --- what cannot be read leaves everything as it was ----------------------------------------

TEST_F(LeagueFile, DamagedFilesAndOtherKindsChangeNothing)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    StartWithPool(League(4, 6));
    for (int i = 0; i < 3; ++i) QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    const QString good = PathIn("good.pwf");
    Save(good);
    const QByteArray text = FileBytes(good);
    const Snapshot before = Take();
    const QString title = frame->windowTitle();

    struct Case {
        const char* name;
        QByteArray bytes;  // empty: the file does not exist
        const char* message;
    };
    QByteArray noSetup = text;
    noSetup.replace("[Setup]", "[Settings]");
    QByteArray bigTeams = text;
    bigTeams.replace("NumTeams=4", "NumTeams=70000");
    QByteArray bigOrder = text;
    bigOrder.replace("Round 2=4, 3, 2, 1", "Round 2=4, 99999, 2, 1");
    // More keeper rows than any league has picks: no file of ours, and one
    // whose rows would each be matched against every other.
    QByteArray manyKeepers = text;
    QByteArray rows;
    for (int k = 1; k <= 1281; ++k) rows += "K" + QByteArray::number(k) + "=01.01, RB1, Some One, AAA, Club 1, 0, 0\r\n";
    manyKeepers.replace("[KeeperList]\r\n", "[KeeperList]\r\n" + rows);
    const Case cases[] = {
        {"missing.pwf", {}, "Error Getting Draft Data - "},
        {"notes.pwf", "just some notes\r\n", "Error Getting Draft Data - Not a league file"},
        {"nosetup.pwf", noSetup, "Error Getting Draft Data - Not a league file"},
        {"bigteams.pwf", bigTeams, "Error Getting Draft Data - NumTeams out of range"},
        {"bigorder.pwf", bigOrder, "Error Getting Draft Data - Pick order of round 2 out of range"},
        {"keepers.pwf", manyKeepers, "Error Getting Draft Data - More Keeper List rows than a league has picks (1280)"},
        {"teams.xlsx", "x", "Error - Invalid File Type"},
        {"values.xls", "x", "Error Reading Excel File - The file is not an Excel workbook"},
        {"values.TXT", "x", "Error Reading CSV File - No player lines found"},
    };
    ASSERT_NE(bigOrder, text);
    ASSERT_NE(manyKeepers, text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = PathIn(QString::fromLatin1(c.name));
        if (!c.bytes.isEmpty()) WriteBytes(path, c.bytes);
        pw::Msg::ClearShown();
        Open(path, {true});  // a draft is in progress: the open asks first
        ASSERT_FALSE(pw::Msg::Shown().isEmpty());
        EXPECT_TRUE(pw::Msg::Shown().last().startsWith(QLatin1String(c.message))) << pw::Msg::Shown().last().toStdString();
        EXPECT_EQ(frame->windowTitle(), title);
        EXPECT_TRUE(frame->CurrentFile.isEmpty());  // still nothing read: the next open asks nothing
        ExpectSameLeague(before, Take());
    }
}

// --- files that disagree with themselves ----------------------------------------------------

// The line of a section whose key is `key` ("D1"), and the same line with
// cell `cell` (0-based) set to `value`.
QByteArray LineOf(const QByteArray& bytes, const QByteArray& section, const QByteArray& key)
{
    const qsizetype at = bytes.indexOf("\r\n" + section + "\r\n");
    if (at < 0) return {};
    const qsizetype from = bytes.indexOf("\r\n" + key + "=", at + section.size());
    if (from < 0) return {};
    const qsizetype end = bytes.indexOf("\r\n", from + 2);
    return bytes.mid(from + 2, end - from - 2);
}
QByteArray WithCell(const QByteArray& line, int cell, const QByteArray& value)
{
    const qsizetype eq = line.indexOf('=');
    QList<QByteArray> cells = line.mid(eq + 1).split(',');
    cells[cell] = (cell ? " " : "") + value;
    return line.left(eq + 1) + cells.join(',');
}

// Every pick and every keeper of the draft room can be taken back, as the
// user takes them back: Clear Teams, then Remove Player on each keeper.
void ExpectEverythingCanBeTakenBack(pwtest::DraftRoom& room, frmDraftSummary* summary, frmKeeperList* keepers,
                                    MDIMain* frame)
{
    (void)room;
    pw::Msg::ClearShown();
    pw::Msg::SetNextAnswers({true});
    frame->mnuClearTeams->trigger();
    EXPECT_EQ(pw::Msg::Shown().size(), 1) << pw::Msg::Shown().join('\n').toStdString();
    pw::GridModel& ds = summary->Summary();
    for (int r = 1; r <= ds.GridRowCount(); ++r)
        EXPECT_EQ(ds.GridGetText(frmDraftSummary::kColStatus, r), "Keeper") << r;
    pw::GridModel& kl = keepers->Keepers();
    while (kl.GridRowCount() > 0) {
        const int before = kl.GridRowCount();
        kl.GridSetActiveCell(frmKeeperList::kColPlayer, 1);
        QTest::mouseClick(keepers->cmdRemovePlayer, Qt::LeftButton);
        ASSERT_EQ(kl.GridRowCount(), before - 1) << "a keeper cannot be removed";
    }
    EXPECT_EQ(ds.GridRowCount(), 0);
}

// Files edited by hand or damaged, opened through File > Open: each is either
// refused with a message naming what is wrong, the draft room as it was, or
// opened whole, with a message naming the rows mended; after every open each
// pick and keeper can be taken back, and the next pick goes into a free slot.
TEST_F(LeagueFile, FilesThatDisagreeWithThemselvesAreRefusedOrMended)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    StartWithPool(League(4, 6));
    for (int i = 0; i < 3; ++i) QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    AddKeeper(1, 3, 2);
    const QString good = PathIn("good.pwf");
    Save(good);
    const QByteArray text = FileBytes(good);
    const Snapshot before = Take();
    // Picks 01.01 (team 1), 01.02 (team 2), 01.03 (team 3), the keeper at
    // 03.02 (team 2).
    const QByteArray d1 = LineOf(text, "[DraftSummary]", "D1");
    const QByteArray d2 = LineOf(text, "[DraftSummary]", "D2");
    const QByteArray k1 = LineOf(text, "[KeeperList]", "K1");
    const QByteArray team1 = LineOf(text, "[Team 1]", "P1");
    ASSERT_TRUE(d1.startsWith("D1=01.01, ")) << d1.toStdString();
    ASSERT_TRUE(k1.startsWith("K1=03.02, ")) << k1.toStdString();
    ASSERT_TRUE(team1.startsWith("P1=")) << team1.toStdString();
    ASSERT_FALSE(LineOf(text, "[Team 2]", "P2").isEmpty());

    auto edited = [&](const QByteArray& from, const QByteArray& to) {
        QByteArray b = text;
        b.replace("\r\n" + from + "\r\n", "\r\n" + to + (to.isEmpty() ? "" : "\r\n"));
        EXPECT_NE(b, text) << from.toStdString();
        return b;
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;  // what the refusal names
    };
    const Case refused[] = {
        {"a position of no league", edited(d1, WithCell(d1, 1, "ZZ1")), "[DraftSummary] D1 (01.01 "},
        {"a roster position of no league", edited(team1, WithCell(team1, 2, "ZZ1")), "the position ZZ1"},
        {"a keeper of no team", edited(k1, WithCell(k1, 6, "9")), "[KeeperList] K1 (03.02 "},
        {"a Team_Index of 99", edited(d2, WithCell(d2, 6, "99")), "the Team_Index 99 names no team"},
        {"a Team_Index of -1", edited(d2, WithCell(d2, 6, "-1")), "the Team_Index -1 names no team"},
        {"a pick without its roster row", edited(team1, ""), "[DraftSummary] D1 (01.01 "},
        {"a roster row without its pick", edited(d1, ""), "[Team 1] P1 (01.01 "},
        {"a keeper without his roster row", edited(LineOf(text, "[Team 2]", "P2"), ""), "[KeeperList] K1 (03.02 "},
        {"a pick at a slot taken", edited(d2, WithCell(d2, 0, "01.01")), "both hold pick 01.01"},
        {"a pick on a keeper's slot", edited(d2, WithCell(d2, 0, "03.02")), "both hold pick 03.02"},
        {"cut after [Team 3]", text.left(text.indexOf("[Team 3]") + 8), "The file is cut short"},
        {"cut at half its bytes", text.left(text.size() / 2), "The file is cut short"},
        {"cut inside the last line", text.left(text.indexOf("\r\n", text.indexOf("\r\nK1=") + 2) - 3),
         "The file is cut short"},
        {"no team", edited("NumTeams=4", "NumTeams=0"), "NumTeams out of range (0;"},
        {"minus five teams", edited("NumTeams=4", "NumTeams=-5"), "NumTeams out of range (-5;"},
        {"rounds past any number", edited("NumRounds=6", "NumRounds=1e400"), "NumRounds out of range"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        WriteBytes(PathIn("spoiled.pwf"), c.bytes);
        pw::Msg::ClearShown();
        Open(PathIn("spoiled.pwf"), {true});
        if (pw::Msg::Shown().size() != 2) {
            ADD_FAILURE() << "opened without a word: " << pw::Msg::Shown().join('\n').toStdString();
            Open(good, {true});
            continue;
        }
        EXPECT_TRUE(pw::Msg::Shown()[1].startsWith("Error Getting Draft Data - ")) << pw::Msg::Shown()[1].toStdString();
        EXPECT_TRUE(pw::Msg::Shown()[1].contains(QLatin1String(c.message))) << pw::Msg::Shown()[1].toStdString();
        ExpectSameLeague(before, Take());
        EXPECT_TRUE(frame->CurrentFile.isEmpty());
    }

    // Mended: a row copied twice is dropped, and so named.
    struct Mended {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const Mended mended[] = {
        {"a Draft Summary row twice", edited(d2, d2 + "\r\nD9=" + d2.mid(3)),
         "League File Repaired - [DraftSummary] D9 dropped: the same as [DraftSummary] D2"},
        {"a roster row twice", edited(team1, team1 + "\r\nP7=" + team1.mid(3)),
         "League File Repaired - [Team 1] P7 dropped: the same as [Team 1] P1"},
    };
    for (const Mended& c : mended) {
        SCOPED_TRACE(c.name);
        WriteBytes(PathIn("mended.pwf"), c.bytes);
        pw::Msg::ClearShown();
        Open(PathIn("mended.pwf"), {true});
        ASSERT_EQ(pw::Msg::Shown().size(), 2) << pw::Msg::Shown().join('\n').toStdString();
        EXPECT_EQ(pw::Msg::Shown()[1], QLatin1String(c.message));
        ExpectSameLeague(before, Take());
        ExpectEverythingCanBeTakenBack(*this, summary(), keepers(), frame.get());
        Open(good, {true});
    }

    // The settings after the rows they decide about (here: the [Setup]
    // section moved behind the pool sections, saying 12 teams): the file
    // opens as it says, 12 rosters, and the team on the clock can draft.
    {
        QByteArray moved = text;
        const qsizetype end = moved.indexOf("\r\n\r\n[Team Names]") + 4;
        QByteArray setup = moved.left(end);
        setup.replace("NumTeams=4", "NumTeams=12");
        moved.remove(0, end);
        moved.replace("[Team 1]\r\n", setup + "[Team 1]\r\n");
        WriteBytes(PathIn("moved.pwf"), moved);
        pw::Msg::ClearShown();
        Open(PathIn("moved.pwf"), {true});
        ASSERT_EQ(pw::Msg::Shown().size(), 1) << pw::Msg::Shown().join('\n').toStdString();
        EXPECT_EQ(mdlGlobals::Setup.NumTeams, 12);
        EXPECT_EQ(teams()->TabTeams->TabCount(), 12);
        EXPECT_EQ(mdlGlobals::CurPick, "4");
        const int onClock = mdlGlobals::Setup.PickOrder[0][3] - 1;
        ASSERT_EQ(onClock, 3);
        QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
        EXPECT_EQ(summary()->Summary().GridRowCount(), 5);
        EXPECT_EQ(teams()->Roster(onClock).GridRowCount(), 1);
        ExpectEverythingCanBeTakenBack(*this, summary(), keepers(), frame.get());
    }

    // A team name of megabytes is cut as the settings file cuts a value.
    {
        QByteArray big = text;
        const QByteArray name = "Team1=" + mdlGlobals::Setup.TeamNames[0].toLatin1();
        big.replace(name + "\r\n", "Team1=" + QByteArray(10 * 1024 * 1024, 'N') + "\r\n");
        ASSERT_NE(big, text);
        WriteBytes(PathIn("big.pwf"), big);
        pw::Msg::ClearShown();
        Open(PathIn("big.pwf"), {true});
        ASSERT_EQ(pw::Msg::Shown().size(), 1) << pw::Msg::Shown().join('\n').left(300).toStdString();
        EXPECT_EQ(mdlGlobals::Setup.TeamNames[0], QString(1000, 'N'));
    }
}

// An earlier version wrote every cell unquoted: a text wholly in quotes
// stood as it is, and reads back so, as [Team Names] keeps it.
TEST_F(LeagueFile, AnOlderFileWrittenUnquotedReadsAsWritten)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    SetupData league = League(2, 3);
    league.TeamNames[1] = "\"Quoted\"";
    StartWithPool(league);
    frmAddPlayer::SetModalDriver([](frmAddPlayer& d) {
        d.txtPlayerName->setText("\"Bubba\"");
        QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
    });
    QTest::mouseClick(status->cmdManAddPlayer, Qt::LeftButton);
    frmAddPlayer::SetModalDriver(nullptr);
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);  // 01.01, team 1
    QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);  // 01.02, team "Quoted"
    ASSERT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColPlayer, 1), "\"Bubba\"");
    ASSERT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColSelectedBy, 2), "\"Quoted\"");
    const Snapshot before = Take();
    Save(PathIn("new.pwf"));
    // The earlier layout: the same file with every quoted cell as it stands.
    QByteArray old = FileBytes(PathIn("new.pwf"));
    ASSERT_TRUE(old.contains(", \"\"\"Bubba\"\"\", ")) << "the writer quotes such a text";
    old.replace("\"\"\"Bubba\"\"\"", "\"Bubba\"");
    old.replace("\"\"\"Quoted\"\"\"", "\"Quoted\"");
    ASSERT_FALSE(old.contains("\"\"\""));
    WriteBytes(PathIn("old.pwf"), old);
    frame.reset();
    for (auto& p : mdlPlayers::Players) p.DraftedBy = 0;
    StartWithPool(League(2, 3));
    Open(PathIn("old.pwf"));
    EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << pw::Msg::Shown().join('\n').toStdString();
    ExpectSameLeague(before, Take());
    EXPECT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColPlayer, 1), "\"Bubba\"");
    EXPECT_EQ(summary()->Summary().GridGetText(frmDraftSummary::kColSelectedBy, 2), "\"Quoted\"");
    EXPECT_EQ(mdlGlobals::Setup.TeamNames[1], "\"Quoted\"");
    ExpectEverythingCanBeTakenBack(*this, summary(), keepers(), frame.get());
}

// An Undo that cannot find the roster row of the pick it takes back (a grid
// spoiled on purpose: no file can open so now) says so, once, and leaves the
// pick; Clear Teams says the same and stops there.
TEST_F(LeagueFile, AnUndoThatCannotFindItsRowSaysSo)
{
    if (!CopyDefaultData()) GTEST_SKIP() << "no default data";
    StartWithPool(League(4, 6));
    for (int i = 0; i < 3; ++i) QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
    pw::GridModel& ds = summary()->Summary();
    const QString player = ds.GridGetText(frmDraftSummary::kColPlayer, 3);
    teams()->Roster(2).GridRowCount(0);  // team 3's pick 01.03 loses its roster row
    pw::Msg::ClearShown();
    QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
    EXPECT_EQ(pw::Msg::Shown(), QStringList({"Cannot Undo the Pick 01.03 (" + player +
                                             "), he is not on the roster of the team that made it"}));
    EXPECT_EQ(ds.GridRowCount(), 3);
    pw::Msg::ClearShown();
    pw::Msg::SetNextAnswers({true});
    frame->mnuClearTeams->trigger();
    EXPECT_EQ(pw::Msg::Shown().size(), 2) << pw::Msg::Shown().join('\n').toStdString();
    EXPECT_EQ(ds.GridRowCount(), 3);
    // A Team_Index that names no team.
    ds.GridSetText(frmDraftSummary::kColTeamIndex, 3, 99.0);
    pw::Msg::ClearShown();
    QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
    EXPECT_EQ(pw::Msg::Shown().size(), 1);
}

// --- the text layout ---------------------------------------------------------------------------

class LeagueText : public pwtest::LeagueStateTest {
protected:
    void SetUp() override
    {
        LeagueStateTest::SetUp();
        mdlGlobals::Setup = mdlGlobals::DefaultSetup();
        mdlGlobals::Setup.NumTeams = 2;
        mdlGlobals::Setup.NumRounds = 3;
        mdlGlobals::SnakeOrder(mdlGlobals::Setup, 2);
        mdlGlobals::Setup.ShowIDP = true;
        frmMain::BuildPosTable();
        mdlGlobals::Setup.TeamNames[0] = "Alpha ";
        mdlGlobals::Setup.TeamNames[1] = "Beta";
        mdlGlobals::Setup.TeamCaps[1] = 187.25;
        mdlInput::Scoring.QBPassYard = 0.05f;
        mdlInput::Scoring.QBPassInt = -1;
        pool.GridColumnCount(8);
        emptyPool.GridColumnCount(8);
        roster.GridColumnCount(12);
        stats.GridColumnCount(13);
        summary.GridColumnCount(7);
        keepers.GridColumnCount(6);
        pool.GridRowCount(1);
        const QStringList p = {"17", "1", "QB1", "Al Alpha", "AAA", "301.5", "88.25", "01.04", "40"};
        for (int c = 0; c < p.size(); ++c) pool.GridSetText(c, 1, p[c]);
        grids.PoolTabCount = [] { return 2; };
        grids.PoolTabCaption = [](int t) { return t == 0 ? QStringLiteral(" QB ") : QStringLiteral("WR+TE"); };
        grids.PoolGrid = [this](int t) { return t == 0 ? &pool : &emptyPool; };
        grids.TeamCount = [] { return 1; };
        grids.Roster = [this](int) { return &roster; };
        grids.Stats = [this] { return &stats; };
        grids.Summary = [this] { return &summary; };
        grids.Keepers = [this] { return &keepers; };
        grids.ApplySetup = [this] { ++applied; };
    }
    QStringList Lines(const QByteArray& b) const { return QString::fromLatin1(b).split(QStringLiteral("\r\n")); }

    pw::GridModel pool, emptyPool, roster, stats, summary, keepers;
    mdlGlobals::LeagueGrids grids;
    int applied = 0;
};

TEST_F(LeagueText, LayoutOfASmallLeague)
{
    QLocale::setDefault(QLocale(QLocale::German));
    const QByteArray bytes = mdlGlobals::LeagueFileBytes("2", "1", grids);
    QLocale::setDefault(QLocale::c());
    const QStringList lines = Lines(bytes);
    ASSERT_EQ(lines.size(), 280);
    EXPECT_FALSE(bytes.contains("\n\n")) << "every line ends in CR LF";
    EXPECT_EQ(lines.mid(0, 9), QStringList({"[Setup]", "NumTeams=2", "NumRounds=3", "TeamNumber=1", "DraftTimer=120",
                                            "CurRound=2", "CurPick=1", "WarningAt=10", "CountDownAt=5"}));
    EXPECT_EQ(lines[25], "ShowIDP=YES");
    EXPECT_EQ(lines[26], "CombineTEWR=NO");
    EXPECT_EQ(lines[30], "");
    EXPECT_EQ(lines[31], "QBPassAtt=" + pw::FormatSingle(mdlInput::Scoring.QBPassAtt));
    EXPECT_EQ(lines[33], "QBPassYard=0.05");
    EXPECT_EQ(lines[34], "QBPassInt=-1");
    EXPECT_TRUE(lines[35].startsWith("QBPassTD1="));
    EXPECT_TRUE(lines[105].startsWith("DBTackle=")) << "DB, LB, DL in the file's order";
    EXPECT_TRUE(lines[117].startsWith("DLTackle="));
    EXPECT_TRUE(lines[145].startsWith("FGMade1="));
    EXPECT_TRUE(lines[146].startsWith("FGMiss1="));
    EXPECT_TRUE(lines[154].startsWith("EPMiss="));
    EXPECT_EQ(lines[155], "");
    EXPECT_EQ(lines[156], "[Team Names]");
    EXPECT_EQ(lines[157], "Team1=Alpha ");
    EXPECT_EQ(lines[188], "Team32=Team 32");
    EXPECT_EQ(lines[190], "[Team Caps]");
    EXPECT_EQ(lines[192], "Team2=187.25");
    EXPECT_EQ(lines[224], "[Pick Order]");
    EXPECT_TRUE(lines[225].startsWith("Round 1=1, 2, "));
    EXPECT_EQ(lines[225].count(", "), 31);
    EXPECT_TRUE(lines[264].startsWith("Round 40="));
    EXPECT_EQ(lines[265], "");
    // Line 267 (index 266) is the first pool tab.
    EXPECT_EQ(lines.mid(266), QStringList({"[QB]", "P1=17, 1, QB1, Al Alpha, AAA, 301.5, 88.25, 01.04, 40", "",
                                           "[WR+TE]", "", "[Team 1]", "", "[Stats]", "", "[DraftSummary]", "",
                                           "[KeeperList]", "", ""}));
}

TEST_F(LeagueText, ReaderKeepsWhatItCanUseAndDropsShortRows)
{
    mdlGlobals::Setup.NumTeams = 12;
    stats.GridRowCount(6);
    // The sections in another order than the writer's: the settings come
    // last, after the rows they decide about.
    const QString text = QStringLiteral(
        "junk before any section\r\n"
        "[QB]\r\nP1=ignored\r\n"
        "[Team 1]\r\n"
        "P1=0, 3.05, QB4, Al Alpha, AAA, 1, 2, 3, 4, 5, 6, 7, 8\r\n"
        "P2=0, 01.01, RB1, Short Row, BBB, 1, 2, 3, 4, 5, 6, 7\r\n"
        "P3=0, 2.02, WR1, Cy Gamma, CCC, 1, 2, 3, 4, 0, 6, 7, 8\r\n"
        "P4=0, 12, QB4, Odd Label, AAA, 1, 2, 3, 4, 5, 6, 7, 8\r\n"
        "P5=0, -2.01, QB4, Minus Label, AAA, 1, 2, 3, 4, 5, 6, 7, 8\r\n"
        "[Team 2]\r\nP1=0, 1.01, RB1, Bo Beta, BBB, 1, 2, 3, 4, 5, 6, 7, 8\r\n"
        "[Team 7]\r\n"
        "[Stats]\r\nT5=a, b, c, d, e, f, g, h, i, j, k, l, m, n\r\nT9=a, b, c, d, e, f, g, h, i, j, k, l, m, n\r\n"
        "[DraftSummary]\r\n"
        "D1=3.05, QB4, Al Alpha, AAA, One, 12, 0, Keeper\r\n"
        "D2=1.01, RB1, Bo Beta, BBB, Two, 1, Keeper\r\n"
        "D3=2.02, WR1, Cy Gamma, CCC, One, 0\r\n"
        "D4=2.02, WR1, Too Short, CCC, One\r\n"
        "[Setup]\r\n"
        "NumTeams=2\r\nNumRounds=2\r\nCurRound=03\r\nCurPick=x\r\n"
        "ShowIDP=yes\r\nGroupByPos=YES\r\nNumTeams = 9\r\nStartersQB=1.5\r\nQBPassYard=0.04\r\nDefPoints12=-3\r\n"
        "[setup]\r\nNumRounds=30\r\n"
        "[Team Names]\r\nTeam1=  One  \r\nTeam2=Two=2\r\nTeam3=Three\r\n"
        "[Team Caps]\r\nTeam2=150.5\r\n"
        "[Pick Order]\r\nRound 1=2,1\r\nRound 2=1\r\nRound 3=2, 2\r\n"
        "[KeeperList]\r\nK1=3.05, QB4, Al Alpha, AAA, One, 0\r\nK2=12, QB4, Odd Label, AAA, One, 5, 0\r\n"
        "K3=-2.01, QB4, Minus Label, AAA, One, 5, 0\r\nK4=1.01, RB1, Bo Beta, BBB, Two, 0, 1\r\n");
    QString round, pick, error;
    QStringList repairs;
    ASSERT_TRUE(mdlGlobals::ReadLeagueText(text, round, pick, grids, &error, &repairs)) << error.toStdString();
    EXPECT_EQ(repairs, QStringList({"[Team 1] P2 dropped: 12 of 13 cells", "[DraftSummary] D4 dropped: 5 of 8 cells"}));
    const SetupData& s = mdlGlobals::Setup;
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(s.NumTeams, 2);
    EXPECT_EQ(s.NumRounds, 2) << "a lower-case header is no section of ours";
    EXPECT_EQ(round, "3");
    EXPECT_EQ(pick, "0");
    EXPECT_FALSE(s.ShowIDP);
    EXPECT_TRUE(s.GroupByPos);
    EXPECT_EQ(s.StartersQB, 1.5f);
    EXPECT_EQ(mdlInput::Scoring.QBPassYard, 0.04f);
    EXPECT_EQ(mdlInput::Scoring.DefPoints[11], -3.0f);
    EXPECT_EQ(s.TeamNames[0], "  One") << "the value as it stands after the line was trimmed";
    EXPECT_EQ(s.TeamNames[1], "Two=2");
    EXPECT_EQ(s.TeamNames[2], "Team 3") << "only the league's teams";
    EXPECT_EQ(s.TeamCaps[1], 150.5);
    EXPECT_EQ(s.PickOrder[0][0], 2);
    EXPECT_EQ(s.PickOrder[0][1], 1);
    EXPECT_EQ(s.PickOrder[1][0], 1);
    EXPECT_EQ(s.PickOrder[1][1], 1) << "a slot without a part keeps its entry (a team of the league)";
    EXPECT_EQ(s.PickOrder[2][0], mdlGlobals::DefaultSetup().PickOrder[2][0]) << "round 3 is outside the league";

    // (The fixture's one roster grid takes the rows of both teams.)
    ASSERT_EQ(roster.GridRowCount(), 5) << "the 12-cell row is dropped";
    EXPECT_EQ(roster.GridGetText(1, 1), "03.05");
    EXPECT_EQ(roster.GridGetText(3, 1), "Al Alpha");
    EXPECT_EQ(roster.GridGetText(12, 1), "8");
    EXPECT_EQ(roster.GridGetText(3, 2), "Cy Gamma");
    EXPECT_EQ(roster.GridGetText(1, 3), "00.00");
    EXPECT_EQ(roster.GridGetText(3, 5), "Bo Beta");
    EXPECT_EQ(stats.GridGetText(2, 5), "c");
    EXPECT_EQ(stats.GridGetText(13, 5), "n");
    ASSERT_EQ(summary.GridRowCount(), 3);
    EXPECT_EQ(Cells(summary).mid(1), QStringList({"03.05|QB4|Al Alpha|AAA|One|12|0|Keeper",
                                                  "01.01|RB1|Bo Beta|BBB|Two|0|1|Keeper",
                                                  "02.02|WR1|Cy Gamma|CCC|One|0|0|"}));
    // Labels that name no slot read as 00.00 (and so read back the same).
    ASSERT_EQ(keepers.GridRowCount(), 4);
    EXPECT_EQ(Cells(keepers).mid(1), QStringList({"03.05|QB4|Al Alpha|AAA|One|0|0", "00.00|QB4|Odd Label|AAA|One|5|0",
                                                  "00.00|QB4|Minus Label|AAA|One|5|0", "01.01|RB1|Bo Beta|BBB|Two|0|1"}));
}

TEST_F(LeagueText, ClockAndMoneyOutOfRangeAreRepairedAsTheSettingsFileReaderDoes)
{
    const QByteArray setup =
        "[Setup]\r\nNumTeams=2\r\nNumRounds=3\r\nDraftTimer=120\r\nWarningAt=-7\r\nCountDownAt=30000\r\n"
        "MinBid=-5\r\nDefTeamCap=1e308\r\nFudgeFactor=-50\r\n"
        "[Team Caps]\r\nTeam1=-50\r\nTeam2=1e308\r\n";
    // What the windows are given is repaired, a value of a [Setup] section
    // after the pool sections included.
    SetupData atApply;
    grids.ApplySetup = [&] { atApply = mdlGlobals::Setup; };
    QString round, pick;
    ASSERT_TRUE(mdlGlobals::ReadLeagueText(
        QString::fromLatin1(setup + "[QB]\r\n[Setup]\r\nMinBid=1e300\r\n[KeeperList]\r\n"), round, pick, grids));
    for (const SetupData* s : {&atApply, &mdlGlobals::Setup}) {
        EXPECT_EQ(s->DraftTimer, 120);
        EXPECT_EQ(s->WarningAt, 0);
        EXPECT_EQ(s->CountDownAt, 120);
        EXPECT_EQ(s->DefTeamCap, SetupData::kMaxMoney);
        EXPECT_EQ(s->FudgeFactor, 0);
        EXPECT_EQ(s->TeamCaps[0], 0);
        EXPECT_EQ(s->TeamCaps[1], SetupData::kMaxMoney);
    }
    EXPECT_EQ(atApply.MinBid, SetupData::kMaxMoney);
    EXPECT_EQ(mdlGlobals::Setup.MinBid, SetupData::kMaxMoney);

    // The settings file's reader keeps the same values.
    pw::IniFile ini;
    ini.SetBytes(setup);
    SetupData fromIni = mdlGlobals::DefaultSetup();
    ASSERT_TRUE(mdlGlobals::ReadSetupFrom(ini, fromIni, nullptr));
    EXPECT_EQ(fromIni.WarningAt, atApply.WarningAt);
    EXPECT_EQ(fromIni.CountDownAt, atApply.CountDownAt);
    EXPECT_EQ(fromIni.MinBid, 0);
    EXPECT_EQ(fromIni.DefTeamCap, atApply.DefTeamCap);
    EXPECT_EQ(fromIni.FudgeFactor, atApply.FudgeFactor);
    EXPECT_EQ(fromIni.TeamCaps[0], atApply.TeamCaps[0]);
    EXPECT_EQ(fromIni.TeamCaps[1], atApply.TeamCaps[1]);
}

TEST_F(LeagueText, WrittenAndReadBackGivesTheSameRecords)
{
    roster.GridRowCount(1);
    for (int c = 0; c <= 12; ++c) roster.GridSetText(c, 1, QStringLiteral("r%1").arg(c));
    roster.GridSetText(1, 1, "02.01");
    roster.GridSetText(2, 1, "RB7");
    summary.GridRowCount(1);
    for (int c = 0; c <= 7; ++c) summary.GridSetText(c, 1, QStringLiteral("s%1").arg(c));
    summary.GridSetText(0, 1, "02.01");
    summary.GridSetText(1, 1, "RB7");
    summary.GridSetText(2, 1, "r3");
    summary.GridSetText(3, 1, "r4");
    summary.GridSetText(6, 1, "0");
    const QByteArray bytes = mdlGlobals::LeagueFileBytes("2", "2", grids);
    const SetupData setup = mdlGlobals::Setup;
    const QByteArray scoring = mdlInput::ScoringFileBytes(mdlInput::Scoring);
    const QStringList rows = Cells(roster), sums = Cells(summary);

    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    mdlInput::Scoring = mdlInput::ScoringSettings{};
    roster.GridRowCount(0);
    summary.GridRowCount(0);
    QString round, pick;
    mdlGlobals::ReadLeagueText(QString::fromLatin1(bytes), round, pick, grids);
    SetupData expected = setup;
    // Only the league's teams and rounds are read back.
    for (int t = 2; t < 32; ++t) {
        expected.TeamNames[size_t(t)] = mdlGlobals::Setup.TeamNames[size_t(t)];
        expected.TeamCaps[size_t(t)] = mdlGlobals::Setup.TeamCaps[size_t(t)];
    }
    for (int r = 0; r < 40; ++r)
        for (int t = 0; t < 32; ++t)
            if (r >= 3 || t >= 2) expected.PickOrder[size_t(r)][size_t(t)] = mdlGlobals::Setup.PickOrder[size_t(r)][size_t(t)];
    expected.TeamNames[0] = "Alpha";  // lines are trimmed
    EXPECT_TRUE(mdlGlobals::Setup == expected);
    EXPECT_EQ(mdlInput::ScoringFileBytes(mdlInput::Scoring), scoring);
    EXPECT_EQ(round, "2");
    EXPECT_EQ(pick, "2");
    EXPECT_EQ(Cells(roster), rows);
    EXPECT_EQ(Cells(summary), sums);
}

}  // namespace
