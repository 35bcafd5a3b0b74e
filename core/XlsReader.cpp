/*
 * Reads one named worksheet of an Excel 97 or later workbook into text cells. Compound treats the
 * file as sectors linked by an allocation table and joins the chain of the "Workbook" stream.
 * ReadWorkbook then walks that stream's records twice: from the start for the sheet's position and
 * the shared strings, then from that position for the cells, which refer to those strings by
 * index. Records steps from record to record, and Segments joins a record with the CONTINUE
 * records after it. The result is built in a local sheet and handed over when the whole read has
 * succeeded.
 */
#include "core/XlsReader.h"

#include <algorithm>
#include <cstring>
#include <vector>
#include <QFile>

#include "base/Numbers.h"

namespace pw {

namespace {

// Far beyond any workbook of player values.
constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
// Also the preset for table entries that cannot be read. It is no valid sector number, so a chain
// that reaches it fails the range test.
constexpr quint32 kFreeSector = 0xFFFFFFFF;

// Record types of the workbook stream.
enum : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRk = 0x027E,
    kBof = 0x0809,
};

QString Damaged(const char* what)
{
    return QStringLiteral("The workbook is damaged (%1)").arg(QString::fromLatin1(what));
}

// Little-endian reads that check their bounds.
bool U16(const QByteArray& b, qsizetype at, quint16* v)
{
    // A read past the end leaves *v as it was. Callers that ignore the result rely on this: an
    // entry preset to kFreeSector stays free.
    if (at < 0 || at + 2 > b.size()) return false;
    // Read as unsigned char, the byte 0xFE counts as 254; as a signed char it would be negative
    // and fill the higher bits with ones.
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    *v = quint16(p[0] | (p[1] << 8));
    return true;
}

bool U32(const QByteArray& b, qsizetype at, quint32* v)
{
    if (at < 0 || at + 4 > b.size()) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(b.constData()) + at;
    *v = quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
    return true;
}

bool F64(const QByteArray& b, qsizetype at, double* v)
{
    if (at < 0 || at + 8 > b.size()) return false;
    std::uint64_t bits = 0;
    // Takes the last byte first, so the sign and exponent end up in the top bits whatever the byte
    // order of the machine.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | std::uint8_t(b[at + i]);
    std::memcpy(v, &bits, sizeof *v);
    return true;
}

// Unpacks a number stored in 32 bits. Bit 0 says the value was multiplied by 100, bit 1 that the
// other 30 bits are a signed integer rather than the top of a double. Example: 0xC0E7 is 49383,
// both bits are set, 49383 >> 2 is 12345, and the result is 123.45.
double RkValue(quint32 rk)
{
    double v = 0;
    if (rk & 0x02) {
        // The shift is made on the signed value so that the sign survives: 0xFFFFFFFE is -2 and
        // gives -1.
        v = double(std::int32_t(rk) >> 2);
    } else {
        // The 30 bits become the top of a double whose low 34 bits are zero: 0x3FF00000 gives 1.0.
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    if (rk & 0x01) v /= 100.0;
    return v;
}

// An unknown code still gives a text, because SetCell drops the error mark of a cell whose text is
// empty.
QString ErrorText(quint8 code)
{
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#N/A");
    }
}

// --- the compound document ---------------------------------------------------------------

class Compound {
public:
    explicit Compound(const QByteArray& file) : f_(file) {}

