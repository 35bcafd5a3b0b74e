/*
 * Works out which team picks when: the snake rule fills the pick table, and the lookups read the
 * table back, giving 0 wherever no valid team stands.
 */
#include "core/Globals.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"

namespace mdlGlobals {

bool IsOddNumber(double n)
{
    return std::floor(n / 2.0) * 2.0 != n;
}

int16_t SnakePick(int round, int slot, int numTeams)
{
    if (round < 1 || round > SetupData::kMaxRounds) return 0;
    if (numTeams < 1 || numTeams > SetupData::kMaxTeams) return 0;
    if (slot < 1 || slot > numTeams) return 0;
    // With 12 teams, slot 3 belongs to team 3 in round 1 and to team 12 + 1 - 3 = 10 in round 2.
    return int16_t(IsOddNumber(round) ? slot : numTeams + 1 - slot);
}

void SnakeOrder(SetupData& setup, int numTeams)
{
    numTeams = std::min(numTeams, SetupData::kMaxTeams);
    for (int r = 1; r <= SetupData::kMaxRounds; ++r)
        for (int s = 1; s <= numTeams; ++s)
            setup.PickOrder[r - 1][s - 1] = SnakePick(r, s, numTeams);
}

int16_t TeamOnClock(const SetupData& setup, int round, int pick)
{
    if (round < 1 || round > SetupData::kMaxRounds) return 0;
    if (pick < 1 || pick > SetupData::kMaxTeams) return 0;
    const int numTeams = std::min<int>(setup.NumTeams, SetupData::kMaxTeams);
    const int16_t team = setup.PickOrder[round - 1][pick - 1];
    // SnakeOrder leaves the slots past its team count alone, so an entry can still name a team
    // above NumTeams.
    return (team >= 1 && team <= numTeams) ? team : int16_t(0);
}

int16_t TeamOnClock()
{
    const int round = pw::ClampInt16(pw::LeadingNumber(CurRound));
    const int pick = pw::ClampInt16(pw::LeadingNumber(CurPick));
    return TeamOnClock(Setup, round, pick);
}

}  // namespace mdlGlobals
