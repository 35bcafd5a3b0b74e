/*
 * Measures grid columns, finds or makes the folders tests read from, and fills the global player
 * table. The functions don't call one another, but two of them change process-wide state: the
 * program folder, and the Players, PlayerCount and OverallOrder globals. Those changes outlive the
 * call, so a later test in the same process sees them until something sets them again.
 */
#include "Fixtures.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QTemporaryDir>

#include "base/Platform.h"
#include "widgets/GridModel.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"

namespace pwtest {

bool ShowsEveryPosRank(const pw::GridModel& grid, int col, const QPaintDevice* device)
{
    const double chars = grid.GridColumnWidth(col);
    if (chars < 5) return false;
    // The text is measured for the same device as the column width below, so the two can be
    // compared; a null device uses the font's default metrics.
    const QFont font = grid.GridFont();
    const QFontMetricsF fm = device ? QFontMetricsF(font, const_cast<QPaintDevice*>(device)) : QFontMetricsF(font);
    // The cell's text lies 2 pixels in from either side.
    const double room = pw::GridCharsToPixels(chars, font, device) - 4;
    for (const char* code : {"QB", "RB", "WR", "TE", "PK", "DL", "DB", "LB", "DEF"})
        for (const char* rank : {"000", "118", "130", "888", "999"})
            if (fm.horizontalAdvance(QLatin1String(code) + QLatin1String(rank)) > room) return false;
    return true;
}

QString SharedDataDir()
{
#ifdef PW_SHARED_DATA_DIR
    QFileInfo fi(QStringLiteral(PW_SHARED_DATA_DIR));
    if (fi.isDir() && QFileInfo(fi.filePath() + "/players-2025.csv").exists())
        return fi.absoluteFilePath();
#endif
    return {};
}

QString FreshProgramFolder()
{
    // Static, so the folder outlives the call. The new one is made while the old still exists, so
    // their paths differ.
    static std::unique_ptr<QTemporaryDir> dir;
    dir = std::make_unique<QTemporaryDir>();
    pw::SetProgramFolder(dir->path());
    return dir->path();
}

void BuildValuedTable1500()
{
    using mdlPlayers::Players;
    struct Group { const char* pos; int count; };
    const Group groups[] = {{"QB", 100}, {"RB", 250}, {"WR", 300}, {"TE", 150}, {"PK", 60},
                            {"DEF", 40}, {"DL", 200}, {"DB", 200}, {"LB", 200}};
    const char* nfl[] = {"ARI", "ATL", "BAL", "BUF", "CAR", "CHI", "CIN", "CLE", "DAL", "DEN", "DET",
                         "GB",  "HOU", "IND", "JAX", "KC",  "LV",  "LAC", "LAR", "MIA", "MIN", "NE",
                         "NO",  "NYG", "NYJ", "PHI", "PIT", "SF",  "SEA", "TB",  "TEN", "WAS"};
    int slot = 0;
    for (const Group& g : groups) {
        // slot runs on through the groups and indexes the table; k restarts in each group and
        // gives the position rank.
        for (int k = 0; k < g.count; ++k, ++slot) {
            mdlPlayers::PlayerData p;
            p.Id = int16_t(slot + 1);
            mdlPlayers::SetField(p.First, QStringLiteral("First%1").arg(slot));
            mdlPlayers::SetField(p.Last, QStringLiteral("Last%1").arg(slot));
            mdlPlayers::SetField(p.Pos, QString::fromLatin1(g.pos));
            mdlPlayers::SetField(p.Team, QString::fromLatin1(nfl[slot % 32]));
            // Points fall with each step of k, as the slot term adds at most 0.25 a step. The
            // first RB has k 0 and slot 100: points 400 + 2 * 0.25 = 400.5, VBD 400.5 - 150 - 9 =
            // 241.5.
            p.Points = 400.0f - 2.5f * float(k) + float(slot % 7) * 0.25f;
            p.VBD = p.Points - 150.0f - float(slot % 13);
            p.PosRank = int16_t(k + 1);
            p.ADP = int16_t(slot % 250 + 1);
            p.Auction = std::max(1.0f, 60.0f - 0.04f * float(slot));
            Players[size_t(slot)] = p;
        }
    }
    mdlPlayers::PlayerCount = int16_t(slot);
    auto& order = mdlPlayers::OverallOrder;
    std::iota(order.begin(), order.begin() + slot, int16_t(0));
    // Stable, so players with equal VBD stay in table order.
    std::stable_sort(order.begin(), order.begin() + slot,
                     [](int16_t a, int16_t b) { return Players[size_t(a)].VBD > Players[size_t(b)].VBD; });
    for (int k = 0; k < slot; ++k) Players[size_t(order[size_t(k)])].Overall = int16_t(k + 1);
}

}  // namespace pwtest
