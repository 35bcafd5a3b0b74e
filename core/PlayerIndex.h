// Player name keys, the index arrays that order the player table without
// moving its records, their sort and the binary search over the name index.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include <QString>

#include "core/PlayerTable.h"

namespace mdlPlayers {

using PlayerIndex = std::array<int16_t, kTableSlots>;

// Entries 0..PlayerCount - 1 hold player slots in order.
inline PlayerIndex NameOrder{};     // name key ascending (built once, at start-up)
inline PlayerIndex PointsOrder{};   // Points descending (each revaluation)
inline PlayerIndex OverallOrder{};  // VBD descending (each revaluation)

// Sort keys of SortPlayerIndex.
constexpr int kKeyName = 0;
constexpr int kKeyPoints = 1;
constexpr int kKeyVBD = 2;

// Display name: First & " " & Last (trimmed, so an empty first name leaves a
// leading blank); a team defence ("DEF") shows its last name alone.
QString FormatPlayerName(const QString& Last, const QString& First, const QString& Pos);
// Name key of a record: display name (trimmed, as MakePlayerKey trims the
// name, so both build one key), ", ", team, ", ", position.
QString GetPlayerKey(const PlayerData& p);
// Name key from grid texts (note the argument order: the team comes second in the key).
QString MakePlayerKey(const QString& Name, const QString& Pos, const QString& Team);
// -1, 0 or 1, comparing character codes one by one.
int16_t CompareKeys(const QString& a, const QString& b);

// Shell sort of an index array: entries 0..PlayerCount - 1 are first set to
// 0, 1, 2, ...; then entries 0..hi are sorted by key 1 (Points), key 2 (VBD)
// or any other key (the name key). A descending sort moves an entry past
// every key that is not greater, so equal keys come out in the order these
// passes leave them (not a stable sort).
void SortPlayerIndex(const PlayerTable& players, PlayerIndex& order, int key, int hi,
                     bool descending = false);

// The same sort by numeric keys already gathered, keys[i] being the key of
// slot i (0..PlayerCount - 1), as keys 1 and 2 sort.
void SortPlayerIndexByKeys(const float* keys, PlayerIndex& order, int hi, bool descending = false);

// Binary search of NameOrder for the player whose name key equals `key`
// exactly; true with *slot set when found.
bool FindPlayerKey(const PlayerTable& players, const QString& key, int16_t* slot);

// FindPlayerKey for many look-ups while the names, teams and positions of
// the records, PlayerCount and NameOrder stay as they are: the same search,
// each record's key built once, when first compared.
class PlayerKeySearch {
public:
    explicit PlayerKeySearch(const PlayerTable& players);
    bool Find(const QString& key, int16_t* slot) const;

private:
    const PlayerTable& players_;
    std::unique_ptr<char16_t[]> units_;     // room for each slot's key, side by side
    mutable std::vector<int16_t> lengths_;  // -1 while a slot's key is not built
};

}  // namespace mdlPlayers
