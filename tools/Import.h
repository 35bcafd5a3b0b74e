// A league's own projections into a player table, and a short look at any
// player table.
#pragma once

#include <QString>

namespace pwdata {

// Reads the projections CSV and the kickers' distance bands (columns in
// data/README.md) with the program's own reader and writes the player
// table to `outPath` (replaced only when written whole). The players keep
// the CSV's order; *count receives their number. False with *error when a
// file cannot be read or written or holds more players than the table can.
bool ConvertCsv(const QString& csvPath, const QString& bandsPath, const QString& outPath,
                int* count, QString* error);

// Players per position of a player table file and the three best of each
// by points under the standard scoring, as lines of text.
bool Summary(const QString& playersPath, QString* text, QString* error);

}  // namespace pwdata
