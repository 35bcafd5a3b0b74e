#include <cmath>
#include <csignal>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "base/Numbers.h"
#include "base/Platform.h"

using namespace pw;

TEST(Numbers, LeadingNumberTable)
{
    // Blanks inside a number are skipped, so "1 2 3" is 123, while a comma ends it, so "1,5" is 1.
    // An exponent without digits is dropped: "2e+" is 2.
    struct Case { const char* text; double want; } cases[] = {
        {"", 0}, {"abc", 0}, {"12", 12}, {"  12.5xyz", 12.5}, {"-3", -3}, {"+4", 4},
        {"1 2 3", 123}, {"1,5", 1}, {".5", 0.5}, {"5.", 5}, {"-", 0}, {"-.", 0},
        {"1e3", 1000}, {"1E+2x", 100}, {"2e", 2}, {"2e+", 2}, {"3.7.1", 3.7},
        {"  - 7", -7}, {"12 teams", 12}, {"0.05", 0.05}, {"Keeper", 0}, {"\t9", 9},
        // Whole numbers as long as the shortcut for them reads and beyond.
        {"007", 7}, {"-0", 0}, {"+123456789012345", 123456789012345.0},
        {"1234567890123456", 1234567890123456.0}, {"-99999999999999999999", -1e20}, {"15 ", 15},
        // Beyond a double's range: a bad number, never an infinite value.
        {"1e-400", 0}, {"1e400", 0}, {"-1E999x", 0}, {"1e308", 1e308}, {"2.5e-300", 2.5e-300},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.want) << c.text;
        EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromLatin1(c.text)), c.want) << c.text;
    }
}

TEST(Numbers, OutOfRangeNumbersAreReadAsZeroOrRefused)
{
    EXPECT_FALSE(LeadingNumberInRange(u"1e400").has_value());
    // Too small to hold is no damage: it is 0, whatever its form.
    for (const char16_t* tiny : {u"1e-400", u"-1e-400", u"0.0001e-320", u"0.1e-323", u"123e-999999999999"})
        EXPECT_EQ(LeadingNumberInRange(tiny), 0.0) << QString::fromUtf16(tiny).toStdString();
    EXPECT_EQ(LeadingNumberInRange(u"1e-320"), 1e-320);
    EXPECT_FALSE(LeadingNumberInRange(u"0.01e311").has_value());
    EXPECT_FALSE(LeadingNumberInRange(u"-1000e306").has_value());
    EXPECT_EQ(LeadingNumberInRange(u"abc"), 0.0);
    EXPECT_EQ(LeadingSingle(u"1e39"), 0.0f);  // a double, but no single
    EXPECT_EQ(LeadingSingle(u"-3.25e38"), -3.25e38f);
    EXPECT_EQ(LeadingSingle(u"312.4"), 312.4f);
}

TEST(Numbers, RoundHalfEvenTable)
{
    // Ties go to the even neighbour: 2.5 to 2, but 3.5 to 4. The result for -0.5 may be -0.0, as
    // that compares equal to 0.
    struct Case { double v, want; } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2},
        {2.5001, 3}, {-0.5, 0}, {12.5, 12}, {13.5, 14}, {7, 7}, {-7.2, -7}, {-7.8, -8},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.want) << c.v;
}

TEST(Numbers, IntegerFieldsRangeAndRounding)
{
    EXPECT_EQ(ToInt16(32767.4).value(), 32767);
    EXPECT_FALSE(ToInt16(32767.5).has_value());  // rounds to 32768
    // The range is checked after rounding. This tie goes to the even -32768, which fits, while
    // 32767.5 goes to the even 32768, which does not.
    EXPECT_EQ(ToInt16(-32768.5).value(), -32768);
    EXPECT_FALSE(ToInt16(1e9).has_value());
    EXPECT_FALSE(ToInt16(NAN).has_value());
    EXPECT_EQ(ToInt32(2.5).value(), 2);
    EXPECT_FALSE(ToInt32(3e9).has_value());
    // The clamping form gives the nearest limit where ToInt16 gives no value.
    EXPECT_EQ(ClampInt16(1e9), 32767);
    EXPECT_EQ(ClampInt16(-1e9), -32768);
}

