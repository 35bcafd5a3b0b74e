// Typing into the program's editable grids and boxes as a commissioner
// keying a league in does: a value, then Tab, Shift+Tab, Enter or an arrow
// key, the next value... Each value must stand where it was typed, the cursor
// must land where the key sends it (one cell on, the locked cells skipped),
// and nothing else may change. Shared by tests/ui (offscreen) and
// tests/screen (on a real X server), which instantiate the same cases.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "DraftRoomFixture.h"
#include "EditorWarnings.h"
#include "core/Calc.h"
#include "core/Globals.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "setup/frmSetup.h"
#include "teams/frmKeeperList.h"
#include "widgets/Grid.h"
#include "widgets/TabStrip.h"

namespace pwtest {

using Cell = std::pair<int, int>;  // (column, row); a box is (its place in the tab order, 1)

// One value typed (or none) and the key that ends it, and where the cursor
// (or, among boxes, the focus) must be afterwards. `shown` is how the cell
// shows the value (nullptr: as typed).
struct TypingStep {
    const char* text;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    Cell landing;
    const char* shown = nullptr;
};

enum class TypingPlace { General, TeamNames, PickOrder, Scoring, Projections, KeeperList, DraftStatus };

struct TypingCase {
    std::string name;
    TypingPlace place;
    int tab;  // the projection tab
    Cell start;
    std::vector<TypingStep> steps;
};

inline void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

constexpr Qt::KeyboardModifiers kNoMods = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

// A projection tab's row typed from its first statistic column f.
inline TypingCase ProjectionRow(const char* name, int tab, int f)
{
    return {name, TypingPlace::Projections, tab, {f, 4},
            {
                {"11", Qt::Key_Tab, kNoMods, {f + 1, 4}},
                {"12", Qt::Key_Tab, kNoMods, {f + 2, 4}},
                {"13", Qt::Key_Return, kNoMods, {f + 2, 4}},
                {"", Qt::Key_Down, kNoMods, {f + 2, 5}},
                {"14", Qt::Key_Backtab, kShift, {f + 1, 5}},
                {"", Qt::Key_Left, kNoMods, {f, 5}},
                {"15", Qt::Key_Up, kNoMods, {f, 4}},
                {"", Qt::Key_Right, kNoMods, {f + 1, 4}},
            }};
}

inline std::vector<TypingCase> TypingCases()
{
    std::vector<TypingCase> cases = {
        // Right from (3,3) lands on (9,3), Left from (9,4) on (3,4): the
        // page's input cells in the order the navigation walks them.
        {"General", TypingPlace::General, 0, {3, 3},
         {
             {"15", Qt::Key_Tab, kNoMods, {9, 3}},
             {"90", Qt::Key_Return, kNoMods, {9, 3}},
             {"", Qt::Key_Down, kNoMods, {9, 4}},
             {"20", Qt::Key_Left, kNoMods, {3, 4}},
             {"10", Qt::Key_Down, kNoMods, {3, 5}},
             {"2", Qt::Key_Right, kNoMods, {9, 5}, "2.00"},
             {"5", Qt::Key_Backtab, kShift, {3, 5}},
         }},
        // The name, the "Mark your Team" box, the next team's name...
        {"TeamNames", TypingPlace::TeamNames, 0, {3, 3},
         {
             {"Eagles", Qt::Key_Tab, kNoMods, {4, 3}},
             {"", Qt::Key_Tab, kNoMods, {3, 4}},
             {"Hawks", Qt::Key_Return, kNoMods, {3, 4}},
             {"", Qt::Key_Down, kNoMods, {3, 5}},
             {"Owls", Qt::Key_Backtab, kShift, {4, 4}},
             {"", Qt::Key_Down, kNoMods, {4, 5}},
             {"", Qt::Key_Right, kNoMods, {3, 6}},
             {"Jays", Qt::Key_Up, kNoMods, {3, 5}},
         }},
        // "Team #" and the name box of each pick.
        {"PickOrder", TypingPlace::PickOrder, 0, {4, 3},
         {
             {"5", Qt::Key_Tab, kNoMods, {5, 3}},
             {"", Qt::Key_Tab, kNoMods, {4, 4}},
             {"7", Qt::Key_Return, kNoMods, {4, 4}},
             {"", Qt::Key_Down, kNoMods, {4, 5}},
             {"9", Qt::Key_Backtab, kShift, {5, 4}},
             {"", Qt::Key_Down, kNoMods, {5, 5}},
             {"", Qt::Key_Down, kNoMods, {5, 6}},
             {"", Qt::Key_Left, kNoMods, {4, 6}},
             {"2", Qt::Key_Right, kNoMods, {5, 6}},
         }},
        // "Pts per Reception" of RB, WR and TE, then across to the yards allowed.
        {"Scoring", TypingPlace::Scoring, 0, {4, 23},
         {
             {"1", Qt::Key_Right, kNoMods, {5, 23}, "1.00"},
             {"1", Qt::Key_Right, kNoMods, {6, 23}, "1.00"},
             {"1.5", Qt::Key_Down, kNoMods, {6, 24}, "1.50"},
             {"0.2", Qt::Key_Tab, kNoMods, {9, 24}, "0.20"},
             {"3", Qt::Key_Return, kNoMods, {9, 24}, "3.00"},
             {"", Qt::Key_Backtab, kShift, {6, 24}},
             {"", Qt::Key_Up, kNoMods, {6, 23}},
         }},
        ProjectionRow("ProjectionsQB", 0, 5),
        ProjectionRow("ProjectionsRB", 1, 5),
        ProjectionRow("ProjectionsWR", 2, 5),
        ProjectionRow("ProjectionsTE", 3, 5),
        ProjectionRow("ProjectionsPK", 4, 5),
        ProjectionRow("ProjectionsDef", 5, 4),
        ProjectionRow("ProjectionsDB", 6, 6),
        ProjectionRow("ProjectionsLB", 7, 6),
        ProjectionRow("ProjectionsDL", 8, 6),
        // The panel's boxes: team, round, pick, amount paid.
        {"KeeperList", TypingPlace::KeeperList, 0, {1, 1},
         {
             {"3", Qt::Key_Tab, kNoMods, {2, 1}},
             {"5", Qt::Key_Tab, kNoMods, {3, 1}},
             {"12.5", Qt::Key_Return, kNoMods, {3, 1}},
             {"", Qt::Key_Left, kNoMods, {3, 1}},
             {"", Qt::Key_Backtab, kShift, {2, 1}},
             {"", Qt::Key_Backtab, kShift, {1, 1}},
         }},
        // The Move To box and the amount paid.
        {"DraftStatus", TypingPlace::DraftStatus, 0, {1, 1},
         {
             {"25", Qt::Key_Return, kNoMods, {1, 1}},
             {"", Qt::Key_Right, kNoMods, {1, 1}},
             {"", Qt::Key_Backtab, kShift, {0, 1}},
             {"", Qt::Key_Tab, kNoMods, {1, 1}},
         }},
    };
    return cases;
}

// The window under test, a league to type into, and the keys.
class GridTyping : public DraftRoom, public ::testing::WithParamInterface<TypingCase> {
protected:
    void TearDown() override
    {
        setup.reset();
        DraftRoom::TearDown();
    }

