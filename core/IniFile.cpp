#include "core/IniFile.h"

#include <QFile>
#include <QStringDecoder>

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
    indexed_ = false;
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
    SetBytes(bytes);
    return true;
}

void IniFile::SetBytes(const QByteArray& bytes)
{
    lines_.clear();
    indexed_ = false;
    // A byte order mark (an editor's, when the file was saved in UTF-8 or
    // UTF-16) says how the text is stored and is no part of it. The text is
    // then held as the code page holds it: a character it has no code for
    // reads as it will be written.
    QString text;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = CodePageForm(QString::fromUtf8(bytes.mid(3)));
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        text = CodePageForm(utf16.decode(bytes.mid(2)));
    } else {
        text = FromCodePage(bytes);
    }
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
}

namespace {
QString lowerAsciiText(QStringView t)
{
    QString out(t.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < t.size(); ++i) out[i] = QChar(lowerAscii(t[i].unicode()));
    return out;
}
}  // namespace

IniFile::Section* IniFile::findSection(const QString& section) const
{
    if (!indexed_) {
        // Every line is parsed once: the first section of each name with
        // the first line of each of its keys (later duplicates are never
        // read), and its last key-or-header line.
        index_.clear();
        Section* current = nullptr;
        for (int i = 0; i < lines_.size(); ++i) {
            const Parsed p = parseLine(lines_[i]);
            if (p.kind == LineKind::Header) {
                auto [it, fresh] = index_.try_emplace(lowerAsciiText(p.name), Section{i, i, {}});
                current = fresh ? &it->second : nullptr;
            } else if (p.kind == LineKind::Entry && current) {
                current->lastEntry = i;
                current->keys.try_emplace(lowerAsciiText(p.name), i);
            }
        }
        indexed_ = true;
    }
    const auto it = index_.find(lowerAsciiText(QStringView(section).trimmed()));
    return it == index_.end() ? nullptr : &it->second;
}

int IniFile::findKey(const Section& s, const QString& key)
{
    const auto it = s.keys.find(lowerAsciiText(QStringView(key).trimmed()));
    return it == s.keys.end() ? -1 : it->second;
}

bool IniFile::HasSection(const QString& section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::IsBlank() const
{
    for (const QString& line : lines_)
        if (!QStringView(line).trimmed().isEmpty()) return false;
    return true;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const
{
    const Section* s = findSection(section);
    if (!s) return std::nullopt;
    const int k = findKey(*s, key);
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
    Section* s = findSection(section);
    if (!s) {
        lines_.append(QLatin1Char('[') + oneLine(section) + QLatin1Char(']'));
        lines_.append(k + QLatin1Char('=') + v);
        indexed_ = false;
        return;
    }
    const int at = findKey(*s, key);
    if (at >= 0) {
        // Keep the line's own spelling and spacing of the key.
        QString& line = lines_[at];
        line = line.left(line.indexOf(u'=') + 1) + v;
        return;
    }
    const int line = s->lastEntry + 1;
    lines_.insert(line, k + QLatin1Char('=') + v);
    // The lines from there on move down by one; the new key is the
    // section's last.
    for (auto& [name, other] : index_) {
        if (other.header >= line) ++other.header;
        if (other.lastEntry >= line) ++other.lastEntry;
        for (auto& [keyName, keyLine] : other.keys)
            if (keyLine >= line) ++keyLine;
    }
    const Parsed added = parseLine(lines_[line]);
    s->lastEntry = line;
    if (added.kind == LineKind::Entry) s->keys.try_emplace(lowerAsciiText(added.name), line);
    else indexed_ = false;  // a key that does not read as one: parsed afresh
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
