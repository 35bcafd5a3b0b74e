// The exports of the draft room: every team's roster as one comma-separated
// file ("csv"), and the Player Pool's overall list for the handheld edition,
// as a PocketPC text file ("pwl") or a Palm database ("pdb", creator "PKW1",
// type "data"). Each builds its bytes from grid models first; the files are
// written whole.
#pragma once

#include <cstdint>
#include <functional>
#include <QByteArray>
#include <QString>

namespace pw {
class GridModel;
}

namespace mdlGlobals {

// --- teams CSV ------------------------------------------------------------------------
// One block per team 0..teamCount-1: the team's name, the roster's rows 0
// (headings) to the last, columns 1..GridColumnCount - 2 joined by commas,
// and an empty line. A team without a roster grid gives its name and the
// empty line. Fields are written as spreadsheet programs read them: a field
// holding a comma, a double quote or a line break stands in double quotes
// with its quotes doubled, every other field as it is.
QByteArray TeamsCsvBytes(int teamCount, const std::function<QString(int)>& teamName,
                         const std::function<const pw::GridModel*(int)>& roster);
// Writes the file and shows "File <path> saved successfully", or "Error
// Writing Team Data - " and the reason (an existing file then stays as it was).
bool WriteTeamsCsv(const QString& path, int teamCount, const std::function<QString(int)>& teamName,
                   const std::function<const pw::GridModel*(int)>& roster);

// --- handheld exports ------------------------------------------------------------------
// The text cut to width - 1 characters or padded with blanks to them, then a NUL.
QByteArray PadString(const QString& text, int width);
// A number's text in at most `chars` characters: as it is when it fits, else
// with fewer decimals, else the nearest number that fits (9999 or -999 for
// four characters). A text that is not a number is cut.
QString FitNumberText(const QString& text, int chars);
// One line " ,Pos,Player,Team,VBD" CR LF per row of the overall grid (columns 2, 3, 4, 6).
QByteArray PocketPCBytes(const pw::GridModel& overall);
// The Palm database: 78-byte header, 8-byte record entries, 43-byte records,
// big-endian numbers; both header dates are `localSeconds` (seconds since
// 1970 on the local clock).
QByteArray PalmBytes(const pw::GridModel& overall, uint32_t localSeconds);
// Seconds from 1 January 1970 to now, both on the local clock; nothing when
// the value does not fit 32 bits.
bool LocalSecondsNow(uint32_t* seconds);
// The two commands' writers: "File Save Successful" when written, else
// "Error Writing PWLite File - " / "Error Writing PWLite Palm File - " and the reason.
bool WritePWLiteFile(const QString& path, const pw::GridModel& overall);
bool WritePWLitePalmFile(const QString& path, const pw::GridModel& overall);

}  // namespace mdlGlobals
