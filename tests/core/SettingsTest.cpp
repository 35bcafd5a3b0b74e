#include <csignal>
#include <functional>
#include <vector>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>

#include "Fixtures.h"
#include "core/Globals.h"
#include "base/Numbers.h"
#include "base/Platform.h"
#include "core/Settings.h"
#include "widgets/Seams.h"

using namespace mdlGlobals;

namespace {

// Gives each test its own folder without a settings file and an empty message list. The helpers
// count rounds and teams from 1, while the arrays in SetupData count from 0.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The path is kept so that a test can list everything a write left in the folder.
        folder_ = pwtest::FreshProgramFolder();
        pw::Msg::ClearShown();
    }

    QString iniPath() const { return pw::ProgramFile("Pickwright.ini"); }

    void writeIni(const QByteArray& text)
    {
        QFile f(iniPath());
        // The old text is replaced as a whole. A failed ASSERT leaves only this helper, not the
        // test that called it, and it needs a function that returns void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    QByteArray iniBytes() const
    {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Reads the settings into a record that starts out full of junk, so any
    // field the reader leaves alone shows.
    SetupData read()
    {
        SetupData s{};
        s.NumTeams = 99;
        // No team has the number -7, just as 99 is above the limit of 32 teams, so neither can be
        // mistaken for a value that was read.
        for (auto& round : s.PickOrder) round.fill(-7);
        s.TeamNames.fill("junk");
        s.PlayerPool = {1, 2, 3, 4, false};
        ReadSetupFile(s);
        return s;
    }

    static std::vector<int> roundOf(const SetupData& s, int r, int count)
    {
        // Takes the first count slots of round r, usually the league's team count, because the
        // slots beyond it are not used for picking.
        return std::vector<int>(s.PickOrder[r - 1].begin(), s.PickOrder[r - 1].begin() + count);
    }

    static std::vector<int> snake(int r, int n)
    {
        std::vector<int> v;
        // Odd rounds run upwards and even rounds downwards: with 4 teams, round 1 is 1, 2, 3, 4
        // and round 2 is 4, 3, 2, 1.
        for (int slot = 1; slot <= n; ++slot) v.push_back(r % 2 ? slot : n + 1 - slot);
        return v;
    }

    // Every used slot names a team of the league.
    static void expectTeamOnClockEverywhere(const SetupData& s)
    {
        // The bounds come from the record just read, so this also covers leagues whose size was
        // limited or replaced by the fallback.
        for (int r = 1; r <= s.NumRounds; ++r)
            for (int p = 1; p <= s.NumTeams; ++p)
                EXPECT_NE(TeamOnClock(s, r, p), 0) << r << "." << p;
    }

    QString folder_;
};

using Get = std::function<double(const SetupData&)>;
// Expands to two table entries, the field's name as text for failure messages and a function that
// reads it. Everything is turned into a double, so numbers and flags share one table, with a flag
// as 0 or 1.
#define FIELD(expr) #expr, [](const SetupData& s) { return double(s.expr); }

TEST_F(SettingsTest, SettingsDefaultsAndLimits)
{
    struct Case { const char* file; const char* what; Get get; double want; } cases[] = {
        // No settings file at all.
        {nullptr, FIELD(NumTeams), 12}, {nullptr, FIELD(NumRounds), 16},
        {nullptr, FIELD(StartersQB), 1}, {nullptr, FIELD(StartersRB), 2},
        {nullptr, FIELD(StartersWR), 3}, {nullptr, FIELD(StartersTE), 1},
        {nullptr, FIELD(StartersPK), 1}, {nullptr, FIELD(StartersDef), 1},
        {nullptr, FIELD(StartersFlex), 0}, {nullptr, FIELD(StartersDB), 0},
        {nullptr, FIELD(StartersLB), 0}, {nullptr, FIELD(StartersDL), 0},
        {nullptr, FIELD(FlexRB), 2}, {nullptr, FIELD(FlexWR), 3}, {nullptr, FIELD(FlexTE), 1},
        {nullptr, FIELD(TeamNumber), 1}, {nullptr, FIELD(DraftTimer), 120},
        {nullptr, FIELD(WarningAt), 10}, {nullptr, FIELD(CountDownAt), 5},
        {nullptr, FIELD(DefTeamCap), 200}, {nullptr, FIELD(FudgeFactor), 0},
        {nullptr, FIELD(MinBid), 1}, {nullptr, FIELD(AuctionSupport), 0},
        {nullptr, FIELD(ShowIDP), 1}, {nullptr, FIELD(CombineTEWR), 0},
        {nullptr, FIELD(GroupByPos), 0}, {nullptr, FIELD(DisableSound), 0},
        {nullptr, FIELD(TeamCaps[0]), 0}, {nullptr, FIELD(TeamCaps[31]), 0},
        {nullptr, FIELD(PlayerPool.Top), 0}, {nullptr, FIELD(PlayerPool.Height), 0},
        {nullptr, FIELD(KeeperList.Width), 0}, {nullptr, FIELD(PlayerPool.Visible), 1},
        {nullptr, FIELD(TeamData.Visible), 1}, {nullptr, FIELD(TeamStats.Visible), 1},
        {nullptr, FIELD(DraftStatus.Visible), 1}, {nullptr, FIELD(DraftSummary.Visible), 1},
        {nullptr, FIELD(KeeperList.Visible), 0},
        // An empty file is as good as none; a stored value is a value, even
        // one that reads "not found" (no number: 0 teams, so the least, 1).
        {"", FIELD(NumRounds), 16},
        {"[Setup]\nNumTeams=nOt FoUnD", FIELD(NumTeams), 1},
        // Upper limits.
        {"[Setup]\nNumTeams=40", FIELD(NumTeams), 32}, {"[Setup]\nNumTeams=32", FIELD(NumTeams), 32},
        {"[Setup]\nNumRounds=41", FIELD(NumRounds), 40}, {"[Setup]\nNumRounds=40", FIELD(NumRounds), 40},
        {"[Setup]\nTeamNumber=33", FIELD(TeamNumber), 1},
        {"[Setup]\nNumTeams=32\nTeamNumber=32", FIELD(TeamNumber), 32},
        {"[Setup]\nDraftTimer=30001", FIELD(DraftTimer), 30000},
        {"[Setup]\nDraftTimer=30000", FIELD(DraftTimer), 30000},
        {"[Setup]\nDraftTimer=-5", FIELD(DraftTimer), 0},
        // The clock's sounds within the clock, money within what its cells
        // show: a value outside becomes the nearest bound.
        {"[Setup]\nWarningAt=-7", FIELD(WarningAt), 0},
        {"[Setup]\nCountDownAt=30000", FIELD(CountDownAt), 120},
        {"[Setup]\nDraftTimer=60\nWarningAt=61", FIELD(WarningAt), 60},
        {"[Setup]\nDraftTimer=-5\nCountDownAt=5", FIELD(CountDownAt), 0},
        {"[Setup]\nMinBid=-5", FIELD(MinBid), 0},
        {"[Setup]\nMinBid=1e300", FIELD(MinBid), 10000},
        {"[Setup]\nMinBid=0.5", FIELD(MinBid), 0.5},
        {"[Setup]\nDefTeamCap=-50", FIELD(DefTeamCap), 0},
        {"[Setup]\nDefTeamCap=10000.01", FIELD(DefTeamCap), 10000},
        {"[Setup]\nFudgeFactor=-50", FIELD(FudgeFactor), 0},
        {"[Setup]\nFudgeFactor=11", FIELD(FudgeFactor), 10},
        {"[Team Caps]\nTeam3=-50", FIELD(TeamCaps[2]), 0},
        {"[Team Caps]\nTeam32=1e308", FIELD(TeamCaps[31]), 10000},
        // Lower limits and the user's team within the league.
        {"[Setup]\nNumTeams=0", FIELD(NumTeams), 1}, {"[Setup]\nNumTeams=-3", FIELD(NumTeams), 1},
        {"[Setup]\nNumRounds=0", FIELD(NumRounds), 1},
        {"[Setup]\nTeamNumber=-2", FIELD(TeamNumber), 0}, {"[Setup]\nTeamNumber=0", FIELD(TeamNumber), 0},
        {"[Setup]\nNumTeams=10\nTeamNumber=11", FIELD(TeamNumber), 1},
        {"[Setup]\nNumTeams=10\nTeamNumber=10", FIELD(TeamNumber), 10},
        // Numbers by the leading-number rule, halves to even.
        {"[Setup]\nNumTeams=2.5", FIELD(NumTeams), 2}, {"[Setup]\nNumTeams=3.5", FIELD(NumTeams), 4},
        {"[Setup]\nNumTeams= 14 teams", FIELD(NumTeams), 14},
        {"[Setup]\nStartersQB=1.5", FIELD(StartersQB), 1.5},
        {"[Setup]\nDefTeamCap=150.25", FIELD(DefTeamCap), 150.25},
        {"[Setup]\nMinBid=abc", FIELD(MinBid), 0},
        {"[Team Caps]\nTeam7=12.5", FIELD(TeamCaps[6]), 12.5},
        // Flags.
        {"[Setup]\nShowIDP=  yes  ", FIELD(ShowIDP), 1}, {"[Setup]\nShowIDP=Y", FIELD(ShowIDP), 0},
        {"[Setup]\nShowIDP=no", FIELD(ShowIDP), 0}, {"[setup]\nauctionsupport=Yes", FIELD(AuctionSupport), 1},
        {"[Form Info]\nKeeper List Visible=yes", FIELD(KeeperList.Visible), 1},
        {"[Form Info]\nPlayer Pool Visible=No", FIELD(PlayerPool.Visible), 0},
        {"[Form Info]\nDraft Status Height=4500.5", FIELD(DraftStatus.Height), 4500},
        {"[Form Info]\nTeam Stats Left=-120", FIELD(TeamStats.Left), -120},
    };
    for (const auto& c : cases) {
        QFile::remove(iniPath());
        if (c.file) writeIni(c.file);
        pw::Msg::ClearShown();
        const SetupData s = read();
        EXPECT_DOUBLE_EQ(c.get(s), c.want) << (c.file ? c.file : "(no file)") << " -> " << c.what;
        EXPECT_TRUE(pw::Msg::Shown().isEmpty()) << (c.file ? c.file : "(no file)");
        expectTeamOnClockEverywhere(s);
    }

    // The texts and the pick order of a missing file.
    QFile::remove(iniPath());
    const SetupData s = read();
    for (int n = 1; n <= 32; ++n) EXPECT_EQ(s.TeamNames[n - 1], QString("Team %1").arg(n));
    for (int r = 1; r <= 40; ++r) EXPECT_EQ(roundOf(s, r, 12), snake(r, 12)) << "round " << r;
    EXPECT_TRUE(s == DefaultSetup());
}

TEST_F(SettingsTest, SettingsTeamCountAboveTheTableDiscardsTheFilesPickOrder)
{
    // The count of 40 is cut to 32, and both stored rounds are then dropped. Their three entries
    // are too few for 32 teams, yet that raises no message here.
    writeIni("[Setup]\nNumTeams=40\n[Pick Order]\nRound 1=5, 5, 5\nRound 2=1, 2, 3\n");
    SetupData s = read();
    EXPECT_EQ(s.NumTeams, 32);
    for (int r = 1; r <= 40; ++r) EXPECT_EQ(roundOf(s, r, 32), snake(r, 32)) << "round " << r;

    // At 32 teams the file's order holds.
    QStringList backwards;
    for (int t = 32; t >= 1; --t) backwards << QString::number(t);
    writeIni("[Setup]\nNumTeams=32\n[Pick Order]\nRound 1=" + backwards.join(", ").toLatin1() + "\n");
    s = read();
    // snake(2, 32) is used only as a name for 32 down to 1, the order the file gives for round 1.
    // Round 2 is not in the file and gets the same order as its usual one.
    EXPECT_EQ(roundOf(s, 1, 32), snake(2, 32));
    EXPECT_EQ(roundOf(s, 2, 32), snake(2, 32));
    // The messages were not cleared between the two reads, so this speaks for both of them.
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
}

TEST_F(SettingsTest, SettingsPickOrderIsReadAsWrittenWithinTheLeague)
{
    // No rule that each team picks once a round; a round in use with an
    // entry naming no team of the league (0, above the count, negative)
    // becomes a whole snake round, never a round mended slot by slot in
    // which one team picks twice and another not at all; rounds after the
    // last one used are kept as stored.
    writeIni("[Setup]\nNumTeams=4\nNumRounds=3\n"
             "[Pick Order]\nRound 1=3,1,2, 2\nRound 2=4 , 4, 0, -3, 99\nRound 3=1, 2, 3, 5\nRound 4=99, 1, 2, 3\n");
    SetupData s = read();
    // Team 2 picks twice and team 4 not at all, and that stands, because each entry names a team
    // of the league.
    EXPECT_EQ(roundOf(s, 1, 4), (std::vector<int>{3, 1, 2, 2}));
    EXPECT_EQ(roundOf(s, 2, 4), snake(2, 4));
    // One bad entry is enough: 5 is above the 4 teams, so the valid 1, 2, 3 before it go too. Here
    // that changes round 3 only in its last slot, from 5 to 4.
    EXPECT_EQ(roundOf(s, 3, 4), snake(3, 4));
    // NumRounds is 3, so round 4 is not in use and its 99 stays. Round 5 is not in the file and
    // gets the usual order.
    EXPECT_EQ(roundOf(s, 4, 4), (std::vector<int>{99, 1, 2, 3}));
    EXPECT_EQ(roundOf(s, 5, 4), snake(5, 4));
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());

    writeIni("[Setup]\nNumTeams=3\nNumRounds=2\n[Pick Order]\nRound 2=0, 7, 2\n");
    s = read();
    // Written out instead of calling snake(), so this check does not depend on the helper. The
    // valid 2 in the last slot is replaced along with 0 and 7.
    EXPECT_EQ(roundOf(s, 2, 3), (std::vector<int>{3, 2, 1}));
}

