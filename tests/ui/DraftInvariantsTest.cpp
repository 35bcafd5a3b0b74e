// The checks the draft-night walk relies on (DraftInvariants.h), each seen
// failing: a small draft made through the windows is in step with a model
// written down here by hand, then one grid cell, one setting or one value
// of the model at a time is spoiled and the check of that rule must say so.
#include "DraftRoomFixture.h"
#include "DraftInvariants.h"

#include <functional>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "core/PickLabels.h"
#include "draft/frmAddPlayer.h"

namespace {

using C = frmPlayers::Column;
using T = frmTeams::Column;
using D = frmDraftSummary::Column;
using K = frmKeeperList::Column;

// Keeps two accounts of one draft side by side: the program's windows, driven through clicks and
// keys, and the hand-written model member. MakeDraft fills both, and each test then spoils one
// side and looks at what the checks say.
class DraftChecks : public pwtest::DraftRoom {
protected:
    void TearDown() override
    {
        // The driver is set through a static call and so is not tied to this object; clearing it
        // here keeps it from reaching into the next test.
        frmAddPlayer::SetModalDriver(nullptr);
        pwtest::DraftRoom::TearDown();
    }
    void ClickCell(pw::Grid* g, int col, int row, Qt::MouseButton b = Qt::LeftButton)
    {
        // The grid has to show its present rows before its cell is measured: changes still pending
        // are flushed and events run first, otherwise the rectangle could be that of an older
        // layout.
        g->model().FlushChanges();
        QApplication::processEvents();
        // The view is asked for per cell, and the click goes to its viewport because that is the
        // widget in which an item view takes mouse events.
        QTest::mouseClick(g->ViewForCell(col, row)->viewport(), b, {}, g->CellRect(col, row).center());
    }
    void Type(QLineEdit* box, const QString& text)
    {
        // Old text is selected and deleted first, so the new text replaces it. Key events are used
        // instead of setText so that the box reacts as it does to a user's typing.
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    pw::GridModel& Overall() { return pool()->Pool(frmPlayers::kOverall); }

    // Four teams, four rounds, auctions: 01.01 drafted for 12.5, a keeper of
    // team 3 at 02.02 for 7, and a player typed in by hand, drafted at 01.02
    // and returned (he stands in the pool). The model says the same.
    void MakeDraft()
    {
        // A failed ASSERT leaves only this function, not the test that called it. Each caller
        // therefore looks at HasFatalFailure before it uses the draft.
        ASSERT_TRUE(CopyDefaultData());
        SetupData s = mdlGlobals::DefaultSetup();
        s.NumTeams = 4;
        s.NumRounds = 4;
        s.AuctionSupport = true;
        s.ShowIDP = false;
        // All 32 name and cap slots are filled, but just the four teams in play get a budget;
        // teams 5 to 32 stay at 0.
        for (int t = 0; t < 32; ++t) {
            s.TeamNames[size_t(t)] = QStringLiteral("Team %1").arg(t + 1);
            s.TeamCaps[size_t(t)] = t < 4 ? 200 : 0;
        }
        mdlGlobals::SnakeOrder(s, 4);
        // The settings must be on disk before StartUp runs, as they reach the program through the
        // setup file.
        ASSERT_TRUE(mdlGlobals::WriteSetupFile(s));
        StartUp();
        SetupCancelled();
        frame->mnuView[5]->trigger();
        QApplication::processEvents();
        model.teams = 4;
        model.rounds = 4;
        model.names = s.TeamNames;
        model.caps = s.TeamCaps;
        // The model works out its own pick order and does not copy the one in s, so a wrong order
        // in the program shows up as a difference.
        model.Snake();

        pool()->tabPlayers->TabActive(frmPlayers::kOverall);
        QApplication::processEvents();
        ClickCell(pool()->gridPlayers[frmPlayers::kOverall], C::kColPlayer, 1);
        // Name, team and position are read from the screen before the pick is made, so the test
        // does not depend on which player the data puts in row 1.
        const QString p1 = status->lblName->text(), n1 = status->lblNFLTeam->text();
        const QString c1 = pwtest::PosCode(status->lblPos->text());
        Type(status->txtAuctionAmtPaid, QStringLiteral("12.5"));
        QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
        // Team numbers in the model count from 0: this is team 1, at 01.01, for 12.5, not a
        // keeper. PosCode leaves the rank out of the position.
        model.picks.push_back({0, QStringLiteral("01.01"), p1, n1, c1, 12.5, false});

        ClickCell(pool()->gridPlayers[frmPlayers::kOverall], C::kColPlayer, 1);
        const QString p2 = keepers()->lblName->text(), n2 = keepers()->lblNFLTeam->text();
        const QString c2 = pwtest::PosCode(keepers()->lblPos->text());
        // Index 2 is team 3. In a snake of four teams round 2 runs 4, 3, 2, 1, so its second pick,
        // 02.02, is the one that belongs to team 3.
        keepers()->cboMoveTo->setCurrentIndex(2);
        Type(keepers()->txtRound, QStringLiteral("2"));
        Type(keepers()->txtPick, QStringLiteral("2"));
        Type(keepers()->txtAuctionAmtPaid, QStringLiteral("7"));
        QTest::mouseClick(keepers()->cmdAddPlayer, Qt::LeftButton);
        model.picks.push_back({2, QStringLiteral("02.02"), p2, n2, c2, 7, true});

        // Stands in for the user at the modal dialog, and so has to be in place before the button
        // that opens it is clicked.
        frmAddPlayer::SetModalDriver([](frmAddPlayer& d) {
            d.txtPlayerName->setText(QStringLiteral("Hand Made"));
            QTest::mouseClick(d.cmdAdd, Qt::LeftButton);
        });
        QTest::mouseClick(status->cmdManAddPlayer, Qt::LeftButton);
        frmAddPlayer::SetModalDriver(nullptr);
        // The key is taken while the new player is the one shown, before the next click drafts
        // him.
        const QString hand = pwtest::PlayerKey(status->lblName->text(), status->lblNFLTeam->text(), status->lblPos->text());
        QTest::mouseClick(status->cmdMovePlayer, Qt::LeftButton);
        // Proof that the player went to team 2 (rosters count from 0); without his row there would
        // be nothing to right-click below.
        ASSERT_EQ(teams()->Roster(1).GridRowCount(), 1);
        teams()->ShowTeam(1);
        QApplication::processEvents();
        ClickCell(teams()->RosterView(), T::kColPlayer, 1, Qt::RightButton);
        // Triggering the action directly does not close the popup menu the right click opened,
        // hence the hide that follows.
        frame->mnuMove[33]->trigger();
        frame->mnuMoveTo->hide();
        // He gets no entry in picks, since he was returned. Being in extras means he is expected
        // once in Overall and once in his position group.
        model.extras.insert(hand);
        handKey = hand;
    }
    // The first half compares the windows with one another, the second compares them with the
    // model. An empty list means both agree.
    QStringList Faults() { return pwtest::DraftRoomFaults() + pwtest::ModelFaults(model); }

    pwtest::DraftModel model;
    QString handKey;
};

// A cell's content, to be put back as it was.
std::function<void()> Keep(pw::GridModel& g, int col, int row)
{
    // Whether the cell held a number is remembered too: a number put back as text would not leave
    // the cell as it was. The undo refers to the grid itself, so the grid must outlive it.
    const bool number = g.CellHasNumber(col, row);
    const double value = g.GridGetNumber(col, row);
    const QString text = g.GridGetText(col, row);
    return [&g, col, row, number, value, text] {
        if (number) g.GridSetText(col, row, value);
        else g.GridSetText(col, row, text);
    };
}

// One draft serves all the cases, which is why each spoil hands back its own undo and the draft is
// checked again after it.
TEST_F(DraftChecks, EachRuleIsReportedWhenItIsBroken)
{
    MakeDraft();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Faults().isEmpty()) << Faults().join(QStringLiteral("\n")).toStdString();

