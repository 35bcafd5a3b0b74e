// The frame's file commands: File > Open with its one-shot read step, and
// File > Save > League, Teams and the two handheld exports.
#include <algorithm>
#include <vector>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QPointer>

#include "core/Calc.h"
#include "core/Exports.h"
#include "core/Globals.h"
#include "core/LeagueFile.h"
#include "base/Numbers.h"
#include "core/PlayerTable.h"
#include "core/StoredNames.h"
#include "core/VbdImport.h"
#include "draft/DraftGrids.h"
#include "draft/MDIMain.h"
#include "draft/frmDraftSummary.h"
#include "draft/frmMain.h"
#include "draft/frmPlayers.h"
#include "teams/frmKeeperList.h"
#include "teams/frmStats.h"
#include "teams/frmTeams.h"
#include "widgets/Grid.h"
#include "widgets/GridModel.h"
#include "widgets/Seams.h"
#include "widgets/TabStrip.h"

namespace {

// The league file's view of the draft room's windows.
mdlGlobals::LeagueGrids WindowGrids()
{
    mdlGlobals::LeagueGrids g;
    g.PoolTabCount = [] {
        frmPlayers* p = frmPlayers::instance();
        return p && p->tabPlayers ? p->tabPlayers->TabCount() : 0;
    };
    g.PoolTabCaption = [](int tab) {
        frmPlayers* p = frmPlayers::instance();
        if (!p || !p->tabPlayers) return QString();
        const int addressed = p->tabPlayers->TabPropertyIndex();
        p->tabPlayers->TabPropertyIndex(tab);
        const QString caption = p->tabPlayers->TabCaption();
        p->tabPlayers->TabPropertyIndex(addressed);
        return caption;
    };
    g.PoolGrid = pw::PoolGrid;
    g.TeamCount = [] {
        frmTeams* t = frmTeams::instance();
        return t && t->TabTeams ? t->TabTeams->TabCount() : 0;
    };
    g.Roster = pw::ExistingRoster;
    g.Stats = []() -> pw::GridModel* {
        frmStats* s = frmStats::instance();
        return s && s->gridStats ? &s->Stats() : nullptr;
    };
    g.Summary = pw::SummaryGrid;
    g.Keepers = pw::KeeperGrid;
    g.ApplySetup = [] {
        if (frmMain::Form* status = frmMain::instance()) status->InitializeSetup(false);
    };
    return g;
}

// Whether the draft room holds a draft that reading a file would wipe:
// picks, keepers or players on a roster.
bool DraftInProgress()
{
    if (const pw::GridModel* s = pw::SummaryGrid(); s && s->GridRowCount() > 0) return true;
    if (const pw::GridModel* k = pw::KeeperGrid(); k && k->GridRowCount() > 0) return true;
    if (frmTeams* t = frmTeams::instance())
        for (int i = 0; i < t->GridTeamsCount(); ++i)
            if (t->gridTeams(i) && t->Roster(i).GridRowCount() > 0) return true;
    return false;
}

// The grids a league file's read fills keep their drawing off until the
// read ends, so that their views are told of all the rows read at once, not
// row by row. (Applying the file's settings half way may lay a grid out
// afresh and switch its drawing on again: it is switched off again when the
// reader next asks for it.)
class DrawingHeld {
public:
    DrawingHeld() = default;
    DrawingHeld(const DrawingHeld&) = delete;
    DrawingHeld& operator=(const DrawingHeld&) = delete;
    ~DrawingHeld()
    {
        for (const QPointer<pw::GridModel>& g : held_)
            if (g) g->GridRedraw(true);
    }
    pw::GridModel* Hold(pw::GridModel* g)
    {
        if (!g || !g->GridRedraw()) return g;
        g->GridRedraw(false);
        if (!held_.contains(g)) held_.append(g);
        return g;
    }
    // The grids of `grids` that the read fills, held while they are read.
    mdlGlobals::LeagueGrids Holding(mdlGlobals::LeagueGrids grids)
    {
        for (auto* getter : {&grids.Stats, &grids.Summary, &grids.Keepers}) {
            std::function<pw::GridModel*()> get = *getter;
            *getter = [this, get] { return Hold(get ? get() : nullptr); };
        }
        std::function<pw::GridModel*(int)> roster = grids.Roster;
        grids.Roster = [this, roster](int team) { return Hold(roster ? roster(team) : nullptr); };
        return grids;
    }

private:
    QList<QPointer<pw::GridModel>> held_;
};

// The hourglass shown from File > Open until its read step has run.
bool g_waitCursor = false;

void ShowWaitCursor()
{
    if (g_waitCursor) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g_waitCursor = true;
}

void RestoreCursor()
{
    if (!g_waitCursor) return;
    QApplication::restoreOverrideCursor();
    g_waitCursor = false;
}

}  // namespace

