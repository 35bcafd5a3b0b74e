#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

#include "PlayerFixture.h"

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
}

}  // namespace
