// The settings file "Pickwright.ini" in the program folder: the league
// settings kept between runs, in the sections "Setup", "Team Names",
// "Team Caps", "Pick Order" and "Form Info".
#pragma once

#include <array>
#include <QString>

#include "core/Globals.h"

namespace pw {
class IniFile;
}

namespace mdlGlobals {

// The settings file's name in the program folder.
inline const QString kSetupFileName = QStringLiteral("Pickwright.ini");

// Every field as it reads with no settings file at all: 12 teams, 16 rounds,
// the default starters, team 1, a 120-second clock, "Team 1".."Team 32", the
// snake order for 12 teams, every window visible but the Keeper List.
SetupData DefaultSetup();

// Fills the record from the settings file; a missing file, section or key
// gives its default without a message. A damaged value stops the read with
// "Error Reading Setup File - " and the reason; the league then falls back to
// 10 teams, 10 rounds, team 1 and a 120-second clock. In every case the
// record leaves secured as SecureSetup says. Returns false after a failure
// (already reported).
bool ReadSetupFile(SetupData& Setup);

// The same from a settings file already loaded, into a record that holds
// the defaults (DefaultSetup) on entry; false with *failure set after a
// damaged value (nothing is shown).
bool ReadSetupFrom(const pw::IniFile& file, SetupData& Setup, QString* failure);

// Secures what the rest of the program relies on in a record read from a
// file: 1..32 teams, 1..40 rounds, a clock of 0..30000 seconds whose
// warning and countdown lie within it, budgets and the minimum bid within
// 0..SetupData::kMaxMoney and the fudge factor within 0..kMaxFudgeFactor
// (a value outside becomes the nearest bound), the user's team within
// 0..the team count (a team beyond the league becomes team 1), and every
// round in use naming only teams of the league: a round
// with a slot that names no such team, or (slotsRead given) a round whose
// slots were not all read, becomes a whole snake round, so that no team
// picks twice in a round while another does not pick.
void SecureSetup(SetupData& Setup, const std::array<int, SetupData::kMaxRounds>* slotsRead = nullptr);

// Sets every key of the record in a settings file's text, keeping the rest.
void WriteSetupInto(pw::IniFile& file, const SetupData& Setup);

// Writes every field to the settings file, keeping whatever else the file
// holds. The file is replaced only by a completely written new one; a
// failure shows "Error Writing Setup File - " and the reason and leaves the
// old file as it was. Returns false after a failure (already reported).
bool WriteSetupFile(const SetupData& Setup);

}  // namespace mdlGlobals