    // Finds the stream of the name given; false with *error when the file is
    // not a compound document or is damaged, true with *found false when the
    // stream is not there.
    bool Stream(const QString& name, QByteArray* out, bool* found, QString* error)
    {
        *found = false;
        static const unsigned char kSig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        // The 512 byte minimum also covers the header fields read below without a check: the list
        // of 109 sector numbers at 0x4C (76) ends at 76 + 436 = 512.
        if (f_.size() < 512 || std::memcmp(f_.constData(), kSig, 8) != 0) {
            *error = QStringLiteral("The file is not an Excel workbook");
            return false;
        }
        quint16 shift = 0, miniShift = 0;
        quint32 dirStart = 0, miniCutoff = 0, miniFatStart = 0, miniFatCount = 0, difatStart = 0, difatCount = 0,
                fatCount = 0;
        U16(f_, 0x1E, &shift);
        U16(f_, 0x20, &miniShift);
        U32(f_, 0x2C, &fatCount);
        U32(f_, 0x30, &dirStart);
        U32(f_, 0x38, &miniCutoff);
        U32(f_, 0x3C, &miniFatStart);
        U32(f_, 0x40, &miniFatCount);
        U32(f_, 0x44, &difatStart);
        U32(f_, 0x48, &difatCount);
        // The shifts are powers of two: 9 gives sectors of 512 bytes, 12 gives 4096. The small
        // sectors must be 64 bytes (6), the size MiniChain works with.
        if ((shift != 9 && shift != 12) || miniShift != 6) {
            *error = Damaged("unknown sector size");
            return false;
        }
        ss_ = qsizetype(1) << shift;
        if (f_.size() <= ss_) {
            *error = Damaged("no sectors");
            return false;
        }
        // Example: 1600 bytes in sectors of 512 give 1599 / 512 = 3 sectors, the third holding 64
        // bytes. Exactly 1536 bytes give 2.
        sectors_ = quint32((f_.size() - 1) / ss_);  // sectors after the header (the last may be short)

        // The sector allocation table, from the header's list and its chain.
        std::vector<quint32> fatSectors;
        // The header has room for 109 table sectors; a larger table lists the others in a chain of
        // list sectors, followed below.
        for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i) {
            quint32 s = kFreeSector;
            U32(f_, 0x4C + 4 * i, &s);
            fatSectors.push_back(s);
        }
        quint32 d = difatStart;
        // The limit on n ends a list that links back to itself, even when the header gives a huge
        // difatCount.
        for (quint32 n = 0; fatSectors.size() < fatCount && n < difatCount && n <= sectors_; ++n) {
            if (d >= sectors_) {
                *error = Damaged("sector table list out of range");
                return false;
            }
            const qsizetype base = Offset(d);
            // The last four bytes of a list sector hold the number of the next one, so 512 bytes
            // carry 127 entries and one link.
            const int per = int(ss_ / 4) - 1;
            for (int i = 0; i < per && fatSectors.size() < fatCount; ++i) {
                quint32 s = kFreeSector;
                if (!U32(f_, base + 4 * i, &s)) break;
                fatSectors.push_back(s);
            }
            if (!U32(f_, base + 4 * per, &d)) break;
        }
        // Refusing a count above the sectors present also keeps the reserve below within the size
        // of the file.
        if (fatCount == 0 || fatSectors.size() < fatCount || fatCount > sectors_) {
            *error = Damaged("sector table incomplete");
            return false;
        }
        fat_.clear();
        fat_.reserve(size_t(fatCount) * size_t(ss_ / 4));
        for (quint32 s : fatSectors) {
            if (s >= sectors_) {
                *error = Damaged("sector table out of range");
                return false;
            }
            const qsizetype base = Offset(s);
            // A table sector adds the same number of entries even when it is cut short, so that an
            // index in fat_ stays a sector number. With 128 entries per sector, entry 5 (from 0)
            // of the second table sector describes sector 133.
            for (qsizetype i = 0; i < ss_ / 4; ++i) {
                quint32 v = kFreeSector;
                U32(f_, base + 4 * i, &v);  // a short last sector reads as free entries
                fat_.push_back(v);
            }
        }

