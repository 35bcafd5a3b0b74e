#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "PlayerFixture.h"
#include "base/Numbers.h"

using namespace mdlPlayers;

namespace {

class PlayerIndexTest : public pwtest::LeagueStateTest {};

TEST_F(PlayerIndexTest, KeysJoinNameTeamAndPosition)
{
    EXPECT_EQ(GetPlayerKey(Add("QB", "Allen ", " Josh", "BUF ")), "Josh Allen, BUF, QB");
    EXPECT_EQ(GetPlayerKey(Add(" DEF", "Buffalo Bills", "Ignored", "BUF")), "Buffalo Bills, BUF, DEF");
    // Any other position with an empty first name shows a leading blank in
    // its display name, but its key is built as the grids' texts build it,
    // so such a player is found again from his roster row.
    EXPECT_EQ(FormatPlayerName("Tucker", "", "PK"), " Tucker");
    EXPECT_EQ(GetPlayerKey(Add("PK", "Tucker", "", "BAL")), "Tucker, BAL, PK");
    SortPlayerIndex(Players, NameOrder, kKeyName, PlayerCount - 1);
    int16_t found = -1;
    EXPECT_TRUE(FindPlayerKey(Players, MakePlayerKey(FormatPlayerName("Tucker", "", "PK"), "PK", "BAL"), &found));
    EXPECT_EQ(found, PlayerCount - 1);
    // From grid texts: name, position, team in, name, team, position out.
    EXPECT_EQ(MakePlayerKey(" Josh Allen ", "QB ", " BUF"), "Josh Allen, BUF, QB");
    EXPECT_EQ(CompareKeys("a", "B"), 1);  // binary: upper case first
    EXPECT_EQ(CompareKeys("Ab", "Abc"), -1);
    EXPECT_EQ(CompareKeys("Ab", "Ab"), 0);
}

TEST_F(PlayerIndexTest, SortsMatchAPlainSortInBothDirections)
{
    std::mt19937 rng(7);
    for (int count : {0, 1, 2, 3, 4, 5, 8, 12, 100, 1500}) {
        ClearTable();
        std::vector<int> perm(count);
        for (int i = 0; i < count; ++i) perm[i] = i;
        std::shuffle(perm.begin(), perm.end(), rng);
        for (int i = 0; i < count; ++i) {
            PlayerData& p = Add("RB", QString("N%1").arg(rng() % 100000, 5, 10, QChar('0')),
                                QString(), QString("T%1").arg(i));
            p.Points = float(perm[i]) * 1.5f - 300.0f;  // distinct keys
            p.VBD = -p.Points;
        }
        std::vector<int> ids(count);
        for (int i = 0; i < count; ++i) ids[i] = i;

        SortPlayerIndex(Players, PointsOrder, kKeyPoints, PlayerCount - 1, true);
        auto byPoints = ids;
        std::sort(byPoints.begin(), byPoints.end(),
                  [](int a, int b) { return Players[a].Points > Players[b].Points; });
        for (int i = 0; i < count; ++i) ASSERT_EQ(PointsOrder[i], byPoints[i]) << count << " at " << i;

        SortPlayerIndex(Players, OverallOrder, kKeyVBD, PlayerCount - 1, false);
        for (int i = 0; i < count; ++i) ASSERT_EQ(OverallOrder[i], byPoints[i]) << count;  // VBD = -Points

        SortPlayerIndex(Players, NameOrder, kKeyName, PlayerCount - 1);
        for (int i = 1; i < count; ++i)
            ASSERT_LE(CompareKeys(GetPlayerKey(Players[NameOrder[i - 1]]), GetPlayerKey(Players[NameOrder[i]])), 0);
    }
}

TEST_F(PlayerIndexTest, EqualKeysInADescendingSortComeOutReversed)
{
    for (int count : {2, 3}) {
        ClearTable();
        for (int i = 0; i < count; ++i) Add("WR", QString("Same%1").arg(i)).Points = 50;
        SortPlayerIndex(Players, PointsOrder, kKeyPoints, PlayerCount - 1, true);
        for (int i = 0; i < count; ++i) EXPECT_EQ(PointsOrder[i], count - 1 - i) << count;
        // Ascending leaves equal keys where they are.
        SortPlayerIndex(Players, PointsOrder, kKeyPoints, PlayerCount - 1, false);
        for (int i = 0; i < count; ++i) EXPECT_EQ(PointsOrder[i], i) << count;
    }
}

// The index sort as its passes are written, over the records themselves:
// what SortPlayerIndex must give, equal keys included, however it gets there.
PlayerIndex ReferenceSort(int key, bool descending)
{
    PlayerIndex order{};
    const int hi = PlayerCount - 1;
    for (int i = 0; i < PlayerCount; ++i) order[i] = int16_t(i);
    auto greater = [key](int16_t a, int16_t b) {
        if (key == kKeyPoints) return Players[a].Points > Players[b].Points;
        if (key == kKeyVBD) return Players[a].VBD > Players[b].VBD;
        return CompareKeys(GetPlayerKey(Players[a]), GetPlayerKey(Players[b])) > 0;
    };
    auto half = [](int g) { return int(pw::RoundHalfEven(double(g) / 2.0)); };
    if (hi < 1) return order;
    for (int gap = hi == 1 ? 1 : half(hi); gap >= 1; gap = half(gap)) {
        for (int i = gap; i <= hi; ++i) {
            const int16_t moving = order[i];
            int j = i;
            while (j >= gap && greater(order[j - gap], moving) != descending) {
                order[j] = order[j - gap];
                j -= gap;
            }
            order[j] = moving;
        }
    }
    return order;
}

TEST_F(PlayerIndexTest, SortsLeaveEqualKeysWhereThePassesLeaveThem)
{
    // Tables of every kind the program meets: all values distinct, a few
    // equal, most equal (players without projections), one value for all,
    // read in value order or its reverse, with signed zeros, infinities and
    // a NaN; names shared by several players.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        int count;
        int values;     // distinct values to draw from (0: all distinct)
        int presorted;  // 1 ascending, -1 descending by value, 0 shuffled
        bool odd;       // signed zeros, infinities and a NaN among them
        int ties = 0;     // groups of equal values then made among distinct ones
        int tieSize = 0;  // the size of each group (0: 2, 3, 4 and 5 in turn)
        float outlier = 0;  // one value far from all the others (0: none)
    };
    const Case cases[] = {
        {"tiny", 2, 1, 0, false},      {"tiny", 3, 2, 0, false},      {"tiny", 5, 2, 0, false},
        {"distinct", 1500, 0, 0, false}, {"many pairs", 1500, 1499, 0, false}, {"many equal", 1500, 40, 0, false},
        {"all equal", 1500, 1, 0, false}, {"in order", 664, 300, -1, false}, {"reversed", 664, 300, 1, false},
        {"odd values", 300, 12, 0, true}, {"odd values", 17, 5, 0, true},
        // Distinct values but for a few groups of equal ones.
        {"one pair", 1500, 0, 0, false, 1, 2},   {"a few ties", 1500, 0, 0, false, 6},
        {"a few ties", 1500, 0, 0, false, 16},   {"more ties", 1500, 0, 0, false, 20},
        {"one large tie", 1500, 0, 0, false, 1, 60}, {"two large ties", 1500, 0, 0, false, 2, 40},
        {"a few ties", 664, 0, -1, false, 4},    {"a few ties", 664, 0, 1, false, 4},
        {"a few ties", 9, 0, 0, false, 2},
        // The others crowd together far from one value.
        {"one far value", 1500, 0, 0, false, 20, 0, 1e7f}, {"one far value", 664, 300, 0, false, 0, 0, -1e30f},
    };
    std::mt19937 rng(2025);
    for (const Case& c : cases) {
        ClearTable();
        std::vector<float> values;
        for (int i = 0; i < c.count; ++i)
            values.push_back(c.values == 0 ? float(i) * 0.75f - 100.0f : float(int(rng() % unsigned(c.values))) - 7.5f);
        std::vector<int> places(size_t(c.count));
        std::iota(places.begin(), places.end(), 0);
        std::shuffle(places.begin(), places.end(), rng);
        for (int t = 0, next = 0; t < c.ties; ++t) {
            const int size = c.tieSize ? c.tieSize : 2 + t % 4;
            const float v = values[size_t(places[size_t(next++)])];
            for (int k = 1; k < size; ++k) values[size_t(places[size_t(next++)])] = v;
        }
        if (c.presorted == 0) std::shuffle(values.begin(), values.end(), rng);
        if (c.presorted == 1) std::sort(values.begin(), values.end());
        if (c.presorted == -1) std::sort(values.begin(), values.end(), std::greater<float>());
        if (c.outlier != 0) values[size_t(c.count / 3)] = c.outlier;
        if (c.odd) {
            values[1] = 0.0f;
            values[2] = -0.0f;
            values[3] = inf;
            values[4] = -inf;
        }
        for (int i = 0; i < c.count; ++i) {
            // Few names, so that equal name keys come up too.
            PlayerData& p = Add(i % 3 ? "RB" : "DEF", QString("N%1").arg(rng() % 9), QString("F%1").arg(rng() % 3),
                                QString("T%1").arg(rng() % 2));
            p.Points = values[size_t(i)];
            p.VBD = c.odd && i == c.count / 2 ? nan : -values[size_t(i)] * 0.5f;
        }
        for (int key : {kKeyPoints, kKeyVBD, kKeyName})
            for (bool descending : {true, false}) {
                PlayerIndex& order = key == kKeyPoints ? PointsOrder : key == kKeyVBD ? OverallOrder : NameOrder;
                SortPlayerIndex(Players, order, key, PlayerCount - 1, descending);
                const PlayerIndex want = ReferenceSort(key, descending);
                for (int i = 0; i < PlayerCount; ++i)
                    ASSERT_EQ(order[i], want[i]) << c.what << " " << c.count << " key " << key << " descending "
                                                 << descending << " at " << i;
            }
    }
}