void MDIMain::WireFileCommands()
{
    // League files, VBD spreadsheets and online VBD text files.
    for (int i : {0, 1, 2}) {
        mnuFileOpen[size_t(i)]->setEnabled(true);
        connect(mnuFileOpen[size_t(i)], &QAction::triggered, this, [this, i] { mnuFileOpen_Click(i); });
    }
    for (QAction* a : {mnuSaveDraft, mnuSaveTeams, mnuPWLiteFile, mnuPWLiteFilePalm}) a->setEnabled(true);
    connect(mnuSaveDraft, &QAction::triggered, this, &MDIMain::mnuSaveDraft_Click);
    connect(mnuSaveTeams, &QAction::triggered, this, &MDIMain::mnuSaveTeams_Click);
    connect(mnuPWLiteFile, &QAction::triggered, this, &MDIMain::mnuPWLiteFile_Click);
    connect(mnuPWLiteFilePalm, &QAction::triggered, this, &MDIMain::mnuPWLiteFilePalm_Click);

    tmrReadExcel.setObjectName(QStringLiteral("tmrReadExcel"));
    tmrReadExcel.Interval(20);
    connect(&tmrReadExcel, &pw::Timer::Tick, this, &MDIMain::tmrReadExcel_Timer);
}

// --- File > Open -------------------------------------------------------------------------

void MDIMain::mnuFileOpen_Click(int Index)
{
    static const char* const kFilters[3] = {"Pickwright Files (*.pwf)|*.pwf", "Excel VBD Files (*.xls)|*.xls",
                                            "Online VBD Files (*.txt)|*.txt"};
    if (Index < 0 || Index > 2) return;
    const QString path = pw::FileDialogs::Open(QString::fromLatin1(kFilters[Index]));
    if (path.isEmpty()) return;

    // The kind is the name's last three letters, whatever item was used.
    const QString ending = path.right(3).toUpper();
    if (ending == QLatin1String("XLS")) FileKind = 1;
    else if (ending == QLatin1String("TXT")) FileKind = 2;
    else if (ending == QLatin1String("PWF")) FileKind = 3;
    else {
        FileKind = 0;
        pw::Msg::Show(QStringLiteral("Error - Invalid File Type"));
        return;
    }
    // Asked once a file was read, and whenever there is a draft to lose.
    if ((!CurrentFile.isEmpty() || DraftInProgress()) &&
        !pw::Msg::YesNo(QStringLiteral("Are you sure you want to read in new file?\n\nThis will reset everything!")))
        return;

    ShowWaitCursor();
    fileBeforeOpen_ = CurrentFile;
    CurrentFile = path;
    tmrReadExcel.Interval(20);
    tmrReadExcel.Enabled(true);
}

// The reset before a file is read: keepers, picks and clock, the ten pool
// grids, every drafted mark, Team Stats and the rosters of the teams in force.
// Before a league file the rosters take the auction columns of the settings
// in force at once (the file's settings set them again, which leaves them
// as they are when they agree), so each roster is laid out once here.
static void ResetDraftRoom(bool leagueFile = false)
{
    frmMain::Form* status = frmMain::instance();
    frmPlayers* pool = frmPlayers::instance();
    frmStats* stats = frmStats::instance();
    frmTeams* teams = frmTeams::instance();
    frmKeeperList* keepers = frmKeeperList::instance();
    if (keepers) keepers->InitgridKeeperList();
    if (status) status->ClearALL();
    if (pool)
        for (int i = 0; i < frmPlayers::kGridCount; ++i)
            if (pool->gridPlayers[i]) pool->InitGridPlayers(i);
    for (int s = 0; s < mdlPlayers::kTableSlots - 1; ++s) mdlPlayers::Players[s].DraftedBy = 0;
    // The rosters first: Team Stats counts what they hold.
    if (teams) {
        DrawingHeld held;
        const int rosters = std::min<int>(mdlGlobals::Setup.NumTeams, teams->GridTeamsCount());
        if (leagueFile)
            for (int t = 0; t < rosters; ++t)
                if (teams->gridTeams(t)) held.Hold(&teams->Roster(t));
        for (int t = 0; t < mdlGlobals::Setup.NumTeams; ++t) teams->InitGridTeams(t);
        if (leagueFile) teams->ShowAuctionSupport();
    }
    if (stats) stats->InitGridStats();
}

