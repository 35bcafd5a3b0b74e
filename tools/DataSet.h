// The default data set of the program folder and the import of a league's
// own projections, as pwdata writes them.
#pragma once

#include <QString>
#include <QStringList>

namespace pwdata {

// The nine files of the default set, in the order they are written.
QStringList DefaultFileNames();

// Fills the program's player table (mdlPlayers::Players, PlayerCount) with
// the default pool and values it the way a fresh program would: the
// standard scoring (into mdlInput::Scoring), the default auction curve (into
// mdlPlayers::AuctionCurve) and the default league settings (into
// mdlGlobals::Setup). Points, VBD, ranks and auction values are stored with
// the players, and an ADP is given to the players a usual 12-team draft takes
// (kNoAdp to the others). Positions stay in blocks, each ordered by points.
void MakeDefaultPlayers();

// Writes the nine files into `folder` (which must exist), each replaced only
// when written whole. False with *error naming the file that failed.
bool WriteDefaultSet(const QString& folder, QString* error);

}  // namespace pwdata