    // A 12-team league with two players on every projection tab.
    frmSetup& OpenSetup()
    {
        mdlGlobals::Setup = mdlGlobals::DefaultSetup();
        mdlGlobals::Setup.NumTeams = 12;
        mdlGlobals::Setup.NumRounds = 16;
        mdlGlobals::Setup.TeamNumber = 0;
        for (int t = 0; t < 32; ++t) mdlGlobals::Setup.TeamNames[t] = QStringLiteral("Team %1").arg(t + 1);
        mdlGlobals::SnakeOrder(mdlGlobals::Setup, 12);
        mdlInput::Scoring = mdlInput::DefaultScoring();
        ClearTable();
        const char* positions[] = {"QB", "RB", "WR", "TE", "PK", "DEF", "DB", "LB", "DL"};
        for (const char* pos : positions) {
            for (int i = 0; i < 2; ++i) {
                mdlPlayers::PlayerData& p = Add(QLatin1String(pos), QStringLiteral("%1 Last%2").arg(pos).arg(i),
                                                QStringLiteral("First%1").arg(i));
                p.RushYards = 100.0f * (i + 1);
                p.PassYards = 1000.0f * (i + 1);
                p.RecYards = 50.0f * (i + 1);
                p.FieldGoalsMade = 20.0f + i;
                p.DefSacks = 30.0f + i;
                p.IDPTackles = 60.0f + i;
                mdlCalc::CalcFantasyPoints(p);
            }
        }
        setup = std::make_unique<frmSetup>();
        setup->show();
        setup->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(setup.get()));
        Settle();
        return *setup;
    }

