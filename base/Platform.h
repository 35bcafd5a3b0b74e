// Small platform helpers shared by every file routine and window: colours in
// the &H00BBGGRR form the files and layouts use, twips, the one 8-bit code
// page of every file, the program folder and whole-file replacement.
#pragma once

#include <cstdint>
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

namespace pw {

// --- colours: &H00BBGGRR (blue in the high byte) ---------------------------
using VbColor = uint32_t;
QColor ColorFromVb(VbColor bgr);
VbColor VbFromColor(const QColor& c);

// --- twips (1/1440 inch) -----------------------------------------------------
int TwipsToPixels(int twips, double dpi);
int PixelsToTwips(int pixels, double dpi);
// A placement read back from a window: when the pixels are still the ones the
// remembered twips produce, the remembered twips are kept, so a saved
// placement survives any number of runs without drifting.
int PixelsToTwipsKeeping(int pixels, int rememberedTwips, double dpi);

// --- the code page of every file the program reads or writes (Windows-1252) -
QString FromCodePage(const QByteArray& bytes);
QString FromCodePage(const char* bytes, qsizetype n);
QChar CodePageChar(unsigned char byte);  // one byte of FromCodePage
QByteArray ToCodePage(const QString& text);
// ToCodePage's bytes written at `to`, which has room for text.size().
void ToCodePageInto(QStringView text, char* to);
// The form a file keeps of a text: what its code-page bytes read back as,
// with "?" in place of each character the code page has no byte for.
QString CodePageForm(const QString& text);
// Whether a text comes back from a file as it is.
bool FitsCodePage(QStringView text);
// The characters of a text that do not come back from a file, each once, in
// the order they first stand (a character beyond 16 bits as one).
QStringList CharsOutsideCodePage(QStringView text);

// --- the program folder -------------------------------------------------------
// The executable's folder, unless a test has set another.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);
// Path of one of the program's own files in the program folder.
QString ProgramFile(const QString& name);

// --- whole-file replacement ---------------------------------------------------
// Writes the data to a new file beside the old one (WholeFileTempPath) and
// replaces the old one only when every byte was written and reached the
// disk; on failure the old file is untouched, the new one is removed and
// *error (if given) holds the reason. A new file left behind by a save that
// was killed halfway is removed by the next save of the same file. A link
// (or a chain of links) is followed to the file it names, which is the one
// replaced; a name that stands for something other than a regular file (a
// device, a pipe, a folder) is refused and left as it is.
bool WriteWholeFile(const QString& path, const QByteArray& data, QString* error = nullptr);
// The name of that new file while it is written: the path and ".pwtmp".
QString WholeFileTempPath(const QString& path);

}  // namespace pw
