#include "core/PlayerIndex.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>
#include <cstring>
#include <string_view>
#include <vector>

#include "base/Numbers.h"
#include "base/Platform.h"

namespace mdlPlayers {

namespace {

// The code page's character for each byte (one UTF-16 unit each; only the
// byte 0x20 gives a blank, so trimming bytes trims the text alike).
const std::array<char16_t, 256>& CodeUnits()
{
    static const std::array<char16_t, 256> units = [] {
        std::array<char16_t, 256> u{};
        for (int b = 0; b < 256; ++b) u[size_t(b)] = pw::FromCodePage(QByteArray(1, char(b))).at(0).unicode();
        return u;
    }();
    return units;
}

// The longest name key: first name, blank, last name, ", ", team, ", ", position.
constexpr int kKeyCapacity = 2 * kNameWidth + 1 + 2 + kCodeWidth + 2 + kCodeWidth;

// The name key of a record (GetPlayerKey), unit by unit, to `sink`, which
// returns false to stop.
template <typename Sink>
void EmitKey(const PlayerData& p, Sink sink)
{
    const std::array<char16_t, 256>& units = CodeUnits();
    auto put = [&](FieldBytes b) {
        for (int i = 0; i < b.n; ++i)
            if (!sink(units[static_cast<unsigned char>(b.p[i])])) return false;
        return true;
    };
    auto text = [&](const char* t) {
        while (*t)
            if (!sink(char16_t(*t++))) return false;
        return true;
    };
    const FieldBytes pos = FieldSpan(p.Pos);
    const bool defence = pos.n == 3 && std::memcmp(pos.p, "DEF", 3) == 0;
    // The display name trimmed, as MakePlayerKey trims a name from the
    // grids: a player without a first name has no leading blank in either.
    const FieldBytes first = defence ? FieldBytes{p.First, 0} : FieldSpan(p.First);
    const FieldBytes last = FieldSpan(p.Last);
    if (!put(first)) return;
    if (first.n > 0 && last.n > 0 && !text(" ")) return;
    if (!put(last) || !text(", ") || !put(FieldSpan(p.Team)) || !text(", ")) return;
    put(pos);
}

// The name key of a record written into `out`, which holds kKeyCapacity
// units; its length. No text is built.
int KeyUnits(const PlayerData& p, char16_t* out)
{
    int n = 0;
    EmitKey(p, [&](char16_t u) {
        out[n++] = u;
        return true;
    });
    return n;
}

// The name key of a record against `wanted`, unit by unit as text compares
// case-sensitively: -1, 0 or 1. Stops at the first unit that differs.
int CompareKeyTo(const PlayerData& p, QStringView wanted)
{
    const char16_t* w = wanted.utf16();
    const qsizetype n = wanted.size();
    qsizetype i = 0;
    int c = 0;
    EmitKey(p, [&](char16_t u) {
        if (i == n) {
            c = 1;  // the key goes on past `wanted`
            return false;
        }
        if (u != w[i]) {
            c = u < w[i] ? -1 : 1;
            return false;
        }
        ++i;
        return true;
    });
    if (c == 0 && i < n) c = -1;  // the key is a beginning of `wanted`
    return c;
}

// -1, 0 or 1 as CompareKeys gives them.
int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

}  // namespace

QString FormatPlayerName(const QString& Last, const QString& First, const QString& Pos)
{
    if (TrimSpaces(Pos) == QLatin1String("DEF")) return TrimSpaces(Last);
    return TrimSpaces(First) + QLatin1Char(' ') + TrimSpaces(Last);
}

QString GetPlayerKey(const PlayerData& p)
{
    char16_t units[kKeyCapacity];
    const int n = KeyUnits(p, units);
    return QString(reinterpret_cast<const QChar*>(units), n);
}

QString MakePlayerKey(const QString& Name, const QString& Pos, const QString& Team)
{
    // Built in one piece: every row of a roster read or revalued makes one.
    const QStringView name = TrimSpaces(QStringView(Name)), team = TrimSpaces(QStringView(Team)),
                      pos = TrimSpaces(QStringView(Pos));
    QString key;
    key.reserve(name.size() + team.size() + pos.size() + 4);
    key.append(name).append(QLatin1String(", ")).append(team).append(QLatin1String(", ")).append(pos);
    return key;
}

int16_t CompareKeys(const QString& a, const QString& b)
{
    return int16_t(Sign(a.compare(b, Qt::CaseSensitive)));
}

namespace {

// g / 2 rounded half to even (pw::RoundHalfEven), in whole numbers: an odd
// g gives k + 1/2 with k = g / 2, which goes to the even one of k and k + 1.
int halfGap(int g)
{
    const int k = g / 2;
    return (g % 2 == 0 || k % 2 == 0) ? k : k + 1;
}

// The Shell sort itself over entries 0..hi of `items`; `greater(a, b)`
// tells whether the key of item a is greater than the key of item b. An
// item moves down past the one a gap before it while that test differs from
// `descending`.
template <typename Item, typename Greater>
void shellSort(Item* items, int hi, bool descending, Greater greater)
{
    int gap = (hi == 1) ? 1 : halfGap(hi);
    while (gap >= 1) {
        for (int i = gap; i <= hi; ++i) {
            const Item moving = items[i];
            int j = i;
            while (j >= gap && greater(items[j - gap], moving) != descending) {
                items[j] = items[j - gap];
                j -= gap;
            }
            items[j] = moving;
        }
        gap = halfGap(gap);
    }
}

// The passes and chains of ShellPlaces below, when only a few groups of
// equal keys stand among keys that differ (a table of projections where two
// players tie): false, nothing done, for more groups or entries in them.
// An entry of a key that no other entry has ends at its rank's place
// whatever the passes do on the way; only
// the entries of the groups are followed one by one, each group on its own.
// Within a chain a pass puts the entries of lower rank first, then the
// group, then the rest, so where each chain's share of the group lands
// depends only on how many entries of lower rank the chain holds. Whether
// the entry at a place has a lower rank is itself sorted by the passes, 1s
// first in every chain: after a pass the places run all 1s, then a band of
// rows where the chains differ, then all 0s, and only that band is kept
// (and counted by the next pass) place by place.
bool FewGroupsPlaces(const int16_t* rank, const int16_t* start, int ranks, const int16_t* sorted, int hi,
                     bool descending, int16_t* order)
{
    constexpr int kMaxGroups = 16, kMaxInGroups = 64;
    const int n = hi + 1;
    auto sizeOf = [&](int r) { return (r + 1 < ranks ? start[r + 1] : n) - start[r]; };
    // Each group holds one entry more than the ranks it takes from n.
    if (n - ranks >= kMaxInGroups) return false;
    std::array<int16_t, kMaxGroups> groupRank;
    int groups = 0, inGroups = 0;
    // The entries beyond one a rank among the ranks before x only grow with
    // x, so each next group is found by halving.
    auto extraBefore = [&](int x) { return (x < ranks ? start[x] : n) - x; };
    for (int from = 0, extra = 0; extra < n - ranks;) {
        int lo = from + 1, top = ranks;  // the least x in [lo, top] with extraBefore(x) > extra
        while (lo < top) {
            const int mid = (lo + top) / 2;
            if (extraBefore(mid) > extra) top = mid;
            else lo = mid + 1;
        }
        const int r = lo - 1, size = sizeOf(r);
        if (groups == kMaxGroups || inGroups + size > kMaxInGroups) return false;
        groupRank[size_t(groups++)] = int16_t(r);
        inGroups += size;
        extra += size - 1;
        from = r + 1;
    }
    // Every entry of a key of its own at its rank's place.
    std::copy(sorted, sorted + n, order);

    std::array<int, 16> gaps;
    int passes = 0;
    for (int gap = (hi == 1) ? 1 : halfGap(hi); gap >= 1; gap = halfGap(gap)) gaps[size_t(passes++)] = gap;

    std::array<uint8_t, kTableSlots> lower;   // whether the entry at a place has a lower rank
    std::array<int16_t, kTableSlots> count;   // the entries of lower rank in each chain
    std::array<int16_t, kTableSlots> band;    // counts of the band's places, by place within a row
    std::array<int16_t, kTableSlots> inChain{}, turn{};  // the group's entries in each chain
    std::array<int16_t, kMaxInGroups> at, who, chainOf, next;
    for (int k = 0; k < groups; ++k) {
        const int16_t r = groupRank[size_t(k)];
        const int m = sizeOf(r);
        // The group's entries in place order (each entry starts at its own place).
        for (int i = 0; i < m; ++i) {
            const int16_t e = sorted[start[r] + i];
            int j = i;
            for (; j > 0 && at[size_t(j - 1)] > e; --j) at[size_t(j)] = at[size_t(j - 1)];
            at[size_t(j)] = e;
        }
        std::copy(at.begin(), at.begin() + m, who.begin());
        for (int p = 0; p < n; ++p) lower[size_t(p)] = rank[p] < r;
        int ones = 0, zeros = n;  // places [0, ones) hold 1s, [zeros, n) 0s, `lower` the band between
        for (int x = 0; x < passes; ++x) {
            const int g = gaps[size_t(x)];
            // The 1s of each chain: the full rows of 1s, the part row after
            // them, then the band counted row by row from its first place.
            const int fullRows = ones / g, rest = ones % g;
            for (int c = 0; c < g; ++c) count[size_t(c)] = int16_t(fullRows + (c < rest ? 1 : 0));
            if (zeros > ones) {
                std::fill(band.begin(), band.begin() + g, int16_t(0));
                for (int b = ones; b < zeros; b += g) {
                    const int len = std::min(g, zeros - b);
                    const uint8_t* row = lower.data() + b;
                    for (int t = 0; t < len; ++t) band[size_t(t)] = int16_t(band[size_t(t)] + row[t]);
                }
                // Place t of a row from the band's first place is chain rest + t.
                for (int t = 0; t < g - rest; ++t) count[size_t(rest + t)] = int16_t(count[size_t(rest + t)] + band[size_t(t)]);
                for (int t = g - rest; t < g; ++t) count[size_t(rest + t - g)] = int16_t(count[size_t(rest + t - g)] + band[size_t(t)]);
            }
            // The group's entries take the places after the 1s of their
            // chains, in their order there, or its reverse when descending.
            for (int i = 0; i < m; ++i) {
                chainOf[size_t(i)] = int16_t(at[size_t(i)] % g);
                ++inChain[size_t(chainOf[size_t(i)])];
            }
            for (int i = 0; i < m; ++i) {
                const int c = chainOf[size_t(i)];
                const int t = turn[size_t(c)]++;
                next[size_t(i)] = int16_t(c + g * (count[size_t(c)] + (descending ? inChain[size_t(c)] - 1 - t : t)));
            }
            for (int i = 0; i < m; ++i) inChain[size_t(chainOf[size_t(i)])] = turn[size_t(chainOf[size_t(i)])] = 0;
            // Back in place order.
            for (int i = 0; i < m; ++i) {
                const int16_t place = next[size_t(i)], entry = who[size_t(i)];
                int j = i;
                while (j > 0 && at[size_t(j - 1)] > place) {
                    at[size_t(j)] = at[size_t(j - 1)];
                    who[size_t(j)] = who[size_t(j - 1)];
                    --j;
                }
                at[size_t(j)] = place;
                who[size_t(j)] = entry;
            }
            if (x + 1 == passes) break;
            // The 1s sorted to the top of each chain: the rows below the
            // fewest 1s of a chain are 1s, those from the most on 0s.
            int16_t least = count[0], most = count[0];
            for (int c = 1; c < g; ++c) {
                least = std::min(least, count[size_t(c)]);
                most = std::max(most, count[size_t(c)]);
            }
            ones = g * least;
            zeros = std::min(n, g * most);
            for (int j = least; j < most; ++j) {
                uint8_t* row = lower.data() + size_t(j) * size_t(g);
                const int len = std::min(g, n - j * g);
                for (int c = 0; c < len; ++c) row[c] = count[size_t(c)] > j;
            }
        }
        for (int i = 0; i < m; ++i) order[at[size_t(i)]] = who[size_t(i)];
    }
    return true;
}

// The passes of the Shell sort over ranks instead of keys. A pass with gap g
// is an insertion sort of each of the g chains of places g apart. Under a
// comparison that orders the keys (no NaN), that insertion sort leaves a
// chain in key order with equal keys in the order they stood (ascending: an
// entry moves past strictly greater keys only) or in reverse (descending: it
// also moves past equal keys). So a pass can equally put each entry at its
// rank's turn within its chain, equal ranks taken by their place before the
// pass, last place first when descending: two counting passes and no
// comparison. Each pass is made the cheaper way: an insertion sort where few
// entries stand out of order in their chains (a table read in value order),
// the counting passes elsewhere. Both leave the same order, equal keys
// included.
//
// rank[e] is the rank of entry e (0 first in sorted order, equal keys one
// rank; read only when ranks < hi + 1), start[r] the number of entries of
// lower rank, `sorted` the entries in rank order (equal ranks in any order);
// `order` receives the entry at each place 0..hi.
void ShellPlaces(const int16_t* rank, const int16_t* start, int ranks, const int16_t* sorted, int hi, bool descending,
                 int16_t* order)
{
    const int n = hi + 1;
    if (ranks == n) {
        // No equal keys: there is one sorted order.
        std::copy(sorted, sorted + n, order);
        return;
    }
    if (FewGroupsPlaces(rank, start, ranks, sorted, hi, descending, order)) return;
    // An entry travels as one word: its rank, itself and, between the two
    // counting passes, its chain.
    static_assert(kTableSlots <= 2048, "ranks and entries take 11 bits each, chains 10");
    constexpr int kEntryBits = 11, kChainShift = 22;
    constexpr uint32_t kEntryMask = (1u << kEntryBits) - 1, kTravelMask = (1u << kChainShift) - 1;
    std::array<uint32_t, kTableSlots> at;      // the entry at each place
    std::array<uint32_t, kTableSlots> byRank;  // the entries in rank order, with their chains
    std::array<int16_t, kTableSlots> fill;     // the next turn of each rank
    std::array<int16_t, kTableSlots> next;     // the next free place in each chain
    for (int p = 0; p < n; ++p) at[size_t(p)] = (uint32_t(rank[p]) << kEntryBits) | uint32_t(p);
    // Whether the insertion moves an entry of rank b past an earlier one of rank a.
    auto moves = [descending](uint32_t a, uint32_t b) {
        return descending ? (a >> kEntryBits) >= (b >> kEntryBits) : (a >> kEntryBits) > (b >> kEntryBits);
    };
    // An insertion of the entry at place i into its chain, as the passes make it.
    auto insert = [&at, &moves](int i, int gap) {
        const uint32_t moving = at[size_t(i)];
        int j = i;
        while (j >= gap && moves(at[size_t(j - gap)], moving)) {
            at[size_t(j)] = at[size_t(j - gap)];
            j -= gap;
        }
        at[size_t(j)] = moving;
    };
    // A pass over short chains by a sorting network, all chains at once.
    // The insertion leaves a chain in rank order, equal ranks in the order
    // they stood or its reverse (descending); so it equally sorts the chain
    // by its rank and then its turn in the chain (its reverse when
    // descending), a key no two entries of a chain share, which any sorting
    // network sorts alike. The chains' k-th places lie side by side, so each
    // exchange of the network is made for every chain in one loop over a
    // row; chains a row short end in a key above every other.
    constexpr int kTurnBits = 3, kMaxNetworkRows = 1 << kTurnBits;
    constexpr int kRankShift = kEntryBits + kTurnBits;
    constexpr int32_t kPastAll = INT32_MAX;
    // Rows: fewer than twice the length of a chain, which has more than three entries.
    std::array<int32_t, 3 * kTableSlots> rows;
    // Each place of row a takes the lesser key, row b the greater.
    auto exchangeRows = [](int32_t* __restrict a, int32_t* __restrict b, int gap) {
        for (int c = 0; c < gap; ++c) {
            const int32_t x = a[c], y = b[c];
            const bool swap = y < x;
            a[c] = swap ? y : x;
            b[c] = swap ? x : y;
        }
    };
    auto networkPass = [&](int gap) {
        const int length = (n + gap - 1) / gap, size = int(std::bit_ceil(unsigned(length)));
        for (int i = 0; i < size; ++i) {
            const int32_t turn = int32_t(descending ? size - 1 - i : i) << kEntryBits;
            int32_t* row = rows.data() + size_t(i) * size_t(gap);
            const int inTable = std::clamp(n - i * gap, 0, gap);
            for (int c = 0; c < inTable; ++c) {
                const uint32_t w = at[size_t(i * gap + c)];
                row[c] = int32_t(((w >> kEntryBits) << kRankShift) | (w & kEntryMask)) | turn;
            }
            std::fill(row + inTable, row + gap, kPastAll);
        }
        // Batcher's odd-even merge sort of `size` rows.
        for (int p = 1; p < size; p *= 2)
            for (int k = p; k >= 1; k /= 2)
                for (int j = k % p; j + k < size; j += 2 * k)
                    for (int i = 0; i < std::min(k, size - j - k); ++i) {
                        if ((i + j) / (2 * p) != (i + j + k) / (2 * p)) continue;
                        int32_t* a = rows.data() + size_t(i + j) * size_t(gap);
                        exchangeRows(a, a + size_t(k) * size_t(gap), gap);
                    }
        for (int p = 0; p < n; ++p) {
            const uint32_t v = uint32_t(rows[size_t(p)]);
            at[size_t(p)] = ((v >> kRankShift) << kEntryBits) | (v & kEntryMask);
        }
    };
    int gap = (hi == 1) ? 1 : halfGap(hi);
    while (gap >= 1) {
        if (n <= 3 * gap) {
            // Chains of two or three entries (the first pass): the second
            // entry of a chain meets one entry only, so its insertion is an
            // exchange or none, made without a branch; a third is inserted.
            const int two = std::min(n, 2 * gap);
            for (int p = gap; p < two; ++p) {
                const uint32_t a = at[size_t(p - gap)], b = at[size_t(p)];
                const bool m = moves(a, b);
                at[size_t(p - gap)] = m ? b : a;
                at[size_t(p)] = m ? a : b;
            }
            for (int i = two; i < n; ++i) insert(i, gap);
            gap = halfGap(gap);
            continue;
        }
        // Counted in runs, stopping as soon as the insertion is ruled out.
        int outOfOrder = 0;
        for (int p = gap; p < n && outOfOrder * 8 < n; p += 64) {
            const int end = std::min(n, p + 64);
            for (int q = p; q < end; ++q) outOfOrder += moves(at[size_t(q - gap)], at[size_t(q)]) ? 1 : 0;
        }
        if (outOfOrder * 8 < n) {
            for (int i = gap; i < n; ++i) insert(i, gap);
            gap = halfGap(gap);
            continue;
        }
        if (n <= kMaxNetworkRows * gap) {
            networkPass(gap);
            gap = halfGap(gap);
            continue;
        }
        std::copy(start, start + ranks, fill.begin());
        if (gap == 1) {
            // One chain: the rank order is the final order.
            if (descending) {
                for (int p = n - 1; p >= 0; --p) {
                    const uint32_t v = at[size_t(p)];
                    order[fill[v >> kEntryBits]++] = int16_t(v & kEntryMask);
                }
            } else {
                for (int p = 0; p < n; ++p) {
                    const uint32_t v = at[size_t(p)];
                    order[fill[v >> kEntryBits]++] = int16_t(v & kEntryMask);
                }
            }
            return;
        }
        if (descending) {
            int c = (n - 1) % gap;
            for (int p = n - 1; p >= 0; --p) {
                const uint32_t v = at[size_t(p)];
                byRank[size_t(fill[v >> kEntryBits]++)] = v | (uint32_t(c) << kChainShift);
                c = c == 0 ? gap - 1 : c - 1;
            }
        } else {
            int c = 0;
            for (int p = 0; p < n; ++p) {
                const uint32_t v = at[size_t(p)];
                byRank[size_t(fill[v >> kEntryBits]++)] = v | (uint32_t(c) << kChainShift);
                c = c == gap - 1 ? 0 : c + 1;
            }
        }
        if (gap == 2) {
            // Two chains: their next places in registers, as an entry of
            // the one chain so often follows one of the same chain that a
            // counter in memory would wait on its last store.
            int even = 0, odd = 1;
            for (int k = 0; k < n; ++k) {
                const uint32_t w = byRank[size_t(k)];
                const int c = int(w >> kChainShift);
                at[size_t(c ? odd : even)] = w & kTravelMask;
                even += 2 - 2 * c;
                odd += 2 * c;
            }
            gap = 1;
            continue;
        }
        for (int c = 0; c < gap; ++c) next[size_t(c)] = int16_t(c);
        for (int k = 0; k < n; ++k) {
            const uint32_t w = byRank[size_t(k)];
            const int c = int(w >> kChainShift);
            at[size_t(next[size_t(c)])] = w & kTravelMask;
            next[size_t(c)] = int16_t(next[size_t(c)] + gap);
        }
        gap = halfGap(gap);
    }
    for (int p = 0; p < n; ++p) order[p] = int16_t(at[size_t(p)] & kEntryMask);
}

// A float as an unsigned number of the same order (-0 and 0 alike).
uint32_t OrderedBits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    if (b == 0x80000000u) b = 0;
    return (b & 0x80000000u) ? ~b : (b | 0x80000000u);
}

constexpr int kRankEntryBits = 11;
constexpr uint64_t kRankEntryMask = (1u << kRankEntryBits) - 1;
static_assert(kTableSlots <= (1 << kRankEntryBits), "an entry takes 11 bits");

// The words (key as OrderedBits, or its complement when descending; entry
// in the low 11 bits) of entries 0..hi sorted by a radix sort, into `out`;
// the keys hold no NaN.
void RadixOrder(const float* keys, int hi, bool descending, uint64_t* out)
{
    const int n = hi + 1;
    // The keys as unsigned numbers of their order, counted from the least,
    // so that the passes go over the bytes the keys span only.
    std::array<uint32_t, kTableSlots> ordered;
    uint32_t least = ~0u, most = 0;
    for (int e = 0; e < n; ++e) {
        const uint32_t k = descending ? ~OrderedBits(keys[e]) : OrderedBits(keys[e]);
        ordered[size_t(e)] = k;
        least = std::min(least, k);
        most = std::max(most, k);
    }
    constexpr int kEntryBits = kRankEntryBits;
    const int bytes = (std::bit_width(most - least) + 7) / 8;
    // (key from the least, entry), sorted a byte of the key at a time. Each
    // pass runs four streams over the quarters of the entries, each with
    // its own counters, so that no counter waits on the one before.
    std::array<uint64_t, kTableSlots> a, b;
    for (int e = 0; e < n; ++e) a[size_t(e)] = (uint64_t(ordered[size_t(e)] - least) << kEntryBits) | uint64_t(e);
    constexpr int kStreams = 4;
    const int quarter = (n + kStreams - 1) / kStreams;
    std::array<int, kStreams> length;  // of each stream; all but the last hold `quarter`
    for (int s = 0; s < kStreams; ++s) length[size_t(s)] = std::clamp(n - s * quarter, 0, quarter);
    const int together = length[kStreams - 1];
    std::array<std::array<int, 256>, kStreams> counts;
    uint64_t* from = a.data();
    uint64_t* to = b.data();
    for (int d = 0; d < bytes; ++d) {
        const int shift = kEntryBits + 8 * d;
        auto byteOf = [shift](uint64_t v) { return size_t((v >> shift) & 0xFF); };
        for (std::array<int, 256>& c : counts) c.fill(0);
        for (int i = 0; i < together; ++i)
            for (int s = 0; s < kStreams; ++s) ++counts[size_t(s)][byteOf(from[s * quarter + i])];
        for (int s = 0; s < kStreams; ++s)
            for (int i = together; i < length[size_t(s)]; ++i) ++counts[size_t(s)][byteOf(from[s * quarter + i])];
        int sum = 0;
        for (size_t x = 0; x < 256; ++x)
            for (std::array<int, 256>& c : counts) {
                const int here = c[x];
                c[x] = sum;
                sum += here;
            }
        auto place = [&](int s, int i) {
            const uint64_t v = from[s * quarter + i];
            to[counts[size_t(s)][byteOf(v)]++] = v;
        };
        for (int i = 0; i < together; ++i)
            for (int s = 0; s < kStreams; ++s) place(s, i);
        for (int s = 0; s < kStreams; ++s)
            for (int i = together; i < length[size_t(s)]; ++i) place(s, i);
        std::swap(from, to);
    }
    // Back to the keys themselves.
    for (int i = 0; i < n; ++i) out[i] = from[i] + (uint64_t(least) << kEntryBits);
}

// The same words sorted by bucketing the keys by value: a bucket for each
// equal share of the range between the least and the greatest key (a key
// later in the order never has an earlier bucket, as rounding keeps the
// order of the differences and products), one counting pass, then an insertion
// over the buckets' few entries. False, `out` of no use, when the keys are
// not finite, all equal or crowd into a few buckets, where it would cost
// more than the radix.
bool BucketOrder(const float* keys, int hi, bool descending, uint64_t* out)
{
    const int n = hi + 1;
    // The least and the greatest key, eight lanes at a time (no NaN here,
    // so the lanes' order does not matter).
    constexpr int kLanes = 8;
    std::array<float, kLanes> lo, up;
    lo.fill(keys[0]);
    up.fill(keys[0]);
    int e = 0;
    for (; e + kLanes <= n; e += kLanes)
        for (int l = 0; l < kLanes; ++l) {
            const float k = keys[e + l];
            lo[size_t(l)] = k < lo[size_t(l)] ? k : lo[size_t(l)];
            up[size_t(l)] = k > up[size_t(l)] ? k : up[size_t(l)];
        }
    for (; e < n; ++e) {
        lo[0] = std::min(lo[0], keys[e]);
        up[0] = std::max(up[0], keys[e]);
    }
    const float least = *std::min_element(lo.begin(), lo.end()), most = *std::max_element(up.begin(), up.end());
    const double span = double(most) - double(least);
    if (!(span > 0) || !std::isfinite(span)) return false;
    const int buckets = n;
    const double scale = double(buckets) / span;
    const double from = descending ? double(most) : double(least), sign = descending ? -1.0 : 1.0;
    std::array<int32_t, kTableSlots> bucketOf;
    for (int k = 0; k < n; ++k)
        bucketOf[size_t(k)] = std::min(buckets - 1, int32_t((double(keys[k]) - from) * sign * scale));
    std::array<int16_t, kTableSlots + 1> count;
    std::fill(count.begin(), count.begin() + buckets + 1, int16_t(0));
    for (int k = 0; k < n; ++k) ++count[size_t(bucketOf[size_t(k)]) + 1];
    for (int b = 0; b < buckets; ++b) count[size_t(b) + 1] = int16_t(count[size_t(b) + 1] + count[size_t(b)]);
    for (int k = 0; k < n; ++k) {
        const uint32_t bits = descending ? ~OrderedBits(keys[k]) : OrderedBits(keys[k]);
        out[count[size_t(bucketOf[size_t(k)])]++] = (uint64_t(bits) << kRankEntryBits) | uint64_t(k);
    }
    // Keys equal or in order need no move; the moves are counted and
    // given up past a few per entry.
    int moved = 0;
    for (int i = 1; i < n; ++i) {
        const uint64_t v = out[i];
        if ((out[i - 1] >> kRankEntryBits) <= (v >> kRankEntryBits)) continue;
        int j = i;
        while (j > 0 && (out[j - 1] >> kRankEntryBits) > (v >> kRankEntryBits)) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = v;
        moved += i - j;
        if (moved > 4 * n) return false;
    }
    return true;
}

// The entries 0..hi in the order of the sort (greatest first when
// descending; equal keys in any order), the start of each rank and, only
// where keys repeat, the rank of each entry; false when a key is NaN, which
// has no place in that order.
bool FloatRanks(const float* keys, int hi, bool descending, int16_t* rank, int16_t* start, int16_t* sortedEntries,
                int* ranks)
{
    const int n = hi + 1;
    bool nan = false;
    for (int e = 0; e < n; ++e) nan |= std::isnan(keys[e]);
    if (nan) return false;
    constexpr int kEntryBits = kRankEntryBits;
    constexpr uint64_t kEntryMask = kRankEntryMask;
    std::array<uint64_t, kTableSlots> words;
    if (!BucketOrder(keys, hi, descending, words.data())) RadixOrder(keys, hi, descending, words.data());
    const uint64_t* sorted = words.data();
    std::array<int16_t, kTableSlots> rankAt;  // the rank at each place of `sorted`
    int r = 0;
    start[0] = 0;
    rankAt[0] = 0;
    sortedEntries[0] = int16_t(sorted[0] & kEntryMask);
    for (int i = 1; i < n; ++i) {
        const int next = (sorted[i] >> kEntryBits) != (sorted[i - 1] >> kEntryBits) ? 1 : 0;
        r += next;
        // A place that starts no rank goes to the slot after the last rank,
        // which the next rank's start overwrites.
        start[r + 1 - next] = int16_t(i);
        rankAt[size_t(i)] = int16_t(r);
        sortedEntries[i] = int16_t(sorted[i] & kEntryMask);
    }
    *ranks = r + 1;
    // Equal keys: the ranks of the entries too.
    if (r + 1 < n)
        for (int i = 0; i < n; ++i) rank[sortedEntries[i]] = rankAt[size_t(i)];
    return true;
}

}  // namespace