TEST_F(SettingsTest, SettingsDamagedPickOrderFallsBackToASafeLeague)
{
    // Round 3 holds 2 entries where 12 are needed, and the read stops there. The sections before
    // it hold values that differ from the defaults, to show they are kept, and the window values
    // after it show that nothing more is read.
    writeIni("[Setup]\nNumTeams=12\nStartersQB=2\nDraftTimer=60\nShowIDP=NO\n"
             "[Team Names]\nTeam1=Bombers\n[Team Caps]\nTeam2=150\n"
             "[Pick Order]\nRound 1=1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12\n"
             "Round 2=12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1\nRound 3=5, 6\n"
             "[Form Info]\nPlayer Pool Height=4000\nKeeper List Visible=YES\n");
    const SetupData s = read();

    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    const QString shown = pw::Msg::Shown().first();
    EXPECT_TRUE(shown.startsWith("Error Reading Setup File - ")) << shown.toStdString();
    // Some description has to follow the fixed opening; its wording is left open.
    EXPECT_GT(shown.size(), QString("Error Reading Setup File - ").size());

    // The fallback league.
    EXPECT_EQ(s.NumTeams, 10);
    EXPECT_EQ(s.NumRounds, 10);
    EXPECT_EQ(s.TeamNumber, 1);
    // The file says 60, but the fallback sets the timer again together with the team count, the
    // round count and the user's team.
    EXPECT_EQ(s.DraftTimer, 120);
    // Read before the failure: kept.
    EXPECT_EQ(s.StartersQB, 2.0f);
    EXPECT_FALSE(s.ShowIDP);
    EXPECT_EQ(s.TeamNames[0], "Bombers");
    EXPECT_EQ(s.TeamCaps[1], 150.0);
    // The first ten slots of the stored round name teams 1 to 10, all of which the smaller league
    // has, so this round needs no repair.
    EXPECT_EQ(roundOf(s, 1, 10), snake(1, 10));
    // Round 2 named teams 12 and 11, which the fallback league does not
    // have, and round 3 was read only in part: each is a whole snake round.
    EXPECT_EQ(roundOf(s, 2, 10), snake(2, 10));
    // The 5 and 6 that were read do not stay in slots 1 and 2, where they would have mixed with
    // the snake order of the rest.
    EXPECT_EQ(roundOf(s, 3, 10), snake(3, 10));
    // Not read: the snake order of the fallback league and the defaults, not
    // whatever the record held before.
    EXPECT_EQ(s.PickOrder[2][2], 3);
    for (int r = 4; r <= 40; ++r) EXPECT_EQ(roundOf(s, r, 10), snake(r, 10)) << "round " << r;
    EXPECT_EQ(s.PlayerPool, DefaultSetup().PlayerPool);
    // The file says YES, but its section comes after the stop, so the default of hidden applies.
    EXPECT_FALSE(s.KeeperList.Visible);
    expectTeamOnClockEverywhere(s);
}