    // The draft room started on the program's own data, the pool filled and
    // auctions on (so that the boxes for the amount paid are shown).
    bool StartDraftRoom()
    {
        if (!CopyDefaultData()) return false;
        StartUp();
        SetupCancelled();
        mdlGlobals::Setup.AuctionSupport = true;
        status->ShowAuctionSupportAll();
        Settle();
        return true;
    }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    static void Keys(const QString& text)
    {
        for (QChar ch : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClicks(target, QString(ch));
            QCoreApplication::processEvents();
        }
    }
    static void Key(Qt::Key key, Qt::KeyboardModifiers mods = {})
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
        Settle();
    }
    void ClickTab(pw::TabStrip* strip, int tab)
    {
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->TabRect(tab).center());
        Settle();
    }
    // Puts the cursor on a cell with a click, as a user does (a cell out of
    // view is brought into view by the keys first).
    static void ClickCell(pw::Grid* g, int col, int row)
    {
        if (g->GridActiveCol() != col || g->GridActiveRow() != row) {
            QTableView* v = g->ViewForCell(col, row);
            if (!v->viewport()->rect().contains(g->CellRect(col, row).center())) {
                g->model().GridSetActiveCell(col, row);
                g->ScrollToActiveCell();
                Settle();
            }
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, g->CellRect(col, row).center());
        }
        g->setFocus();
        Settle();
    }
    static Cell Cursor(const pw::Grid* g) { return {g->GridActiveCol(), g->GridActiveRow()}; }

    // The grid a case types into, its page shown.
    pw::Grid* ShowGridOf(const TypingCase& c)
    {
        frmSetup& s = OpenSetup();
        switch (c.place) {
        case TypingPlace::General: return s.gridGeneral;
        case TypingPlace::TeamNames: ClickTab(s.tabSetup, frmSetup::kPageTeamNames); return s.gridTeamNames;
        case TypingPlace::PickOrder: ClickTab(s.tabSetup, frmSetup::kPagePickOrder); return s.gridPickOrder;
        case TypingPlace::Scoring: ClickTab(s.tabSetup, frmSetup::kPageScoring); return s.gridScoring;
        case TypingPlace::Projections:
            ClickTab(s.tabSetup, frmSetup::kPageProjections);
            if (c.tab > 0) ClickTab(s.tabProjections, c.tab);
            return s.gridProjections[size_t(c.tab)];
        default: return nullptr;
        }
    }

    // Cells another cell's edit rightly changes: the points of an edited
    // projection row, the name of a pick whose team number was typed, the
    // flex shares that follow the General page's starters.
    bool Follows(const TypingCase& c, const Cell& cell, const std::set<Cell>& typed) const
    {
        switch (c.place) {
        case TypingPlace::Projections:
            for (const Cell& t : typed)
                if (t.second == cell.second && cell.first == setup->ProjectionPointsCol(c.tab)) return true;
            return false;
        case TypingPlace::PickOrder: return cell.first == 5 && typed.count({4, cell.second});
        case TypingPlace::General: return cell.first == 5 && cell.second >= 6 && cell.second <= 8;
        default: return false;
        }
    }

    void RunGridCase(const TypingCase& c)
    {
        ForeignEditorWarnings warnings;
        pw::Grid* g = ShowGridOf(c);
        ASSERT_NE(g, nullptr);
        const pw::GridModel& m = g->model();
        std::map<Cell, QString> before;
        for (int r = 1; r <= m.GridRowCount(); ++r)
            for (int col = 0; col <= m.GridColumnCount(); ++col) before[{col, r}] = m.DisplayText(col, r);

        ClickCell(g, c.start.first, c.start.second);
        ASSERT_EQ(Cursor(g), c.start);
        std::map<Cell, QString> typed;
        for (const TypingStep& step : c.steps) {
            const Cell at = Cursor(g);
            SCOPED_TRACE(testing::Message() << "typing \"" << step.text << "\" at (" << at.first << ", " << at.second
                                            << ") and key " << QTest::toString(step.key));
            if (*step.text) {
                Keys(QString::fromUtf8(step.text));
                ASSERT_TRUE(g->IsEditing());
                typed[at] = QString::fromUtf8(step.shown ? step.shown : step.text);
            }
            Key(step.key, step.mods);
            EXPECT_EQ(Cursor(g), step.landing);
            EXPECT_FALSE(g->IsEditing()) << "an edit ends with its key";
        }
        std::set<Cell> typedCells;
        for (const auto& [cell, text] : typed) typedCells.insert(cell);
        for (const auto& [cell, was] : before) {
            const QString now = m.DisplayText(cell.first, cell.second);
            auto it = typed.find(cell);
            if (it != typed.end())
                EXPECT_EQ(now.toStdString(), it->second.toStdString())
                    << "typed at (" << cell.first << ", " << cell.second << ")";
            else if (!Follows(c, cell, typedCells))
                EXPECT_EQ(now.toStdString(), was.toStdString())
                    << "not typed at (" << cell.first << ", " << cell.second << ")";
        }
        EXPECT_TRUE(ForeignEditorWarnings::Caught().isEmpty()) << ForeignEditorWarnings::Summary();
    }

    // The boxes of a draft-room panel, in their tab order.
    std::vector<QWidget*> BoxesOf(const TypingCase& c)
    {
        if (c.place == TypingPlace::KeeperList) {
            frame->mnuView[5]->trigger();  // View > Keeper List
            frmKeeperList* k = keepers();
            Settle();
            return {k->cboMoveTo, k->txtRound, k->txtPick, k->txtAuctionAmtPaid};
        }
        return {status->cboMoveTo, status->txtAuctionAmtPaid};
    }
    static QString BoxText(const QWidget* w)
    {
        if (auto* box = qobject_cast<const QLineEdit*>(w)) return box->text();
        if (auto* box = qobject_cast<const QComboBox*>(w)) return QString::number(box->currentIndex());
        return {};
    }

    void RunBoxCase(const TypingCase& c)
    {
        if (!StartDraftRoom()) GTEST_SKIP() << "the program's default data files were not built";
        const std::vector<QWidget*> boxes = BoxesOf(c);
        for (QWidget* b : boxes) ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        std::vector<QString> before;
        for (QWidget* b : boxes) before.push_back(BoxText(b));
        const int picks = summary()->gridDraftSummary->model().GridLastDataRow();
        const int kept = keepers()->Keepers().GridLastDataRow();
        // Tab into the first box from the one before it: its text is selected.
        boxes.front()->window()->activateWindow();
        boxes[size_t(c.start.first - 1)]->setFocus();
        Settle();
        Key(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), boxes[size_t(c.start.first)]);
        std::map<int, QString> typed;
        auto focused = [&] {
            for (size_t i = 0; i < boxes.size(); ++i)
                if (boxes[i] == QApplication::focusWidget()) return int(i);
            return -1;
        };
        for (const TypingStep& step : c.steps) {
            const int at = focused();
            SCOPED_TRACE(testing::Message() << "typing \"" << step.text << "\" in box " << at);
            if (*step.text) {
                Keys(QString::fromUtf8(step.text));
                typed[at] = QString::fromUtf8(step.shown ? step.shown : step.text);
            }
            Key(step.key, step.mods);
            EXPECT_EQ(focused(), step.landing.first);
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            auto it = typed.find(int(i));
            EXPECT_EQ(BoxText(boxes[i]).toStdString(),
                      (it != typed.end() ? it->second : before[i]).toStdString())
                << boxes[i]->objectName().toStdString();
        }
        EXPECT_EQ(summary()->gridDraftSummary->model().GridLastDataRow(), picks) << "no pick was made";
        EXPECT_EQ(keepers()->Keepers().GridLastDataRow(), kept) << "no keeper was added";
    }

    void RunCase(const TypingCase& c)
    {
        if (c.place == TypingPlace::KeeperList || c.place == TypingPlace::DraftStatus)
            RunBoxCase(c);
        else
            RunGridCase(c);
    }

    // Tab after an edit moves one cell on the pages with frozen rows or
    // columns, and what was typed along a row reaches that row's player,
    // team and pick when OK is pressed.
    void TabAfterAnEditMovesOneCell()
    {
        ForeignEditorWarnings warnings;
        frmSetup& s = OpenSetup();
        ClickTab(s.tabSetup, frmSetup::kPageProjections);
        pw::Grid* qb = s.gridProjections[0];
        ClickCell(qb, 5, 4);  // "Comp" of the first quarterback
        Keys("111");
        Key(Qt::Key_Tab);
        EXPECT_EQ(Cursor(qb), Cell(6, 4)) << "\"Att\", the next cell";
        Keys("222");
        Key(Qt::Key_Backtab, kShift);
        EXPECT_EQ(Cursor(qb), Cell(5, 4)) << "back on \"Comp\"";
        Key(Qt::Key_Tab);
        Key(Qt::Key_Tab);
        for (const char* value : {"3333", "4", "25", "9"}) {
            Keys(QString::fromLatin1(value));
            Key(Qt::Key_Tab);
        }
        EXPECT_EQ(Cursor(qb), Cell(11, 4)) << "the rushing \"Att\" after the six passing cells";

        ClickTab(s.tabSetup, frmSetup::kPageTeamNames);
        pw::Grid* names = s.gridTeamNames;
        ClickCell(names, 3, 3);
        Keys("Eagles");
        Key(Qt::Key_Tab);
        EXPECT_EQ(Cursor(names), Cell(4, 3)) << "\"Mark your Team\"";
        Key(Qt::Key_Tab);
        Keys("Hawks");
        Key(Qt::Key_Tab);
        EXPECT_EQ(Cursor(names), Cell(4, 4));

        ClickTab(s.tabSetup, frmSetup::kPagePickOrder);
        pw::Grid* order = s.gridPickOrder;
        ClickCell(order, 4, 3);
        Keys("5");
        Key(Qt::Key_Tab);
        EXPECT_EQ(Cursor(order), Cell(5, 3)) << "the name box of the same pick";
        Key(Qt::Key_Tab);
        Keys("7");
        Key(Qt::Key_Tab);
        EXPECT_EQ(Cursor(order), Cell(5, 4));

        const mdlPlayers::PlayerData second = mdlPlayers::Players[1];
        QTest::mouseClick(s.cmdOK, Qt::LeftButton);
        Settle();
        ASSERT_TRUE(s.Stored()) << pw::Msg::Shown().join(" | ").toStdString();
        const mdlPlayers::PlayerData& first = mdlPlayers::Players[0];
        EXPECT_EQ(first.PassComp, 111.0f);
        EXPECT_EQ(first.PassAtt, 222.0f);
        EXPECT_EQ(first.PassYards, 3333.0f);
        EXPECT_EQ(first.Pass300, 4.0f);
        EXPECT_EQ(first.PassTD, 25.0f);
        EXPECT_EQ(first.PassInt, 9.0f);
        EXPECT_EQ(QByteArray(mdlPlayers::PlayerRecordToBytes(mdlPlayers::Players[1])),
                  QByteArray(mdlPlayers::PlayerRecordToBytes(second)))
            << "the second quarterback keeps his statistics";
        EXPECT_EQ(mdlGlobals::Setup.TeamNames[0].toStdString(), "Eagles");
        EXPECT_EQ(mdlGlobals::Setup.TeamNames[1].toStdString(), "Hawks");
        EXPECT_EQ(mdlGlobals::Setup.TeamNames[2].toStdString(), "Team 3");
        EXPECT_EQ(mdlGlobals::Setup.PickOrder[0][0], 5);
        EXPECT_EQ(mdlGlobals::Setup.PickOrder[0][1], 7);
        EXPECT_EQ(mdlGlobals::Setup.PickOrder[0][2], 3);
        EXPECT_TRUE(ForeignEditorWarnings::Caught().isEmpty()) << ForeignEditorWarnings::Summary();
    }

    // An arrow key ends an edit begun by typing and moves; in an edit opened
    // with F2 the arrows stay in the text.
    void ArrowKeysEndAnEditBegunByTyping()
    {
        frmSetup& s = OpenSetup();
        ClickTab(s.tabSetup, frmSetup::kPageScoring);
        pw::Grid* g = s.gridScoring;
        ClickCell(g, 4, 23);  // "Pts per Reception" of the RB
        Keys("1");
        Key(Qt::Key_Right);
        Keys("1");
        Key(Qt::Key_Right);
        Keys("1.5");
        Key(Qt::Key_Down);
        EXPECT_FALSE(g->IsEditing());
        EXPECT_EQ(Cursor(g), Cell(6, 24));
        const pw::GridModel& m = g->model();
        EXPECT_EQ(m.DisplayText(4, 23).toStdString(), "1.00");
        EXPECT_EQ(m.DisplayText(5, 23).toStdString(), "1.00");
        EXPECT_EQ(m.DisplayText(6, 23).toStdString(), "1.50");

        // the TE's "Pts per Receiving Yard", 0.1, opened with F2
        Key(Qt::Key_F2);
        Key(Qt::Key_Home);
        Key(Qt::Key_Right);
        Key(Qt::Key_Right);
        Keys("5");
        Key(Qt::Key_Down);
        Key(Qt::Key_Right);
        EXPECT_TRUE(g->IsEditing());
        EXPECT_EQ(Cursor(g), Cell(6, 24));
        Key(Qt::Key_Return);
        EXPECT_EQ(m.DisplayText(6, 24).toStdString(), "0.51");

        QTest::mouseClick(s.cmdOK, Qt::LeftButton);
        Settle();
        ASSERT_TRUE(s.Stored()) << pw::Msg::Shown().join(" | ").toStdString();
        EXPECT_EQ(mdlInput::Scoring.RBRecRec, 1.0f);
        EXPECT_EQ(mdlInput::Scoring.WRRecRec, 1.0f);
        EXPECT_EQ(mdlInput::Scoring.TERecRec, 1.5f);
        EXPECT_EQ(mdlInput::Scoring.TERecYard, 0.51f);
    }

    std::unique_ptr<frmSetup> setup;
};

}  // namespace pwtest
