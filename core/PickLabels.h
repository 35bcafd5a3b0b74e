// Pick labels ("RR.PP": round and pick within the round, two digits each)
// and the lookup of a position or pos-rank text in the position table.
#pragma once

#include <cstdint>
#include <QString>

namespace mdlGlobals {

// Round and pick, each as at least two digits ("03.07"); 100 or more gives
// three digits, a negative value a minus sign before its two digits.
QString FormatPickLabel(int Round, int Pick);

// The label of overall pick N (from 1) with Setup.NumTeams picks per round
// (12 when that is 0 or less); "---" above pick 200.
QString PickNumber2Label(int N);

// The PosTable index of a position code or pos-rank text: the first entry
// whose upper-cased name contains the text's first two characters,
// upper-cased; 9 (Overall) when none does.
int16_t Pos2Index(const QString& Text);

}  // namespace mdlGlobals

namespace mdlINIFile {

// Splits a pick label: the leading numbers of its first and last two
// characters; both 0 when the label is shorter than 4 characters.
void ParsePickLabel(const QString& Label, int16_t& Round, int16_t& Pick);

}  // namespace mdlINIFile
