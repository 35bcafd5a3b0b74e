/*
 * Turns a CSV of projections into a player table file, and describes such a file as text.
 * ConvertCsv works through the program's globals: it reads the CSV into the player table, replaces
 * scoring, auction curve and setup with the defaults, revalues, and then writes. Summary reads
 * into a table of its own and borrows only the global scoring, which it puts back. Both return
 * false on failure, with a message if error is not null.
 */
#include "tools/Import.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <QFile>

#include "core/Calc.h"
#include "base/Numbers.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"
#include "tools/DefaultRules.h"
#include "tools/PlayerPool.h"

#include "core/Globals.h"
#include "core/PlayerCsv.h"
#include "core/Settings.h"

using mdlPlayers::PlayerData;

namespace pwdata {

// count may be null and is set only on success. The globals are not restored, so after a failed
// write they still hold the imported players and the default settings.
bool ConvertCsv(const QString& csvPath, const QString& bandsPath, const QString& outPath,
                int* count, QString* error)
{
    QString why;
    if (!mdlPlayers::ReadPlayerCsv(csvPath, bandsPath, &why)) {
        if (error) *error = why;
        return false;
    }
    using mdlPlayers::Players;
    using mdlPlayers::PlayerCount;
    // The grids tie a row to the table only through Ids 1 to 998 (999 marks
    // a hand-added player), so a longer table would lose players in a draft.
    if (PlayerCount > kMaxTablePlayers) {
        if (error)
            *error = csvPath + QStringLiteral(": ") + pw::FormatInt(PlayerCount)
                     + QStringLiteral(" players; a player table holds at most ")
                     + pw::FormatInt(kMaxTablePlayers);
        return false;
    }
    for (int i = 0; i < PlayerCount; ++i) {
        PlayerData& p = Players[std::size_t(i)];
        // A zero or negative ADP becomes kNoAdp, the mark that the default set also uses for
        // undrafted players.
        if (p.ADP <= 0) p.ADP = kNoAdp;
    }
    // Stored values as the default set has them; the program recomputes them
    // from its own settings.
    mdlInput::Scoring = StandardScoring();
    mdlPlayers::AuctionCurve = DefaultAuctionCurve();
    mdlGlobals::Setup = mdlGlobals::DefaultSetup();
    // Comes after the three assignments, so that the stored values rest on the default rules and
    // not on settings loaded earlier.
    mdlCalc::Revalue();

    if (!mdlPlayers::WritePlayerTableFile(outPath, Players, PlayerCount, &why)) {
        if (error) *error = outPath + QStringLiteral(": ") + why;
        return false;
    }
    if (count) *count = PlayerCount;
    return true;
}

bool Summary(const QString& playersPath, QString* text, QString* error)
{
    QFile f(playersPath);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = playersPath + QStringLiteral(": ") + f.errorString();
        return false;
    }
    const QByteArray image = f.readAll();
    auto table = std::make_unique<mdlPlayers::PlayerTable>();
    int16_t count = 0;
    QString why;
    if (!mdlPlayers::ReadPlayerTableBytes(image, *table, count, &why)) {
        if (error) *error = playersPath + QStringLiteral(": ") + why;
        return false;
    }

    // CalcFantasyPoints works from the global scoring, so the standard rules stand in for the loop
    // and the saved ones return right after it, with no exit in between.
    const mdlInput::ScoringSettings saved = mdlInput::Scoring;
    mdlInput::Scoring = StandardScoring();
    std::vector<PlayerData> players(table->begin(), table->begin() + count);
    for (PlayerData& p : players) mdlCalc::CalcFantasyPoints(p);
    mdlInput::Scoring = saved;
    // Stable, so players with equal points keep their order from the file.
    std::stable_sort(players.begin(), players.end(),
                     [](const PlayerData& a, const PlayerData& b) { return a.Points > b.Points; });

    QString out = pw::FormatInt(count) + QStringLiteral(" players\n");
    for (const PositionCount& pc : kDefaultPositions) {
        const QString pos = QString::fromLatin1(pc.pos);
        QStringList best;
        int n = 0;
        for (const PlayerData& p : players) {
            if (mdlPlayers::FieldTrimmed(p.Pos) != pos) continue;
            // n counts every player of the position, but only the first three are named, the best
            // after the sort: with 40 players n ends at 40 and best holds 3.
            if (++n <= 3)
                best << mdlPlayers::FormatPlayerName(mdlPlayers::FieldTrimmed(p.Last), mdlPlayers::FieldTrimmed(p.First), pos)
                            + QStringLiteral(" (") + mdlPlayers::FieldTrimmed(p.Team) + QStringLiteral(") ")
                            + pw::FormatFixed(p.Points, 1);
        }
        out += pos.leftJustified(4) + pw::FormatInt(n).rightJustified(4) + QStringLiteral("  ")
               + best.join(QStringLiteral(", ")) + u'\n';
    }
    *text = out;
    // text is assigned only on this path, so a failure leaves it untouched; unlike error it must
    // not be null.
    return true;
}

}  // namespace pwdata
