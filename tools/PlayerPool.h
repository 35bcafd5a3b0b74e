// The default player pool: an invented league of NFL players with
// believable season projections, made from a fixed seed so that every build
// writes the same "Players.dat".
#pragma once

#include <vector>

#include "core/PlayerTable.h"

namespace pwdata {

// Players per position in the default pool, in table order.
struct PositionCount {
    const char* pos;
    int count;
};
constexpr PositionCount kDefaultPositions[] = {
    {"QB", 70}, {"RB", 110}, {"WR", 130}, {"TE", 60}, {"PK", 40},
    {"DEF", 32}, {"DL", 100}, {"LB", 100}, {"DB", 100},
};
constexpr int DefaultPoolSize()
{
    int n = 0;
    for (const PositionCount& p : kDefaultPositions) n += p.count;
    return n;
}

// The most players a table may hold: the grids link Ids 1 to 998 back to
// the table, 999 marks a hand-added player.
constexpr int kMaxTablePlayers = 998;
static_assert(DefaultPoolSize() <= kMaxTablePlayers);

// The ADP given to a player nobody drafts (shown as "---").
constexpr int16_t kNoAdp = 999;

// The players in table order (position blocks, best projected first within
// each), with Id = place + 1, names, positions, teams and projections; the
// computed values, the ADP and the draft fields are 0.
std::vector<mdlPlayers::PlayerData> GeneratePlayers();

}  // namespace pwdata
