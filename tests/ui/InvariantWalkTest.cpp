// A seeded random walk over the real windows, as a commissioner uses them on
// draft night: drafting by Move Player, double-click, the pool's popup and
// by hand; returns, trades, undo, Clear Teams, Start Draft; keepers added
// and removed; Setup closed with another team count, tight ends grouped or
// not, individual defensive players in use or not, other rounds, a team
// renamed, or cancelled; names with commas, quotes and ampersands; keys and right clicks in the pool; the
// league saved and opened again. After every step the draft room must be in
// step (DraftInvariants.h), and a move must draft the player shown.
//
// CI runs 2000 steps with a fixed seed (500 under the sanitizers). A longer walk:
//   PW_WALK_SEED=12345 PW_WALK_STEPS=100000 build/bin/test_ui --gtest_filter='InvariantWalk.*'
// On a break the seed, the step and the shortest failing list of steps found
// (each step replayed from a fresh start) are printed; PW_WALK_SHRINK_SECONDS
// bounds the search for it (300 by default).
#include "DraftRoomFixture.h"
#include "DraftInvariants.h"

#include <chrono>
#include <cstdlib>
#include <QComboBox>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/PickLabels.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "draft/frmAddPlayer.h"

namespace {

using C = frmPlayers::Column;
using T = frmTeams::Column;
using D = frmDraftSummary::Column;

// Reads a whole decimal number from the environment. Unset, empty or partly numeric text gives the
// fallback: "500" is 500, while "500x" stops strtol before the end of the text and so counts as
// not given.
long EnvNumber(const char* name, long fallback)
{
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long n = std::strtol(v, &end, 10);
    return (end && *end == '\0') ? n : fallback;
}

// A small generator of our own, so that a seed gives the same walk everywhere.
class Rng {
public:
    // The state must not be zero, since the shifts in Next would keep it at zero for good. The
    // added constant gives seed 0 a usable start, and the multiplication spreads neighbouring
    // seeds far apart.
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // The xorshift64* step: the shifts move the 64-bit state on, and the multiplication only
    // scrambles the output, of which the upper 32 bits are returned. A change to a shift or
    // constant gives every seed another walk.
    uint32_t Next()
    {
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return uint32_t((s_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // A number from 0 to n - 1. For n of zero or less the answer is 0 and no number is drawn, so
    // the draws that follow do not move on.
    int Below(int n) { return n <= 0 ? 0 : int(Next() % uint32_t(n)); }
    // True for the numbers below percent: Chance(25) holds for 0 to 24 out of 0 to 99. It takes
    // one draw, whatever the answer.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    uint64_t s_;
};

// The order is shared with kWeights, which is indexed by these values, and a new step needs its
// weight at the same place. Moving an entry changes which walk a seed stands for.
enum Op {
    kMovePlayer, kDoubleClick, kPopupDraft, kTypedIn, kReturn, kTrade, kUndo, kClearTeams, kStartDraft,
    kKeeperAdd, kKeeperRemove, kSetupTeams, kSetupTightEnds, kSetupRounds, kSetupDefenders, kSetupTeamName,
    kRevalue, kSaveReopen, kKeys, kRightClickEscape, kTabSwitch, kOpCount
};
// How often each step is drawn.
constexpr int kWeights[kOpCount] = {14, 8, 6, 4, 5, 4, 5, 1, 1, 4, 2, 1, 1, 1, 1, 1, 1, 1, 4, 2, 3};

// Names a league may well type: commas, quotes, an ampersand.
const char* const kOddNames[] = {"Smith, Jr.", "Bob \"Hat\" Co", "R&D Pick"};

// The walk of CI: 2000 steps; a fourth of them under the sanitizers, which
// run every step several times slower.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr int kDefaultSteps = 500;
#else
constexpr int kDefaultSteps = 2000;
#endif

// One step of the walk. Because it carries its own seed, leaving out other steps does not shift
// its draws, and this is what lets Shrink cut steps from a list. What the draws lead to still
// depends on the draft room, for instance on how many rows a grid has.
struct Step {
    int op;
    uint32_t seed;  // the step's own choices (rows, teams, answers) come from it
};

// Messages a step may show; any other is a fault.
bool ExpectedMessage(const QString& text)
{
    // Only the beginnings are compared, so the rest of a message may name any player, pick or
    // team.
    for (const char* start : {"Cannot Return a Keeper this way", "Cannot Trade a Keeper this way",
                              "Cannot Keep a Player at Pick", "Are you sure", "Changing the Teams in League",
                              "Adding or removing the individual defensive players"})
        if (text.startsWith(QLatin1String(start))) return true;
    return false;
}

// The fixture that plays a list of steps. Run starts afresh through Restart, performs each step
// through Do and checks the draft room after it; Shrink calls Run again and again with shorter
// lists. That works only as long as the same league seed and steps lead to the same result, so
// anything a step can change has to be put back by Restart.
class InvariantWalk : public pwtest::DraftRoom {
protected:
    void TearDown() override
    {
        // The drivers are static and outlive the test. They are taken away before the base class
        // tears down, so that none is left for a dialog opened later.
        frmAddPlayer::SetModalDriver(nullptr);
        frmSetup::SetModalDriver(nullptr);
        pwtest::DraftRoom::TearDown();
    }

    // The program's files for every start of the walk: the default players
    // twice over (the copies with other first names, so Ids run past 998 and
    // 999 is a player of the table), the default scoring, a small league.
    void MakeFiles()
    {
        ASSERT_TRUE(CopyDefaultData());
        // The table is doubled before the files are read below, so the kept bytes already hold the
        // twins and a restart need not make them again.
        ASSERT_GT(pwtest::TwinThePlayerTable(), 0);
        for (const char* name : {"Players.dat", "Scoring.dat", "Auction.dat"}) {
            QFile f(pw::ProgramFile(QLatin1String(name)));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            files_[name] = f.readAll();
        }
    }
    // Brings the windows, files and globals back to one known state, with a league drawn from the
    // seed alone. The setup file has to be written before StartUp, and the globals have to be
    // cleared before it too.
    void Restart(uint32_t seed)
    {
        // The old windows go first, before the seams, files and globals they work with are changed
        // under them.
        frame.reset();
        pw::Seams::Reset();
        for (const auto& [name, bytes] : files_) {
            QFile f(pw::ProgramFile(QLatin1String(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }
        // A league saved by an earlier run must not be there to be opened in this one.
        QFile::remove(LeaguePath());
        Rng r(seed);
        SetupData s = mdlGlobals::DefaultSetup();
        // 3 to 8 teams and 3 to 6 rounds: Below(6) gives 0 to 5 and Below(4) gives 0 to 3. A small
        // league lets a walk reach the end of the draft often.
        s.NumTeams = int16_t(3 + r.Below(6));
        s.NumRounds = int16_t(3 + r.Below(4));
        s.AuctionSupport = true;
        s.ShowIDP = false;
        s.DefTeamCap = 200;
        // All 32 places get a name, not just the teams in use, because a later Setup step may
        // raise the count to 9. Teams beyond the count have no cap.
        for (int t = 0; t < 32; ++t) {
            s.TeamNames[size_t(t)] = QStringLiteral("Team %1").arg(t + 1);
            s.TeamCaps[size_t(t)] = t < s.NumTeams ? 200 : 0;
        }
        mdlGlobals::SnakeOrder(s, s.NumTeams);
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
        // These globals are not part of the frame, so destroying it leaves the values of the last
        // run in them.
        mdlGlobals::DraftOver = false;
        mdlGlobals::CurRound.clear();
        mdlGlobals::CurPick.clear();
        StartUp();
        SetupCancelled();
        frame->mnuView[5]->trigger();
        QApplication::processEvents();
    }
    static QString LeaguePath() { return pw::ProgramFile(QStringLiteral("walk.pwf")); }

    // --- driving the windows ----------------------------------------------------------------
    void ClickCell(pw::Grid* g, int col, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        // Changes still waiting in the model and in the event queue are applied first; otherwise
        // the rectangle asked for below could be that of an older layout and the click could land
        // on another row.
        g->model().FlushChanges();
        QApplication::processEvents();
        QTest::mouseClick(g->ViewForCell(col, row)->viewport(), b, {}, g->CellRect(col, row).center());
    }
    // A pool tab a user can see (its position in use, or Overall).
    int VisibleTab(Rng& r)
    {
        // Overall is taken without asking whether it is active, so the list has an entry to choose
        // from even when no position is in use.
        std::vector<int> tabs;
        for (int i = 0; i < frmPlayers::kGridCount; ++i)
            if (i == frmPlayers::kOverall || mdlGlobals::PosTable[size_t(i)].Active) tabs.push_back(i);
        return tabs[size_t(r.Below(int(tabs.size())))];
    }
    void ShowTab(int tab)
    {
        pool()->tabPlayers->TabActive(tab);
        QApplication::processEvents();
    }
    // Types as a user does, with key events rather than setText, so that whatever listens to
    // typing runs. Empty text leaves the box cleared.
    void Type(QLineEdit* box, const QString& text)
    {
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        if (!text.isEmpty()) QTest::keyClicks(box, text);
    }
    // Half of the time nothing, otherwise 0 to 29.5 in steps of a half: a draw of 25 gives 12.5.
    QString Amount(Rng& r) { return r.Chance(50) ? QString() : pw::FormatDouble(r.Below(60) / 2.0); }
    // Read anew at each call, as a Setup step can change the count in the middle of a walk.
    int Teams() const { return mdlGlobals::Setup.NumTeams; }
    QString CurrentLabel() const
    {
        // The round and pick on the clock are kept as text. They are turned into numbers and
        // formatted again, so that the label can be compared with the pick column of a roster.
        return mdlGlobals::FormatPickLabel(int(pw::LeadingNumber(mdlGlobals::CurRound)),
                                           int(pw::LeadingNumber(mdlGlobals::CurPick)));
    }
    // Who drafted at `label` for team `team`: "" when nobody.
    QString DraftedAt(int team, const QString& label)
    {
        if (team < 0 || team >= Teams()) return QString();
        const pw::GridModel& g = teams()->Roster(team);
        // Grid rows count from 1. The answer has the form "player|team", the same form in which Do
        // notes the player it is about to draft.
        for (int r = 1; r <= g.GridRowCount(); ++r)
            if (g.GridGetText(T::kColPick, r) == label)
                return g.GridGetText(T::kColPlayer, r) + QLatin1Char('|') + g.GridGetText(T::kColTeam, r);
        return QString();
    }
    // Opens Setup, writes the given cells (column, row, text) and presses OK. The answers and the
    // driver have to be in place before the menu item is triggered, because the dialog runs inside
    // that call. Run later reports a queued answer that was not used, so callers must pass exactly
    // as many as there will be questions.
    void SetupOk(const std::vector<std::tuple<int, int, QString>>& cells, const QList<bool>& answers)
    {
        pw::Msg::SetNextAnswers(answers);
        frmSetup::SetModalDriver([cells](frmSetup& w) {
            for (const auto& [col, row, text] : cells) w.gridGeneral->model().UserSetText(col, row, text);
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
        });
        frame->mnuSetup->trigger();
        frmSetup::SetModalDriver(nullptr);
    }
    // A move that drafts "the player shown" must draft him, at the pick on
    // the clock, for the team chosen (nobody once the draft is over).
    void ExpectDrafted(QStringList& faults, bool over, int team, const QString& label, const QString& who,
                       int picksBefore)
    {
        const int picks = summary()->Summary().GridRowCount();
        // Without a valid team or a player's name there is nothing to expect; text starting with
        // "|" means that the name was empty. Once the draft is over only the number of picks is
        // compared, and it must not have changed.
        if (over || team < 0 || team >= Teams() || who.isEmpty() || who.startsWith(QLatin1Char('|'))) {
            if (over && picks != picksBefore) faults << QStringLiteral("a player was drafted once the draft was over");
            return;
        }
        const QString got = DraftedAt(team, label);
        if (got != who)
            faults << QStringLiteral("%1 was to be drafted by team %2 at %3; drafted: \"%4\"")
                          .arg(who).arg(team + 1).arg(label, got);
    }

    // --- one step ---------------------------------------------------------------------------------
    // Runs the step and says what it did; a broken expectation goes into faults.
    QString Do(const Step& step, QStringList& faults)
    {
        // The choices of the step come from this generator only. The values below are noted before
        // anything is clicked, because a draft moves the clock on and shows another player.
        Rng r(step.seed);
        const bool over = mdlGlobals::DraftOver;
        const QString label = CurrentLabel();
        const int picksBefore = summary()->Summary().GridRowCount();
        const QString shown = status->lblName->text() + QLatin1Char('|') + status->lblNFLTeam->text();
        switch (step.op) {
        case kMovePlayer: {
            // Three times out of four the team the window already proposes is kept, so its own
            // choice is put to the test as well.
            if (r.Chance(25)) status->cboMoveTo->setCurrentIndex(r.Below(Teams()));
            const int team = status->cboMoveTo->currentIndex();
            const QString amount = Amount(r);
            Type(status->txtAuctionAmtPaid, amount);
            // Noted before the click, which may change it. A player typed in by hand is left to
            // the check in the typed-in step.
            const bool manual = status->ManFlag;
            QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
            if (!manual) ExpectDrafted(faults, over, team, label, shown, picksBefore);
            return QStringLiteral("Move Player: %1 to team %2 for \"%3\"").arg(shown).arg(team + 1).arg(amount);
        }
        case kDoubleClick:
        case kPopupDraft: {
            const int tab = VisibleTab(r);
            ShowTab(tab);
            pw::GridModel& g = pool()->Pool(tab);
            if (g.GridRowCount() == 0) return QStringLiteral("(tab %1 is empty)").arg(tab);
            // Rows start at 1, and only the first 30 are used, near the top of the list.
            const int row = 1 + r.Below(std::min(g.GridRowCount(), 30));
            const QString who = g.GridGetText(C::kColPlayer, row) + QLatin1Char('|') + g.GridGetText(C::kColTeam, row);
            pw::Grid* grid = pool()->gridPlayers[size_t(tab)];
            if (step.op == kDoubleClick) {
                // Taken before the double-click, since the draft puts another team on the clock.
                // TeamOnClock counts from 1, the rosters from 0.
                const int team = mdlGlobals::TeamOnClock() - 1;
                ClickCell(grid, C::kColPlayer, row);
                QTest::mouseDClick(grid->ViewForCell(C::kColPlayer, row)->viewport(), Qt::LeftButton, {},
                                   grid->CellRect(C::kColPlayer, row).center());
                // The timer is fired by hand, so the draft happens now and not after a wait in
                // real time.
                pool()->tmrDblClick->Fire();
                ExpectDrafted(faults, over, team, label, who, picksBefore);
                return QStringLiteral("double-click on tab %1 row %2: %3").arg(tab).arg(row).arg(who);
            }
            const int team = r.Below(Teams());
            ClickCell(grid, C::kColPlayer, row, Qt::RightButton);
            // The menu entry is triggered directly instead of being clicked, so the popup stays
            // open and has to be hidden before the next step clicks anywhere.
            frame->mnuMove[size_t(team)]->trigger();
            frame->mnuMoveTo->hide();
            ExpectDrafted(faults, over, team, label, who, picksBefore);
            return QStringLiteral("popup on tab %1 row %2 to team %3: %4").arg(tab).arg(row).arg(team + 1).arg(who);
        }
        case kTypedIn: {
            // The second chance applies only when the first fails: 40% of the names are "Dup Guy",
            // 18% (30% of the other 60%) come from the odd names, and 42% are numbered. The
            // frequent "Dup Guy" puts several players of one name into the league.
            const QString name = r.Chance(40)   ? QStringLiteral("Dup Guy")
                                 : r.Chance(30) ? QString::fromLatin1(kOddNames[r.Below(3)])
                                                : QStringLiteral("Hand %1").arg(r.Below(1000));
            // Drawn before the dialog opens, so the number of draws does not depend on what its
            // lists hold. The remainder fits the draw to the list: 7 in a list of 5 entries
            // selects entry 2.
            const int posPick = r.Below(8), teamPick = r.Below(40);
            frmAddPlayer::SetModalDriver([&](frmAddPlayer& d) {
                d.txtPlayerName->setText(name);
                if (d.cboPos->count()) d.cboPos->setCurrentIndex(posPick % d.cboPos->count());
                if (d.cboNFLTeam->count()) d.cboNFLTeam->setCurrentIndex(teamPick % d.cboNFLTeam->count());
                QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
            });
            QTest::mouseClick(status->cmdManAddPlayer, Qt::LeftButton);
            frmAddPlayer::SetModalDriver(nullptr);
            if (!status->ManFlag) faults << QStringLiteral("the typed-in player is not shown");
            // The name and team are read back from the status window, since the team came from the
            // dialog's list.
            const QString who = status->lblName->text() + QLatin1Char('|') + status->lblNFLTeam->text();
            const bool viaKeepers = r.Chance(50);
            if (r.Chance(25)) status->cboMoveTo->setCurrentIndex(r.Below(Teams()));
            const int team = status->cboMoveTo->currentIndex();
            // Both buttons must draft the typed-in player at the pick on the clock, for the team
            // chosen in the status window, so one expectation serves both.
            QTest::mouseClick(viaKeepers ? keepers()->cmdAddPlayer : status->cmdMovePlayer, Qt::LeftButton);
            ExpectDrafted(faults, over, team, label, who, picksBefore);
            return QStringLiteral("typed in %1, drafted by %2 to team %3")
                .arg(who, viaKeepers ? QStringLiteral("the Keeper List") : QStringLiteral("Move Player"))
                .arg(team + 1);
        }
        case kReturn:
        case kTrade: {
            // Only teams with a player can give one up, so the row drawn below exists.
            std::vector<int> withRows;
            for (int t = 0; t < Teams(); ++t)
                if (teams()->Roster(t).GridRowCount() > 0) withRows.push_back(t);
            if (withRows.empty()) return QStringLiteral("(no roster to return or trade from)");
            const int team = withRows[size_t(r.Below(int(withRows.size())))];
            const int row = 1 + r.Below(teams()->Roster(team).GridRowCount());
            const QString who = teams()->Roster(team).GridGetText(T::kColPlayer, row);
            // The popup entry for a return. A trade replaces it by the index of the receiving
            // team.
            int item = 33;
            if (step.op == kTrade) {
                if (Teams() < 2) return QStringLiteral("(one team only)");
                // Never the giving team itself: with 4 teams and team index 2 the sum is 3, 4 or
                // 5, which gives 3, 0 or 1.
                item = (team + 1 + r.Below(Teams() - 1)) % Teams();
            }
            teams()->ShowTeam(team);
            // The roster view has to show the chosen team before one of its cells is clicked.
            QApplication::processEvents();
            ClickCell(teams()->RosterView(), T::kColPlayer, row, Qt::RightButton);
            frame->mnuMove[size_t(item)]->trigger();
            frame->mnuMoveTo->hide();
            return step.op == kReturn
                       ? QStringLiteral("return %1 (team %2 row %3)").arg(who).arg(team + 1).arg(row)
                       : QStringLiteral("trade %1 from team %2 to team %3").arg(who).arg(team + 1).arg(item + 1);
        }
        case kUndo:
            QTest::mouseClick(status->cmdUndoLastMove, Qt::LeftButton);
            return QStringLiteral("Undo Last Move");
        case kClearTeams:
        case kStartDraft: {
            const bool yes = r.Chance(75);
            // One answer is queued each time, so a command that does not ask leaves it over and
            // Run reports that as a fault.
            pw::Msg::SetNextAnswers({yes});
            (step.op == kClearTeams ? frame->mnuClearTeams : frame->mnuStartDraft)->trigger();
            return QStringLiteral("%1, answered %2")
                .arg(step.op == kClearTeams ? QStringLiteral("Clear Teams") : QStringLiteral("Start Draft"),
                     yes ? QStringLiteral("Yes") : QStringLiteral("No"));
        }
        case kKeeperAdd: {
            const int tab = VisibleTab(r);
            ShowTab(tab);
            pw::GridModel& g = pool()->Pool(tab);
            // Stands when the tab is empty or the 80% chance fails: the keeper is then the player
            // the window already shows.
            QString who = QStringLiteral("(shown)");
            if (g.GridRowCount() > 0 && r.Chance(80)) {
                const int row = 1 + r.Below(std::min(g.GridRowCount(), 40));
                ClickCell(pool()->gridPlayers[size_t(tab)], C::kColPlayer, row);
                who = g.GridGetText(C::kColPlayer, row);
            }
            const int team = r.Chance(5) ? -1 : r.Below(Teams());
            // The ranges go one past the league at both ends. With 4 rounds the draw is 0 to 5, so
            // rounds 0 and 5 do not exist; picks are drawn the same way, and about one time in
            // twenty no team is chosen. The refusals this brings are among the expected messages.
            const int round = r.Below(mdlGlobals::Setup.NumRounds + 2);
            const int pick = r.Below(Teams() + 2);
            keepers()->cboMoveTo->setCurrentIndex(team);
            Type(keepers()->txtRound, pw::FormatInt(round));
            Type(keepers()->txtPick, pw::FormatInt(pick));
            const QString amount = Amount(r);
            Type(keepers()->txtAuctionAmtPaid, amount);
            QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
            return QStringLiteral("keep %1 for team %2 at %3 for \"%4\"")
                .arg(who).arg(team + 1).arg(mdlGlobals::FormatPickLabel(round, pick), amount);
        }
        case kKeeperRemove: {
            pw::GridModel& k = keepers()->Keepers();
            if (k.GridRowCount() == 0) return QStringLiteral("(no keeper to remove)");
            const int row = 1 + r.Below(k.GridRowCount());
            const QString who = k.GridGetText(frmKeeperList::kColPlayer, row);
            ClickCell(keepers()->gridKeeperList, frmKeeperList::kColPlayer, row);
            QTest::mouseClick(keepers()->cmdRemovePlayer, Qt::LeftButton);
            return QStringLiteral("remove keeper %1 (row %2)").arg(who).arg(row);
        }
        case kSetupTeams: {
            const int n = 2 + r.Below(8);
            const bool yes = r.Chance(75);
            // The question is due only when the count really changes and picks have been made. It
            // is worked out before OK is pressed, as both values may differ afterwards.
            const bool asks = n != Teams() && summary()->DraftedPicks() > 0;
            SetupOk({{3, 4, pw::FormatInt(n)}}, asks ? QList<bool>{yes} : QList<bool>{});
            return QStringLiteral("Setup: %1 teams%2").arg(n).arg(asks ? (yes ? ", Yes" : ", No") : "");
        }
        case kSetupTightEnds: {
            // Enters the opposite of the present state, so each of these steps tries to switch the
            // grouping: 1 starter when tight ends are combined, 0 when they are not.
            const QString starters = mdlGlobals::Setup.CombineTEWR ? QStringLiteral("1") : QStringLiteral("0");
            SetupOk({{3, 8, starters}}, {});
            return QStringLiteral("Setup: %1 TE starters").arg(starters);
        }
        case kSetupRounds: {
            const int n = 2 + r.Below(6);
            // No answer is queued: a change of rounds must not ask anything, or Run reports a
            // question nobody expected.
            SetupOk({{3, 3, pw::FormatInt(n)}}, {});
            return QStringLiteral("Setup: %1 rounds").arg(n);
        }
        case kSetupDefenders: {
            // Individual defensive players in use or not: DL starters 1 or 0.
            const QString starters = mdlGlobals::Setup.ShowIDP ? QStringLiteral("0") : QStringLiteral("1");
            const bool yes = r.Chance(75);
            // The starters entered are always the opposite of the present state, so picks already
            // made are enough for the question to be due.
            const bool asks = summary()->DraftedPicks() > 0;
            SetupOk({{3, 14, starters}}, asks ? QList<bool>{yes} : QList<bool>{});
            return QStringLiteral("Setup: %1 DL starters%2").arg(starters).arg(asks ? (yes ? ", Yes" : ", No") : "");
        }
        case kSetupTeamName: {
            const int team = r.Below(Teams());
            const QString name = r.Chance(50) ? QString::fromLatin1(kOddNames[r.Below(3)])
                                              : QStringLiteral("Team %1").arg(team + 1);
            pw::Msg::SetNextAnswers({});
            frmSetup::SetModalDriver([team, name](frmSetup& w) {
                // The first team's name is in row 3 of this grid, hence the offset.
                w.gridTeamNames->model().UserSetText(3, team + 3, name);
                QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            });
            frame->mnuSetup->trigger();
            frmSetup::SetModalDriver(nullptr);
            // The name must come back character for character, commas, quotes and ampersand
            // included.
            if (mdlGlobals::Setup.TeamNames[size_t(team)] != name)
                faults << QStringLiteral("team %1 is named \"%2\", not \"%3\"")
                              .arg(team + 1).arg(mdlGlobals::Setup.TeamNames[size_t(team)], name);
            return QStringLiteral("Setup: team %1 named \"%2\"").arg(team + 1).arg(name);
        }
        case kRevalue:
            SetupCancelled();
            return QStringLiteral("Setup closed with Cancel");
        case kSaveReopen: {
            pw::FileDialogs::SetNextFileName(LeaguePath());
            frame->mnuSaveDraft->trigger();
            // Whether File > Open asks before the draft room is reset is the
            // file commands' own matter: a question is answered Yes, and none
            // is taken as well.
            pw::Msg::SetNextAnswers({true});
            pw::FileDialogs::SetNextFileName(LeaguePath());
            frame->mnuFileOpen[0]->trigger();
            // Opening is finished by this timer, which is fired by hand so that the league is
            // loaded before the checks below.
            frame->tmrReadExcel.Fire();
            // Drops the answer if no question came; Run would otherwise take it for a question
            // that was not asked.
            pw::Msg::SetNextAnswers({});
            // Messages are judged here, where only those starting with "Error" count, and then
            // cleared, so that Run does not hold them against its stricter list.
            for (const QString& text : pw::Msg::Shown())
                if (text.startsWith(QLatin1String("Error"))) faults << QStringLiteral("message \"%1\"").arg(text);
            pw::Msg::ClearShown();
            if (frame->CurrentFile != LeaguePath()) faults << QStringLiteral("the league was not opened again");
            return QStringLiteral("League saved and opened again");
        }
        case kKeys: {
            pw::Grid* grid = pool()->gridPlayers[size_t(pool()->tabPlayers->TabActive())];
            // Down stands here twice on purpose of weight: it comes up in 2 of 6 draws, the other
            // keys in 1 of 6.
            static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
                {Qt::Key_Down, Qt::NoModifier},      {Qt::Key_Up, Qt::NoModifier},
                {Qt::Key_PageDown, Qt::NoModifier},  {Qt::Key_End, Qt::ControlModifier},
                {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Down, Qt::NoModifier}};
            QStringList names;
            for (int i = 1 + r.Below(3); i > 0; --i) {
                const auto& [key, mods] = keys[r.Below(6)];
                QTest::keyClick(grid, key, mods);
                names << QKeySequence(int(key) | int(mods)).toString();
            }
            QApplication::processEvents();
            return QStringLiteral("keys %1 on the pool").arg(names.join(QLatin1Char(' ')));
        }
        case kRightClickEscape: {
            const int tab = pool()->tabPlayers->TabActive();
            pw::GridModel& g = pool()->Pool(tab);
            if (g.GridRowCount() == 0) return QStringLiteral("(nothing to right-click)");
            const int row = 1 + r.Below(std::min(g.GridRowCount(), 30));
            ClickCell(pool()->gridPlayers[size_t(tab)], C::kColPlayer, row, Qt::RightButton);
            // Escape must leave the menu without a choice. The hide after it makes sure that no
            // popup is open when the next step begins.
            QTest::keyClick(frame->mnuMoveTo, Qt::Key_Escape);
            frame->mnuMoveTo->hide();
            return QStringLiteral("right click on row %1 of tab %2, then Escape").arg(row).arg(tab);
        }
        case kTabSwitch:
        default: {
            const int tab = VisibleTab(r);
            ShowTab(tab);
            return QStringLiteral("pool tab %1").arg(tab);
        }
        }
    }

    // Runs the steps from a fresh start; the index of the first step after
    // which the draft room is out of step (its faults in *failure), or -1.
    int Run(const std::vector<Step>& steps, uint32_t leagueSeed, QString* failure, QStringList* log)
    {
        Restart(leagueSeed);
        // A failed ASSERT in Restart leaves only that function, so it has to be asked for here
        // before any step touches the windows.
        if (HasFatalFailure()) return 0;
        QStringList faults = pwtest::DraftRoomFaults();
        if (!faults.isEmpty()) {
            if (failure) *failure = QStringLiteral("at the start: ") + faults.join(QStringLiteral("; "));
            return 0;
        }
        for (size_t i = 0; i < steps.size(); ++i) {
            // Cleared before each step, so that a message is charged to the step that showed it.
            pw::Msg::ClearShown();
            faults.clear();
            const QString what = Do(steps[i], faults);
            if (log) *log << QStringLiteral("%1. %2").arg(i + 1).arg(what);
            for (const QString& text : pw::Msg::Shown())
                if (!ExpectedMessage(text)) faults << QStringLiteral("message \"%1\"").arg(text);
            // Questions and queued answers must match exactly, in both directions. The queue is
            // then emptied, so that one step cannot answer for the next.
            if (pw::Msg::Unanswered() > 0) faults << QStringLiteral("a question nobody expected");
            if (pw::Msg::PendingAnswers() > 0) faults << QStringLiteral("a question that was not asked");
            pw::Msg::SetNextAnswers({});
            faults += pwtest::DraftRoomFaults();
            if (!faults.isEmpty()) {
                if (failure) *failure = faults.join(QStringLiteral("\n    "));
                return int(i);
            }
        }
        return -1;
    }

    // A shorter list of steps that still breaks: first the shortest tail of
    // the failing run, then whole chunks left out while it still breaks.
    std::vector<Step> Shrink(std::vector<Step> failing, uint32_t leagueSeed, int seconds)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        // Any fault counts as a break, not just the one first seen. The candidate is cut after the
        // step that broke, so a success can shorten the list by more than was left out.
        auto breaks = [&](std::vector<Step>& candidate) {
            const int at = Run(candidate, leagueSeed, nullptr, nullptr);
            if (at < 0) return false;
            candidate.resize(size_t(at) + 1);
            return true;
        };
        // Tails of 1, 2, 4, 8 and so on are tried, each on a fresh league and thus in another
        // state than in the full run. If none breaks, the whole list goes on to the next stage.
        // The time limit is looked at between runs, so a run under way is finished.
        for (size_t tail = 1; tail < failing.size() && std::chrono::steady_clock::now() < until; tail *= 2) {
            std::vector<Step> candidate(failing.end() - long(tail), failing.end());
            if (breaks(candidate)) {
                failing = candidate;
                break;
            }
        }
        // Starts with half of the list and halves the chunk after a pass that removed nothing; the
        // search ends when single steps cannot be left out either. For 8 steps the chunks are 4, 2
        // and 1, if nothing can be removed.
        for (size_t chunk = std::max<size_t>(1, failing.size() / 2); chunk >= 1;) {
            bool removed = false;
            for (size_t at = 0; at < failing.size() && failing.size() > 1;) {
                if (std::chrono::steady_clock::now() >= until) return failing;
                std::vector<Step> candidate(failing.begin(), failing.begin() + long(at));
                // The minimum keeps the last chunk inside the list: with 10 steps, a chunk of 4 at
                // 8 leaves out only the last two.
                candidate.insert(candidate.end(), failing.begin() + long(std::min(failing.size(), at + chunk)),
                                 failing.end());
                if (!candidate.empty() && breaks(candidate)) {
                    // The position stays as it is, since the steps after the removed chunk have
                    // moved up into its place.
                    failing = candidate;
                    removed = true;
                } else {
                    at += chunk;
                }
            }
            if (!removed) {
                if (chunk == 1) break;
                chunk /= 2;
            }
        }
        return failing;
    }

    // The keys are compared as pointers, not as text, so this map is meant to be walked through,
    // not searched by name.
    std::map<const char*, QByteArray> files_;
};

TEST_F(InvariantWalk, EveryStepLeavesTheDraftRoomInStep)
{
    const uint32_t seed = uint32_t(EnvNumber("PW_WALK_SEED", 20240917));
    const int count = int(EnvNumber("PW_WALK_STEPS", kDefaultSteps));
    const int shrinkSeconds = int(EnvNumber("PW_WALK_SHRINK_SECONDS", 300));
    MakeFiles();
    ASSERT_FALSE(HasFatalFailure());

    Rng rng(seed);
    // Drawn before the steps, so the league depends on the seed alone and not on the length of the
    // walk.
    const uint32_t leagueSeed = rng.Next();
    int total = 0;
    for (int w : kWeights) total += w;
    std::vector<Step> steps;
    steps.reserve(size_t(count));
    // The whole list is drawn before anything runs, so nothing that happens in the windows affects
    // it, and a shorter walk with the same seed is the beginning of a longer one. The replay line
    // printed at the end relies on this.
    for (int i = 0; i < count; ++i) {
        // Walks through the weights until the draw falls inside one. They add up to 70: a draw of
        // 25 becomes 11 after Move Player (14) and 3 after the double-click (8), which is below 6,
        // so the popup is chosen.
        int pick = rng.Below(total), op = 0;
        while (pick >= kWeights[op]) pick -= kWeights[op++];
        steps.push_back({op, rng.Next()});
    }

    QString failure;
    const int broke = Run(steps, leagueSeed, &failure, nullptr);
    std::printf("[ walk     ] seed %u: %d steps, %s\n", seed, count,
                broke < 0 ? "no break" : qPrintable(QStringLiteral("broke at step %1").arg(broke + 1)));
    std::fflush(stdout);
    RecordProperty("seed", int(seed));
    // The index counts from 0 and so equals the number of steps that passed: a break at index 41
    // is step 42, with 41 good ones before it.
    RecordProperty("steps_without_a_break", broke < 0 ? count : broke);
    if (broke < 0) return;

    std::vector<Step> failing(steps.begin(), steps.begin() + broke + 1);
    failing = Shrink(failing, leagueSeed, shrinkSeconds);
    QStringList log;
    QString shortFailure;
    // Shrink keeps no log, so the list found is run once more to describe its steps and faults. A
    // result of -1 here means that it did not break again, and the message says so.
    const int at = Run(failing, leagueSeed, &shortFailure, &log);
    ADD_FAILURE() << "seed " << seed << ": broke at step " << broke + 1 << " of " << count << ":\n    "
                  << failure.toStdString() << "\nshortest failing list found (" << log.size() << " steps"
                  << (at < 0 ? ", which no longer breaks" : "") << "):\n  " << log.join(QStringLiteral("\n  ")).toStdString()
                  << "\n  -> " << shortFailure.toStdString() << "\nreplay: PW_WALK_SEED=" << seed
                  << " PW_WALK_STEPS=" << broke + 1 << " build/bin/test_ui --gtest_filter='InvariantWalk.*'";
}

}  // namespace
