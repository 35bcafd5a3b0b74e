// Names typed or imported that the program's files cannot hold whole. The
// settings and league files keep their one 8-bit code page (older files rely
// on it), so a name with a character outside it would come back with "?" in
// that place. Such a name is never changed silently: where it is typed, the
// user is told which characters cannot be kept and is shown the form that
// will be, and the session goes on with that form, so that what the windows
// show is what the files hold; an import says how many names it changed.
#pragma once

#include <vector>
#include <QString>

namespace mdlGlobals {

struct ImportedPlayer;

// The message for a typed name the files cannot hold, or "" when they can.
// `what` names the field ("team name", "player name").
QString StoredNameMessage(const QString& what, const QString& name);

// A name as typed, in the form the files keep. When that differs from the
// name, an OK box first says which characters cannot be kept and what is
// kept instead.
QString KeepTypedName(const QString& what, const QString& name);

// An import's player names and NFL teams in the form the files keep. Returns
// the message that says how many names had to change, "" when none did.
QString KeepImportedNames(std::vector<ImportedPlayer>& players);

}  // namespace mdlGlobals
