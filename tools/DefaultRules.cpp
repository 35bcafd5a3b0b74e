#include "tools/DefaultRules.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "base/Numbers.h"

namespace pwdata {

namespace {

template <std::size_t N>
void setAll(float (&a)[N], float v)
{
    std::fill(std::begin(a), std::end(a), v);
}

}  // namespace

mdlInput::ScoringSettings StandardScoring()
{
    mdlInput::ScoringSettings s;

    s.QBPassYard = 0.04f;
    s.QBPassInt = -2;
    setAll(s.QBPassTD, 4);
    s.QBRushYard = 0.1f;
    setAll(s.QBRushTD, 6);
    s.QBFumbles = -2;

    s.RBRushYard = 0.1f;
    setAll(s.RBRushTD, 6);
    s.RBRecYard = 0.1f;
    setAll(s.RBRecTD, 6);
    s.RBFumbles = -2;

    s.WRRushYard = 0.1f;
    setAll(s.WRRushTD, 6);
    s.WRRecYard = 0.1f;
    setAll(s.WRRecTD, 6);
    s.WRFumbles = -2;

    s.TERecYard = 0.1f;
    setAll(s.TERecTD, 6);
    s.TEFumbles = -2;

    s.DEFSack = 1;
    s.DEFSafety = 2;
    s.DEFInt = 2;
    s.DEFFumble = 2;
    s.DEFTD = 6;

    for (auto* idp : {&s.DLTackle, &s.LBTackle, &s.DBTackle}) *idp = 1;
    for (auto* idp : {&s.DLAssist, &s.LBAssist, &s.DBAssist}) *idp = 0.5f;
    for (auto* idp : {&s.DLSack, &s.LBSack, &s.DBSack}) *idp = 2;
    for (auto* idp : {&s.DLPassDef, &s.LBPassDef, &s.DBPassDef}) *idp = 1;
    for (auto* idp : {&s.DLInt, &s.LBInt, &s.DBInt}) *idp = 3;
    for (auto* idp : {&s.DLFumbles, &s.LBFumbles, &s.DBFumbles}) *idp = 2;

    // Per game, by points allowed: 0, 2-5, 6-10, 11-15, 16-20, 21-25,
    // 26-30, 31-35, 36-40, 41-45, 46-50, 50+.
    const float points[12] = {10, 7, 4, 3, 1, 0, -1, -1, -3, -4, -5, -5};
    std::copy(std::begin(points), std::end(points), std::begin(s.DefPoints));
    // Per game, by yards allowed: under 100, 101-150, 151-200, 201-250,
    // 251-300, 301-350, 351-400, 401-450, 451-500, 501+.
    const float yards[10] = {5, 4, 3, 2, 1, 0, -1, -3, -5, -6};
    std::copy(std::begin(yards), std::end(yards), std::begin(s.DefYards));

    // Field goals by distance: 1-29, 30-39, 40-49, 50+.
    const float made[4] = {3, 3, 4, 5};
    std::copy(std::begin(made), std::end(made), std::begin(s.FGMade));
    setAll(s.FGMiss, -1);
    s.EPMade = 1;
    s.EPMiss = -1;
    return s;
}

mdlPlayers::AuctionCurveTable DefaultAuctionCurve()
{
    // Dollar prices of a 12-team league with 200 each, at a few ranks;
    // the curve runs through them log-linearly.
    struct Anchor {
        int rank;
        double price;
    };
    constexpr Anchor kAnchors[] = {{0, 66},  {5, 56},  {11, 47}, {23, 35}, {35, 26},
                                   {59, 14}, {99, 5},  {149, 2}, {199, 1}};
    constexpr double kUnitsPerDollar = 400;  // entry 0 is 26400, well inside int16
    constexpr int kMoneyRanks = 200;

    mdlPlayers::AuctionCurveTable curve{};
    for (int k = 0; k < kMoneyRanks; ++k) {
        int a = 0;
        while (kAnchors[a + 1].rank < k) ++a;
        const Anchor lo = kAnchors[a], hi = kAnchors[a + 1];
        const double f = double(k - lo.rank) / double(hi.rank - lo.rank);
        const double price = std::exp(std::log(lo.price) + f * (std::log(hi.price) - std::log(lo.price)));
        curve[std::size_t(k)] = pw::ClampInt16(price * kUnitsPerDollar);
    }
    // The tail: from just below the last priced entry down to 1 at the end
    // of the file (entry 1499), geometrically.
    const double start = double(curve[kMoneyRanks - 1]) * 0.9;
    const int tail = mdlPlayers::kTableRecords - kMoneyRanks;  // entries 200..1499
    for (int i = 0; i < tail; ++i) {
        const double f = double(i) / double(tail - 1);
        const double v = start * std::pow(1.0 / start, f);
        curve[std::size_t(kMoneyRanks + i)] = std::max<int16_t>(1, pw::ClampInt16(v));
    }
    // Entries 200.. never rise (rounding could make two neighbours equal).
    for (int k = 1; k < mdlPlayers::kTableRecords; ++k)
        curve[std::size_t(k)] = std::min(curve[std::size_t(k)], curve[std::size_t(k - 1)]);
    return curve;
}

}  // namespace pwdata
