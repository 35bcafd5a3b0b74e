// A small writer of workbooks in the binary spreadsheet format for tests: a
// compound document holding a "Workbook" stream of BIFF8 records, with the
// sheets and value cells a test asks for. It writes only what the reader
// needs to see (no formats, fonts or formula code), which is enough for the
// reader and lets a test make damaged files by changing the bytes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>
#include <QByteArray>
#include <QString>

namespace pwtest {

class XlsBuilder {
public:
    // Adds a worksheet (or, with chart true, a sheet of another kind) and
    // returns its index for the cell calls.
    int AddSheet(const QString& name, bool chart = false)
    {
        sheets_.push_back(Sheet{name, chart, {}});
        return int(sheets_.size()) - 1;
    }

    // Cells; row and col are 1-based as a user counts them.
    void Text(int sheet, int row, int col, const QString& text)  // a shared string
    {
        int index = -1;
        for (size_t i = 0; i < sst_.size(); ++i)
            if (sst_[i] == text) index = int(i);
        if (index < 0) {
            sst_.push_back(text);
            index = int(sst_.size()) - 1;
        }
        ++sstRefs_;
        QByteArray d = Head(row, col);
        Put32(d, quint32(index));
        Cell(sheet, 0x00FD, d);
    }
    void Label(int sheet, int row, int col, const QString& text)  // an inline label
    {
        QByteArray d = Head(row, col);
        Put16(d, quint16(text.size()));
        PutChars(d, text);
        Cell(sheet, 0x0204, d);
    }
    void Number(int sheet, int row, int col, double v)
    {
        QByteArray d = Head(row, col);
        PutF64(d, v);
        Cell(sheet, 0x0203, d);
    }
    void Rk(int sheet, int row, int col, quint32 rk)
    {
        QByteArray d = Head(row, col);
        Put32(d, rk);
        Cell(sheet, 0x027E, d);
    }
    void MulRk(int sheet, int row, int firstCol, const std::vector<quint32>& rks)
    {
        QByteArray d;
        Put16(d, quint16(row - 1));
        Put16(d, quint16(firstCol - 1));
        for (quint32 rk : rks) {
            Put16(d, 15);
            Put32(d, rk);
        }
        Put16(d, quint16(firstCol - 1 + int(rks.size()) - 1));
        Cell(sheet, 0x00BD, d);
    }
    void FormulaNumber(int sheet, int row, int col, double v)
    {
        QByteArray d = Head(row, col);
        PutF64(d, v);
        FormulaTail(d);
        Cell(sheet, 0x0006, d);
    }
    // A formula with a text result; with shared, a shared formula record
    // stands between it and its STRING record, as the spreadsheet writes it.
    void FormulaText(int sheet, int row, int col, const QString& text, bool shared = false)
    {
        QByteArray d = Head(row, col);
        d.append(QByteArray("\x00\x00\x00\x00\x00\x00\xFF\xFF", 8));
        FormulaTail(d);
        Cell(sheet, 0x0006, d);
        if (shared) Cell(sheet, 0x04BC, QByteArray(10, '\0'));
        QByteArray s;
        Put16(s, quint16(text.size()));
        PutChars(s, text);
        Cell(sheet, 0x0207, s);
    }
    // A formula saved without its result, as programs that write formulas
    // without calculating them store it: an empty text as the result, and
    // the formula's code (for =1/0: the integers 1 and 0 and a division).
    void FormulaWithoutResult(int sheet, int row, int col, const QByteArray& code = QByteArray("\x1E\x01\x00\x1E\x00\x00\x06", 7))
    {
        QByteArray d = Head(row, col);
        d.append(QByteArray("\x03\x00\x00\x00\x00\x00\xFF\xFF", 8));
        Put16(d, 0);  // flags
        Put32(d, 0);  // chn
        Put16(d, quint16(code.size()));
        d.append(code);
        Cell(sheet, 0x0006, d);
    }
    void FormulaBool(int sheet, int row, int col, bool v)
    {
        QByteArray d = Head(row, col);
        d.append(char(1));
        d.append(char(0));
        d.append(char(v ? 1 : 0));
        d.append(QByteArray("\x00\x00\x00\xFF\xFF", 5));
        FormulaTail(d);
        Cell(sheet, 0x0006, d);
    }
    void Bool(int sheet, int row, int col, bool v) { BoolErr(sheet, row, col, v ? 1 : 0, false); }
    void Error(int sheet, int row, int col, quint8 code) { BoolErr(sheet, row, col, code, true); }
    // Any record into a sheet's cell area.
    void Raw(int sheet, quint16 type, const QByteArray& data) { Cell(sheet, type, data); }

    // The shared string table is split into CONTINUE records of at most this
    // many data bytes (the format's own limit is 8224).
    void SstChunk(int bytes) { sstChunk_ = bytes; }
    // A password record in the globals.
    void Protect() { protect_ = true; }