        // The directory.
        QByteArray dir;
        // The directory is read to the end of its chain (-1), since no length for it is taken from
        // the header.
        if (!Chain(fat_, dirStart, -1, false, &dir)) {
            *error = Damaged("directory chain broken");
            return false;
        }
        if (dir.size() < 128) {
            *error = Damaged("no directory");
            return false;
        }
        // The first 128 byte entry is the root. Its start and size locate the mini stream, which
        // is needed further down when the wanted stream is small.
        quint32 rootStart = kEndOfChain, rootSize = 0;
        U32(dir, 0x74, &rootStart);
        U32(dir, 0x78, &rootSize);
        for (qsizetype at = 0; at + 128 <= dir.size(); at += 128) {
            quint16 nameBytes = 0;
            U16(dir, at + 0x40, &nameBytes);
            const quint8 type = quint8(dir[at + 0x42]);
            // Type 2 is a stream; storages, the root and empty entries are passed over. The name
            // length is in bytes, includes the two byte terminator and cannot exceed the 64 byte
            // field.
            if (type != 2 || nameBytes < 2 || nameBytes > 64) continue;
            QString entry;
            // Stops before the terminator: "Workbook" is stored with a length of 18, and i runs
            // from 0 to 14 for its 8 characters.
            for (qsizetype i = 0; i + 2 < nameBytes; i += 2) {
                quint16 c = 0;
                U16(dir, at + i, &c);
                entry.append(QChar(c));
            }
            if (entry.compare(name, Qt::CaseInsensitive) != 0) continue;
            quint32 start = 0, size = 0;
            U32(dir, at + 0x74, &start);
            U32(dir, at + 0x78, &size);
            // Checked before any chain is followed, so that a false size cannot make the output
            // grow beyond the file.
            if (qint64(size) > f_.size()) {
                *error = Damaged("stream larger than the file");
                return false;
            }
            bool ok = false;
            if (size < miniCutoff) {
                // A small stream lives in the mini stream of the root entry.
                QByteArray miniFatBytes, ministream;
                // Neither chain has to reach its stated size here. MiniChain fails later if the
                // wanted stream needs a part that is not there.
                ok = Chain(fat_, miniFatStart, qint64(miniFatCount) * ss_, false, &miniFatBytes) &&
                     Chain(fat_, rootStart, rootSize, false, &ministream);
                if (ok) {
                    std::vector<quint32> miniFat(size_t(miniFatBytes.size() / 4));
                    for (size_t i = 0; i < miniFat.size(); ++i) U32(miniFatBytes, qsizetype(i) * 4, &miniFat[i]);
                    ok = MiniChain(miniFat, ministream, start, size, out);
                }
            } else {
                ok = Chain(fat_, start, size, true, out);
            }
            if (!ok) {
                *error = Damaged("stream chain broken");
                return false;
            }
            *found = true;
            return true;
        }
        return true;
    }

private:
    // Sector 0 comes after the header, which takes up one whole sector: with 512 bytes, sector 2
    // starts at 1536.
    qsizetype Offset(quint32 sector) const { return (qsizetype(sector) + 1) * ss_; }

    // Follows a chain of sectors from start; size < 0 reads the whole chain.
    // With exact, the chain must hold size bytes.
    bool Chain(const std::vector<quint32>& fat, quint32 start, qint64 size, bool exact, QByteArray* out) const
    {
        out->clear();
        quint32 s = start;
        for (quint32 n = 0; s != kEndOfChain; ++n) {
            // Stops as soon as enough bytes are read, so the rest of the chain is not checked, and
            // a size of 0 succeeds whatever the start.
            if (size >= 0 && out->size() >= size) break;
            // A chain cannot have more links than the file has sectors, so a higher n means that
            // it runs in a circle. The two range tests guard the file and the table separately, as
            // either may be the shorter.
            if (n > sectors_ || s >= sectors_ || s >= fat.size()) return false;
            const qsizetype at = Offset(s);
            // The last sector of the file may be short; what there is of it is taken.
            const qsizetype len = std::min<qsizetype>(ss_, f_.size() - at);
            if (len <= 0) return false;
            out->append(f_.constData() + at, len);
            s = fat[s];
        }
        if (size >= 0) {
            if (out->size() < size) {
                if (exact) return false;
            } else {
                out->truncate(qsizetype(size));
            }
        }
        return true;
    }

    // Like Chain, but in blocks of 64 bytes inside the mini stream, which has no header: block 3
    // starts at 192. A stream of 100 bytes takes two blocks, 128 bytes, and is then cut to 100.
    bool MiniChain(const std::vector<quint32>& miniFat, const QByteArray& ministream, quint32 start, quint32 size,
                   QByteArray* out) const
    {
        out->clear();
        constexpr qsizetype kMini = 64;
        quint32 s = start;
        for (size_t n = 0; out->size() < qsizetype(size); ++n) {
            // A chain that ends before size bytes are read is damage, and so is one with more
            // links than the table has entries.
            if (s == kEndOfChain || n > miniFat.size() || s >= miniFat.size()) return false;
            const qsizetype at = qsizetype(s) * kMini;
            if (at + kMini > ministream.size()) return false;
            out->append(ministream.constData() + at, kMini);
            s = miniFat[s];
        }
        out->truncate(qsizetype(size));
        return true;
    }