TEST_F(PlayerIndexTest, SearchFindsEveryKeyAndNothingElse)
{
    int16_t slot = -1;
    EXPECT_FALSE(FindPlayerKey(Players, "", &slot));  // empty table

    const char* names[] = {"Zeke", "adam", "Adam", "Bo", "Carl", "Bo"};
    for (const char* n : names) Add("RB", n, "X", "NYJ");
    Add("DEF", "Jets", "", "NYJ");
    SortPlayerIndex(Players, NameOrder, kKeyName, PlayerCount - 1);
    for (int s = 0; s < PlayerCount; ++s) {
        ASSERT_TRUE(FindPlayerKey(Players, GetPlayerKey(Players[s]), &slot)) << s;
        EXPECT_EQ(GetPlayerKey(Players[slot]), GetPlayerKey(Players[s]));
    }
    EXPECT_TRUE(FindPlayerKey(Players, MakePlayerKey("Jets", "DEF", "NYJ"), &slot));
    EXPECT_EQ(slot, 6);
    EXPECT_FALSE(FindPlayerKey(Players, "X Bo, NYJ, WR", &slot));
    EXPECT_FALSE(FindPlayerKey(Players, "x bo, NYJ, RB", &slot));  // case counts
    EXPECT_FALSE(FindPlayerKey(Players, "~", &slot));
    EXPECT_FALSE(FindPlayerKey(Players, "X Bo, NYJ, R", &slot));    // the beginning of a key
    EXPECT_FALSE(FindPlayerKey(Players, "X Bo, NYJ, RBX", &slot));  // a key and more
    EXPECT_FALSE(FindPlayerKey(Players, "X Bo, NYJ", &slot));
    // Around every key: a key and its beginnings sort apart from it.
    for (int s = 0; s < PlayerCount; ++s) {
        const QString key = GetPlayerKey(Players[s]);
        EXPECT_FALSE(FindPlayerKey(Players, key.chopped(1), &slot)) << s;
        EXPECT_FALSE(FindPlayerKey(Players, key + QLatin1Char(' '), &slot)) << s;
        EXPECT_FALSE(FindPlayerKey(Players, key + QChar(0x00E9), &slot)) << s;
    }
    // The search for many look-ups finds what FindPlayerKey finds, the same
    // one of two equal keys included, asked in any order and again.
    const PlayerKeySearch search(Players);
    QStringList asked = {"", "~", "X Bo, NYJ, R", "X Bo, NYJ, RBX", "x bo, NYJ, RB", MakePlayerKey("Jets", "DEF", "NYJ")};
    for (int s = PlayerCount - 1; s >= 0; --s) asked << GetPlayerKey(Players[s]) << GetPlayerKey(Players[s]).chopped(1);
    for (int pass = 0; pass < 2; ++pass)
        for (const QString& key : asked) {
            int16_t want = -1, got = -1;
            EXPECT_EQ(search.Find(key, &got), FindPlayerKey(Players, key, &want)) << key.toStdString();
            EXPECT_EQ(got, want) << key.toStdString();
        }
}

}  // namespace