TEST_F(SettingsTest, SettingsValueOutsideItsFieldStopsTheRead)
{
    // These numbers cannot be held at all, unlike a team count of 40, which is just limited to 32.
    // The values 1e999 and 1e400 exceed even a double, and 40000 exceeds the 32767 that a 16-bit
    // pick order entry can hold.
    struct Case { const char* file; } cases[] = {
        {"[Setup]\nNumTeams=99999\nNumRounds=3"},
        {"[Setup]\nStartersQB=1e999"},
        {"[Team Caps]\nTeam3=1e400"},
        {"[Pick Order]\nRound 1=1, 2, 40000"},
    };
    for (const auto& c : cases) {
        writeIni(c.file);
        pw::Msg::ClearShown();
        const SetupData s = read();
        ASSERT_EQ(pw::Msg::Shown().size(), 1) << c.file;
        EXPECT_TRUE(pw::Msg::Shown().first().startsWith("Error Reading Setup File - ")) << c.file;
        // The fallback is the same wherever the read stops, even in the cases that give no team
        // count and would otherwise have 12 teams.
        EXPECT_EQ(s.NumTeams, 10) << c.file;
        EXPECT_EQ(s.NumRounds, 10) << c.file;
        EXPECT_EQ(s.TeamNumber, 1) << c.file;
        EXPECT_EQ(s.DraftTimer, 120) << c.file;
        expectTeamOnClockEverywhere(s);
    }
    // Nothing read: everything else from the defaults.
    writeIni("[Setup]\nNumTeams=99999\n");
    const SetupData s = read();
    // The league has 10 teams, but the names are filled in for all 32.
    EXPECT_EQ(s.TeamNames[31], "Team 32");
    EXPECT_EQ(s.StartersWR, 3.0f);
    for (int r = 1; r <= 40; ++r) EXPECT_EQ(roundOf(s, r, 10), snake(r, 10)) << "round " << r;
}