    // Held by reference, so the file's bytes must outlive this object.
    const QByteArray& f_;
    qsizetype ss_ = 512;
    quint32 sectors_ = 0;
    std::vector<quint32> fat_;
};

// --- the workbook stream -----------------------------------------------------------------

struct Record {
    quint16 type = 0;
    qsizetype at = 0;   // start of the data
    qsizetype len = 0;  // length of the data
};

// The records of the stream from an offset; false when one runs past the end.
class Records {
public:
    Records(const QByteArray& s, qsizetype at) : s_(s), at_(at) {}
    // Next record; false at the end of the stream; *bad when damaged.
    bool Next(Record* r, bool* bad)
    {
        *bad = false;
        // Fewer than four bytes left count as the end, not as damage. ReadWorkbook notices a
        // missing EOF record through its own flag.
        if (at_ + 4 > s_.size()) return false;
        quint16 type = 0, len = 0;
        U16(s_, at_, &type);
        U16(s_, at_ + 2, &len);
        // at_ stays where it is on damage, so another call finds the same damage and sets *bad
        // again.
        if (at_ + 4 + len > s_.size()) {
            *bad = true;
            return false;
        }
        r->type = type;
        r->at = at_ + 4;
        r->len = len;
        at_ += 4 + len;
        return true;
    }
    // Gives the next record's type without moving, so a caller can collect CONTINUE records and
    // leave any other record for the main loop.
    bool Peek(quint16* type) const { return U16(s_, at_, type); }

private:
    const QByteArray& s_;
    qsizetype at_;
};

// Reads a record's data followed by its CONTINUE records as one sequence of
// segments; characters of a string carried into a CONTINUE segment are preceded
// there by a fresh option byte.
class Segments {
public:
    explicit Segments(const QByteArray& s) : s_(s) {}
    // Records must be added in stream order. Just their offsets are kept; the bytes stay in the
    // stream.
    void Add(const Record& r) { segs_.push_back(r); }
    // Crosses into the next segment without expecting an option byte there, so counts and skipped
    // data may be split between records. Chars handles the option byte itself.
    bool Byte(quint8* v)
    {
        if (!Advance()) return false;
        *v = quint8(s_[segs_[p_].at + off_]);
        ++off_;
        return true;
    }
    bool Word(quint16* v)
    {
        quint8 a = 0, b = 0;
        if (!Byte(&a) || !Byte(&b)) return false;
        *v = quint16(a | (b << 8));
        return true;
    }
    bool DWord(quint32* v)
    {
        quint16 a = 0, b = 0;
        if (!Word(&a) || !Word(&b)) return false;
        *v = quint32(a) | (quint32(b) << 16);
        return true;
    }
    bool Skip(quint32 n)
    {
        while (n > 0) {
            if (!Advance()) return false;
            // Takes what this segment still has: to skip 10 with 4 left, it takes 4 here and 6
            // from the next segment.
            const qsizetype here = std::min<qsizetype>(segs_[p_].len - off_, n);
            off_ += here;
            n -= quint32(here);
        }
        return true;
    }
    // cch characters, 16-bit when wide; a segment boundary inside them brings
    // a new option byte.
    bool Chars(quint32 cch, bool wide, QString* out)
    {
        out->clear();
        // The callers pass counts read from 16 bits, so at most 65535 characters are reserved.
        out->reserve(qsizetype(cch));
        for (quint32 i = 0; i < cch; ++i) {
            if (p_ >= segs_.size()) return false;
            // The boundary is tested here, before Byte or Word could step over it, because the new
            // segment's first byte is the option byte. It may change the width within a string: 6
            // characters of 8 bits can be followed by 4 of 16 bits.
            if (off_ >= segs_[p_].len) {
                if (p_ + 1 >= segs_.size()) return false;
                ++p_;
                off_ = 0;
                quint8 flags = 0;
                if (!Byte(&flags)) return false;
                wide = (flags & 0x01) != 0;
            }
            if (wide) {
                quint16 c = 0;
                if (!Word(&c)) return false;
                out->append(QChar(c));
            } else {
                quint8 c = 0;
                if (!Byte(&c)) return false;
                // An 8-bit character is a 16-bit one stored without its zero high byte, so the
                // byte is the character code itself (0xE9 is é) and no code page is involved.
                out->append(QChar(ushort(c)));
            }
        }
        return true;
    }
    // A string with a 16-bit count and an option byte, rich text runs and
    // phonetic data skipped.
    bool String(QString* out)
    {
        quint16 cch = 0;
        quint8 flags = 0;
        if (!Word(&cch) || !Byte(&flags)) return false;
        quint16 runs = 0;
        quint32 ext = 0;
        // The run count and the size of the phonetic data stand before the characters, the data
        // themselves after them. Both must be skipped exactly, 4 bytes for each run, or the next
        // shared string would start at the wrong place.
        if ((flags & 0x08) && !Word(&runs)) return false;
        if ((flags & 0x04) && !DWord(&ext)) return false;
        if (!Chars(cch, flags & 0x01, out)) return false;
        return Skip(quint32(runs) * 4) && Skip(ext);
    }

private:
    // Moves to the next segment when this one is used up.
    bool Advance()
    {
        // A loop, not a single step, so that segments without data are passed over too.
        while (p_ < segs_.size() && off_ >= segs_[p_].len) {
            ++p_;
            off_ = 0;
        }
        return p_ < segs_.size();
    }
    const QByteArray& s_;
    std::vector<Record> segs_;
    size_t p_ = 0;
    qsizetype off_ = 0;
};

