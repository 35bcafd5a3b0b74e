/*
 * Builds the default players position by position, turning a player's rank within the position
 * into average figures and adding bounded random variation. GeneratePlayers seeds one random
 * stream per position, deals out the clubs from it, then passes the same stream to that position's
 * function, which fills in the statistics. Names come from a separate stream shared by the whole
 * pool. The result depends on the exact sequence of draws: adding, removing or reordering one
 * changes the later figures of that position, but not the statistics of the others.
 */
#include "tools/PlayerPool.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <set>
#include <string>

#include "base/Numbers.h"
#include "tools/Names.h"
#include "tools/Random.h"

using mdlPlayers::PlayerData;

namespace pwdata {

namespace {

constexpr int kGames = 16;  // the season the projections and the defence bands assume

// A statistic as the table keeps it: never negative, rounded (half to
// even) to `decimals` places.
float stat(double v, int decimals = 0)
{
    // Written as a negated test so that NaN ends up as 0 too, along with zero and the negative
    // values that a wide spread can produce.
    if (!(v > 0)) return 0.0f;
    const double scale = decimals == 0 ? 1.0 : std::pow(10.0, decimals);
    return float(pw::RoundHalfEven(v * scale) / scale);
}

// Games of a season expected at or above `mark`, when one game's figure
// varies around the season's average with the given spread.
double gamesAtLeast(double seasonTotal, double mark, double spread)
{
    // Treats one game's figure as normally distributed; half of erfc(z / sqrt 2) is the chance of
    // exceeding the mark. For 4800 passing yards and a mark of 300, perGame is 300 and z is 0, so
    // half of the 16 games, 8, are expected. The spread must be above 0.
    const double perGame = seasonTotal / kGames;
    const double z = (mark - perGame) / spread;
    return kGames * 0.5 * std::erfc(z / std::sqrt(2.0));
}

// Shares of a total over distance bands: the typical shares, each varied a
// little, in hundredths that add up to exactly 100 (the largest band takes
// the rounding), so that the stored shares add up to 1.
template <std::size_t N>
void shares(Random& rng, const double (&typical)[N], double spread, float (&out)[N])
{
    double w[N];
    double sum = 0;
    for (std::size_t k = 0; k < N; ++k) {
        // The factor is an exponential, so a weight stays positive whatever is drawn and the sum
        // cannot be 0. Dividing by the sum below also means the typical shares need not add up to
        // exactly 1.
        w[k] = typical[k] * std::exp(rng.Around(0.0, spread));
        sum += w[k];
    }
    int hundredths[N];
    int total = 0;
    std::size_t largest = 0;
    for (std::size_t k = 0; k < N; ++k) {
        hundredths[k] = int(pw::RoundHalfEven(100.0 * w[k] / sum));
        total += hundredths[k];
        if (hundredths[k] > hundredths[largest]) largest = k;
    }
    // Each rounding is off by at most half a hundredth, so the correction is at most 3 for six
    // bands and 2 for four, far less than the largest band holds. For example 33, 22, 16, 11, 8
    // and 9 make 99, and the first becomes 34. On a tie the earlier band takes the correction.
    hundredths[largest] += 100 - total;
    for (std::size_t k = 0; k < N; ++k) out[k] = float(hundredths[k]) / 100.0f;
}

// Typical shares per distance band for each kind of score. The length of each table must equal
// that of the PlayerData array it fills, since shares() deduces one N from both and otherwise does
// not compile.
constexpr double kPassTD[6] = {0.33, 0.22, 0.16, 0.11, 0.08, 0.10};
constexpr double kRushTD[6] = {0.58, 0.18, 0.09, 0.06, 0.04, 0.05};
constexpr double kQBRushTD[6] = {0.70, 0.14, 0.06, 0.04, 0.03, 0.03};
constexpr double kRBRecTD[6] = {0.30, 0.24, 0.17, 0.11, 0.08, 0.10};
constexpr double kWRRecTD[6] = {0.22, 0.22, 0.18, 0.13, 0.10, 0.15};
constexpr double kWRRushTD[6] = {0.40, 0.16, 0.13, 0.11, 0.09, 0.11};
constexpr double kTERecTD[6] = {0.38, 0.25, 0.15, 0.09, 0.06, 0.07};
constexpr double kFGMade[4] = {0.27, 0.31, 0.27, 0.15};
constexpr double kFGMiss[4] = {0.06, 0.17, 0.38, 0.39};

// Which club each rank of a position plays for: one full round of the 32
// clubs after another, each round in its own random order, so that the
// best 32 of a position play for 32 different clubs, the next 32 too, and
// so on.
std::vector<int> clubOrder(Random& rng, int count)
{
    const int clubs = int(NflClubs().size());
    std::vector<int> order;
    // Whole rounds are always drawn and the surplus is cut off afterwards: 70 quarterbacks take
    // three rounds of 32, and 26 of the 96 places are dropped.
    while (int(order.size()) < count) {
        std::vector<int> round(static_cast<std::size_t>(clubs));
        std::iota(round.begin(), round.end(), 0);
        // A Fisher-Yates shuffle: place i swaps with a random place from 0 to i, itself included,
        // which makes every order equally likely apart from the tiny bias of the remainder in
        // Below.
        for (int i = clubs - 1; i > 0; --i) std::swap(round[std::size_t(i)], round[std::size_t(rng.Below(i + 1))]);
        order.insert(order.end(), round.begin(), round.end());
    }
    order.resize(std::size_t(count));
    return order;
}

// Invented names, every first-and-last pair used once.
class NameSource {
public:
    // Its own generator keeps names and statistics apart: an extra draw in a position's figures
    // leaves every name as it was.
    explicit NameSource(uint64_t seed) : rng_(seed) {}
    void Name(PlayerData& p)
    {
        const auto first = FirstNames();
        const auto last = LastNames();
        for (;;) {
            const char* f = first[std::size_t(rng_.Below(int(first.size())))];
            const char* l = last[std::size_t(rng_.Below(int(last.size())))];
            // insert reports false for a pair already given out, and both halves are then drawn
            // again. One NameSource must serve the whole pool, or two positions could repeat a
            // name.
            if (!used_.insert(std::string(f) + ' ' + l).second) continue;
            mdlPlayers::SetField(p.First, QString::fromLatin1(f));
            mdlPlayers::SetField(p.Last, QString::fromLatin1(l));
            return;
        }
    }

private:
    Random rng_;
    std::set<std::string> used_;
};

// --- the positions --------------------------------------------------------------------

void quarterback(Random& rng, int r, PlayerData& p)
{
    // r counts from 0, so the first 32 ranks match one starter per club. Their average attempts
    // fall in a line from 590 to 481.5 at rank 31; behind them the average drops to 158 and then
    // decays towards 18.
    const bool starter = r < 32;
    double att, ypa, comp, td, ints;
    if (starter) {
        att = rng.Around(590 - 3.5 * r, 22);
        ypa = rng.Around(8.1 - 0.045 * r, 0.22);
        comp = rng.Around(0.685 - 0.0025 * r, 0.012);
        td = rng.Around(0.064 - 0.0009 * r, 0.004);
        ints = rng.Around(0.017 + 0.0003 * r, 0.003);
    } else {
        att = std::max(12.0, rng.Around(140 * std::exp(-(r - 32) / 9.0) + 18, 8));
        ypa = rng.Around(6.4, 0.4);
        comp = rng.Around(0.61, 0.02);
        td = rng.Around(0.036, 0.006);
        ints = rng.Around(0.028, 0.004);
    }
    p.PassAtt = stat(att);
    // Keeps completions below attempts. PassAtt is at least 12 here, so the cap cannot go
    // negative.
    p.PassComp = std::min(stat(att * comp), p.PassAtt - 1);
    p.PassYards = stat(att * ypa);
    p.PassTD = stat(att * td);
    p.PassInt = stat(att * ints);
    p.Pass300 = stat(gamesAtLeast(p.PassYards, 300, 65), 1);

    // A few starters are runners as well.
    const bool runner = starter && rng.Uniform() < (r < 12 ? 0.4 : 0.2);
    // The test above draws a number only for starters, so the two groups use up the stream at
    // different rates.
    double rushAtt, ypc, rushTd;
    if (runner) {
        rushAtt = rng.Around(110, 18);
        ypc = rng.Around(5.7, 0.5);
        rushTd = rushAtt * rng.Around(0.045, 0.01);
    } else {
        rushAtt = rng.Around(starter ? 42 : 0.08 * att, starter ? 10 : 2);
        ypc = rng.Around(3.4, 0.7);
        rushTd = rushAtt * rng.Around(0.025, 0.01);
    }
    p.RushAtt = stat(rushAtt);
    // Yards follow from the rounded attempts, so a player shown with 0 attempts also has 0 yards.
    // The other positions do the same for rushing and receiving.
    p.RushYards = stat(p.RushAtt * ypc);
    p.RushTD = stat(rushTd);
    p.Rush100 = stat(gamesAtLeast(p.RushYards, 100, 25), 1);
    p.FumblesLost = stat(starter ? rng.Around(3.2, 1.0) : att / 180.0);
    shares(rng, kPassTD, 0.15, p.PassTDDist);
    shares(rng, kQBRushTD, 0.2, p.RushTDDist);
}

void runningBack(Random& rng, int r, PlayerData& p)
{
    // Exponential decay makes the first ranks stand out: the average is 338 carries at rank 0 and
    // about 129 at rank 30. The spread shrinks with rank as well, so low ranks are not swamped by
    // noise.
    const double att = rng.Around(330 * std::exp(-r / 30.0) + 8, 14 * std::exp(-r / 40.0) + 2);
    const double ypc = std::clamp(rng.Around(4.6 - 0.005 * r, 0.3), 3.3, 5.8);
    // Some backs are receivers first, some hardly catch the ball.
    const double catching = std::exp(rng.Around(0.0, 0.4));
    // The factor lies between about 0.37 and 2.72, because Around stops at 2.5 spreads of 0.4, so
    // receptions vary widely between backs but stay positive.
    const double rec = (58 * std::exp(-r / 40.0) + 4) * catching;
    const double ypr = rng.Around(7.8, 1.1);
    p.RushAtt = stat(att);
    p.RushYards = stat(p.RushAtt * ypc);
    p.RushTD = stat(att * rng.Around(0.044 - 0.0001 * r, 0.006));
    p.Rush100 = stat(gamesAtLeast(p.RushYards, 100, 35), 1);
    p.RecAtt = stat(rec);
    p.RecYards = stat(p.RecAtt * ypr);
    p.RecTD = stat(rec * rng.Around(0.04, 0.012));
    p.Rec100 = stat(gamesAtLeast(p.RecYards, 100, 22), 1);
    p.FumblesLost = stat(att / 150.0 + rec / 200.0 + rng.Around(0.0, 0.4));
    shares(rng, kRushTD, 0.15, p.RushTDDist);
    shares(rng, kRBRecTD, 0.2, p.RecTDDist);
}

void wideReceiver(Random& rng, int r, PlayerData& p)
{
    const double rec = rng.Around(114 * std::exp(-r / 50.0) + 6, 5 * std::exp(-r / 60.0) + 1);
    const double ypr = std::clamp(rng.Around(13.1 - 0.006 * r, 1.2), 9.5, 18.0);
    p.RecAtt = stat(rec);
    p.RecYards = stat(p.RecAtt * ypr);
    p.RecTD = stat(rec * rng.Around(0.085 - 0.0002 * r, 0.012));
    p.Rec100 = stat(gamesAtLeast(p.RecYards, 100, 35), 1);
    // A few receivers also take handoffs.
    const bool ballCarrier = rng.Uniform() < 0.25;
    // The second case can fall below 0 (down to -2.25), which stat() turns into no attempts.
    const double rushAtt = ballCarrier ? rng.Around(14, 5) : rng.Around(1.5, 1.5);
    p.RushAtt = stat(rushAtt);
    p.RushYards = stat(p.RushAtt * rng.Around(7.0, 1.5));
    // One decimal keeps small expectations visible: 14 carries give 0.56, stored as 0.6 rather
    // than rounded up to a whole touchdown.
    p.RushTD = stat(ballCarrier ? rushAtt * 0.04 : 0, 1);
    p.Rush100 = 0;
    p.FumblesLost = stat(rec / 110.0 + rng.Around(0.0, 0.3));
    shares(rng, kWRRecTD, 0.15, p.RecTDDist);
    shares(rng, kWRRushTD, 0.2, p.RushTDDist);
}

void tightEnd(Random& rng, int r, PlayerData& p)
{
    // The decay constant is 18 against 50 for wide receivers, so production falls off much sooner:
    // about 103 catches at rank 0 and 43 at rank 18.
    const double rec = rng.Around(95 * std::exp(-r / 18.0) + 8, 4 * std::exp(-r / 30.0) + 1);
    const double ypr = std::clamp(rng.Around(11.0, 1.1), 8.0, 15.0);
    p.RecAtt = stat(rec);
    p.RecYards = stat(p.RecAtt * ypr);
    p.RecTD = stat(rec * rng.Around(0.075, 0.012));
    p.Rec100 = stat(gamesAtLeast(p.RecYards, 100, 28), 1);
    p.FumblesLost = stat(rec / 120.0 + rng.Around(0.0, 0.3));
    shares(rng, kTERecTD, 0.15, p.RecTDDist);
}

void kicker(Random& rng, int r, PlayerData& p)
{
    double made, accuracy, xp;
    if (r < 32) {
        made = rng.Around(35 - 0.3 * r, 1.8);
        accuracy = std::clamp(rng.Around(0.885 - 0.002 * r, 0.025), 0.75, 0.97);
        xp = rng.Around(48 - 0.5 * r, 4);
    } else {  // kickers without a sure job
        made = std::max(2.0, rng.Around(5, 2));
        accuracy = rng.Around(0.8, 0.04);
        xp = rng.Around(7, 3);
    }
    p.FieldGoalsMade = stat(made);
    // Misses are derived from the accuracy: 35 made at 0.875 means 40 attempts and so 5 missed.
    // Both branches keep accuracy well above 0, so the division holds.
    p.FieldGoalsMissed = stat(made * (1.0 / accuracy - 1.0));
    p.ExtraPointsMade = stat(xp);
    p.ExtraPointsMissed = stat(xp * rng.Around(0.035, 0.015));
    shares(rng, kFGMade, 0.12, p.FGMadeDist);
    shares(rng, kFGMiss, 0.2, p.FGMissDist);
}

// quality: 1 for the best defence of the league, 0 for the worst.
void teamDefence(Random& rng, double quality, PlayerData& p)
{
    const double q = std::clamp(quality, 0.0, 1.0);
    // Points and yards allowed fall as quality rises, while the counts below grow with it. The
    // averages run from 415 points at quality 0 to 255 at quality 1, and the clamp trims the noise
    // at both ends.
    p.DefPtsAllowed = stat(std::clamp(rng.Around(415 - 160 * q, 10), 250.0, 420.0));
    p.DefYdsAllowed = stat(std::clamp(rng.Around(5950 - 1600 * q, 110), 4300.0, 6000.0));
    p.DefSacks = stat(rng.Around(30 + 20 * q, 3.5));
    p.DefInt = stat(rng.Around(7 + 7 * q, 1.8));
    p.DefFumRec = stat(rng.Around(5 + 6 * q, 1.4));
    p.DefTD = stat(rng.Around(0.8 + 2.2 * q, 0.6), 1);
    p.DefSafeties = stat(rng.Around(0.3 + 0.5 * q, 0.15), 1);
}

void defensiveLineman(Random& rng, int r, PlayerData& p)
{
    const bool end = rng.Uniform() < 0.55;
    mdlPlayers::SetField(p.IDPPosition, end ? QStringLiteral("DE") : QStringLiteral("DT"));
    const double tackles = rng.Around(40 * std::exp(-r / 45.0) + 9, 3);
    p.IDPTackles = stat(tackles);
    p.IDPAssists = stat(tackles * rng.Around(0.45, 0.08));
    // The variation multiplies instead of adding, so sacks cannot go negative. At rank 0 the
    // middle value is 12.8 for a DE and 8.3 for a DT.
    p.IDPSacks = stat((12 * std::exp(-r / 25.0) + 0.8) * (end ? 1.0 : 0.65) * std::exp(rng.Around(0.0, 0.15)), 1);
    p.IDPPassDeflect = stat(rng.Around(3 * std::exp(-r / 50.0) + 0.6, 0.8));
    p.IDPInt = stat(rng.Uniform() < 0.2 ? 0.5 : 0.0, 1);
    p.IDPFumbles = stat(rng.Around(1.2 * std::exp(-r / 50.0) + 0.3, 0.25), 1);
}

void linebacker(Random& rng, int r, PlayerData& p)
{
    const double u = rng.Uniform();
    const char* role = u < 0.45 ? "ILB" : (u < 0.85 ? "OLB" : "MLB");
    mdlPlayers::SetField(p.IDPPosition, QString::fromLatin1(role));
    // Only OLB begins with O. These players trade a fifth of their tackles for more sacks, on
    // average 7.5 against 2.0 at rank 0.
    const bool rusher = role[0] == 'O';
    const double tackles = rng.Around(92 * std::exp(-r / 45.0) + 16, 5) * (rusher ? 0.8 : 1.0);
    p.IDPTackles = stat(tackles);
    p.IDPAssists = stat(tackles * rng.Around(0.55, 0.08));
    p.IDPSacks = stat(rusher ? rng.Around(6 * std::exp(-r / 40.0) + 1.5, 1.0)
                             : rng.Around(1.5 * std::exp(-r / 40.0) + 0.5, 0.4), 1);
    p.IDPPassDeflect = stat(rng.Around(5 * std::exp(-r / 50.0) + 1, 1.0));
    p.IDPInt = stat(rng.Around(1.2 * std::exp(-r / 50.0) + 0.2, 0.3), 1);
    p.IDPFumbles = stat(rng.Around(1.1 * std::exp(-r / 50.0) + 0.3, 0.25), 1);
}

void defensiveBack(Random& rng, int r, PlayerData& p)
{
    const double u = rng.Uniform();
    const char* role = u < 0.5 ? "CB" : (u < 0.75 ? "FS" : "SS");
    mdlPlayers::SetField(p.IDPPosition, QString::fromLatin1(role));
    const bool corner = role[0] == 'C';
    const double tackles = rng.Around((corner ? 58 : 72) * std::exp(-r / 50.0) + 16, 4);
    p.IDPTackles = stat(tackles);
    p.IDPAssists = stat(tackles * rng.Around(0.3, 0.06));
    // The first letter S matches SS alone; FS begins with F and gets the same low sack average as
    // a cornerback.
    p.IDPSacks = stat(rng.Around(role[0] == 'S' ? 1.0 : 0.3, 0.3), 1);
    p.IDPPassDeflect = stat(rng.Around((corner ? 13 : 7) * std::exp(-r / 40.0) + 2.5, 1.2));
    p.IDPInt = stat(rng.Around((corner ? 3.4 : 2.8) * std::exp(-r / 50.0) + 0.4, 0.5), 1);
    p.IDPFumbles = stat(rng.Around(0.7 * std::exp(-r / 50.0) + 0.2, 0.2), 1);
}

}  // namespace

std::vector<PlayerData> GeneratePlayers()
{
    std::vector<PlayerData> players;
    players.reserve(std::size_t(DefaultPoolSize()));
    NameSource names(0x5069636B4E616D65ull);
    const auto clubs = NflClubs();
    uint64_t seed = 0x506F6F6C00000000ull;

    for (const PositionCount& pc : kDefaultPositions) {
        // Seeds follow the order of kDefaultPositions, so a position inserted in the middle shifts
        // the streams of those after it, while one added at the end leaves the earlier statistics
        // alone.
        Random rng(++seed);
        const QString pos = QString::fromLatin1(pc.pos);
        const std::vector<int> club = clubOrder(rng, pc.count);
        for (int r = 0; r < pc.count; ++r) {
            PlayerData p;
            // Taken before push_back, so the first player gets 1 and Ids have no gaps: QB holds 1
            // to 70, RB 71 to 180.
            p.Id = int16_t(players.size() + 1);
            mdlPlayers::SetField(p.Pos, pos);
            mdlPlayers::SetField(p.Team, QString::fromLatin1(clubs[std::size_t(club[std::size_t(r)])].abbrev));
            if (pos == QLatin1String("DEF")) {
                const NflClub& c = clubs[std::size_t(club[std::size_t(r)])];
                mdlPlayers::SetField(p.Last, QString::fromLatin1(c.city) + u' ' + QString::fromLatin1(c.nickname));
                // Quality falls evenly from 1 at rank 0 to 0 at rank 31. The divisor requires more
                // than one DEF entry.
                teamDefence(rng, 1.0 - double(r) / double(pc.count - 1), p);
            } else {
                names.Name(p);
                if (pos == QLatin1String("QB")) quarterback(rng, r, p);
                else if (pos == QLatin1String("RB")) runningBack(rng, r, p);
                else if (pos == QLatin1String("WR")) wideReceiver(rng, r, p);
                else if (pos == QLatin1String("TE")) tightEnd(rng, r, p);
                else if (pos == QLatin1String("PK")) kicker(rng, r, p);
                else if (pos == QLatin1String("DL")) defensiveLineman(rng, r, p);
                else if (pos == QLatin1String("LB")) linebacker(rng, r, p);
                else defensiveBack(rng, r, p);
            }
            players.push_back(p);
        }
    }
    return players;
}

}  // namespace pwdata