TEST(Numbers, ShortestFormsUseAPointInAnyLocale)
{
    // A double shows up to 15 significant digits and a single up to 7. Whole numbers longer than
    // that turn to exponent form: 999999999999999 stays plain, 1e15 becomes 1E+15, and 1e7 as a
    // single becomes 1E+07. Negative zero loses its sign.
    struct Case { double v; bool single; const char* want; } cases[] = {
        {200, false, "200"}, {2.5, false, "2.5"}, {0.05, false, "0.05"}, {0, false, "0"},
        {-1.25, false, "-1.25"}, {1e20, false, "1E+20"}, {0.1, true, "0.1"},
        {1.0 / 3.0, true, "0.3333333"}, {1.0 / 3.0, false, "0.333333333333333"},
        {123456.7, true, "123456.7"}, {-0.0, false, "0"}, {16, true, "16"},
        {-42, false, "-42"}, {999999999999999, false, "999999999999999"}, {-999999999999999, false, "-999999999999999"},
        {1e15, false, "1E+15"}, {-1e15, false, "-1E+15"}, {1e14, false, "100000000000000"}, {1e7, true, "1E+07"},
    };
    for (const auto& c : cases) {
        QString got = c.single ? FormatSingle(float(c.v)) : FormatDouble(c.v);
        EXPECT_EQ(got.toStdString(), c.want) << c.v;
    }
    EXPECT_EQ(FormatFixed(2.5, 0).toStdString(), "2");
    EXPECT_EQ(FormatFixed(3.5, 0).toStdString(), "4");
    EXPECT_EQ(FormatFixed(1.005, 2).toStdString(), "1.00");  // 1.005 is below the tie in binary
    // A negative value that rounds to zero is written without its minus sign.
    EXPECT_EQ(FormatFixed(-0.001, 2).toStdString(), "0.00");
    EXPECT_EQ(FormatFixed(1234.5678, 1).toStdString(), "1234.6");
    // Reading back what was written gives the value again.
    for (double v : {0.1, 2.75, 1234.5, 1e-7, 99999.99})
        EXPECT_EQ(LeadingNumber(FormatDouble(v)), v);
}

TEST(Numbers, CommaLocaleDoesNotLeakIntoFiles)
{
    // Under PW_TEST_LOCALE=de_DE this runs with a comma-decimal default locale.
    QLocale saved;
    // The default locale is shared by the whole process. The checks up to its return are EXPECTs,
    // because a failing ASSERT would leave the test early and keep German set for later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatSingle(2.5f).toStdString(), "2.5");
    EXPECT_EQ(FormatFixed(0.25, 2).toStdString(), "0.25");
    EXPECT_DOUBLE_EQ(LeadingNumber("2.5"), 2.5);
    QLocale::setDefault(saved);
}

TEST(Platform, ColoursAreBlueInTheHighByte)
{
    // Red is the low byte and blue the high one: 0xC0FFFF splits into blue C0, green FF and red
    // FF.
    QColor c = ColorFromVb(0xFF0000);
    EXPECT_EQ(c, QColor(0, 0, 255));
    EXPECT_EQ(ColorFromVb(0xC0FFFF), QColor(255, 255, 0xC0));
    for (VbColor v : {0x000000u, 0xFFFFFFu, 0xC0E0FFu, 0x123456u}) EXPECT_EQ(VbFromColor(ColorFromVb(v)), v);
}

TEST(Platform, TwipsRoundTripWithoutDrift)
{
    for (double dpi : {96.0, 120.0, 144.0}) {
        for (int tw : {0, 250, 1000, 7777, 15}) {
            // At 96 dpi a pixel is 15 twips, so 250 twips is no whole number of pixels and
            // converting back plainly gives 240 or 255. Passing the old twips along lets an
            // unmoved window keep its 250, so saving it again and again does not shift it.
            int px = TwipsToPixels(tw, dpi);
            EXPECT_EQ(PixelsToTwipsKeeping(px, tw, dpi), tw) << tw << " at " << dpi;
        }
        // A moved window takes the new value.
        EXPECT_EQ(PixelsToTwipsKeeping(TwipsToPixels(250, dpi) + 10, 250, dpi),
                  PixelsToTwips(TwipsToPixels(250, dpi) + 10, dpi));
    }
    EXPECT_EQ(TwipsToPixels(1440, 96), 96);
}