// Writes into *sheet as it goes, so after a failure the sheet may be partly filled; ReadXlsSheet
// passes a local one for that reason. error must not be null.
bool ReadWorkbook(const QByteArray& s, const QString& sheetName, XlsSheet* sheet, QString* error)
{
    // The workbook globals: the sheets and the shared strings.
    Records recs(s, 0);
    Record r;
    bool bad = false;
    if (!recs.Next(&r, &bad) || r.type != kBof || r.len < 4) {
        *error = QStringLiteral("The file is not an Excel workbook");
        return false;
    }
    quint16 version = 0;
    U16(s, r.at, &version);
    // The string layouts read below, with their option byte, belong to version 0x0600.
    if (version != 0x0600) {
        *error = QStringLiteral("The workbook is in an older format than Excel 97");
        return false;
    }
    std::vector<QString> sst;
    // -1 means not found yet. 64 bits hold any position the 32-bit field can give beside that
    // mark.
    qint64 sheetAt = -1;
    bool ended = false;
    while (!ended && recs.Next(&r, &bad)) {
        switch (r.type) {
        case kEof: ended = true; break;
        case kFilePass:
            *error = QStringLiteral("The workbook is protected by a password");
            return false;
        case kBoundSheet: {
            quint32 pos = 0;
            // The fixed part is 8 bytes: the position (4), visibility, kind, name length and the
            // name's option byte.
            if (r.len < 8 || !U32(s, r.at, &pos)) return *error = Damaged("sheet record"), false;
            const quint8 kind = quint8(s[r.at + 5]);
            const quint8 cch = quint8(s[r.at + 6]);
            const bool wide = (quint8(s[r.at + 7]) & 0x01) != 0;
            // The name must fit in its record: "Input" needs 8 + 5 = 13 bytes with 8-bit
            // characters, 18 with 16-bit ones.
            if (8 + qsizetype(cch) * (wide ? 2 : 1) > r.len) return *error = Damaged("sheet name"), false;
            QString name;
            for (int i = 0; i < cch; ++i) {
                if (wide) {
                    quint16 c = 0;
                    U16(s, r.at + 8 + 2 * i, &c);
                    name.append(QChar(c));
                } else {
                    name.append(QChar(ushort(quint8(s[r.at + 8 + i]))));
                }
            }
            // Kind 0 is a worksheet, so a chart sheet of the same name is not taken. Of several
            // matches the first stays.
            if (kind == 0 && sheetAt < 0 && name.compare(sheetName, Qt::CaseInsensitive) == 0) sheetAt = pos;
            break;
        }
        case kSst: {
            Segments p(s);
            p.Add(r);
            quint16 next = 0;
            while (recs.Peek(&next) && next == kContinue && recs.Next(&r, &bad)) p.Add(r);
            // Leaves the switch alone, not the loop. The loop's next call to Next meets the same
            // record, sets bad again and ends the loop.
            if (bad) break;
            quint32 total = 0, unique = 0;
            // total counts the uses of strings in the cells; unique is the number of strings that
            // follow.
            if (!p.DWord(&total) || !p.DWord(&unique)) return *error = Damaged("shared strings"), false;
            // Each string takes at least three bytes: a count beyond the
            // stream's size is damage, not something to reserve for.
            if (qint64(unique) * 3 > s.size()) return *error = Damaged("shared string count"), false;
            sst.reserve(unique);
            for (quint32 i = 0; i < unique; ++i) {
                QString text;
                if (!p.String(&text)) return *error = Damaged("shared strings"), false;
                sst.push_back(std::move(text));
            }
            break;
        }
        default: break;
        }
    }
    // Tested before ended, since a damaged record leaves ended false as well and would otherwise
    // get the less exact message.
    if (bad) return *error = Damaged("record runs past the end"), false;
    if (!ended) return *error = Damaged("workbook globals not ended"), false;
    if (sheetAt < 0) {
        *error = QStringLiteral("The workbook has no worksheet named \"%1\"").arg(sheetName);
        return false;
    }
    if (sheetAt >= s.size()) return *error = Damaged("sheet position out of range"), false;

    // The worksheet's cells.
    Records cells(s, qsizetype(sheetAt));
    if (!cells.Next(&r, &bad) || r.type != kBof) return *error = Damaged("sheet start"), false;
    sheet->Clear();
    quint16 row = 0, col = 0;
    // Loads row and col, both counted from 0, from the first four bytes of the record. need is the
    // least length the record type must have; two bytes of cell format follow, so a cell's value
    // starts at offset 6.
    auto cellHead = [&](qsizetype need) {
        if (r.len < need) return false;
        U16(s, r.at, &row);
        U16(s, r.at + 2, &col);
        return true;
    };
    auto set = [&](quint16 rw, quint16 cl, const QString& text, bool error = false) {
        sheet->SetCell(int(rw) + 1, int(cl) + 1, text, error);
    };
    ended = false;
    while (!ended && cells.Next(&r, &bad)) {
        switch (r.type) {
        case kEof: ended = true; break;
        case kBof: {
            // An embedded substream (a chart): skipped to its own end.
            int depth = 1;
            // Nested BOF and EOF pairs are counted, because the EOF of a chart would otherwise be
            // taken for the end of the sheet and the cells after it would be lost.
            while (depth > 0 && cells.Next(&r, &bad)) {
                if (r.type == kBof) ++depth;
                if (r.type == kEof) --depth;
            }
            if (depth > 0 && !bad) return *error = Damaged("sheet not ended"), false;
            break;
        }
        case kLabelSst: {
            quint32 isst = 0;
            if (!cellHead(10) || !U32(s, r.at + 6, &isst)) return *error = Damaged("cell record"), false;
            if (isst >= sst.size()) return *error = Damaged("shared string index out of range"), false;
            set(row, col, sst[isst]);
            break;
        }
        case kLabel: {
            if (!cellHead(6)) return *error = Damaged("cell record"), false;
            Segments p(s);
            // The first segment starts after the six byte cell head, at the character count;
            // CONTINUE records have no such head and are added whole.
            p.Add(Record{r.type, r.at + 6, r.len - 6});
            quint16 next = 0;
            while (cells.Peek(&next) && next == kContinue && cells.Next(&r, &bad)) p.Add(r);
            quint16 cch = 0;
            quint8 flags = 0;
            QString text;
            if (!p.Word(&cch) || !p.Byte(&flags) || !p.Chars(cch, flags & 0x01, &text))
                return *error = Damaged("label"), false;
            set(row, col, text);
            break;
        }
        case kNumber: {
            double v = 0;
            if (!cellHead(14) || !F64(s, r.at + 6, &v)) return *error = Damaged("cell record"), false;
            set(row, col, XlsNumberText(v));
            break;
        }
        case kRk: {
            quint32 rk = 0;
            if (!cellHead(10) || !U32(s, r.at + 6, &rk)) return *error = Damaged("cell record"), false;
            set(row, col, XlsNumberText(RkValue(rk)));
            break;
        }
        case kMulRk: {
            // The record holds a row and first column (4 bytes), 6 bytes for each cell (format,
            // then number) and the last column (2). Three cells make 4 + 18 + 2 = 24 bytes, and
            // (24 - 6) / 6 gives 3.
            if (!cellHead(6) || (r.len - 6) % 6 != 0) return *error = Damaged("cell record"), false;
            const qsizetype n = (r.len - 6) / 6;
            for (qsizetype i = 0; i < n; ++i) {
                quint32 rk = 0;
                U32(s, r.at + 4 + 6 * i + 2, &rk);
                // Stops at the last column a 16-bit number can name; the cast below would wrap
                // round to column 0.
                if (int(col) + i > 0xFFFF) break;
                set(row, quint16(col + i), XlsNumberText(RkValue(rk)));
            }
            break;
        }
        case kBoolErr: {
            if (!cellHead(8)) return *error = Damaged("cell record"), false;
            const quint8 value = quint8(s[r.at + 6]);
            // The second byte tells whether the first is an error code or a truth value.
            const bool isError = quint8(s[r.at + 7]) != 0;
            set(row, col, isError ? ErrorText(value) : value ? QStringLiteral("True") : QStringLiteral("False"), isError);
            break;
        }
        case kFormula: {
            if (!cellHead(20)) return *error = Damaged("cell record"), false;
            quint16 marker = 0;
            // The result fills bytes 6 to 13, and these are its top two. 0xFFFF there would make a
            // double that is not a number, so it marks another kind of result: byte 6 then gives
            // the kind and byte 8 the truth value or error code.
            U16(s, r.at + 12, &marker);
            const quint8 kind = quint8(s[r.at + 6]);
            const quint16 frow = row, fcol = col;
            if (marker != 0xFFFF) {
                double v = 0;
                F64(s, r.at + 6, &v);
                set(frow, fcol, XlsNumberText(v));
            } else if (kind == 0) {
                // The text result is in the STRING record that follows
                // (after any shared or array formula record).
                quint16 next = 0;
                bool got = false;
                // Peeks for EOF before taking a record, so a formula whose text never comes is
                // reported and the sheet's end is not swallowed.
                while (!got && cells.Peek(&next) && next != kEof && cells.Next(&r, &bad)) {
                    if (r.type == kString) {
                        Segments p(s);
                        p.Add(r);
                        while (cells.Peek(&next) && next == kContinue && cells.Next(&r, &bad)) p.Add(r);
                        quint16 cch = 0;
                        quint8 flags = 0;
                        QString text;
                        if (!p.Word(&cch) || !p.Byte(&flags) || !p.Chars(cch, flags & 0x01, &text))
                            return *error = Damaged("formula text"), false;
                        set(frow, fcol, text);
                        got = true;
                    } else if (r.type != 0x04BC && r.type != 0x0221 && r.type != 0x0236) {
                        return *error = Damaged("formula text missing"), false;
                    }
                }
                // When bad is set, the message about the damaged record is left to the check after
                // the loop.
                if (!got && !bad) return *error = Damaged("formula text missing"), false;
            } else if (kind == 1) {
                set(frow, fcol, s[r.at + 8] ? QStringLiteral("True") : QStringLiteral("False"));
            } else if (kind == 2) {
                set(frow, fcol, ErrorText(quint8(s[r.at + 8])), true);
            } else if (kind == 3) {
                // An empty result: what a program that writes formulas
                // without calculating them stores for every formula, so it
                // cannot be taken for a value.
                sheet->SetWithoutResult(int(frow) + 1, int(fcol) + 1);
            }
            break;
        }
        // Other records are ignored. A blank cell thus leaves no entry, and Cell gives an empty
        // text for it.
        default: break;
        }
        if (bad) break;
    }
    if (bad) return *error = Damaged("record runs past the end"), false;
    if (!ended) return *error = Damaged("sheet not ended"), false;
    return true;
}

}  // namespace