    pw::GridModel& sum = summary()->Summary();
    pw::GridModel& kept = keepers()->Keepers();
    pw::GridModel& roster1 = teams()->Roster(0);
    pw::GridModel& st = stats()->Stats();
    // One pick and one keeper; the player who was returned must have left no row here.
    ASSERT_EQ(sum.GridRowCount(), 2);
    ASSERT_EQ(kept.GridRowCount(), 1);
    // The order of the two rows is not taken for granted. With rows 1 and 2 only, 3 minus the
    // pick's row gives the keeper's: 1 gives 2, 2 gives 1.
    const int pickRow = sum.GridGetText(D::kColPick, 1) == QLatin1String("01.01") ? 1 : 2;
    const int keeperRow = 3 - pickRow;
    // Keeps the position and changes the rank alone, so that RB5 would become RB77. This reaches
    // the comparison of ranks, which a changed position would not single out.
    auto otherRank = [](const QString& posRank) { return pwtest::PosCode(posRank) + QStringLiteral("77"); };

    struct Case {
        const char* rule;
        std::function<std::function<void()>()> spoil;  // spoils, gives the undo
        const char* reported;                          // a part of the fault's words
    };
    // Nothing is changed while the table is being built. The inner function runs when its case
    // comes up, and saves the old content just before overwriting it.
    auto cell = [](pw::GridModel& g, int col, int row, QString text) {
        return [&g, col, row, text] {
            auto undo = Keep(g, col, row);
            g.GridSetText(col, row, text);
            return undo;
        };
    };
    // The parameter is a double, so whole numbers in the table such as 0 or 200 are also written
    // as numbers and not as text.
    auto number = [](pw::GridModel& g, int col, int row, double v) {
        return [&g, col, row, v] {
            auto undo = Keep(g, col, row);
            g.GridSetText(col, row, v);
            return undo;
        };
    };
    // Spoils the expected side and leaves the windows alone. The whole model is copied first, so a
    // change may touch any part of it.
    auto modelValue = [this](std::function<void(pwtest::DraftModel&)> change) {
        return [this, change] {
            const pwtest::DraftModel before = model;
            change(model);
            return std::function<void()>([this, before] { model = before; });
        };
    };
    const QString pickPos = sum.GridGetText(D::kColPos, pickRow);
    const QString keeperPos = kept.GridGetText(K::kColPos, 1);
    // Amounts in the expected words follow from the draft: team 1 has 200 and paid 12.5, which
    // leaves 187.5. With the model's budget at 150 the expected rest is 137.5.
    const Case cases[] = {
        {"summary Pos, another rank", cell(sum, D::kColPos, pickRow, otherRank(pickPos)), "on the roster and"},
        {"summary Pos, another position", cell(sum, D::kColPos, pickRow, QStringLiteral("PK3")), "and the Draft Summary differ"},
        {"summary Amt Paid", number(sum, D::kColAmtPaid, pickRow, 0), "and the Draft Summary differ"},
        {"summary Selected By", cell(sum, D::kColSelectedBy, pickRow, QStringLiteral("Team 2")), "and the Draft Summary differ"},
        {"summary Status", cell(sum, D::kColStatus, keeperRow, QString()), "and the Draft Summary differ"},
        {"Keeper List Pick", cell(kept, K::kColPick, 1, QStringLiteral("02.03")), "and the Keeper List differ"},
        {"Keeper List Pos, another rank", cell(kept, K::kColPos, 1, otherRank(keeperPos)), "in the Keeper List and"},
        {"Keeper List Player", cell(kept, K::kColPlayer, 1, QStringLiteral("Nobody")), "and the Keeper List differ"},
        {"Keeper List Team", cell(kept, K::kColTeam, 1, QStringLiteral("ZZZ")), "and the Keeper List differ"},
        {"Keeper List Selected By", cell(kept, K::kColSelectedBy, 1, QStringLiteral("Team 1")), "and the Keeper List differ"},
        {"Keeper List Amt Paid", number(kept, K::kColAmtPaid, 1, 0), "and the Keeper List differ"},
        {"Keeper List Team_Index", number(kept, K::kColTeamIndex, 1, 1), "and the Keeper List differ"},
        {"roster Amt Paid", number(roster1, T::kColAmtPaid, 1, 0), "and the rosters differ"},
        {"Amt Left", number(st, frmStats::kColAmtLeft, 1, 200), "Team Stats: team 1 paid 12.5 and has 187.5 left"},
        {"the program's budget (a team at 0.00)",
         [] {
             // Changes the program's own settings for team 2 while the model still says 200.
             const double cap = mdlGlobals::Setup.TeamCaps[1];
             mdlGlobals::Setup.TeamCaps[1] = 0;
             return std::function<void()>([cap] { mdlGlobals::Setup.TeamCaps[1] = cap; });
         },
         "team 2 has a budget of 0"},
        {"the budget the user set", modelValue([](pwtest::DraftModel& m) { m.caps[0] = 150; }), "has 137.5 left"},
        {"the amount typed", modelValue([](pwtest::DraftModel& m) { m.picks[0].paid = 10; }), "and the rosters differ"},
        {"a keeper that should be gone",
         modelValue([](pwtest::DraftModel& m) { m.picks.push_back({3, "03.01", "Gone Guy", "AAA", "QB", 1, true}); }),
         "and the Keeper List differ"},
        {"the pick order", modelValue([](pwtest::DraftModel& m) { m.order[0][2] = 1; }), "slot 01.03 belongs to team 3"},
        {"the team on the clock", [this] {
             // Only the label's text is replaced; the draft behind it does not move, and the old
             // text goes back afterwards.
             const QString text = status->lblTeam->text();
             status->lblTeam->setText(QStringLiteral("Team 4"));
             return std::function<void()>([this, text] { status->lblTeam->setText(text); });
         },
         "on the clock"},
        {"the Move To box", [this] {
             // Index 0 is team 1, which is not the team the box should offer at this point of the
             // draft.
             const int i = status->cboMoveTo->currentIndex();
             status->cboMoveTo->setCurrentIndex(0);
             return std::function<void()>([this, i] { status->cboMoveTo->setCurrentIndex(i); });
         },
         "the Move To box shows team 1"},
        {"a hand-added player twice in the pool", [this] {
             pw::GridModel& all = Overall();
             // Rows count from 1, so 0 can mean "not found yet" and ends the search at the first
             // match.
             int from = 0;
             for (int r = 1; r <= all.GridRowCount() && !from; ++r)
                 if (all.GridGetText(C::kColPlayer, r) == QLatin1String("Hand Made")) from = r;
             const int r = all.GridRowCount() + 1;
             all.GridRowCount(r);
             // The copy goes into Overall alone. His group still holds him once, so the count of 2
             // is reported for Overall.
             for (int c = 0; c <= all.GridColumnCount(); ++c) all.GridSetText(c, r, all.GridGetText(c, from));
             return std::function<void()>([&all, r] {
                 all.GridDeleteRow(r);
                 all.GridRowCount(r - 1);
             });
         },
         "typed in by hand, stands 2 times in Overall"},
        {"a hand-added player taken back and lost", modelValue([this](pwtest::DraftModel& m) { m.extras.insert(handKey); }),
         "typed in by hand, stands 1 times in Overall and 1 in his group, not 2"},
        {"a pool row of a position not in use", [this] {
             // MakeDraft turns ShowIDP off, so a row with position LB has no place in this league.
             // Name, team and position are enough for the check to see it.
             pw::GridModel& lb = pool()->Pool(7);
             const int r = lb.GridRowCount() + 1;
             lb.GridRowCount(r);
             lb.GridSetText(C::kColPlayer, r, QStringLiteral("Line Backer"));
             lb.GridSetText(C::kColTeam, r, QStringLiteral("AAA"));
             lb.GridSetText(C::kColPos, r, QStringLiteral("LB"));
             return std::function<void()>([&lb, r] {
                 lb.GridDeleteRow(r);
                 lb.GridRowCount(r - 1);
             });
         },
         "a position the league does not use"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const std::function<void()> undo = c.spoil();
        const QString faults = Faults().join(QStringLiteral("\n"));
        // A part of the text is looked for, not the whole, because one spoiled value may break
        // several rules at once.
        EXPECT_TRUE(faults.contains(QLatin1String(c.reported))) << faults.toStdString();
        undo();
        // Stops the test here, since a value not put back would blur the result of every later
        // case.
        ASSERT_TRUE(Faults().isEmpty()) << "put back: " << Faults().join(QStringLiteral("\n")).toStdString();
    }

    // Saved and opened: the same texts everywhere; one cell changed shows.
    const QStringList before = pwtest::DraftSnapshot(model.extras);
    // Two snapshots of an untouched draft must be equal; otherwise a difference found below would
    // prove nothing.
    EXPECT_TRUE(pwtest::SnapshotFaults(before, pwtest::DraftSnapshot(model.extras)).isEmpty());
    // The second pair of parentheses runs the spoil at once and yields its undo.
    auto undo = number(roster1, T::kColAmtPaid, 1, 0)();
    const QStringList spoiled = pwtest::SnapshotFaults(before, pwtest::DraftSnapshot(model.extras));
    // One changed cell must give exactly one fault. The assertion also guards the access to
    // spoiled[0].
    ASSERT_EQ(spoiled.size(), 1);
    EXPECT_TRUE(spoiled[0].contains(QStringLiteral("roster 1 row 1"))) << spoiled[0].toStdString();
    undo();
}

}  // namespace

// After a VBD import the pool holds the file's players only: one of the
// player table standing there is reported.
TEST_F(DraftChecks, APlayerOfTheTableInAnImportedPoolIsReported)
{
    MakeDraft();
    ASSERT_FALSE(HasFatalFailure());
    // The same pool is judged twice and only the argument differs: with true, players of the table
    // may stand in it, with false they may not.
    ASSERT_TRUE(pwtest::DraftRoomFaults(true).isEmpty());
    // The pool of this draft comes from the player table.
    const QString faults = pwtest::DraftRoomFaults(false).join(QStringLiteral("\n"));
    EXPECT_TRUE(faults.contains(QLatin1String("of the player table stands in the Player Pool after an import")))
        << faults.toStdString();
}

// Every pick and keeper taken back through the windows: the draft room of
// MakeDraft gives everything back; with a grid spoiled on purpose the row
// that could not be taken back is reported.
TEST_F(DraftChecks, WhatCannotBeTakenBackIsReported)
{
    // An empty spoil leaves the draft as made, and an empty reported text means that taking back
    // must succeed in full.
    struct Case {
        const char* rule;
        bool clearTeams;
        std::function<void()> spoil;
        const char* reported;  // empty: nothing is reported
    };
    // This table is built before any draft of the test exists. The spoils therefore look up their
    // windows through instance() when they run, and get those of the current round.
    const Case cases[] = {
        {"undone one by one", false, nullptr, ""},
        {"Clear Teams", true, nullptr, ""},
        {"a pick without its roster row, undone", false,
         [] { frmTeams::instance()->Roster(0).GridRowCount(0); },
         "Undo Last Move did not take back the pick 01.01"},
        {"a pick without its roster row, Clear Teams", true,
         [] { frmTeams::instance()->Roster(0).GridRowCount(0); }, "Clear Teams left the picks 01.01"},
        {"a keeper without his roster row", false, [] { frmTeams::instance()->Roster(2).GridRowCount(0); },
         "the keeper at 02.02"},
        {"a pick the Draft Summary does not hold", false,
         [] {
             pw::GridModel& ds = frmDraftSummary::instance()->Summary();
             // Goes from the last row up, so that deleting a row does not shift the ones still to
             // be looked at.
             for (int r = ds.GridRowCount(); r >= 1; --r)
                 if (ds.GridGetText(D::kColPick, r) == QLatin1String("01.01")) {
                     ds.GridDeleteRow(r);
                     ds.GridRowCount(ds.GridRowCount() - 1);
                 }
         },
         "team 1 keeps 1 roster rows once everything was taken back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Each case starts from a new draft, so no undo is needed. The model has to be emptied as
        // well, because MakeDraft appends to it and the picks of the last round would be expected
        // again.
        frame.reset();
        pw::Seams::Reset();
        model = pwtest::DraftModel();
        MakeDraft();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Faults().isEmpty()) << Faults().join(QStringLiteral("\n")).toStdString();
        // Calling an empty std::function throws, so the cases without a spoil are skipped here.
        if (c.spoil) c.spoil();
        // With a menu action everything is cleared through it; with a null pointer the moves are
        // undone one by one.
        const QString faults = pwtest::TakeEverythingBack(c.clearTeams ? frame->mnuClearTeams : nullptr).join('\n');
        // A case that expects a report ends here: its draft is left partly taken back and would
        // not match an empty model.
        if (*c.reported) {
            EXPECT_TRUE(faults.contains(QLatin1String(c.reported))) << faults.toStdString();
            continue;
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
        // Nobody is drafted or kept: the player typed in by hand stands in the pool.
        model.picks.clear();
        // A silent take-back is not proof enough, so the windows are compared with a model that
        // has no picks but still has its budgets and the hand-added player.
        EXPECT_TRUE(Faults().isEmpty()) << Faults().join(QStringLiteral("\n")).toStdString();
    }
}