void MDIMain::tmrReadExcel_Timer()
{
    tmrReadExcel.Enabled(false);
    if (!CurrentFile.isEmpty() && (FileKind == 1 || FileKind == 2)) {
        // The whole file is read and checked first: one that cannot be read,
        // is damaged or holds no player leaves the draft room as it was.
        std::vector<mdlGlobals::ImportedPlayer> players;
        QString error;
        const bool sheet = FileKind == 1;
        const bool read =
            sheet ? mdlGlobals::LoadVBDSpreadsheet(CurrentFile, mdlGlobals::PosTable[frmPlayers::kOverall].SheetCol,
                                                   mdlGlobals::Setup.CombineTEWR, &players, &error)
                  : mdlGlobals::LoadOnlineVBDFile(CurrentFile, mdlGlobals::Setup.CombineTEWR, &players, &error);
        if (!read) {
            RestoreCursor();
            CurrentFile = fileBeforeOpen_;
            pw::Msg::Show(QString::fromLatin1(sheet ? mdlGlobals::kVbdExcelError : mdlGlobals::kVbdTextError) + error);
            return;
        }
        // Names the league files cannot hold whole come in the form they keep.
        const QString changed = mdlGlobals::KeepImportedNames(players);
        ResetDraftRoom();
        mdlGlobals::FillPoolFromImport(players, WindowGrids().PoolGrid);
        setWindowTitle(QStringLiteral("Pickwright - ") + CurrentFile);
        if (!changed.isEmpty()) {
            RestoreCursor();
            pw::Msg::Show(changed);
        }
    } else if (!CurrentFile.isEmpty() && FileKind == 3) {
        // The file is read and checked before anything is reset, so an
        // unreadable or damaged file leaves the draft room as it was.
        QString error;
        QStringList repairs;
        const QString text = mdlGlobals::LoadLeagueFile(CurrentFile, &error, &repairs);
        if (text.isEmpty()) {
            RestoreCursor();
            CurrentFile = fileBeforeOpen_;
            pw::Msg::Show(QStringLiteral("Error Getting Draft Data - ") + error);
            return;
        }

        frmMain::Form* status = frmMain::instance();
        frmTeams* teams = frmTeams::instance();
        frmKeeperList* keepers = frmKeeperList::instance();

        ResetDraftRoom(true);

        {
            DrawingHeld held;
            // The text was checked whole above: its read cannot fail.
            mdlGlobals::ReadLeagueText(text, mdlGlobals::CurRound, mdlGlobals::CurPick, held.Holding(WindowGrids()));
        }

        if (teams)
            for (int t = 0; t < mdlGlobals::Setup.NumTeams; ++t) teams->SortTeamView(t);
        if (keepers) keepers->SortByPick();
        if (status) status->UpdateDraftStatus();
        mdlCalc::CalcVBD();
        if (keepers) keepers->ResetKeeperPicks();

        // The current pick is the first free slot of the picks just read
        // (the clock is not restarted), which is the saved pick whenever it
        // was the current one: a file saved once the draft was over, or with
        // a pick already taken or past the last round, would otherwise draft
        // into a slot that is not free. The walk also works Team Stats out
        // from the rosters, the summary and the keepers just read.
        if (status) status->SetNextRoundPick(false, false);
        savedDraft_ = DraftState();

        setWindowTitle(QStringLiteral("Pickwright - ") + CurrentFile);
        if (!repairs.isEmpty()) {
            RestoreCursor();
            pw::Msg::Show(mdlGlobals::RepairMessage(repairs));
        }
    }
    RestoreCursor();
    if (frmPlayers* pool = frmPlayers::instance()) pool->SetNextPlayer();
}

// --- File > Save -------------------------------------------------------------------------

void MDIMain::mnuSaveDraft_Click() { SaveLeague(); }

