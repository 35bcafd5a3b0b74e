/*
 * Converts player records and the auction curve between memory and their file bytes, and code page
 * text between plain and scrambled form. Saving copies a slot, checks and scrambles the copy's
 * texts, clears its draft fields and packs it at fixed offsets into one image. Loading unpacks a
 * record, unscrambles its texts, zeroes numbers that are not finite, then places it by whether it
 * is used. Packing and scrambling are separate steps, so a freshly unpacked record still holds
 * stored texts. The conversions work on arguments alone; the global table is not touched here.
 */
#include "core/PlayerTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <QStringList>
#include <QtEndian>

#include "base/Platform.h"

namespace mdlPlayers {

namespace {

// Little-endian writer and reader of the packed record.
class RecordWriter {
public:
    explicit RecordWriter(QByteArray& out) : out_(out) {}
    void i16(int off, int16_t v) { qToLittleEndian<int16_t>(v, ptr(off, 2)); }
    void f32(int off, float v)
    {
        // The float goes out by its bit pattern, so the file form does not depend on the machine's
        // byte order. Offsets need not be multiples of 4 (VBD sits at 442), hence writes through
        // byte pointers and not through a float pointer.
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        qToLittleEndian<uint32_t>(bits, ptr(off, 4));
    }
    template <std::size_t N> void f32s(int off, const float (&a)[N])
    {
        for (std::size_t i = 0; i < N; ++i) f32(off + int(4 * i), a[i]);
    }
    // N comes from the array's own type, so the bytes copied follow the field width in PlayerData:
    // 32 for names, 16 for codes. No terminating zero is written.
    template <std::size_t N> void text(int off, const char (&t)[N]) { std::memcpy(ptr(off, N), t, N); }

private:
    char* ptr(int off, int n)
    {
        // The bound is checked only where Q_ASSERT is active. Otherwise the offsets and field
        // widths must themselves fit the array, which is sized before the first write.
        Q_ASSERT(off + n <= out_.size());
        return out_.data() + off;
    }
    QByteArray& out_;
};

// Holds a bare pointer into the byte array, so the array must outlive the reader and stay
// unmodified. It checks no bounds: PlayerRecordFromBytes makes sure a whole record is there before
// building one.
class RecordReader {
public:
    RecordReader(const QByteArray& in, qsizetype base) : p_(in.constData() + base) {}
    int16_t i16(int off) const { return qFromLittleEndian<int16_t>(p_ + off); }
    float f32(int off) const
    {
        const uint32_t bits = qFromLittleEndian<uint32_t>(p_ + off);
        float v;
        std::memcpy(&v, &bits, 4);
        return v;
    }
    template <std::size_t N> void f32s(int off, float (&a)[N]) const
    {
        for (std::size_t i = 0; i < N; ++i) a[i] = f32(off + int(4 * i));
    }
    template <std::size_t N> void text(int off, char (&t)[N]) const { std::memcpy(t, p_ + off, N); }

private:
    const char* p_;
};

// The five text fields of a record, with their widths.
template <typename Fn> void forEachText(PlayerData& p, Fn fn)
{
    fn(p.Last, kNameWidth);
    fn(p.First, kNameWidth);
    fn(p.Pos, kCodeWidth);
    fn(p.Team, kCodeWidth);
    fn(p.IDPPosition, kCodeWidth);
}

// A control character, which no stored text holds (the reader takes one
// for damage).
bool isControl(char c)
{
    // Without the unsigned cast, codes from 0x80 up would be negative where char is signed, and
    // accented letters would count as control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

// Adds shift to every byte of the field, or returns false at the first code outside 0..255. With
// shift 1, 65 becomes 66 and 255 fails; with shift -1, 0 fails. On failure the bytes before the
// bad one are already shifted, so callers work on copies and discard them.
bool scrambleInPlace(char* field, int width, int shift)
{
    for (int i = 0; i < width; ++i) {
        const int code = static_cast<unsigned char>(field[i]) + shift;
        if (code < 0 || code > 255) return false;
        field[i] = static_cast<char>(code);
    }
    return true;
}

// Unscrambles a stored field, removes its leading and trailing spaces and
// pads it to its width again.
bool unscrambleField(char* field, int width)
{
    if (!scrambleInPlace(field, width, -kScrambleShift)) return false;
    int b = 0, e = width;
    while (b < e && field[b] == ' ') ++b;
    while (e > b && field[e - 1] == ' ') --e;
    // Source and target can overlap, so this is memmove. For a 16-wide field holding two spaces,
    // QB and twelve spaces, b is 2 and e is 4: two bytes move to the front and the next 14 become
    // spaces. An all-space field gives b = e = 16, moves nothing and is blanked whole.
    if (b > 0) std::memmove(field, field + b, std::size_t(e - b));
    std::memset(field + (e - b), ' ', std::size_t(width - (e - b)));
    return true;
}

}  // namespace

// The offsets cover the 464 bytes without gaps, ending with DraftPick at 462..463. A field added
// or resized must change here, in PlayerRecordFromBytes and in RecordOffset together, or the two
// directions no longer match.
QByteArray PlayerRecordToBytes(const PlayerData& p)
{
    namespace O = RecordOffset;
    QByteArray out(kRecordSize, '\0');
    RecordWriter w(out);
    w.i16(O::Id, p.Id);
    w.text(O::Last, p.Last);
    w.text(O::First, p.First);
    w.text(O::Pos, p.Pos);
    w.i16(O::PosRank, p.PosRank);
    w.text(O::Team, p.Team);
    w.f32(O::PassComp, p.PassComp);
    w.f32(O::PassAtt, p.PassAtt);
    w.f32(O::PassYards, p.PassYards);
    w.f32(O::Pass300, p.Pass300);
    w.f32(O::PassTD, p.PassTD);
    w.f32(O::PassInt, p.PassInt);
    w.f32s(O::PassTDDist, p.PassTDDist);
    w.f32(O::RushAtt, p.RushAtt);
    w.f32(O::RushYards, p.RushYards);
    w.f32(O::Rush100, p.Rush100);
    w.f32(O::RushTD, p.RushTD);
    w.f32s(O::RushTDDist, p.RushTDDist);
    w.f32(O::RecAtt, p.RecAtt);
    w.f32(O::RecYards, p.RecYards);
    w.f32(O::Rec100, p.Rec100);
    w.f32(O::RecTD, p.RecTD);
    w.f32s(O::RecTDDist, p.RecTDDist);
    w.f32(O::FumblesLost, p.FumblesLost);
    w.f32(O::FieldGoalsMade, p.FieldGoalsMade);
    w.f32(O::FieldGoalsMissed, p.FieldGoalsMissed);
    w.f32(O::ExtraPointsMade, p.ExtraPointsMade);
    w.f32(O::ExtraPointsMissed, p.ExtraPointsMissed);
    w.f32s(O::FGMadeDist, p.FGMadeDist);
    w.f32s(O::FGMissDist, p.FGMissDist);
    w.f32(O::DefTD, p.DefTD);
    w.f32(O::DefFumRec, p.DefFumRec);
    w.f32(O::DefSacks, p.DefSacks);
    w.f32(O::DefSafeties, p.DefSafeties);
    w.f32(O::DefPtsAllowed, p.DefPtsAllowed);
    w.f32(O::DefInt, p.DefInt);
    w.f32(O::DefYdsAllowed, p.DefYdsAllowed);
    w.f32s(O::Reserved1, p.Reserved1);
    w.f32s(O::Reserved2, p.Reserved2);
    w.text(O::IDPPosition, p.IDPPosition);
    w.f32(O::IDPInt, p.IDPInt);
    w.f32(O::IDPPassDeflect, p.IDPPassDeflect);
    w.f32(O::IDPTackles, p.IDPTackles);
    w.f32(O::IDPAssists, p.IDPAssists);
    w.f32(O::IDPSacks, p.IDPSacks);
    w.f32(O::IDPFumbles, p.IDPFumbles);
    w.f32(O::Points, p.Points);
    w.i16(O::ADP, p.ADP);
    w.f32(O::VBD, p.VBD);
    w.f32(O::Auction, p.Auction);
    w.f32(O::Reserved3, p.Reserved3);
    w.i16(O::BaselineRank, p.BaselineRank);
    w.i16(O::Overall, p.Overall);
    w.i16(O::DraftedBy, p.DraftedBy);
    w.i16(O::DraftRound, p.DraftRound);
    w.i16(O::DraftPick, p.DraftPick);
    return out;
}

PlayerData PlayerRecordFromBytes(const QByteArray& bytes, qsizetype offset)
{
    namespace O = RecordOffset;
    PlayerData p;
    // Too few bytes, or a negative offset, give a default record, whose Id 0 marks it unused.
    // Subtracting the offset from the size, after the sign test, cannot overflow as adding
    // kRecordSize to a huge offset could.
    if (offset < 0 || bytes.size() - offset < kRecordSize) return p;
    RecordReader r(bytes, offset);
    p.Id = r.i16(O::Id);
    r.text(O::Last, p.Last);
    r.text(O::First, p.First);
    r.text(O::Pos, p.Pos);
    p.PosRank = r.i16(O::PosRank);
    r.text(O::Team, p.Team);
    p.PassComp = r.f32(O::PassComp);
    p.PassAtt = r.f32(O::PassAtt);
    p.PassYards = r.f32(O::PassYards);
    p.Pass300 = r.f32(O::Pass300);
    p.PassTD = r.f32(O::PassTD);
    p.PassInt = r.f32(O::PassInt);
    r.f32s(O::PassTDDist, p.PassTDDist);
    p.RushAtt = r.f32(O::RushAtt);
    p.RushYards = r.f32(O::RushYards);
    p.Rush100 = r.f32(O::Rush100);
    p.RushTD = r.f32(O::RushTD);
    r.f32s(O::RushTDDist, p.RushTDDist);
    p.RecAtt = r.f32(O::RecAtt);
    p.RecYards = r.f32(O::RecYards);
    p.Rec100 = r.f32(O::Rec100);
    p.RecTD = r.f32(O::RecTD);
    r.f32s(O::RecTDDist, p.RecTDDist);
    p.FumblesLost = r.f32(O::FumblesLost);
    p.FieldGoalsMade = r.f32(O::FieldGoalsMade);
    p.FieldGoalsMissed = r.f32(O::FieldGoalsMissed);
    p.ExtraPointsMade = r.f32(O::ExtraPointsMade);
    p.ExtraPointsMissed = r.f32(O::ExtraPointsMissed);
    r.f32s(O::FGMadeDist, p.FGMadeDist);
    r.f32s(O::FGMissDist, p.FGMissDist);
    p.DefTD = r.f32(O::DefTD);
    p.DefFumRec = r.f32(O::DefFumRec);
    p.DefSacks = r.f32(O::DefSacks);
    p.DefSafeties = r.f32(O::DefSafeties);
    p.DefPtsAllowed = r.f32(O::DefPtsAllowed);
    p.DefInt = r.f32(O::DefInt);
    p.DefYdsAllowed = r.f32(O::DefYdsAllowed);
    r.f32s(O::Reserved1, p.Reserved1);
    r.f32s(O::Reserved2, p.Reserved2);
    r.text(O::IDPPosition, p.IDPPosition);
    p.IDPInt = r.f32(O::IDPInt);
    p.IDPPassDeflect = r.f32(O::IDPPassDeflect);
    p.IDPTackles = r.f32(O::IDPTackles);
    p.IDPAssists = r.f32(O::IDPAssists);
    p.IDPSacks = r.f32(O::IDPSacks);
    p.IDPFumbles = r.f32(O::IDPFumbles);
    p.Points = r.f32(O::Points);
    p.ADP = r.i16(O::ADP);
    p.VBD = r.f32(O::VBD);
    p.Auction = r.f32(O::Auction);
    p.Reserved3 = r.f32(O::Reserved3);
    p.BaselineRank = r.i16(O::BaselineRank);
    p.Overall = r.i16(O::Overall);
    p.DraftedBy = r.i16(O::DraftedBy);
    p.DraftRound = r.i16(O::DraftRound);
    p.DraftPick = r.i16(O::DraftPick);
    return p;
}

// --- text fields ---------------------------------------------------------------

QString FieldTextOf(const char* field, int width)
{
    return pw::FromCodePage(QByteArray(field, width));
}

QString FieldTrimmedOf(const char* field, int width)
{
    // The span points into the field itself, and spaces are dropped as bytes, before the
    // conversion to text.
    const FieldBytes f = FieldSpanOf(field, width);
    return pw::FromCodePage(f.p, f.n);
}

void SetFieldOf(char* field, int width, const QString& text)
{
    const QByteArray bytes = pw::ToCodePage(text);
    // The cut is made on converted bytes, not on QString characters. A text of 40 bytes in a
    // 32-wide field keeps its first 32 and gets no padding; n never exceeds width, so the padding
    // length below cannot go negative.
    const int n = int(std::min<qsizetype>(bytes.size(), width));
    std::memcpy(field, bytes.constData(), std::size_t(n));
    std::memset(field + n, ' ', std::size_t(width - n));
}

// The result is a view into the caller's characters and is valid only as long as they are. A text
// of spaces alone gives an empty view.
QStringView TrimSpaces(QStringView text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == QLatin1Char(' ')) ++b;
    while (e > b && text[e - 1] == QLatin1Char(' ')) --e;
    return text.mid(b, e - b);
}

QString TrimSpaces(const QString& text)
{
    // The explicit QStringView picks the other overload; passing text itself would call this
    // function again without end.
    const QStringView t = TrimSpaces(QStringView(text));
    // A text without outer spaces is shared, not copied.
    return t.size() == text.size() ? text : t.toString();
}

// --- scrambling ----------------------------------------------------------------

std::optional<QByteArray> ScrambleBytes(const QByteArray& plain)
{
    // QByteArray shares its data on copy, and the non-const data() call below detaches it, so the
    // argument keeps its bytes. An empty input succeeds with an empty array, which differs from
    // nullopt.
    QByteArray out = plain;
    if (!scrambleInPlace(out.data(), int(out.size()), kScrambleShift)) return std::nullopt;
    return out;
}

std::optional<QByteArray> UnscrambleBytes(const QByteArray& stored)
{
    QByteArray out = stored;
    if (!scrambleInPlace(out.data(), int(out.size()), -kScrambleShift)) return std::nullopt;
    return out;
}

std::optional<QString> ScrambleText(const QString& text)
{
    auto bytes = ScrambleBytes(pw::ToCodePage(text));
    if (!bytes) return std::nullopt;
    return pw::FromCodePage(*bytes);
}

std::optional<QString> UnscrambleText(const QString& text)
{
    auto bytes = UnscrambleBytes(pw::ToCodePage(text));
    if (!bytes) return std::nullopt;
    // Trimming has to follow the shift: a scrambled space is stored as code 33, an exclamation
    // mark, and would not be recognised before it.
    return TrimSpaces(pw::FromCodePage(*bytes));
}

// --- file images ---------------------------------------------------------------

std::optional<QByteArray> PlayerTableFileBytes(const PlayerTable& players, int count, QString* error, int records)
{
    // The upper limit of 1500 keeps the table's extra slot, 1500, out of the file.
    records = std::clamp(records, 0, kTableRecords);
    QByteArray image;
    image.reserve(qsizetype(kRecordSize) * records);
    for (int slot = 0; slot < records; ++slot) {
        // A copy, because scrambling and clearing the draft fields below must not reach the live
        // table.
        PlayerData w = players[slot];
        bool ok = true;
        forEachText(w, [&](char* f, int width) {
            // The control test runs on the plain character, before the shift. Afterwards a tilde
            // (0x7E) would have become 0x7F and be refused, while 0x1F would have become a space
            // and pass. Slots at or beyond count are checked as well, so a bad text there also
            // stops the image.
            ok = ok && std::none_of(f, f + width, isControl) && scrambleInPlace(f, width, kScrambleShift);
        });
        if (!ok) {
            if (error)
                *error = QStringLiteral("record %1 holds a character that cannot be stored").arg(slot + 1);
            return std::nullopt;
        }
        w.DraftedBy = 0;
        w.DraftRound = 0;
        w.DraftPick = 0;
        // The reader takes Id above 0 as the mark of a used record, so a leftover Id past the end
        // would come back as a player.
        if (slot >= count) w.Id = 0;
        image += PlayerRecordToBytes(w);
    }
    return image;
}

bool WritePlayerTableFile(const QString& path, const PlayerTable& players, int count, QString* error)
{
    auto image = PlayerTableFileBytes(players, count, error);
    // A text that cannot be stored ends the save here, before the file is touched.
    if (!image) return false;
    return pw::WriteWholeFile(path, *image, error);
}

namespace {

// A stored text is damaged when a character falls out of the single-byte
// range once unscrambled, or is a control character, which no name, code
// or team holds (a byte the disk changed, or a file of other bytes).
bool readTexts(PlayerData& w)
{
    bool ok = true;
    forEachText(w, [&](char* f, int width) {
        // forEachText cannot be stopped midway, so ok turns the remaining calls into no-ops. A
        // stored byte 0 fails the shift, and a stored 0x20 becomes 0x1F and fails the control
        // test. A failed record is left partly unscrambled and must be discarded.
        if (!ok || !unscrambleField(f, width)) {
            ok = false;
            return;
        }
        ok = std::none_of(f, f + width, isControl);
    });
    return ok;
}

// A number that is not finite (a NaN or an infinity the disk or another
// program left) reads as 0, as the text readers read a number they cannot
// hold. The reserved fields are never read and stay as they are.
void zeroNonFinite(PlayerData& p)
{
    auto fix = [](float& v) {
        if (!std::isfinite(v)) v = 0;
    };
    auto fixAll = [&](auto& a) {
        for (float& v : a) fix(v);
    };
    // Single floats are listed by hand: a new float field in PlayerData has to be added here to be
    // covered. A NaN left in Points or VBD would compare false with every key and upset the sort
    // by it.
    for (float* v : {&p.PassComp, &p.PassAtt, &p.PassYards, &p.Pass300, &p.PassTD, &p.PassInt, &p.RushAtt,
                     &p.RushYards, &p.Rush100, &p.RushTD, &p.RecAtt, &p.RecYards, &p.Rec100, &p.RecTD,
                     &p.FumblesLost, &p.FieldGoalsMade, &p.FieldGoalsMissed, &p.ExtraPointsMade,
                     &p.ExtraPointsMissed, &p.DefTD, &p.DefFumRec, &p.DefSacks, &p.DefSafeties,
                     &p.DefPtsAllowed, &p.DefInt, &p.DefYdsAllowed, &p.IDPInt, &p.IDPPassDeflect,
                     &p.IDPTackles, &p.IDPAssists, &p.IDPSacks, &p.IDPFumbles, &p.Points, &p.VBD, &p.Auction})
        fix(*v);
    fixAll(p.PassTDDist);
    fixAll(p.RushTDDist);
    fixAll(p.RecTDDist);
    fixAll(p.FGMadeDist);
    fixAll(p.FGMissDist);
}

// "record 7 is damaged", "records 7, 9 and 12 are damaged", at most a few
// numbers named.
QString damagedRecords(const std::vector<int>& recs)
{
    // The list must not be empty, since takeLast below needs an entry. Five records are all named;
    // with seven, the first five are named, followed by "and 2 more".
    if (recs.size() == 1) return QStringLiteral("record %1 is damaged").arg(recs[0]);
    constexpr size_t kNamed = 5;
    QStringList named;
    for (size_t i = 0; i < recs.size() && i < kNamed; ++i) named << QString::number(recs[i]);
    QString list;
    if (recs.size() <= kNamed) {
        const QString last = named.takeLast();
        list = named.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    } else {
        list = named.join(QStringLiteral(", ")) + QStringLiteral(" and %1 more").arg(recs.size() - kNamed);
    }
    return QStringLiteral("records %1 are damaged").arg(list);
}

}  // namespace

bool ReadPlayerTableBytes(const QByteArray& image, PlayerTable& players, int16_t& count, QString* error,
                          bool* incomplete)
{
    // The players are the used records, moved to the front in file order
    // and numbered by their slot: an unused record among them would
    // otherwise take a player's place in slots 0..count - 1 and push the
    // last one out of the table (and out of the next save). The unused
    // records read follow them. A damaged record is passed over, so that
    // one bad byte costs one player, not every player after him.
    count = 0;
    // Unused records wait here because their slots start at count, which is known only after the
    // last record has been read.
    std::vector<PlayerData> unused;
    std::vector<int> damaged;
    // The division drops a trailing partial record: 1000 bytes hold two records, and the last 72
    // bytes are ignored. The minimum is taken in qsizetype, before narrowing to int.
    const int records = int(std::min<qsizetype>(image.size() / kRecordSize, kTableRecords));
    for (int rec = 1; rec <= records; ++rec) {
        PlayerData w = PlayerRecordFromBytes(image, qsizetype(rec - 1) * kRecordSize);
        if (!readTexts(w)) {
            // Record numbers in messages count from 1, as they do when saving.
            damaged.push_back(rec);
            continue;
        }
        zeroNonFinite(w);
        if (w.Id > 0) {
            // The stored Id serves only as the used mark and is replaced. Ids 5, 0, 9 in the file
            // give slots 0 and 1 with Ids 1 and 2, and the unused record goes to slot 2.
            w.Id = int16_t(count + 1);
            players[size_t(count++)] = w;
        } else {
            unused.push_back(w);
        }
    }
    // Used and unused records together number at most 1500, so these writes stay inside the 1501
    // slots.
    for (size_t i = 0; i < unused.size(); ++i) players[size_t(count) + i] = unused[i];

    QStringList why;
    if (!damaged.empty()) why << damagedRecords(damaged) + (damaged.size() == 1 ? QStringLiteral(" and was skipped")
                                                                             : QStringLiteral(" and were skipped"));
    if (records < kTableRecords)
        why << QStringLiteral("the file ends after %1 of %2 records").arg(records).arg(kTableRecords);
    // Taken from the reasons alone, before the player count is looked at: a full image of readable
    // but unused records returns false with *incomplete false, as nothing in it was lost.
    if (incomplete) *incomplete = !why.isEmpty();
    if (why.isEmpty() && count > 0) return true;
    if (error) {
        if (count == 0)
            *error = QStringLiteral("the file holds no players")
                     + (why.isEmpty() ? QString() : QStringLiteral(": ") + why.join(QStringLiteral("; ")));
        else
            *error = why.join(QStringLiteral("; "))
                     + (count == 1 ? QStringLiteral("; 1 player was read")
                                   : QStringLiteral("; %1 players were read").arg(count));
    }
    return false;
}

QByteArray AuctionFileBytes(const AuctionCurveTable& curve)
{
    QByteArray out(2 * kTableRecords, '\0');
    // Only entries 0..1499 are written, giving 3000 bytes; the curve's last entry has no place in
    // the file.
    for (int i = 0; i < kTableRecords; ++i) qToLittleEndian<int16_t>(curve[i], out.data() + 2 * i);
    return out;
}

bool WriteAuctionFile(const QString& path, const AuctionCurveTable& curve, QString* error)
{
    return pw::WriteWholeFile(path, AuctionFileBytes(curve), error);
}

bool ReadAuctionBytes(const QByteArray& image, AuctionCurveTable& curve, QString* error)
{
    // An odd last byte is ignored: 7 bytes give three prices.
    const int n = int(std::min<qsizetype>(image.size() / 2, kTableRecords));
    // A curve without a single price above 0 (a file of other bytes) would
    // price every player at the minimum bid: it is no curve.
    bool price = false;
    // This pass only looks, stopping at the first price above 0, so that a refused image has not
    // yet changed the curve. An empty image has n = 0 and is refused too.
    for (int i = 0; i < n && !price; ++i) price = qFromLittleEndian<int16_t>(image.constData() + 2 * i) > 0;
    if (!price) {
        if (error) *error = QStringLiteral("the file holds no prices (no record above 0)");
        return false;
    }
    // Values are copied as they stand, zero and negative ones included. Entries from n on keep
    // what the curve held before, so a short image leaves a mix of new and earlier prices along
    // with the false result.
    for (int i = 0; i < n; ++i) curve[i] = qFromLittleEndian<int16_t>(image.constData() + 2 * i);
    if (n < kTableRecords) {
        if (error) *error = QStringLiteral("the file ends after %1 of %2 prices").arg(n).arg(kTableRecords);
        return false;
    }
    return true;
}

}  // namespace mdlPlayers
