#include "core/IniFile.h"

#include <QFile>

#include "base/Platform.h"

namespace pw {

namespace {

char16_t lowerAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

// What one line of the file is.
enum class LineKind { Other, Header, Entry };

struct Parsed {
    LineKind kind = LineKind::Other;
    QStringView name;  // section name or key, trimmed
};

Parsed parseLine(const QString& line)
{
    QStringView t = QStringView(line).trimmed();
    if (t.isEmpty() || t.front() == u';') return {};
    if (t.front() == u'[') {
        QStringView inner = t.mid(1);
        qsizetype close = inner.indexOf(u']');
        if (close >= 0) inner = inner.left(close);
        return {LineKind::Header, inner.trimmed()};
    }
    qsizetype eq = t.indexOf(u'=');
    if (eq < 0) return {};
    return {LineKind::Entry, t.left(eq).trimmed()};
}

QString oneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

}  // namespace

bool AsciiEqualNoCase(QStringView a, QStringView b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i].unicode()) != lowerAscii(b[i].unicode())) return false;
    return true;
}

bool IniFile::Load(const QString& path, QString* error)
{
    path_ = path;
    lines_.clear();
    QFile f(path);
    if (!f.exists()) return true;
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = f.errorString();
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = f.errorString();
        return false;
    }
    const QString text = FromCodePage(bytes);
    // Lines end in CRLF, LF or a lone CR.
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            lines_.append(text.mid(start, i - start));
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) lines_.append(text.mid(start));
    return true;
}

int IniFile::findSection(const QString& section) const
{
    const QString wanted = section.trimmed();
    for (int i = 0; i < lines_.size(); ++i) {
        Parsed p = parseLine(lines_[i]);
        if (p.kind == LineKind::Header && AsciiEqualNoCase(p.name, wanted)) return i;
    }
    return -1;
}

int IniFile::findKey(int h, const QString& key, int* lastEntry) const
{
    const QString wanted = key.trimmed();
    int found = -1;
    int last = h;
    for (int i = h + 1; i < lines_.size(); ++i) {
        Parsed p = parseLine(lines_[i]);
        if (p.kind == LineKind::Header) break;
        if (p.kind != LineKind::Entry) continue;
        last = i;
        if (found < 0 && AsciiEqualNoCase(p.name, wanted)) {
            found = i;
            if (!lastEntry) break;
        }
    }
    if (lastEntry) *lastEntry = last;
    return found;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const
{
    const int h = findSection(section);
    if (h < 0) return std::nullopt;
    const int k = findKey(h, key);
    if (k < 0) return std::nullopt;
    const QString& line = lines_[k];
    return line.mid(line.indexOf(u'=') + 1).trimmed();
}

QString IniFile::Value(const QString& section, const QString& key, const QString& fallback) const
{
    return Value(section, key).value_or(fallback);
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString v = oneLine(value);
    const QString k = oneLine(key);
    int h = findSection(section);
    if (h < 0) {
        lines_.append(QLatin1Char('[') + oneLine(section) + QLatin1Char(']'));
        lines_.append(k + QLatin1Char('=') + v);
        return;
    }
    int last = h;
    const int at = findKey(h, key, &last);
    if (at >= 0) {
        // Keep the line's own spelling and spacing of the key.
        QString& line = lines_[at];
        line = line.left(line.indexOf(u'=') + 1) + v;
        return;
    }
    lines_.insert(last + 1, k + QLatin1Char('=') + v);
}

QByteArray IniFile::ToBytes() const
{
    QString text;
    for (const QString& line : lines_) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return ToCodePage(text);
}

bool IniFile::Save(QString* error)
{
    return Save(path_, error);
}

bool IniFile::Save(const QString& path, QString* error)
{
    if (!WriteWholeFile(path, ToBytes(), error)) return false;
    path_ = path;
    return true;
}

}  // namespace pw

namespace mdlINIFile {

QString ReadINIString(const pw::IniFile& File, const QString& Section, const QString& Key,
                      const QString& Default)
{
    // The stored value cut to the longest value a read gives, whatever it
    // says (a team may well be named "Not Found"); the default only when
    // there is none.
    const std::optional<QString> stored = File.Value(Section, Key);
    if (!stored) return Default;
    return stored->left(kMaxValueLength);
}

QString ReadINIString(const QString& FileName, const QString& Section, const QString& Key,
                      const QString& Default)
{
    pw::IniFile file;
    // A file that cannot be read counts as a missing one.
    if (!file.Load(FileName)) return Default;
    return ReadINIString(file, Section, Key, Default);
}

void WriteINIString(const QString& FileName, const QString& Section, const QString& Key,
                    const QString& Value)
{
    pw::IniFile file;
    if (!file.Load(FileName)) return;  // never replace what could not be read
    file.SetValue(Section, Key, Value);
    file.Save();
}

}  // namespace mdlINIFile