TEST_F(SettingsTest, SettingsWindowPlacementOutOfRangeKeepsTheLeague)
{
    // Only the Top of Team Data is out of range. Its Left of 40 is valid but is given up with it,
    // while the NO for Visible agrees with the expected record.
    writeIni("[Setup]\nNumTeams=14\nNumRounds=18\nTeamNumber=12\n"
             "[Form Info]\nPlayer Pool Top=10\nTeam Data Top=1e10\nTeam Data Left=40\nTeam Data Visible=NO\n"
             "Keeper List Height=3000\nKeeper List Visible=YES\n");
    const SetupData s = read();
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    EXPECT_TRUE(pw::Msg::Shown().first().startsWith("Error Reading Setup File - ")) << pw::Msg::Shown().first().toStdString();
    // A bad window placement does not bring in the 10-team fallback, although it shows the same
    // kind of message as a bad pick order.
    EXPECT_EQ(s.NumTeams, 14);
    EXPECT_EQ(s.NumRounds, 18);
    EXPECT_EQ(s.TeamNumber, 12);
    for (int r = 1; r <= 40; ++r) EXPECT_EQ(roundOf(s, r, 14), snake(r, 14)) << "round " << r;
    // That window takes its default view; the others are read.
    EXPECT_EQ(s.TeamData, (FormInfo{0, 0, 0, 0, false}));
    // Player Pool stands before the bad value in the file and Keeper List after it, so both
    // together show that the read went on past it.
    EXPECT_EQ(s.PlayerPool.Top, 10);
    EXPECT_EQ(s.KeeperList, (FormInfo{0, 0, 3000, 0, true}));
}

