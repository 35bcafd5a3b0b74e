// Reading a player table from a projections CSV (one player a line, a
// header line naming the columns) and the kickers' field-goal distance bands.
#pragma once

#include <QByteArray>
#include <QString>

namespace mdlPlayers {

// Fills Players and PlayerCount from a projections CSV whose header names
// the columns
//   last, first, pos, team, pass_comp, pass_att, pass_yds, pass_300, pass_td,
//   pass_int, rush_att, rush_yds, rush_100, rush_td, rec, rec_yds, rec_100,
//   rec_td, fum_lost, fg_made, fg_miss, xp_made, xp_miss, def_td, def_fumrec,
//   def_sacks, def_safeties, def_pts_allowed, def_int, def_yds_allowed,
//   idp_int, idp_pd, idp_tkl, idp_ast, idp_sacks, idp_fum, adp
// in any order. last, first, pos and team must be there; a statistics column
// that is missing or a field that is empty counts as 0; other columns are
// ignored. The optional columns pass_td_dist1..6, rush_td_dist1..6 and
// rec_td_dist1..6 give touchdown shares per distance band; without them a
// usual spread of touchdown lengths is used. A team defence ("DEF") is
// stored with its whole name, first then last ("Houston Texans"), in Last.
//
// `kickerBandsPath` (may be empty) names a CSV with the columns last, first,
// team, fg_made_1_29, fg_miss_1_29, fg_made_30_39, fg_miss_30_39,
// fg_made_40_49, fg_miss_40_49, fg_made_50p, fg_miss_50p; a kicker found
// there (by last, first and team) gets his own shares of made and missed
// field goals per band, every other kicker the shares of all the kickers of
// that file together (or a usual spread when there is no file).
//
// Players get Id = slot + 1 in file order; the slots after them are
// cleared; the name index is sorted. On any failure (a file that cannot be
// read, a missing column, a field that is not a number, a position that is
// none of the nine codes, more than 1500 players) nothing is changed, the
// result is false and *error says what and where.
bool ReadPlayerCsv(const QString& path, const QString& kickerBandsPath, QString* error = nullptr);
// The same from the files' bytes (kickerBands nullptr: no bands file); the
// paths only name the files in the messages.
bool ReadPlayerCsvBytes(const QByteArray& csv, const QString& path, const QByteArray* kickerBands,
                        const QString& kickerBandsPath, QString* error = nullptr);

}  // namespace mdlPlayers