bool MDIMain::SaveLeague()
{
    const QString path = pw::FileDialogs::Save(QStringLiteral("Pickwright Files (*.pwf)|*.pwf"));
    if (path.isEmpty()) return false;
    // The writer reports its own failure.
    if (!mdlGlobals::PutDraftData(path, mdlGlobals::CurRound, mdlGlobals::CurPick, WindowGrids())) return false;
    savedDraft_ = DraftState();
    return true;
}

// --- what a save keeps -------------------------------------------------------------------

QString MDIMain::DraftState() const
{
    // Who was drafted or kept, by which team, at which pick and for how
    // much: the values a revaluation refreshes, and the team names, are no
    // part of it. Each grid's rows are sorted, so a re-sorted grid is the
    // same grid.
    const QChar cellEnd(0x1F), rowEnd(0x1E), gridEnd(0x1D);
    auto rows = [&](const pw::GridModel& g, std::initializer_list<int> cols) {
        QStringList out;
        for (int r = 1; r <= g.GridRowCount(); ++r) {
            QString row;
            for (int c : cols) row += g.GridGetText(c, r) + cellEnd;
            out << row;
        }
        out.sort();
        return out.join(rowEnd);
    };
    QString state;
    if (const pw::GridModel* s = pw::SummaryGrid())
        state += QStringLiteral("S") +
                 rows(*s, {frmDraftSummary::kColPick, frmDraftSummary::kColPlayer, frmDraftSummary::kColTeam,
                           frmDraftSummary::kColAmtPaid, frmDraftSummary::kColTeamIndex,
                           frmDraftSummary::kColStatus}) +
                 gridEnd;
    if (const pw::GridModel* k = pw::KeeperGrid())
        state += QStringLiteral("K") +
                 rows(*k, {frmKeeperList::kColPick, frmKeeperList::kColPlayer, frmKeeperList::kColTeam,
                           frmKeeperList::kColAmtPaid, frmKeeperList::kColTeamIndex}) +
                 gridEnd;
    if (frmTeams* t = frmTeams::instance())
        for (int i = 0; i < t->GridTeamsCount(); ++i)
            if (t->gridTeams(i) && t->Roster(i).GridRowCount() > 0)
                state += QStringLiteral("T%1:").arg(i) +
                         rows(t->Roster(i), {frmTeams::kColPick, frmTeams::kColPlayer, frmTeams::kColTeam,
                                             frmTeams::kColAmtPaid}) +
                         gridEnd;
    return state;
}

bool MDIMain::DraftUnsaved() const
{
    // An empty draft has nothing to lose, whatever was saved before.
    return DraftInProgress() && DraftState() != savedDraft_;
}

void MDIMain::mnuSaveTeams_Click()
{
    const QString path = pw::FileDialogs::Save(QStringLiteral("CSV Files (*.csv)|*.csv"));
    if (path.isEmpty()) return;
    const mdlGlobals::LeagueGrids g = WindowGrids();
    const int teamCount = std::clamp<int>(mdlGlobals::Setup.NumTeams, 0, mdlGlobals::SetupData::kMaxTeams);
    mdlGlobals::WriteTeamsCsv(
        path, teamCount, [](int t) { return mdlGlobals::Setup.TeamNames[t]; },
        [&g](int t) -> const pw::GridModel* { return g.Roster(t); });
}

void MDIMain::mnuPWLiteFile_Click()
{
    const QString path = pw::FileDialogs::Save(QStringLiteral("Pickwright Lite Files (*.pwl)|*.pwl"));
    if (path.isEmpty()) return;
    if (pw::GridModel* overall = WindowGrids().PoolGrid(frmPlayers::kOverall))
        mdlGlobals::WritePWLiteFile(path, *overall);
    else
        pw::Msg::Show(QStringLiteral("Error Writing Pickwright Lite File - The Player Pool is not open"));
}

void MDIMain::mnuPWLiteFilePalm_Click()
{
    const QString path = pw::FileDialogs::Save(QStringLiteral("Pickwright Lite Palm Files (*.pdb)|*.pdb"));
    if (path.isEmpty()) return;
    if (pw::GridModel* overall = WindowGrids().PoolGrid(frmPlayers::kOverall))
        mdlGlobals::WritePWLitePalmFile(path, *overall);
    else
        pw::Msg::Show(QStringLiteral("Error Writing Pickwright Lite Palm File - The Player Pool is not open"));
}