// Builds a record that is hard to write and read back: fractions, a negative position, unusual
// names, and a user's team equal to the team count, which is the highest allowed.
SetupData sampleSetup()
{
    SetupData s = DefaultSetup();
    s.NumTeams = 14;
    s.NumRounds = 20;
    s.StartersQB = 1.5f;
    s.StartersRB = 0.1f;
    s.StartersWR = 2.75f;
    s.StartersTE = 0;
    s.StartersPK = 1;
    s.StartersDef = 1.25f;
    s.StartersFlex = 1;
    s.StartersDB = 2;
    s.StartersLB = 3;
    // One third has no short decimal form, so it is the value that changes when written with seven
    // digits.
    s.StartersDL = 1.0f / 3.0f;
    s.FlexRB = 2.4f;
    s.FlexWR = 3.3f;
    s.FlexTE = 0.3f;
    s.TeamNumber = 14;
    s.DraftTimer = 90;
    s.WarningAt = 15;
    s.CountDownAt = 3;
    s.ShowIDP = false;
    s.CombineTEWR = true;
    s.GroupByPos = true;
    s.DisableSound = true;
    s.AuctionSupport = true;
    s.DefTeamCap = 250.25;
    s.FudgeFactor = 0.05;
    s.MinBid = 0.5;
    for (int t = 0; t < 32; ++t) {
        // The comma separates entries in a pick order but must not split a name, and the two
        // characters outside ASCII have to survive the file's code page.
        s.TeamNames[t] = QString::fromUtf8("Caf\u00e9 %1, \u20ac").arg(t + 1);
        s.TeamCaps[t] = 10.5 * t + 0.25;
    }
    s.TeamNames[3] = "  Padded  ";
    s.TeamNames[5] = "Not Found";  // a name, not a missing key
    // The remainder plus 1 stays within teams 1 to 14. Round 1 begins 1, 4, 7, 10, 13, 2, and
    // since 3 and 14 share no factor, the first 14 slots name each team once.
    for (int r = 0; r < 40; ++r)
        for (int slot = 0; slot < 32; ++slot) s.PickOrder[r][slot] = int16_t((r * 5 + slot * 3) % 14 + 1);
    s.PlayerPool = {-120, 30, 4000, 5000, true};
    s.TeamData = {1, 2, 3, 4, false};
    s.DraftStatus = {250, 250, 3000, 6000, true};
    s.TeamStats = {0, 0, 0, 0, false};
    s.DraftSummary = {7, 8, 9, 10, true};
    s.KeeperList = {11, 12, 13, 14, true};
    return s;
}

