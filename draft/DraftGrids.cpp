#include "draft/DraftGrids.h"

#include "core/Globals.h"
#include "draft/frmDraftSummary.h"
#include "draft/frmPlayers.h"
#include "teams/frmKeeperList.h"
#include "teams/frmTeams.h"
#include "widgets/GridModel.h"

namespace pw {

GridModel* PoolGrid(int tab)
{
    frmPlayers* p = frmPlayers::instance();
    if (!p || tab < 0 || tab >= frmPlayers::kGridCount || !p->gridPlayers[size_t(tab)]) return nullptr;
    return &p->Pool(tab);
}

GridModel* RosterGrid(int Index)
{
    return Index < mdlGlobals::Setup.NumTeams ? ExistingRoster(Index) : nullptr;
}

GridModel* ExistingRoster(int Index)
{
    frmTeams* teams = frmTeams::instance();
    if (!teams || Index < 0 || Index >= teams->GridTeamsCount() || !teams->gridTeams(Index)) return nullptr;
    return &teams->Roster(Index);
}

GridModel* SummaryGrid()
{
    frmDraftSummary* ds = frmDraftSummary::instance();
    return (ds && ds->gridDraftSummary) ? &ds->Summary() : nullptr;
}

GridModel* KeeperGrid()
{
    frmKeeperList* k = frmKeeperList::instance();
    return (k && k->gridKeeperList) ? &k->Keepers() : nullptr;
}

}  // namespace pw
