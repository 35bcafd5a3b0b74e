#include "core/Calc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/Globals.h"
#include "base/Numbers.h"
#include "core/PlayerIndex.h"
#include "base/Platform.h"
#include "core/Scoring.h"

using mdlGlobals::Setup;
using mdlInput::Scoring;
using mdlPlayers::PlayerData;
using mdlPlayers::Players;
using mdlPlayers::PlayerCount;

namespace mdlCalc {

namespace {

// The nine position codes in the order of the baseline slots; any other
// text is kOther.
enum PosCode : uint8_t { kQB, kRB, kWR, kTE, kPK, kDEF, kDB, kLB, kDL, kOther };

constexpr const char* kCodeText[9] = {"QB", "RB", "WR", "TE", "PK", "DEF", "DB", "LB", "DL"};

PosCode codeOfBytes(const char* p, int n)
{
    if (n == 3) return std::memcmp(p, "DEF", 3) == 0 ? kDEF : kOther;
    if (n != 2) return kOther;
    switch ((p[0] << 8) | p[1]) {
    case ('Q' << 8) | 'B': return kQB;
    case ('R' << 8) | 'B': return kRB;
    case ('W' << 8) | 'R': return kWR;
    case ('T' << 8) | 'E': return kTE;
    case ('P' << 8) | 'K': return kPK;
    case ('D' << 8) | 'B': return kDB;
    case ('L' << 8) | 'B': return kLB;
    case ('D' << 8) | 'L': return kDL;
    default: return kOther;
    }
}

PosCode codeOf(const PlayerData& p)
{
    // A code written from the field's first byte, padded with blanks after
    // its third, is the field trimmed without a search.
    static constexpr char kBlanks[mdlPlayers::kCodeWidth] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                                             ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    if (p.Pos[0] != ' ' && std::memcmp(p.Pos + 3, kBlanks, mdlPlayers::kCodeWidth - 3) == 0)
        return codeOfBytes(p.Pos, p.Pos[2] != ' ' ? 3 : p.Pos[1] != ' ' ? 2 : 1);
    const mdlPlayers::FieldBytes s = mdlPlayers::FieldSpan(p.Pos);
    return codeOfBytes(s.p, s.n);
}

PosCode codeOfText(const QString& pos)
{
    const QByteArray b = pw::ToCodePage(mdlPlayers::TrimSpaces(pos));
    return codeOfBytes(b.constData(), int(b.size()));
}

int clampedCount()
{
    return std::clamp<int>(PlayerCount, 0, mdlPlayers::kTableSlots);
}

// Sum over the distance bands of count x share(k) x rule(k).
template <std::size_t N>
double banded(float count, const float (&share)[N], const float (&rule)[N])
{
    double sum = 0;
    for (std::size_t k = 0; k < N; ++k) sum += double(count) * double(share[k]) * double(rule[k]);
    return sum;
}

double term(float a, float b)
{
    return double(a) * double(b);
}

// Rushing and receiving of a running back or wide receiver under one set of rules.
double rushRec(const PlayerData& p, float RushAtt, float RushYard, const float (&RushTD)[6],
               float RushBonus, float RecRec, float RecYard, const float (&RecTD)[6],
               float RecBonus, float Fumbles)
{
    return term(p.RushAtt, RushAtt) + term(p.RushYards, RushYard) + banded(p.RushTD, p.RushTDDist, RushTD)
           + term(p.Rush100, RushBonus) + term(p.RecAtt, RecRec) + term(p.RecYards, RecYard)
           + banded(p.RecTD, p.RecTDDist, RecTD) + term(p.Rec100, RecBonus)
           + term(p.FumblesLost, Fumbles);
}

double individualDefence(const PlayerData& p, float Tackle, float Assist, float Sack,
                         float PassDef, float Int, float Fumbles)
{
    return term(p.IDPTackles, Tackle) + term(p.IDPAssists, Assist) + term(p.IDPSacks, Sack)
           + term(p.IDPPassDeflect, PassDef) + term(p.IDPInt, Int) + term(p.IDPFumbles, Fumbles);
}

// A result that is not a finite number (rules or projections so large that
// their product overflows) counts as 0, as a number too large to read does.
float finite(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

void scorePoints(PlayerData& p, PosCode code)
{
    const auto& S = Scoring;
    switch (code) {
    case kQB:
        p.Points = float(term(p.PassAtt, S.QBPassAtt) + term(p.PassComp, S.QBPassComp)
                         + term(p.PassYards, S.QBPassYard) + term(p.PassInt, S.QBPassInt)
                         + banded(p.PassTD, p.PassTDDist, S.QBPassTD) + term(p.Pass300, S.QBPassBonus)
                         + term(p.RushAtt, S.QBRushAtt) + term(p.RushYards, S.QBRushYard)
                         + banded(p.RushTD, p.RushTDDist, S.QBRushTD) + term(p.Rush100, S.QBRushBonus)
                         + term(p.FumblesLost, S.QBFumbles));
        break;
    case kRB:
        p.Points = float(rushRec(p, S.RBRushAtt, S.RBRushYard, S.RBRushTD, S.RBRushBonus, S.RBRecRec,
                                 S.RBRecYard, S.RBRecTD, S.RBRecBonus, S.RBFumbles));
        break;
    case kWR:
        p.Points = float(rushRec(p, S.WRRushAtt, S.WRRushYard, S.WRRushTD, S.WRRushBonus, S.WRRecRec,
                                 S.WRRecYard, S.WRRecTD, S.WRRecBonus, S.WRFumbles));
        break;
    case kTE:
        p.Points = float(term(p.RecAtt, S.TERecRec) + term(p.RecYards, S.TERecYard)
                         + banded(p.RecTD, p.RecTDDist, S.TERecTD) + term(p.Rec100, S.TERecBonus)
                         + term(p.FumblesLost, S.TEFumbles));
        break;
    case kPK:
        p.Points = float(banded(p.FieldGoalsMade, p.FGMadeDist, S.FGMade)
                         + banded(p.FieldGoalsMissed, p.FGMissDist, S.FGMiss)
                         + term(p.ExtraPointsMade, S.EPMade) + term(p.ExtraPointsMissed, S.EPMiss));
        break;
    case kDEF: {
        p.Points = float(term(p.DefSafeties, S.DEFSafety) + term(p.DefSacks, S.DEFSack)
                         + term(p.DefInt, S.DEFInt) + term(p.DefFumRec, S.DEFFumble)
                         + term(p.DefTD, S.DEFTD));
        // Per game: 16 games spread over the bands of points and yards allowed.
        float points[12];
        PointsAllowedSpread(p.DefPtsAllowed, points);
        for (int j = 0; j < 12; ++j)
            p.Points = float(double(S.DefPoints[j]) * 16.0 * double(points[j]) + double(p.Points));
        float yards[10];
        YardsAllowedSpread(p.DefYdsAllowed, yards);
        for (int j = 0; j < 10; ++j)
            p.Points = float(double(S.DefYards[j]) * 16.0 * double(yards[j]) + double(p.Points));
        break;
    }
    case kDB:
        p.Points = float(individualDefence(p, S.DBTackle, S.DBAssist, S.DBSack, S.DBPassDef, S.DBInt,
                                           S.DBFumbles));
        break;
    case kLB:
        p.Points = float(individualDefence(p, S.LBTackle, S.LBAssist, S.LBSack, S.LBPassDef, S.LBInt,
                                           S.LBFumbles));
        break;
    case kDL:
        p.Points = float(individualDefence(p, S.DLTackle, S.DLAssist, S.DLSack, S.DLPassDef, S.DLInt,
                                           S.DLFumbles));
        break;
    case kOther:
        p.Points = 0;
        break;
    }
}

void calcPoints(PlayerData& p, PosCode code)
{
    scorePoints(p, code);
    p.Points = finite(p.Points);
}

// Shares of the 16 games per band; the band `rest` gets what the others leave.
template <std::size_t N>
void fillShares(const float (&row)[N], int rest, float (&shares)[N])
{
    double sum = 0;
    for (std::size_t j = 0; j < N; ++j) {
        shares[j] = row[j];
        if (int(j) != rest) sum += double(shares[j]);
    }
    shares[rest] = float(1.0 - sum);
}

constexpr float kPointsRows[4][12] = {
    {0, 0, 0.01f, 0.08f, 0, 0.24f, 0.24f, 0.17f, 0.08f, 0.01f, 0, 0},  // more than 350
    {0, 0.01f, 0.08f, 0.17f, 0, 0.24f, 0.17f, 0.08f, 0.01f, 0, 0, 0},  // more than 300
    {0.01f, 0.08f, 0.17f, 0.24f, 0, 0.17f, 0.08f, 0.01f, 0, 0, 0, 0},  // more than 250
    {0.02f, 0.16f, 0.24f, 0.29f, 0, 0.08f, 0.04f, 0, 0, 0, 0, 0},      // 250 or less
};

constexpr float kYardsRows[3][10] = {
    {0, 0, 0.01f, 0.06f, 0.12f, 0, 0.24f, 0.21f, 0.12f, 0.03f},  // more than 5499
    {0, 0.01f, 0.08f, 0.17f, 0.24f, 0, 0.17f, 0.08f, 0.01f, 0},  // more than 4501
    {0.01f, 0.08f, 0.17f, 0.24f, 0.24f, 0, 0.08f, 0.01f, 0, 0},  // 4501 or less
};

int roundCount(double x)
{
    return pw::ClampInt32(x);
}

float auctionValue(PosCode code, int BaselineRank, int K)
{
    const int16_t T = Setup.NumTeams;
    const double MinBid = Setup.MinBid;
    const int16_t curve = (K >= 0 && K < mdlPlayers::kTableSlots) ? mdlPlayers::AuctionCurve[K] : 0;
    double v;
    if (code == kDEF || code == kPK) {
        const auto& tiers = code == kDEF ? DefTiers : PKTiers;
        const float t = (BaselineRank >= 0 && BaselineRank <= 60) ? tiers[BaselineRank] : 12.0f;
        const float c = t > 0 ? T / t : T / 12.0f;
        v = MinDouble(c * (Setup.DefTeamCap / 200) * MinBid, curve * AuctionScale);
        if (v < MinBid) v = MinBid;
    } else if (K > 199) {
        v = MinBid;
    } else {
        v = MaxDouble((Setup.FudgeFactor + 1) * AuctionScale * curve, MinBid);
    }
    if (MinBid != 0) v = FloorToMultiple(v, MinBid);
    return finite(float(v));
}

bool shownCode(PosCode code)
{
    return Setup.ShowIDP || (code != kLB && code != kDB && code != kDL);
}

}  // namespace

// --- fantasy points ------------------------------------------------------------

void CalcFantasyPoints(PlayerData& Player)
{
    calcPoints(Player, codeOf(Player));
}

void CalcAllFantasyPoints()
{
    const int count = clampedCount();
    for (int i = 0; i < count; ++i) CalcFantasyPoints(Players[i]);
}

void PointsAllowedSpread(float PointsAllowed, float (&Shares)[12])
{
    const int row = PointsAllowed > 350 ? 0 : PointsAllowed > 300 ? 1 : PointsAllowed > 250 ? 2 : 3;
    fillShares(kPointsRows[row], 4, Shares);
}

void YardsAllowedSpread(float YardsAllowed, float (&Shares)[10])
{
    const int row = YardsAllowed > 5499 ? 0 : YardsAllowed > 4501 ? 1 : 2;
    fillShares(kYardsRows[row], 5, Shares);
}

// --- baselines -------------------------------------------------------------------

void SetBaseline(int Slot, const QString& Name, float Value)
{
    if (Slot < 0 || Slot >= int(Baselines.size())) return;
    Baselines[Slot].Name = mdlPlayers::TrimSpaces(Name);
    Baselines[Slot].Value = Value;
}

int16_t GetBaselineIndex(const QString& Pos)
{
    const QString p = mdlPlayers::TrimSpaces(Pos);
    for (int i = 0; i < int(Baselines.size()); ++i)
        if (Baselines[i].Name == p) return int16_t(i);
    return 0;
}

float GetBaseline(const QString& Pos, int N)
{
    // Compared with each player's trimmed position, exactly.
    const QByteArray want = pw::ToCodePage(Pos);
    double sum = 0;
    int r = 1;
    const int count = clampedCount();
    for (int k = 0; k < count; ++k) {
        PlayerData& p = Players[mdlPlayers::PointsOrder[k]];
        const mdlPlayers::FieldBytes s = mdlPlayers::FieldSpan(p.Pos);
        if (s.n != want.size() || std::memcmp(s.p, want.constData(), std::size_t(s.n)) != 0) continue;
        if (r == N - 2 || r == N || r == N + 2) sum += double(p.Points);
        p.BaselineRank = int16_t(r);
        ++r;
    }
    return float(sum / 3.0);
}

// --- auction values --------------------------------------------------------------

void InitAuctionTables()
{
    int32_t sum = 0;
    for (int k = 0; k < 200; ++k) sum += mdlPlayers::AuctionCurve[k];
    AuctionScale = sum <= 0 ? 1.0f : float(Setup.NumTeams * Setup.DefTeamCap / sum);

    static constexpr float kDef[16] = {0, 1, 1.5f, 2, 3, 3, 4, 4, 5, 5, 6, 6, 8, 8, 10, 10};
    static constexpr float kPK[16] = {0, 3, 4, 4, 5, 6, 6, 7, 7, 8, 8, 8, 10, 10, 12, 12};
    DefTiers[0] = 0;
    PKTiers[0] = 0;
    for (int r = 1; r <= 60; ++r) {
        DefTiers[r] = r < 16 ? kDef[r] : 12.0f;
        PKTiers[r] = r < 16 ? kPK[r] : 12.0f;
    }
}

float CalcAuctionValue(const QString& Pos, int BaselineRank, int K)
{
    return auctionValue(codeOfText(Pos), BaselineRank, K);
}

bool IsPosShown(const QString& Pos)
{
    if (Setup.ShowIDP) return true;
    return Pos != QLatin1String("LB") && Pos != QLatin1String("DB") && Pos != QLatin1String("DL");
}

double FloorToMultiple(double v, double unit)
{
    if (unit == 0 || !std::isfinite(v)) return v;
    const double q = v / unit;
    // Values carried in single precision are off by a few parts in 10^8.
    const double tolerance = 1e-6 * std::max(1.0, std::fabs(q));
    return std::floor(q + tolerance) * unit;
}

float MinSingle(float A, float B) { return A < B ? A : B; }
float MaxSingle(float A, float B) { return A > B ? A : B; }
float MaxDouble(double A, double B) { return float(A > B ? A : B); }
float MinDouble(double A, double B) { return float(A < B ? A : B); }

// --- the revaluation ---------------------------------------------------------------

void Revalue()
{
    const int count = clampedCount();
    const int16_t T = Setup.NumTeams;

    // The walks along the two orders below visit the players in value order;
    // they read and write these small arrays, not the records (which do not
    // fit a processor's nearer caches), and the records take the results in
    // one pass at the end.
    static uint8_t codes[mdlPlayers::kTableSlots];
    static float points[mdlPlayers::kTableSlots];
    static float vbd[mdlPlayers::kTableSlots];
    static float auction[mdlPlayers::kTableSlots];
    static int16_t baselineRank[mdlPlayers::kTableSlots];
    static int16_t posRank[mdlPlayers::kTableSlots];
    static int16_t overall[mdlPlayers::kTableSlots];

    // 1. Points, and each player's position code.
    for (int i = 0; i < count; ++i) {
        PlayerData& p = Players[i];
        codes[i] = codeOf(p);
        calcPoints(p, PosCode(codes[i]));
        points[i] = p.Points;
        baselineRank[i] = p.BaselineRank;
        overall[i] = p.Overall;
    }

    // 2. The points order.
    mdlPlayers::SortPlayerIndexByKeys(points, mdlPlayers::PointsOrder, count - 1, true);

    // 3. Baselines: the count n of each position, then one walk along the
    // points order that numbers the BaselineRank of every position with a
    // baseline and adds up its players n - 2, n and n + 2, as GetBaseline
    // does one position at a time.
    std::array<int, 9> N{};
    std::array<bool, 9> walked{};
    const float QB = Setup.StartersQB;
    N[kQB] = QB == 1 ? roundCount(QB * 0.8 * T) : roundCount(QB * T);
    const float FlexRB = Setup.FlexRB;
    N[kRB] = FlexRB < 2.1f ? roundCount(T * FlexRB * 1.1) : roundCount(FlexRB * 1.2 * T);
    N[kWR] = roundCount(Setup.FlexWR * T);
    // Without starting tight ends their count is that of the receivers.
    N[kTE] = Setup.StartersTE != 0 ? roundCount(Setup.FlexTE * 0.5 * T) : N[kWR];
    walked[kQB] = walked[kRB] = walked[kWR] = walked[kTE] = true;
    struct Fixed {
        PosCode code;
        float starters;
        double share;
    };
    const Fixed fixed[5] = {{kPK, Setup.StartersPK, 0.3}, {kDEF, Setup.StartersDef, 0.3},
                            {kDB, Setup.StartersDB, 0.6}, {kLB, Setup.StartersLB, 0.6},
                            {kDL, Setup.StartersDL, 0.6}};
    for (const Fixed& f : fixed) {
        // A position without starters has the fixed baseline 2000 and keeps its ranks.
        walked[f.code] = f.starters != 0;
        if (walked[f.code]) N[f.code] = roundCount(f.starters * f.share * T);
    }
    std::array<double, 9> sums{};
    std::array<int, 9> ranks;
    ranks.fill(1);
    for (int k = 0; k < count; ++k) {
        const int slot = mdlPlayers::PointsOrder[k];
        const int code = codes[slot];
        if (code == kOther || !walked[size_t(code)]) continue;
        const int r = ranks[size_t(code)]++;
        const int n = N[size_t(code)];
        if (r == n - 2 || r == n || r == n + 2) sums[size_t(code)] += double(points[slot]);
        baselineRank[slot] = int16_t(r);
    }
    for (int c = 0; c < 9; ++c)
        SetBaseline(c, QString::fromLatin1(kCodeText[c]), walked[size_t(c)] ? float(sums[size_t(c)] / 3.0) : 2000.0f);

    // 4. and 5.
    PosRankCount.fill(1);
    InitAuctionTables();

    // 6. VBD and the rank within the group, along the points order. Each
    // code's group, baseline and factor looked up, so that the walk does
    // not branch on the codes as they come.
    std::array<uint8_t, kOther + 1> groupOf;
    std::array<float, kOther + 1> baselineOf;
    std::array<bool, kOther + 1> scaled;  // kickers and defences count at 0.8
    for (int c = 0; c <= kOther; ++c) {
        PosCode group = PosCode(c);
        if (group == kTE && Setup.CombineTEWR) group = kWR;
        // A position that is none of the nine codes counts with the quarterbacks.
        groupOf[size_t(c)] = uint8_t(group == kOther ? 0 : int(group));
        baselineOf[size_t(c)] = Baselines[groupOf[size_t(c)]].Value;
        scaled[size_t(c)] = c == kPK || c == kDEF;
    }
    for (int k = 0; k < count; ++k) {
        const int slot = mdlPlayers::PointsOrder[k];
        const int code = codes[slot];
        const int s = groupOf[size_t(code)];
        const float d = points[slot] - baselineOf[size_t(code)];
        const float d8 = float(d * 0.8);
        vbd[slot] = finite(scaled[size_t(code)] ? d8 : d);
        posRank[slot] = PosRankCount[size_t(s)];
        ++PosRankCount[size_t(s)];
    }

    // 7. The overall order.
    mdlPlayers::SortPlayerIndexByKeys(vbd, mdlPlayers::OverallOrder, count - 1, true);

    // 8. Auction values and the overall rank over the shown positions,
    // written with the other results.
    // Past the first 200 places every position but the kickers and the
    // defences has one value.
    const float past200 = auctionValue(kQB, 0, 200);
    std::array<bool, kOther + 1> shownOf;
    for (int c = 0; c <= kOther; ++c) shownOf[size_t(c)] = shownCode(PosCode(c));
    static int16_t lateKickers[mdlPlayers::kTableSlots];  // places past 200 of kickers and defences
    int late = 0;
    int16_t shown = 0;
    for (int k = 0; k < count; ++k) {
        const int slot = mdlPlayers::OverallOrder[k];
        const int code = codes[slot];
        if (k < 200) {
            auction[slot] = auctionValue(PosCode(code), baselineRank[slot], k);
        } else {
            auction[slot] = past200;
            lateKickers[late] = int16_t(k);
            late += scaled[size_t(code)] ? 1 : 0;
        }
        const bool show = shownOf[size_t(code)];
        shown = int16_t(shown + (show ? 1 : 0));
        overall[slot] = show ? shown : overall[slot];
    }
    for (int i = 0; i < late; ++i) {
        const int k = lateKickers[i], slot = mdlPlayers::OverallOrder[k];
        auction[slot] = auctionValue(PosCode(codes[slot]), baselineRank[slot], k);
    }
    for (int i = 0; i < count; ++i) {
        PlayerData& p = Players[i];
        p.Auction = auction[i];
        p.VBD = vbd[i];
        p.PosRank = posRank[i];
        p.BaselineRank = baselineRank[i];
        p.Overall = overall[i];
    }
    Valued = true;
}

void CalcVBD()
{
    Revalue();
    if (RefreshPlayerPool) RefreshPlayerPool();
    if (RefreshTeamData) RefreshTeamData();
}

}  // namespace mdlCalc
