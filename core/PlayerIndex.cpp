#include "core/PlayerIndex.h"

#include <algorithm>
#include <vector>

#include "base/Numbers.h"

namespace mdlPlayers {

QString FormatPlayerName(const QString& Last, const QString& First, const QString& Pos)
{
    if (TrimSpaces(Pos) == QLatin1String("DEF")) return TrimSpaces(Last);
    return TrimSpaces(First) + QLatin1Char(' ') + TrimSpaces(Last);
}

QString GetPlayerKey(const PlayerData& p)
{
    // Built as MakePlayerKey builds a key from the grids' texts, whose name
    // it trims: a player without a first name has no leading blank in either.
    const QString pos = FieldTrimmed(p.Pos);
    return MakePlayerKey(FormatPlayerName(FieldTrimmed(p.Last), FieldTrimmed(p.First), pos), pos,
                         FieldTrimmed(p.Team));
}

QString MakePlayerKey(const QString& Name, const QString& Pos, const QString& Team)
{
    return TrimSpaces(Name) + QLatin1String(", ") + TrimSpaces(Team) + QLatin1String(", ")
           + TrimSpaces(Pos);
}

int16_t CompareKeys(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseSensitive);
    return int16_t(c < 0 ? -1 : (c > 0 ? 1 : 0));
}

namespace {

int halfGap(int g)
{
    return int(pw::RoundHalfEven(double(g) / 2.0));
}

// The Shell sort itself; `greater(a, b)` tells whether the key of slot a is
// greater than the key of slot b.
template <typename Greater>
void shellSort(PlayerIndex& order, int hi, bool descending, Greater greater)
{
    int gap = (hi == 1) ? 1 : halfGap(hi);
    while (gap >= 1) {
        for (int i = gap; i <= hi; ++i) {
            const int16_t moving = order[i];
            int j = i;
            while (j >= gap && greater(order[j - gap], moving) != descending) {
                order[j] = order[j - gap];
                j -= gap;
            }
            order[j] = moving;
        }
        gap = halfGap(gap);
    }
}

}  // namespace

void SortPlayerIndex(const PlayerTable& players, PlayerIndex& order, int key, int hi, bool descending)
{
    const int count = std::clamp<int>(PlayerCount, 0, kTableSlots);
    for (int i = 0; i < count; ++i) order[i] = int16_t(i);
    // Only numbered entries are sorted.
    hi = std::min(hi, count - 1);
    if (hi < 1) return;

    if (key == kKeyPoints) {
        shellSort(order, hi, descending,
                  [&](int16_t a, int16_t b) { return players[a].Points > players[b].Points; });
    } else if (key == kKeyVBD) {
        shellSort(order, hi, descending,
                  [&](int16_t a, int16_t b) { return players[a].VBD > players[b].VBD; });
    } else {
        // The keys never change during the sort, so each is built once.
        std::vector<QString> keys(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) keys[std::size_t(i)] = GetPlayerKey(players[i]);
        shellSort(order, hi, descending, [&](int16_t a, int16_t b) {
            return keys[std::size_t(a)].compare(keys[std::size_t(b)], Qt::CaseSensitive) > 0;
        });
    }
}

bool FindPlayerKey(const PlayerTable& players, const QString& key, int16_t* slot)
{
    if (PlayerCount <= 0) return false;
    int lo = 0;
    int hi = std::min<int>(PlayerCount, kTableSlots) - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int16_t s = NameOrder[mid];
        if (s < 0 || s >= kTableSlots) return false;
        const int16_t c = CompareKeys(GetPlayerKey(players[s]), key);
        if (c == 0) {
            if (slot) *slot = s;
            return true;
        }
        if (c < 0) lo = mid + 1;
        else hi = mid - 1;
    }
    return false;
}

}  // namespace mdlPlayers