    // The workbook stream of BIFF8 records.
    QByteArray Stream() const
    {
        QByteArray globals;
        Record(globals, 0x0809, Bof(0x0005));
        if (protect_) Record(globals, 0x002F, QByteArray(6, '\0'));
        std::vector<qsizetype> posAt;
        for (const Sheet& s : sheets_) {
            QByteArray d;
            Put32(d, 0);  // patched below
            d.append(char(0));
            d.append(char(s.chart ? 2 : 0));
            d.append(char(s.name.size()));
            PutChars(d, s.name);
            posAt.push_back(globals.size() + 4);
            Record(globals, 0x0085, d);
        }
        if (!sst_.empty()) SstRecords(globals);
        Record(globals, 0x000A, {});

        QByteArray out = globals;
        for (size_t i = 0; i < sheets_.size(); ++i) {
            const quint32 pos = quint32(out.size());
            for (int b = 0; b < 4; ++b) out[posAt[i] + b] = char((pos >> (8 * b)) & 0xFF);
            Record(out, 0x0809, Bof(sheets_[i].chart ? 0x0020 : 0x0010));
            out.append(sheets_[i].cells);
            Record(out, 0x000A, {});
        }
        return out;
    }

    // The workbook file: the stream in a compound document (512-byte
    // sectors). A stream under 4096 bytes is padded to that size unless mini
    // is true, when it is stored in the mini stream as the format requires
    // of small streams.
    QByteArray File(bool mini = false, const char* streamName = "Workbook") const
    {
        return Compound(Stream(), mini, streamName);
    }

    static QByteArray Compound(QByteArray stream, bool mini = false, const char* streamName = "Workbook")
    {
        constexpr int kSs = 512;
        constexpr quint32 kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSect = 0xFFFFFFFD;
        if (!mini && stream.size() < 4096) stream.append(QByteArray(4096 - stream.size(), '\0'));
        const quint32 streamSize = quint32(stream.size());
        auto sectorsFor = [](qsizetype bytes) { return quint32((bytes + kSs - 1) / kSs); };

        // Sector layout: FAT sectors, directory, [mini FAT], stream data
        // (the stream itself, or the mini stream holding it).
        QByteArray data = stream;
        QByteArray miniFat;
        if (mini) {
            const quint32 n = quint32((stream.size() + 63) / 64);
            data.append(QByteArray(qsizetype(n) * 64 - stream.size(), '\0'));
            for (quint32 i = 0; i < n; ++i) Put32(miniFat, i + 1 < n ? i + 1 : kEnd);
            while (miniFat.size() % kSs) Put32(miniFat, kFree);
        }
        const quint32 dataSectors = sectorsFor(data.size());
        const quint32 miniFatSectors = sectorsFor(miniFat.size());
        quint32 fatSectors = 1;
        while (fatSectors * (kSs / 4) < fatSectors + 1 + miniFatSectors + dataSectors) ++fatSectors;
        const quint32 dirSector = fatSectors;
        const quint32 miniFatStart = dirSector + 1;
        const quint32 dataStart = miniFatStart + miniFatSectors;
        const quint32 total = dataStart + dataSectors;

        std::vector<quint32> fat(size_t(fatSectors) * (kSs / 4), kFree);
        for (quint32 i = 0; i < fatSectors; ++i) fat[i] = kFatSect;
        fat[dirSector] = kEnd;
        for (quint32 i = 0; i < miniFatSectors; ++i) fat[miniFatStart + i] = i + 1 < miniFatSectors ? miniFatStart + i + 1 : kEnd;
        for (quint32 i = 0; i < dataSectors; ++i) fat[dataStart + i] = i + 1 < dataSectors ? dataStart + i + 1 : kEnd;

        QByteArray header;
        header.append(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
        header.append(QByteArray(16, '\0'));
        Put16(header, 0x003E);
        Put16(header, 0x0003);
        Put16(header, 0xFFFE);
        Put16(header, 9);
        Put16(header, 6);
        header.append(QByteArray(10, '\0'));
        Put32(header, fatSectors);
        Put32(header, dirSector);
        Put32(header, 0);
        Put32(header, 4096);
        Put32(header, mini ? miniFatStart : kEnd);
        Put32(header, miniFatSectors);
        Put32(header, kEnd);
        Put32(header, 0);
        for (quint32 i = 0; i < 109; ++i) Put32(header, i < fatSectors ? i : kFree);

        QByteArray dir;
        DirEntry(dir, "Root Entry", 5, mini ? 1 : kFree, mini ? dataStart : kEnd, mini ? quint32(data.size()) : 0);
        DirEntry(dir, streamName, 2, kFree, mini ? 0 : dataStart, streamSize);
        while (dir.size() < kSs) DirEntry(dir, "", 0, kFree, kFree, 0);

        QByteArray out = header;
        QByteArray fatBytes;
        for (quint32 v : fat) Put32(fatBytes, v);
        out.append(fatBytes);
        out.append(dir);
        out.append(miniFat);
        out.append(data);
        out.append(QByteArray(qsizetype(total + 1) * kSs - out.size(), '\0'));
        return out;
    }

    // The RK form of a whole number (exact) and of a number kept as its
    // upper 30 bits; with hundredths, the value is the number over 100.
    static quint32 RkInt(std::int32_t v, bool hundredths = false)
    {
        return (quint32(v) << 2) | 0x02u | (hundredths ? 0x01u : 0u);
    }
    static quint32 RkDouble(double v, bool hundredths = false)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof v);
        return (quint32(bits >> 32) & 0xFFFFFFFCu) | (hundredths ? 0x01u : 0u);
    }

private:
    struct Sheet {
        QString name;
        bool chart = false;
        QByteArray cells;
    };

