/*
 * Finds the characters of a typed or imported name that the code page lacks, puts the name into
 * its code page form and words the message about it. Both ways in rest on pw::CharsOutsideCodePage
 * to decide and pw::CodePageForm to convert. A typed name is reported in a box at once, while an
 * import gathers its changes into one message that it returns.
 */
#include "core/StoredNames.h"

#include <QSet>
#include <QStringList>

#include "base/Platform.h"
#include "core/VbdImport.h"
#include "widgets/Seams.h"

namespace mdlGlobals {

namespace {

// "the character Ł" or "the characters К, о, м"; a long list names its
// first dozen and how many more there are.
QString CharsPhrase(const QStringList& chars)
{
    constexpr int kNamed = 12;
    QString list = chars.mid(0, kNamed).join(QStringLiteral(", "));
    // With 15 characters the list names twelve and ends in " and 3 more"; with exactly 12 nothing
    // is added.
    if (chars.size() > kNamed) list += QStringLiteral(" and %1 more").arg(chars.size() - kNamed);
    return (chars.size() == 1 ? QStringLiteral("the character ") : QStringLiteral("the characters ")) + list;
}

}  // namespace

QString StoredNameMessage(const QString& what, const QString& name)
{
    const QStringList chars = pw::CharsOutsideCodePage(name);
    if (chars.isEmpty()) return QString();
    // One arg() call fills all four places in a single pass, so a name that itself contains "%1"
    // is not filled in again.
    return QStringLiteral("The league files cannot hold %1 of the %2 \"%3\".\n\n"
                          "The %2 is kept as the files will store it: \"%4\".")
        .arg(CharsPhrase(chars), what, name, pw::CodePageForm(name));
}

QString KeepTypedName(const QString& what, const QString& name)
{
    const QString message = StoredNameMessage(what, name);
    if (message.isEmpty()) return name;
    pw::Msg::Show(message);
    return pw::CodePageForm(name);
}

QString KeepImportedNames(std::vector<ImportedPlayer>& players)
{
    int names = 0;
    QStringList chars;
    QString example, exampleKept;
    QSet<QString> teamsChanged;
    auto keep = [&](QString& text, bool isTeam) {
        const QStringList outside = pw::CharsOutsideCodePage(text);
        if (outside.isEmpty()) return;
        for (const QString& c : outside)
            if (!chars.contains(c)) chars << c;
        // A team counts once, however many of its players the file lists.
        if (!isTeam || !teamsChanged.contains(text)) ++names;
        // Must hold the team as read, before the text is overwritten below: the next player's
        // "Łódź" is then found here and not counted again.
        if (isTeam) teamsChanged.insert(text);
        if (example.isEmpty()) {
            example = text;
            exampleKept = pw::CodePageForm(text);
        }
        text = pw::CodePageForm(text);
    };
    for (ImportedPlayer& p : players) {
        keep(p.Player, false);
        keep(p.Team, true);
    }
    if (names == 0) return QString();
    return QStringLiteral("%1 in this file %2 %3, which the league files cannot hold.\n\n"
                          "%4 imported as the files will store %5, with \"?\" in place of each such character "
                          "(\"%6\" as \"%7\").")
        .arg(names == 1 ? QStringLiteral("1 name") : QStringLiteral("%1 names").arg(names),
             names == 1 ? QStringLiteral("holds") : QStringLiteral("hold"), CharsPhrase(chars),
             names == 1 ? QStringLiteral("It was") : QStringLiteral("They were"),
             names == 1 ? QStringLiteral("it") : QStringLiteral("them"), example, exampleKept);
}

}  // namespace mdlGlobals