void SortPlayerIndex(const PlayerTable& players, PlayerIndex& order, int key, int hi, bool descending)
{
    const int count = std::clamp<int>(PlayerCount, 0, kTableSlots);
    for (int i = 0; i < count; ++i) order[i] = int16_t(i);
    // Only numbered entries are sorted.
    hi = std::min(hi, count - 1);
    if (hi < 1) return;

    if (key == kKeyPoints || key == kKeyVBD) {
        std::array<float, kTableSlots> keys;
        for (int i = 0; i < count; ++i) keys[size_t(i)] = key == kKeyPoints ? players[size_t(i)].Points : players[size_t(i)].VBD;
        SortPlayerIndexByKeys(keys.data(), order, hi, descending);
        return;
    }
    // The keys never change during the sort, so each is built once, side by
    // side in one buffer; they compare in binary order of their units, as
    // QString::compare does.
    std::vector<char16_t> units(size_t(count) * kKeyCapacity);
    std::vector<std::u16string_view> keys(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        char16_t* at = units.data() + size_t(i) * kKeyCapacity;
        keys[size_t(i)] = std::u16string_view(at, size_t(KeyUnits(players[size_t(i)], at)));
    }
    std::array<int16_t, kTableSlots> rank, start, sorted;
    std::iota(sorted.begin(), sorted.begin() + hi + 1, int16_t(0));
    std::sort(sorted.begin(), sorted.begin() + hi + 1, [&keys, descending](int16_t a, int16_t b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        return descending ? c > 0 : c < 0;
    });
    int r = -1;
    for (int i = 0; i <= hi; ++i) {
        const int16_t e = sorted[size_t(i)];
        if (i == 0 || keys[size_t(e)] != keys[size_t(sorted[size_t(i - 1)])]) start[size_t(++r)] = int16_t(i);
        rank[size_t(e)] = int16_t(r);
    }
    ShellPlaces(rank.data(), start.data(), r + 1, sorted.data(), hi, descending, order.data());
}

