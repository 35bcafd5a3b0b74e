#include "tools/DataSet.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>
#include <QDir>

#include "core/Calc.h"
#include "core/Globals.h"
#include "base/Platform.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "core/Settings.h"
#include "tools/DefaultRules.h"
#include "tools/PlayerPool.h"
#include "tools/Random.h"
#include "tools/Sounds.h"

using mdlPlayers::PlayerData;
using mdlPlayers::Players;
using mdlPlayers::PlayerCount;

namespace pwdata {

namespace {

constexpr int kDraftTeams = 12;
constexpr int kDraftRounds = 20;  // ADPs are given to this many rounds of picks

QString posOf(const PlayerData& p) { return mdlPlayers::FieldTrimmed(p.Pos); }

bool isSkill(const QString& pos)
{
    return pos == QLatin1String("QB") || pos == QLatin1String("RB") || pos == QLatin1String("WR")
           || pos == QLatin1String("TE");
}

// Orders each position block by points (the generator's ranks are only
// roughly in order once the projections have varied) and renumbers the Ids.
void orderBlocks()
{
    for (int i = 0; i < PlayerCount; ++i) mdlCalc::CalcFantasyPoints(Players[std::size_t(i)]);
    int begin = 0;
    while (begin < PlayerCount) {
        int end = begin + 1;
        while (end < PlayerCount && posOf(Players[std::size_t(end)]) == posOf(Players[std::size_t(begin)])) ++end;
        std::stable_sort(Players.begin() + begin, Players.begin() + end,
                         [](const PlayerData& a, const PlayerData& b) { return a.Points > b.Points; });
        begin = end;
    }
    for (int i = 0; i < PlayerCount; ++i) Players[std::size_t(i)].Id = int16_t(i + 1);
}

// Points of the player at `place` (0 = best) of each offensive position.
double pointsAtPlace(const QString& code, int place)
{
    std::vector<float> pts;
    for (int i = 0; i < PlayerCount; ++i)
        if (posOf(Players[std::size_t(i)]) == code) pts.push_back(Players[std::size_t(i)].Points);
    std::sort(pts.begin(), pts.end(), std::greater<float>());
    if (pts.empty()) return 0;
    return pts[std::size_t(std::min<int>(place, int(pts.size()) - 1))];
}

// The draft a usual 12-team league makes of the valued pool: the offence by
// a blend of VBD and value over the whole bench (12 rosters deep), with a
// little disagreement between drafters; the kickers and team defences in
// the late rounds; the individual defenders not at all.
void assignAdp()
{
    Random rng(0x4144500000000001ull);
    struct Pick {
        double market;
        int slot;
    };
    const struct {
        const char* pos;
        int benchPlace;  // the last of the position a 12-team league keeps
    } kDepth[] = {{"QB", 17}, {"RB", 54}, {"WR", 64}, {"TE", 17}};
    std::map<QString, double> bench;
    for (const auto& d : kDepth) bench[QString::fromLatin1(d.pos)] = pointsAtPlace(QString::fromLatin1(d.pos), d.benchPlace);

    std::vector<Pick> skill, kickers, defences;
    for (int i = 0; i < PlayerCount; ++i) {
        PlayerData& p = Players[std::size_t(i)];
        p.ADP = kNoAdp;
        const QString pos = posOf(p);
        if (isSkill(pos)) {
            const double v = 0.5 * double(p.VBD) + 0.5 * (double(p.Points) - bench[pos]);
            // Drafters disagree more about the stars than about the bench.
            skill.push_back({v + rng.Around(0.0, 3.0 + 0.06 * std::max(v, 0.0) + 0.02 * std::max(-v, 0.0)), i});
        } else if (pos == QLatin1String("PK")) {
            kickers.push_back({double(p.Points) * std::exp(rng.Around(0.0, 0.04)), i});
        } else if (pos == QLatin1String("DEF")) {
            defences.push_back({double(p.Points) * std::exp(rng.Around(0.0, 0.06)), i});
        }
    }
    auto byMarket = [](const Pick& a, const Pick& b) { return a.market > b.market; };
    std::stable_sort(skill.begin(), skill.end(), byMarket);
    std::stable_sort(kickers.begin(), kickers.end(), byMarket);
    std::stable_sort(defences.begin(), defences.end(), byMarket);

    // Overall pick at which the i-th kicker / defence goes: from the 11th
    // round on, about one of each every five picks.
    struct Late {
        int pick;
        int slot;
    };
    std::vector<Late> late;
    for (std::size_t i = 0; i < kickers.size() && i < 14; ++i)
        late.push_back({134 + 5 * int(i) + rng.Below(4), kickers[i].slot});
    for (std::size_t i = 0; i < defences.size() && i < 14; ++i)
        late.push_back({122 + 5 * int(i) + rng.Below(4), defences[i].slot});
    std::stable_sort(late.begin(), late.end(), [](const Late& a, const Late& b) { return a.pick < b.pick; });

    std::size_t s = 0, l = 0;
    for (int pick = 1; pick <= kDraftTeams * kDraftRounds; ++pick) {
        int slot;
        if (l < late.size() && (late[l].pick <= pick || s >= skill.size())) slot = late[l++].slot;
        else if (s < skill.size()) slot = skill[s++].slot;
        else break;
        Players[std::size_t(slot)].ADP = int16_t(pick);
    }
}

}  // namespace

QStringList DefaultFileNames()
{
    QStringList names = {QStringLiteral("Players.dat"), QStringLiteral("Auction.dat"),
                         QStringLiteral("Scoring.dat")};
    for (const SoundFile& s : DefaultSounds()) names << s.name;
    return names;
}

void MakeDefaultPlayers()
{
    const std::vector<PlayerData> pool = GeneratePlayers();
    std::fill(Players.begin(), Players.end(), PlayerData());
    std::copy(pool.begin(), pool.end(), Players.begin());
    PlayerCount = int16_t(pool.size());

    mdlInput::Scoring = StandardScoring();
    mdlPlayers::AuctionCurve = DefaultAuctionCurve();
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();

    orderBlocks();
    mdlCalc::Revalue();
    assignAdp();
}

bool WriteDefaultSet(const QString& folder, QString* error)
{
    MakeDefaultPlayers();
    const QDir dir(folder);
    QString why;
    auto fail = [&](const QString& name) {
        if (error) *error = name + QStringLiteral(": ") + why;
        return false;
    };
    if (!mdlPlayers::WritePlayerTableFile(dir.filePath(QStringLiteral("Players.dat")), Players, PlayerCount, &why))
        return fail(QStringLiteral("Players.dat"));
    if (!mdlPlayers::WriteAuctionFile(dir.filePath(QStringLiteral("Auction.dat")), mdlPlayers::AuctionCurve, &why))
        return fail(QStringLiteral("Auction.dat"));
    if (!mdlInput::WriteScoringFile(dir.filePath(QStringLiteral("Scoring.dat")), mdlInput::Scoring, &why))
        return fail(QStringLiteral("Scoring.dat"));
    for (const SoundFile& s : DefaultSounds()) {
        if (!pw::WriteWholeFile(dir.filePath(s.name), s.bytes, &why)) return fail(s.name);
    }
    return true;
}

}  // namespace pwdata