    static void Put16(QByteArray& d, quint16 v)
    {
        d.append(char(v & 0xFF));
        d.append(char(v >> 8));
    }
    static void Put32(QByteArray& d, quint32 v)
    {
        Put16(d, quint16(v & 0xFFFF));
        Put16(d, quint16(v >> 16));
    }
    static void PutF64(QByteArray& d, double v)
    {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof v);
        Put32(d, quint32(bits & 0xFFFFFFFFu));
        Put32(d, quint32(bits >> 32));
    }
    static bool Wide(const QString& text)
    {
        for (QChar c : text)
            if (c.unicode() > 0xFF) return true;
        return false;
    }
    // The option byte and the characters (8-bit when every one fits).
    static void PutChars(QByteArray& d, const QString& text)
    {
        const bool wide = Wide(text);
        d.append(char(wide ? 1 : 0));
        for (QChar c : text) {
            if (wide) Put16(d, c.unicode());
            else d.append(char(c.unicode()));
        }
    }
    static QByteArray Head(int row, int col)
    {
        QByteArray d;
        Put16(d, quint16(row - 1));
        Put16(d, quint16(col - 1));
        Put16(d, 15);
        return d;
    }
    static void FormulaTail(QByteArray& d)
    {
        Put16(d, 0);  // flags
        Put32(d, 0);  // chn
        Put16(d, 0);  // no formula code
    }
    static QByteArray Bof(quint16 kind)
    {
        QByteArray d;
        Put16(d, 0x0600);
        Put16(d, kind);
        Put16(d, 0x0DBB);
        Put16(d, 0x07CC);
        Put32(d, 0);
        Put32(d, 0x0006);
        return d;
    }
    static void Record(QByteArray& out, quint16 type, const QByteArray& data)
    {
        Put16(out, type);
        Put16(out, quint16(data.size()));
        out.append(data);
    }
    static void DirEntry(QByteArray& dir, const char* name, quint8 type, quint32 child, quint32 start, quint32 size)
    {
        QByteArray e;
        const QString n = QString::fromLatin1(name);
        for (QChar c : n) Put16(e, c.unicode());
        e.append(QByteArray(64 - e.size(), '\0'));
        Put16(e, quint16(n.isEmpty() ? 0 : (n.size() + 1) * 2));
        e.append(char(type));
        e.append(char(1));      // black
        Put32(e, 0xFFFFFFFF);   // left
        Put32(e, 0xFFFFFFFF);   // right
        Put32(e, child);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        Put32(e, start);
        Put32(e, size);
        Put32(e, 0);
        dir.append(e);
    }
    void BoolErr(int sheet, int row, int col, quint8 v, bool error)
    {
        QByteArray d = Head(row, col);
        d.append(char(v));
        d.append(char(error ? 1 : 0));
        Cell(sheet, 0x0205, d);
    }
    void Cell(int sheet, quint16 type, const QByteArray& d) { Record(sheets_[size_t(sheet)].cells, type, d); }

    // SST and CONTINUE records: a string's header never splits; characters
    // that do carry on after a fresh option byte.
    void SstRecords(QByteArray& out) const
    {
        std::vector<QByteArray> recs(1);
        Put32(recs[0], quint32(sstRefs_));
        Put32(recs[0], quint32(sst_.size()));
        auto room = [&] { return sstChunk_ - int(recs.back().size()); };
        for (const QString& s : sst_) {
            const bool wide = Wide(s);
            if (room() < 3) recs.emplace_back();
            Put16(recs.back(), quint16(s.size()));
            recs.back().append(char(wide ? 1 : 0));
            const int cs = wide ? 2 : 1;
            qsizetype i = 0;
            while (i < s.size()) {
                if (room() < cs) {
                    recs.emplace_back();
                    recs.back().append(char(wide ? 1 : 0));
                }
                const qsizetype n = std::min<qsizetype>(room() / cs, s.size() - i);
                for (qsizetype k = 0; k < n; ++k, ++i) {
                    if (wide) Put16(recs.back(), s[i].unicode());
                    else recs.back().append(char(s[i].unicode()));
                }
            }
        }
        for (size_t r = 0; r < recs.size(); ++r) Record(out, r == 0 ? 0x00FC : 0x003C, recs[r]);
    }

    std::vector<Sheet> sheets_;
    std::vector<QString> sst_;
    int sstRefs_ = 0;
    int sstChunk_ = 8224;
    bool protect_ = false;
};

}  // namespace pwtest
