#include "base/Platform.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "base/Numbers.h"

namespace pw {

QColor ColorFromVb(VbColor bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

VbColor VbFromColor(const QColor& c)
{
    return VbColor(c.red()) | (VbColor(c.green()) << 8) | (VbColor(c.blue()) << 16);
}

int TwipsToPixels(int twips, double dpi)
{
    return int(RoundHalfEven(double(twips) * dpi / 1440.0));
}

int PixelsToTwips(int pixels, double dpi)
{
    return int(RoundHalfEven(double(pixels) * 1440.0 / dpi));
}

int PixelsToTwipsKeeping(int pixels, int rememberedTwips, double dpi)
{
    if (TwipsToPixels(rememberedTwips, dpi) == pixels) return rememberedTwips;
    return PixelsToTwips(pixels, dpi);
}

namespace {
// Windows-1252 0x80..0x9F; 0 marks the five unassigned bytes (kept as the
// same code point, as the platform does).
const char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
}  // namespace

QChar CodePageChar(unsigned char b)
{
    return (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80]) ? QChar(kHigh[b - 0x80]) : QChar(b);
}

// Both conversions write straight into a buffer of the final size: a
// league file or a player table is converted whole, character by character.
QString FromCodePage(const QByteArray& bytes)
{
    return FromCodePage(bytes.constData(), bytes.size());
}

QString FromCodePage(const char* from, qsizetype n)
{
    // Without a byte of 0x80..0x9F the code page is Latin-1, which Qt
    // widens many bytes at a time.
    // (A byte of 0x80..0x9F is one whose top three bits are 100; eight
    // bytes are looked at together.)
    bool latin1 = true;
    qsizetype i = 0;
    for (; latin1 && i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, from + i, 8);
        const uint64_t marked = (word & 0xE0E0E0E0E0E0E0E0ull) ^ 0x8080808080808080ull;  // 0 where 100
        latin1 = ((marked - 0x0101010101010101ull) & ~marked & 0x8080808080808080ull) == 0;
    }
    for (; latin1 && i < n; ++i)
        latin1 = (static_cast<unsigned char>(from[i]) & 0xE0) != 0x80;
    if (latin1 && n > 0) return QString::fromLatin1(from, n);
    QString out(n, Qt::Uninitialized);
    QChar* to = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        to[i] = CodePageChar(static_cast<unsigned char>(from[i]));
    }
    return out;
}

namespace {
// The code-page byte of one UTF-16 unit, "?" for one the code page lacks.
char CodePageByte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] && kHigh[i] == u) return char(0x80 + i);
    if (u >= 0x80 && u <= 0x9F) return char(u);  // unassigned bytes round-trip
    return '?';
}
}  // namespace

void ToCodePageInto(QStringView text, char* to)
{
    const QChar* from = text.constData();
    for (qsizetype n = 0; n < text.size(); ++n) to[n] = CodePageByte(from[n].unicode());
}

QByteArray ToCodePage(const QString& text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    ToCodePageInto(text, out.data());
    return out;
}

QString CodePageForm(const QString& text)
{
    return FromCodePage(ToCodePage(text));
}

namespace {
// Whether one UTF-16 unit comes back from the code page as it is.
bool UnitFits(char16_t u)
{
    return CodePageChar(static_cast<unsigned char>(CodePageByte(u))) == QChar(u);
}
}  // namespace

bool FitsCodePage(QStringView text)
{
    for (QChar c : text)
        if (!UnitFits(c.unicode())) return false;
    return true;
}

QStringList CharsOutsideCodePage(QStringView text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype n = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) n = 2;
        const QStringView one = text.mid(i, n);
        if (!FitsCodePage(one) && !out.contains(one)) out << one.toString();
        i += n - 1;
    }
    return out;
}

namespace {
QString& folderOverride()
{
    static QString f;
    return f;
}
}  // namespace

QString ProgramFolder()
{
    if (!folderOverride().isEmpty()) return folderOverride();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

void SetProgramFolder(const QString& folder)
{
    folderOverride() = folder;
}

QString ProgramFile(const QString& name)
{
    return QDir(ProgramFolder()).filePath(name);
}

QString WholeFileTempPath(const QString& path)
{
    return path + QStringLiteral(".pwtmp");
}

bool WriteWholeFile(const QString& path, const QByteArray& data, QString* error)
{
    // A link is followed, link after link: the file the last one names is
    // the one replaced, and the links stay as they are.
    QString target = path;
    for (int hops = 0;; ++hops) {
        const QFileInfo link(target);
        if (!link.isSymLink()) break;
        if (hops == 40) {
            if (error) *error = QStringLiteral("Too many levels of links: ") + path;
            return false;
        }
        target = link.symLinkTarget();
    }
    // Only a regular file is replaced: a device, a pipe, a socket or a folder
    // under the name would be swapped for a file of ours (or written into).
    struct stat st;
    if (::stat(QFile::encodeName(target).constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (error) *error = QStringLiteral("Not a regular file: ") + target;
        return false;
    }
    const QString temp = WholeFileTempPath(target);
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        QFile::remove(temp);
        return false;
    };
    // A save that was killed halfway left its new file here; it goes now.
    QFile::remove(temp);

    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return fail(f.errorString());
    // The new file takes the old one's permissions before it holds anything,
    // so a private file's contents are never readable by others under the
    // temporary name.
    if (QFile::exists(target)) f.setPermissions(QFile::permissions(target));
    // The data must reach the disk before the old file is replaced: a short
    // write or a failing flush (a full disk) cancels the replacement.
    errno = 0;
    if (f.write(data) != data.size() || !f.flush()) {
        const int err = errno;
        const QString why = (f.error() != QFileDevice::NoError || err == 0) ? f.errorString() : qt_error_string(err);
        f.close();
        return fail(why);
    }
    if (::fsync(f.handle()) != 0) {
        const QString why = qt_error_string(errno);
        f.close();
        return fail(why);
    }
    f.close();
    if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0)
        return fail(qt_error_string(errno));
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace pw