QString XlsSheet::Cell(int row, int col) const
{
    // Rows and columns count from 1 to 65536, so Key is given 0 to 65535. A place outside gives
    // the same empty text as a cell that was never set.
    if (row < 1 || col < 1 || row > 0x10000 || col > 0x10000) return {};
    return cells_.value(Key(row - 1, col - 1));
}

bool XlsSheet::IsError(int row, int col) const
{
    if (row < 1 || col < 1 || row > 0x10000 || col > 0x10000) return false;
    return errors_.contains(Key(row - 1, col - 1));
}

bool XlsSheet::IsWithoutResult(int row, int col) const
{
    if (row < 1 || col < 1 || row > 0x10000 || col > 0x10000) return false;
    return noResult_.contains(Key(row - 1, col - 1));
}

void XlsSheet::SetCell(int row, int col, const QString& text, bool error)
{
    if (row < 1 || col < 1 || row > 0x10000 || col > 0x10000) return;
    const quint32 key = Key(row - 1, col - 1);
    // A later record for the same cell replaces the earlier one, and an empty text removes it. The
    // three containers change together: an error mark exists only beside a text, and setting a
    // cell clears its mark for a missing result.
    if (text.isEmpty()) cells_.remove(key);
    else cells_.insert(key, text);
    if (error && !text.isEmpty()) errors_.insert(key);
    else errors_.remove(key);
    noResult_.remove(key);
}

