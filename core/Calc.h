// Valuation: fantasy points from the projections and the scoring rules, the
// baselines of the positions, VBD, position and overall ranks, and auction
// values from the auction curve.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <QString>

#include "core/PlayerTable.h"

namespace mdlCalc {

// --- fantasy points ------------------------------------------------------------
// Points of every player (slots 0..PlayerCount - 1, in slot order).
void CalcAllFantasyPoints();
// Points of one record from its projections and the live Scoring; a position
// that is none of the nine codes (compared trimmed, case-sensitive) gives 0.
void CalcFantasyPoints(mdlPlayers::PlayerData& Player);
// A team defence's 16 games spread over the points-allowed bands (12 shares)
// and the yards-allowed bands (10 shares); the shares add up to 1.
void PointsAllowedSpread(float PointsAllowed, float (&Shares)[12]);
void YardsAllowedSpread(float YardsAllowed, float (&Shares)[10]);

// --- baselines, VBD, ranks, auction values ---------------------------------------
struct BaselineInfo {
    QString Name;     // the group's position code
    float Value = 0;  // baseline points
};

// Slots 0..8: "QB", "RB", "WR", "TE", "PK", "DEF", "DB", "LB", "DL".
inline std::array<BaselineInfo, 9> Baselines{};
inline std::array<int16_t, 9> PosRankCount{};  // next PosRank to hand out per group
inline float AuctionScale = 0;                 // money per unit of the auction curve
inline std::array<float, 61> DefTiers{};       // by BaselineRank; slot 0 stays 0
inline std::array<float, 61> PKTiers{};

// The full revaluation: Revalue, then the refresh of the Player Pool and of
// the Team Data rosters.
void CalcVBD();
// The revaluation without any window refresh: points, the points order, the
// baselines, VBD and position ranks, the overall order, auction values and
// overall ranks.
void Revalue();
// True once a revaluation has run since the program started; before it the
// table holds the values stored in its file and OverallOrder is all 0.
inline bool Valued = false;

// Filled in by the windows that show the values; empty until then.
inline std::function<void()> RefreshPlayerPool;
inline std::function<void()> RefreshTeamData;

// The baseline of one exact position for the count N: the points of its
// players ranked N - 2, N and N + 2 (by PointsOrder) over 3, renumbering
// BaselineRank of that position on the way.
float GetBaseline(const QString& Pos, int N);
void SetBaseline(int Slot, const QString& Name, float Value);
// The first slot whose name equals the trimmed Pos; 0 when none does.
int16_t GetBaselineIndex(const QString& Pos);

void InitAuctionTables();
// The auction value of the player at place K (0 = best) of OverallOrder.
float CalcAuctionValue(const QString& Pos, int BaselineRank, int K);

// False only for "LB", "DB" and "DL" while Setup.ShowIDP is off.
bool IsPosShown(const QString& Pos);

// Rounds v down to a whole multiple of unit (unit > 0). A value that lies a
// hair below a multiple only because of binary fractions (0.3 / 0.1 giving
// 2.9999999999999996, or a single-precision 0.7) counts as that multiple.
double FloorToMultiple(double v, double unit);

// The smaller / larger of two singles (B when they are equal).
float MinSingle(float A, float B);
float MaxSingle(float A, float B);
// The larger / smaller of two doubles, as a single.
float MaxDouble(double A, double B);
float MinDouble(double A, double B);

}  // namespace mdlCalc