void SortPlayerIndexByKeys(const float* keys, PlayerIndex& order, int hi, bool descending)
{
    const int count = std::clamp<int>(PlayerCount, 0, kTableSlots);
    for (int i = 0; i < count; ++i) order[i] = int16_t(i);
    hi = std::min(hi, count - 1);
    if (hi < 1) return;
    std::array<int16_t, kTableSlots> rank, start, sorted;
    int ranks = 0;
    if (FloatRanks(keys, hi, descending, rank.data(), start.data(), sorted.data(), &ranks)) {
        ShellPlaces(rank.data(), start.data(), ranks, sorted.data(), hi, descending, order.data());
    } else {
        // A NaN orders nothing: the passes themselves, as they compare.
        shellSort(order.data(), hi, descending, [keys](int16_t a, int16_t b) { return keys[a] > keys[b]; });
    }
}

PlayerKeySearch::PlayerKeySearch(const PlayerTable& players)
    : players_(players),
      units_(new char16_t[size_t(kTableSlots) * kKeyCapacity]),
      lengths_(size_t(kTableSlots), int16_t(-1))
{
}

namespace {

// The binary search over the name order both key searches make;
// `compare(slot)` compares that slot's name key with the wanted one.
template <typename Compare>
bool SearchNameOrder(int16_t* slot, Compare compare)
{
    if (PlayerCount <= 0) return false;
    int lo = 0;
    int hi = std::min<int>(PlayerCount, kTableSlots) - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int16_t s = NameOrder[mid];
        if (s < 0 || s >= kTableSlots) return false;
        const int c = compare(s);
        if (c == 0) {
            if (slot) *slot = s;
            return true;
        }
        if (c < 0) lo = mid + 1;
        else hi = mid - 1;
    }
    return false;
}

}  // namespace

bool PlayerKeySearch::Find(const QString& key, int16_t* slot) const
{
    const std::u16string_view wanted(reinterpret_cast<const char16_t*>(key.utf16()), size_t(key.size()));
    return SearchNameOrder(slot, [&](int16_t s) {
        char16_t* at = units_.get() + size_t(s) * kKeyCapacity;
        int16_t& n = lengths_[size_t(s)];
        if (n < 0) n = int16_t(KeyUnits(players_[size_t(s)], at));
        return Sign(std::u16string_view(at, size_t(n)).compare(wanted));
    });
}

bool FindPlayerKey(const PlayerTable& players, const QString& key, int16_t* slot)
{
    const QStringView wanted(key);
    return SearchNameOrder(slot, [&](int16_t s) { return CompareKeyTo(players[s], wanted); });
}

}  // namespace mdlPlayers
