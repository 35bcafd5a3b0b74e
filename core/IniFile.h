// Private-profile (INI) files: "[Section]" headers followed by "Key=Value"
// lines. Section and key names match without regard to ASCII case; blanks
// round a name or a value are dropped on reading; everything else of a file
// (other sections and keys, comments, blank lines, their order) is kept when
// a value is written. Files are written in the program's code page with CRLF
// line ends, and replaced only by a completely written new file; they are
// read in the code page too, or, after a UTF-8 or UTF-16 byte order mark
// (which is no part of the text), in the encoding it names.
#pragma once

#include <optional>
#include <unordered_map>
#include <QString>
#include <QStringList>

namespace pw {

class IniFile {
public:
    IniFile() = default;

    // Reads the file. A missing file is an empty one (true, nothing loaded);
    // a file that exists but cannot be read gives false with the reason.
    bool Load(const QString& path, QString* error = nullptr);
    // Takes the file's bytes as Load reads them (the path stays).
    void SetBytes(const QByteArray& bytes);

    // The file's path as last loaded or saved.
    const QString& Path() const { return path_; }

    // Whether the file has a section of that name.
    bool HasSection(const QString& section) const;
    // Whether the file holds nothing but blank lines (or nothing at all).
    bool IsBlank() const;

    // The value of the first matching key in the first matching section,
    // trimmed; nothing when the section or key is missing.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    QString Value(const QString& section, const QString& key, const QString& fallback) const;

    // Sets a key, replacing its value in place or adding the key at the end of
    // its section (and the section at the end of the file) when missing. Line
    // breaks in the value are stored as blanks, so a value stays one line.
    void SetValue(const QString& section, const QString& key, const QString& value);

    // The whole file as it would be written (code page, CRLF).
    QByteArray ToBytes() const;

    // Writes the whole file to path (default: the loaded path) through a
    // complete new file; false with the reason when it could not be written.
    bool Save(QString* error = nullptr);
    bool Save(const QString& path, QString* error = nullptr);

private:
    // The first section of a name: its header line, its last key-or-header
    // line, and the first line of each of its keys (names ASCII-lowered).
    struct Section {
        int header = 0;
        int lastEntry = 0;
        std::unordered_map<QString, int> keys;
    };
    // The first matching section, or nullptr.
    Section* findSection(const QString& section) const;
    // The line of the first matching key in the section, or -1.
    static int findKey(const Section& s, const QString& key);

    QString path_;
    QStringList lines_;  // the file's lines, without their line ends
    // The sections by name, built when first needed after a change of lines.
    mutable std::unordered_map<QString, Section> index_;
    mutable bool indexed_ = false;
};

// True when the two names are equal ignoring the case of ASCII letters.
bool AsciiEqualNoCase(QStringView a, QStringView b);

}  // namespace pw

namespace mdlINIFile {

// The longest value a read gives; longer values are cut to it.
constexpr int kMaxValueLength = 1000;

// The value of Key in Section of the file (whatever it says, "Not Found"
// included), or Default when the file, section or key is missing. Never
// fails and never shows a message.
QString ReadINIString(const QString& FileName, const QString& Section, const QString& Key,
                      const QString& Default);
// The same on a file already loaded (for reading many keys at once).
QString ReadINIString(const pw::IniFile& File, const QString& Section, const QString& Key,
                      const QString& Default);

// Stores Value as Key in Section of the file, creating what is missing and
// keeping the rest of the file. The outcome is not reported; an existing file
// that cannot be read is left alone rather than replaced.
void WriteINIString(const QString& FileName, const QString& Section, const QString& Key,
                    const QString& Value);

}  // namespace mdlINIFile