TEST(Platform, CodePageRoundTrip)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b) all.append(char(b));
    EXPECT_EQ(ToCodePage(FromCodePage(all)), all);
    EXPECT_EQ(FromCodePage(QByteArray("\x80\xe9")), QString::fromUtf8("€é"));
    EXPECT_EQ(ToCodePage(QString::fromUtf8("Señor €")), QByteArray("Se\xf1or \x80"));
    // One byte of 0x80..0x9F anywhere in a longer text (Latin-1 everywhere else).
    for (int at = 0; at < 20; ++at)
        for (char high : {'\x80', '\x93', '\x9f'}) {
            // Moving the odd byte through all 20 places catches a conversion that works in blocks
            // and overlooks some offsets. The wanted character comes from converting that byte
            // alone, so this checks consistency between short and long texts.
            QByteArray text(20, '\xe9');
            text[at] = high;
            QString want(20, QChar(0xe9));
            want[at] = FromCodePage(QByteArray(1, high)).at(0);
            EXPECT_EQ(FromCodePage(text), want) << at << int(uchar(high));
        }
    EXPECT_EQ(FromCodePage(QByteArray("\xa0\xe9 plain text, no byte of 0x80..0x9F")),
              QString::fromUtf8("\u00a0é plain text, no byte of 0x80..0x9F"));
}

TEST(Platform, ATextFitsTheCodePageExactlyWhenItComesBackFromAFileAsItIs)
{
    struct Case {
        const char* text;  // UTF-8
        const char* stored;
        QStringList outside;
    };
    const Case cases[] = {
        {"Sharks", "Sharks", {}},
        {"Señor € Œuvre", "Señor € Œuvre", {}},
        {"Команда", "???????", {"К", "о", "м", "а", "н", "д"}},
        {"Ни Хао", "?? ???", {"Н", "и", "Х", "а", "о"}},
        {"Łódź Dragons", "?ód? Dragons", {"Ł", "ź"}},
        {"Go 🏈 now", "Go ?? now", {"🏈"}},  // one character of two UTF-16 units
        {"\u0081", "\u0081", {}},      // an unassigned byte is its own code point
        {"\u0080", "€", {"\u0080"}},   // but U+0080 comes back as the byte 0x80 reads
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        // What is stored is exactly what the file holds.
        EXPECT_EQ(CodePageForm(text), FromCodePage(ToCodePage(text)));
        EXPECT_EQ(CodePageForm(text), QString::fromUtf8(c.stored));
        EXPECT_EQ(FitsCodePage(text), c.outside.isEmpty());
        EXPECT_EQ(FitsCodePage(text), CodePageForm(text) == text);
        EXPECT_EQ(CharsOutsideCodePage(text), c.outside);
    }
    // Every character of the code page fits; every other one below U+0800 does not.
    const QString page = FromCodePage(QByteArray([] {
        QByteArray all;
        for (int b = 1; b < 256; ++b) all.append(char(b));
        return all;
    }()));
    for (char16_t u = 1; u < 0x800; ++u)
        EXPECT_EQ(FitsCodePage(QString(QChar(u))), page.contains(QChar(u))) << int(u);
}

TEST(Platform, WholeFileReplacementKeepsOldFileOnFailure)
{
    QString dir = ProgramFolder();
    QString path = dir + "/x.dat";
    ASSERT_TRUE(WriteWholeFile(path, "one"));
    ASSERT_TRUE(WriteWholeFile(path, "two"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("two"));
    QString err;
    // Missing folders are not created; the call fails and gives its reason in err.
    EXPECT_FALSE(WriteWholeFile(dir + "/no/such/folder/x.dat", "three", &err));
    EXPECT_FALSE(err.isEmpty());
}

namespace {
// Set in a child process that is to die the moment its save replaces the
// old file.
volatile sig_atomic_t g_killAtRename = 0;
}  // namespace

// Every replacement of a file in this program goes through rename(): here
// it can kill the process at that moment, as a power cut or a kill would.
extern "C" int rename(const char* from, const char* to)
{
    // SIGKILL cannot be caught, so no destructor or cleanup code gets to remove the half-finished
    // save.
    if (g_killAtRename) raise(SIGKILL);
    using Rename = int (*)(const char*, const char*);
    // RTLD_NEXT finds the definition after this one, the C library's. Calling rename by name here
    // would call this function again without end.
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

TEST(Platform, TheNextSaveRemovesWhatAKilledSaveLeftBehind)
{
    const QString dir = ProgramFolder() + "/killed";
    // Leftovers of an earlier run would upset the directory listing checked below.
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + "/league.pwf";
    ASSERT_TRUE(WriteWholeFile(path, "old"));
    // Saves killed halfway: while the new file is written (the process dies
    // of SIGXFSZ past a size limit), and as it replaces the old one.
    for (bool atRename : {false, true}) {
        SCOPED_TRACE(atRename ? "killed at the replacement" : "killed while writing");
        // The child has its own copy of memory, so the flag and the limits it sets do not touch
        // the parent.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // SIGXFSZ dumps core by default; a zero limit keeps a core file from being left
            // behind.
            rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
            if (atRename) {
                g_killAtRename = 1;
            } else {
                rlimit small{4096, 4096};
                setrlimit(RLIMIT_FSIZE, &small);
                // If the signal were ignored, the write would return an error instead and the
                // process would live on.
                signal(SIGXFSZ, SIG_DFL);
            }
            WriteWholeFile(path, QByteArray(1 << 20, 'x'));
            // Reached if the save was not killed. _exit ends the child without running the rest of
            // the tests, and the parent then fails at WIFSIGNALED.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the save was to be killed";
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("old"));
        old.close();

        ASSERT_TRUE(WriteWholeFile(path, "new"));
        // Hidden files are listed too, so a leftover with a leading dot would show.
        EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"league.pwf"});
        QFile now(path);
        ASSERT_TRUE(now.open(QIODevice::ReadOnly));
        EXPECT_EQ(now.readAll(), QByteArray("new"));
        now.close();
        // Puts the starting content back for the second pass.
        ASSERT_TRUE(WriteWholeFile(path, "old"));
    }
}