void XlsSheet::SetWithoutResult(int row, int col)
{
    if (row < 1 || col < 1 || row > 0x10000 || col > 0x10000) return;
    // Must come before the insert, because SetCell removes the very mark that is set here.
    SetCell(row, col, QString());
    noResult_.insert(Key(row - 1, col - 1));
}

QString XlsColumnName(int col)
{
    QString name;
    // The letters have no zero, hence the n - 1 in both places. Column 28 gives B (27 % 26 = 1),
    // then n = 27 / 26 = 1 gives A: "AB". Column 26 is "Z", and 0 or less gives an empty name.
    for (int n = col; n > 0; n = (n - 1) / 26) name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

// Cells are kept as text, so numbers take this form on the way in; ParseVBDSheet turns them back
// with LeadingNumber.
QString XlsNumberText(double v)
{
    return FormatDouble(v);
}

bool ReadXlsSheet(const QByteArray& file, const QString& sheetName, XlsSheet* sheet, QString* error)
{
    // The functions below write their message without testing the pointer, so they get this local
    // one; the caller's error may be null.
    QString why;
    QByteArray stream;
    bool found = false;
    Compound doc(file);
    if (!doc.Stream(QStringLiteral("Workbook"), &stream, &found, &why)) {
        if (error) *error = why;
        return false;
    }
    if (!found) {
        bool old = false;
        QByteArray book;
        // This second search serves the message alone: a "Book" stream marks the older format, and
        // the read fails either way.
        if (doc.Stream(QStringLiteral("Book"), &book, &old, &why) && old)
            why = QStringLiteral("The workbook is in an older format than Excel 97");
        else
            why = QStringLiteral("The file is not an Excel workbook (no workbook stream)");
        if (error) *error = why;
        return false;
    }
    XlsSheet read;
    if (!ReadWorkbook(stream, sheetName, &read, &why)) {
        if (error) *error = why;
        return false;
    }
    // Reached after full success, so on failure the caller's sheet keeps what it held.
    if (sheet) *sheet = std::move(read);
    return true;
}

bool ReadXlsSheetFile(const QString& path, const QString& sheetName, XlsSheet* sheet, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = file.errorString();
        return false;
    }
    // Tested before readAll, which would load the whole file into memory.
    if (file.size() > kMaxFileBytes) {
        if (error) *error = QStringLiteral("The file is too large to be a workbook of player values");
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns the bytes it got even when reading broke off, so the file's error state has
    // to be asked for.
    if (file.error() != QFileDevice::NoError) {
        if (error) *error = file.errorString();
        return false;
    }
    return ReadXlsSheet(bytes, sheetName, sheet, error);
}

}  // namespace pw