TEST_F(SettingsTest, SettingsWriteThenReadGivesTheSameRecord)
{
    // Another section and a comment of the user's are kept.
    writeIni("; my notes\r\n[Mine]\r\nnote=keep, this\r\n[Setup]\r\nNumTeams=3\r\n");
    const SetupData written = sampleSetup();
    // The file already has a [Setup] section with NumTeams=3, so the write has to change that
    // entry where it stands and leave the user's lines around it.
    ASSERT_TRUE(WriteSetupFile(written));
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());

    SetupData want = written;
    want.TeamNames[3] = "Padded";  // names are trimmed on reading
    // A single comes back through its seven-digit form.
    want.StartersDL = float(pw::LeadingNumber(pw::FormatSingle(written.StartersDL)));
    // The file holds all 32 numbers of each round, but with 14 teams slots 15 to 32 are not taken
    // from it and come back as the defaults.
    const SetupData defaults = DefaultSetup();
    for (int r = 0; r < 40; ++r)   // only the league's slots are read
        for (int slot = 14; slot < 32; ++slot) want.PickOrder[r][slot] = defaults.PickOrder[r][slot];
    const SetupData back = read();
    EXPECT_TRUE(back == want);
    // The comparison above already covers this; here a failure names the round.
    for (int r = 0; r < 40; ++r) EXPECT_EQ(roundOf(back, r + 1, 14), roundOf(want, r + 1, 14)) << r;
    // 0.3 has a short form that leads back to the same float, so this one must return exactly,
    // unlike the third in StartersDL.
    EXPECT_EQ(back.FlexTE, written.FlexTE);

    const QString text = pw::FromCodePage(iniBytes());
    EXPECT_TRUE(text.startsWith("; my notes\r\n[Mine]\r\nnote=keep, this\r\n[Setup]\r\nNumTeams=14\r\n"));
    // The line break at both ends of each text pins the whole entry, so extra digits or blanks
    // would fail. Team2 is 10.5 * 1 + 0.25 = 10.75, and Team4 keeps its blanks in the file, as
    // only reading trims them.
    for (const char* line : {"\r\nStartersRB=0.1\r\n", "\r\nStartersDL=0.3333333\r\n", "\r\nFlexWR=3.3\r\n",
                             "\r\nDefTeamCap=250.25\r\n", "\r\nFudgeFactor=0.05\r\n", "\r\nShowIDP=NO\r\n",
                             "\r\nAuctionSupport=YES\r\n", "\r\nTeam4=  Padded  \r\n", "\r\nTeam2=10.75\r\n",
                             "\r\n[Form Info]\r\nNum Forms=4\r\nPlayer Pool Top=-120\r\n",
                             "\r\nKeeper List Visible=YES\r\n"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(text.contains(QString::fromUtf8("\r\nTeam1=Caf\u00e9 1, \u20ac\r\n")));
    QStringList round1;
    // All 32 slots are written, not just the 14 of the league.
    for (int16_t t : written.PickOrder[0]) round1 << QString::number(t);
    EXPECT_TRUE(text.contains("\r\nRound 1=" + round1.join(", ") + "\r\n"));
    // The sections in their order, each key once.
    QStringList order;
    for (const char* sec : {"[Setup]", "[Team Names]", "[Team Caps]", "[Pick Order]", "[Form Info]"})
        order << QString::number(text.indexOf(sec)).rightJustified(6, '0');
    QStringList sorted = order;
    // The offsets were padded to six digits, so sorting them as text gives their order as numbers:
    // 000090 comes before 000120.
    sorted.sort();
    EXPECT_EQ(order, sorted);
    // 27 settings, 32 names, 32 caps, 40 rounds, and 31 window entries: Num Forms and five values
    // for each of six windows. No name or value contains an equals sign, so each one counted is a
    // key.
    EXPECT_EQ(text.count('='), 162 + 1);  // and the user's own note
    EXPECT_EQ(text.count("Num Forms="), 1);

    // Writing again changes nothing.
    const QByteArray first = iniBytes();
    ASSERT_TRUE(WriteSetupFile(written));
    // A second write must find its own entries and neither add nor move anything.
    EXPECT_EQ(iniBytes(), first);
}

TEST_F(SettingsTest, SettingsFailedWriteLeavesTheOldFileAndSaysSo)
{
    ASSERT_TRUE(WriteSetupFile(DefaultSetup()));
    const QByteArray before = iniBytes();
    ASSERT_FALSE(before.isEmpty());

    // A disk that fills up: no file may grow beyond 100 bytes.
    rlimit saved{};
    // The limit holds for the whole process, so the old one is saved to be put back.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. Once ignored, the
    // write call returns an error instead, as on a full disk.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit is lowered. A lowered hard limit could not be raised again without
    // special rights.
    tiny.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    // The result is held until the limit and the handler are restored, because a failing ASSERT
    // before that would leave later tests unable to write more than 100 bytes to a file.
    const bool ok = WriteSetupFile(sampleSetup());
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    ASSERT_EQ(pw::Msg::Shown().size(), 1);
    const QString shown = pw::Msg::Shown().first();
    EXPECT_TRUE(shown.startsWith("Error Writing Setup File - ")) << shown.toStdString();
    EXPECT_GT(shown.size(), QString("Error Writing Setup File - ").size());
    EXPECT_EQ(iniBytes(), before);
    // Nothing else may stay in the folder, such as a partly written file; hidden files are listed
    // too.
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{"Pickwright.ini"});
    EXPECT_TRUE(read() == DefaultSetup());
}

// A settings write killed halfway (here by a size limit while the new file
// is written) leaves its new file beside the settings file. The next write
// removes it, also the write at exit that finds the settings unchanged and
// writes nothing.
TEST_F(SettingsTest, SettingsTheNextWriteRemovesWhatAKilledWriteLeftBehind)
{
    ASSERT_TRUE(WriteSetupFile(DefaultSetup()));
    const QByteArray before = iniBytes();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit none{0, 0};
        setrlimit(RLIMIT_CORE, &none);
        rlimit small{100, 100};
        setrlimit(RLIMIT_FSIZE, &small);
        signal(SIGXFSZ, SIG_DFL);
        WriteSetupFile(sampleSetup());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the write was to be killed";
    ASSERT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden),
              QStringList({"Pickwright.ini", "Pickwright.ini.pwtmp"}));

    EXPECT_TRUE(WriteSetupFile(DefaultSetup()));  // unchanged: nothing to write
    EXPECT_TRUE(pw::Msg::Shown().isEmpty());
    EXPECT_EQ(iniBytes(), before);
    EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{"Pickwright.ini"});
}

}  // namespace