namespace {
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}
}  // namespace

// A name that is a link, or a link to a link, replaces the file at the end
// of the chain and leaves every link a link; a name that is no regular file
// (a pipe, a folder, a device reached through a link) is refused, with a
// reason, and nothing beside it is left behind.
TEST(Platform, WholeFileReplacementFollowsLinksAndRefusesWhatIsNoFile)
{
    const QString dir = ProgramFolder() + "/links";
    QDir(dir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dir + "/sub"));
    const QString real = dir + "/sub/real.pwf";
    ASSERT_TRUE(WriteWholeFile(real, "old"));
    ASSERT_TRUE(QFile::link("sub/real.pwf", dir + "/first"));   // relative
    ASSERT_TRUE(QFile::link(dir + "/first", dir + "/second"));   // a link to a link
    ASSERT_TRUE(WriteWholeFile(dir + "/second", "new"));
    EXPECT_EQ(ReadAll(real), QByteArray("new"));
    EXPECT_TRUE(QFileInfo(dir + "/second").isSymLink());
    EXPECT_TRUE(QFileInfo(dir + "/first").isSymLink());
    EXPECT_EQ(QFileInfo(dir + "/second").symLinkTarget(), dir + "/first");
    EXPECT_EQ(QDir(dir + "/sub").entryList(QDir::Files | QDir::Hidden), QStringList{"real.pwf"});
    // A link to a name not there yet makes the file there.
    ASSERT_TRUE(QFile::link(dir + "/sub/later.pwf", dir + "/dangling"));
    ASSERT_TRUE(WriteWholeFile(dir + "/dangling", "made"));
    EXPECT_EQ(ReadAll(dir + "/sub/later.pwf"), QByteArray("made"));
    EXPECT_TRUE(QFileInfo(dir + "/dangling").isSymLink());

    const QString fifo = dir + "/pipe";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(fifo, dir + "/to-pipe"));
    ASSERT_TRUE(QDir().mkpath(dir + "/folder"));
    QStringList refused = {fifo, dir + "/to-pipe", dir + "/folder"};
    // A full-disk device of the test's own (as root: the rights under which
    // the device was replaced), reached through a link. The system's own
    // /dev/full is never used: a fault here would replace it.
    const QString full = dir + "/full";
    const bool device = ::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    if (device) {
        ASSERT_TRUE(QFile::link(full, dir + "/to-full"));
        refused << dir + "/to-full";
    }
    for (const QString& name : refused) {
        SCOPED_TRACE(name.toStdString());
        QString err;
        EXPECT_FALSE(WriteWholeFile(name, "data", &err));
        EXPECT_TRUE(err.startsWith("Not a regular file: ")) << err.toStdString();
    }
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(QFileInfo(dir + "/folder").isDir());
    if (device) {
        ASSERT_EQ(::lstat(QFile::encodeName(full).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is still a device";
    }
    EXPECT_TRUE(QDir(dir).entryList({"*.pwtmp"}, QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    QDir(dir).removeRecursively();
}
