/*
 * Builds the player table from the text of a projections file and an optional file of kicker
 * bands. Both are decoded, split into records and read by column name through a Reader, which
 * keeps the first failure so that a row can be read to its end before it is judged. The bands come
 * first, because the player rows take their field-goal shares from them. Players are gathered in a
 * separate table and copied to the globals after the last row has passed; the name index is sorted
 * last, from the new table and count.
 */
#include "core/PlayerCsv.h"

#include <array>
#include <memory>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QStringList>

#include "base/Numbers.h"
#include "base/Platform.h"
#include "core/PlayerIndex.h"
#include "core/PlayerTable.h"
#include "core/Scoring.h"

namespace mdlPlayers {

namespace {

// Usual spreads of touchdown and field-goal lengths, used where the data
// gives none (bands 0-9, 10-19, 20-29, 30-39, 40-49, 50+ yards; field goals
// 1-29, 30-39, 40-49, 50+ yards).
constexpr float kPassTDSpread[6] = {0.30f, 0.22f, 0.16f, 0.12f, 0.08f, 0.12f};
// Like the other spreads here, these shares add up to 1; a changed band must be made up for in the
// others.
constexpr float kRushTDSpread[6] = {0.65f, 0.15f, 0.08f, 0.05f, 0.03f, 0.04f};
constexpr float kRecTDSpread[6] = {0.30f, 0.22f, 0.16f, 0.12f, 0.08f, 0.12f};
constexpr float kFGMadeSpread[4] = {0.30f, 0.30f, 0.25f, 0.15f};
constexpr float kFGMissSpread[4] = {0.10f, 0.20f, 0.35f, 0.35f};

// Compared case-sensitively with the trimmed field, so "qb" is refused.
const char* const kCodes[] = {"QB", "RB", "WR", "TE", "PK", "DEF", "DB", "LB", "DL"};

// UTF-8 (with or without a byte order mark), else the program's code page.
QString decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString decoded = utf8.decode(bytes);
    // One invalid sequence sends the whole text through the code page, so a file is not decoded
    // half one way and half the other.
    if (utf8.hasError()) decoded = pw::FromCodePage(bytes);
    // A mark left in front would become part of the first header name, and that column would not
    // be found.
    if (decoded.startsWith(QChar(0xFEFF))) decoded.remove(0, 1);
    return decoded;
}

bool readBytes(const QString& path, QByteArray* bytes, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    *bytes = f.readAll();
    // readAll returns what it got before a failure, so the error state is what tells a cut-short
    // file from a whole one.
    if (f.error() != QFileDevice::NoError) {
        if (error) *error = QStringLiteral("%1: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

// Splits CSV text into records of fields: commas between fields, double
// quotes around a field that holds commas, quotes or line breaks.
QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    // Tells a blank line, which gives no record, from a line holding just a comma (two empty
    // fields) or just a pair of quotes (one empty field).
    bool any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote stands for one quote and leaves the field open: "a ""b""" gives
                // a "b".
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens a quoted stretch in the middle of a field too: ab"c,d"e is the single
        // field abc,de.
        if (c == QLatin1Char('"')) {
            quoted = true;
            any = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
            any = true;
        } else if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            // CR LF is taken as one line end; a lone CR or LF ends a record as well.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
            if (any || !field.isEmpty()) {
                row << field;
                rows << row;
            }
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // The last record may lack a line end. A quote still open here has taken the rest of the text
    // into its field.
    if (any || !field.isEmpty()) {
        row << field;
        rows << row;
    }
    return rows;
}

// The columns of a file by name.
class Columns {
public:
    explicit Columns(const QStringList& header)
    {
        // Header names are lower-cased here, so lookups must pass lower-case names. When a name is
        // repeated, its last column counts.
        for (int i = 0; i < header.size(); ++i) index_.insert(header[i].trimmed().toLower(), i);
    }
    int find(const char* name) const { return index_.value(QString::fromLatin1(name), -1); }
    bool has(const char* name) const { return find(name) >= 0; }

private:
    QHash<QString, int> index_;
};

// Reads one record's fields by column name. It holds references to the columns and the record,
// which must outlive it, and callers must look at ok before they use what they read.
struct Reader {
    const Columns& cols;
    const QStringList& fields;
    int line;
    QString* error;
    bool ok = true;

    QString text(const char* name) const
    {
        const int i = cols.find(name);
        // A record shorter than the header reads like one with empty fields at its end.
        return (i >= 0 && i < fields.size()) ? fields[i].trimmed() : QString();
    }
    // An empty or missing field is 0; anything else must be a number.
    float number(const char* name)
    {
        const QString t = text(name);
        if (t.isEmpty()) return 0;
        const std::optional<float> v = mdlInput::CellTextToSingle(t);
        if (!v) {
            // The 0 returned after this just lets the row be read on; ok is false by then and the
            // callers give up the file.
            fail(QStringLiteral("line %1: %2 is not a number (\"%3\")").arg(line).arg(QLatin1String(name), t));
            return 0;
        }
        return *v;
    }
    void fail(const QString& why)
    {
        // The first failure is the one reported; later ones in the same row leave its message
        // alone.
        if (ok && error) *error = why;
        ok = false;
    }
};

template <std::size_t N>
void copyShares(const float (&from)[N], float (&to)[N])
{
    for (std::size_t k = 0; k < N; ++k) to[k] = from[k];
}

// Touchdown shares from the optional columns, or the usual spread.
void touchdownShares(Reader& r, const char* prefix, const float (&spread)[6], float (&to)[6])
{
    // The first column alone decides: when it is there, the six shares come from the file as they
    // stand, and a missing column among the other five counts as 0.
    const QString first = QString::fromLatin1(prefix) + QLatin1Char('1');
    if (!r.cols.has(first.toLatin1().constData())) {
        copyShares(spread, to);
        return;
    }
    for (int k = 0; k < 6; ++k) {
        const QByteArray name = (QString::fromLatin1(prefix) + QString::number(k + 1)).toLatin1();
        to[k] = r.number(name.constData());
    }
}

// Holds counts, not shares, so that kickers can be added up before the division. The zero start
// matters for the running total.
struct KickerBands {
    std::array<double, 4> made{};
    std::array<double, 4> missed{};
};

// The bars keep the parts apart, so that "AB" with "C" and "A" with "BC" differ. Case counts: both
// files must spell a kicker alike.
QString kickerKey(const QString& last, const QString& first, const QString& team)
{
    return last.trimmed() + QLatin1Char('|') + first.trimmed() + QLatin1Char('|') + team.trimmed();
}

bool readKickerBands(const QByteArray& bytes, const QString& path, QHash<QString, KickerBands>* kickers,
                     KickerBands* all, QString* error)
{
    const QList<QStringList> rows = parseCsv(decodeText(bytes));
    if (rows.isEmpty()) {
        if (error) *error = QStringLiteral("%1: the file is empty").arg(path);
        return false;
    }
    const Columns cols(rows[0]);
    static const char* const kMade[4] = {"fg_made_1_29", "fg_made_30_39", "fg_made_40_49", "fg_made_50p"};
    static const char* const kMissed[4] = {"fg_miss_1_29", "fg_miss_30_39", "fg_miss_40_49", "fg_miss_50p"};
    // Reader takes a missing column as 0, so the needed ones are checked here, before a row is
    // read.
    for (const char* name : {"last", "first", "team"}) {
        if (!cols.has(name)) {
            if (error) *error = QStringLiteral("%1: no column %2").arg(path, QLatin1String(name));
            return false;
        }
    }
    for (int k = 0; k < 4; ++k) {
        if (!cols.has(kMade[k]) || !cols.has(kMissed[k])) {
            if (error) *error = QStringLiteral("%1: no column %2").arg(path, QLatin1String(cols.has(kMade[k]) ? kMissed[k] : kMade[k]));
            return false;
        }
    }
    for (int i = 1; i < rows.size(); ++i) {
        QString why;
        Reader r{cols, rows[i], i + 1, &why};
        KickerBands b;
        for (int k = 0; k < 4; ++k) {
            b.made[k] = r.number(kMade[k]);
            b.missed[k] = r.number(kMissed[k]);
        }
        if (!r.ok) {
            if (error) *error = QStringLiteral("%1: %2").arg(path, why);
            return false;
        }
        // Added after the check of the row. A kicker listed twice counts twice in these totals,
        // while the map keeps his last row.
        for (int k = 0; k < 4; ++k) {
            all->made[k] += b.made[k];
            all->missed[k] += b.missed[k];
        }
        kickers->insert(kickerKey(r.text("last"), r.text("first"), r.text("team")), b);
    }
    return true;
}

// Shares of a band total; false when there is nothing to share.
bool sharesOf(const std::array<double, 4>& counts, float (&to)[4])
{
    double total = 0;
    for (double c : counts) total += c;
    // With no kicks `to` stays as it was, which the callers rely on for their fallback. Otherwise
    // counts 4, 6, 8, 2 (total 20) give 0.2, 0.3, 0.4, 0.1.
    if (total <= 0) return false;
    for (int k = 0; k < 4; ++k) to[k] = float(counts[k] / total);
    return true;
}

}  // namespace

bool ReadPlayerCsv(const QString& path, const QString& kickerBandsPath, QString* error)
{
    QByteArray bands;
    const bool haveBands = !kickerBandsPath.isEmpty();
    // A bands file that is named but cannot be read fails the whole call; the usual spread is for
    // calls without one.
    if (haveBands && !readBytes(kickerBandsPath, &bands, error)) return false;
    QByteArray csv;
    if (!readBytes(path, &csv, error)) return false;
    return ReadPlayerCsvBytes(csv, path, haveBands ? &bands : nullptr, kickerBandsPath, error);
}

bool ReadPlayerCsvBytes(const QByteArray& csv, const QString& path, const QByteArray* kickerBands,
                        const QString& kickerBandsPath, QString* error)
{
    QHash<QString, KickerBands> kickers;
    KickerBands all;
    const bool haveBands = kickerBands != nullptr;
    if (haveBands && !readKickerBands(*kickerBands, kickerBandsPath, &kickers, &all, error)) return false;
    float leagueMade[4], leagueMissed[4];
    // Made and missed fall back separately: a bands file with made kicks but no misses gives its
    // own made shares and the usual missed ones.
    if (!haveBands || !sharesOf(all.made, leagueMade)) copyShares(kFGMadeSpread, leagueMade);
    if (!haveBands || !sharesOf(all.missed, leagueMissed)) copyShares(kFGMissSpread, leagueMissed);

    const QList<QStringList> rows = parseCsv(decodeText(csv));
    if (rows.isEmpty()) {
        if (error) *error = QStringLiteral("%1: the file is empty").arg(path);
        return false;
    }
    const Columns cols(rows[0]);
    for (const char* name : {"last", "first", "pos", "team"}) {
        if (!cols.has(name)) {
            if (error) *error = QStringLiteral("%1: no column %2").arg(path, QLatin1String(name));
            return false;
        }
    }
    // The header is no player, hence the - 1. The loop below fills a slot per row without testing
    // the bound, so this check must come first.
    if (rows.size() - 1 > kTableRecords) {
        if (error)
            *error = QStringLiteral("%1: %2 players, more than the %3 the table holds")
                         .arg(path).arg(rows.size() - 1).arg(kTableRecords);
        return false;
    }

    // make_unique clears the whole table, so the slots after the last player are empty when it is
    // copied over the old one.
    auto table = std::make_unique<PlayerTable>();
    int count = 0;
    for (int i = 1; i < rows.size(); ++i) {
        QString why;
        Reader r{cols, rows[i], i + 1, &why};
        const QString pos = r.text("pos");
        bool known = false;
        for (const char* code : kCodes) known = known || pos == QLatin1String(code);
        // The row is still read to its end, but this message wins over that of a bad number
        // further on.
        if (!known) r.fail(QStringLiteral("line %1: unknown position \"%2\"").arg(i + 1).arg(pos));

        PlayerData p;
        p.Id = int16_t(count + 1);
        SetField(p.Pos, pos);
        SetField(p.Team, r.text("team"));
        if (pos == QLatin1String("DEF")) {
            // A team defence keeps its whole name in Last: city, then nickname.
            const QString city = r.text("first");
            const QString nick = r.text("last");
            // Without a city the nickname stands alone, with no blank before it.
            SetField(p.Last, city.isEmpty() ? nick : city + QLatin1Char(' ') + nick);
            SetField(p.First, QString());
        } else {
            SetField(p.Last, r.text("last"));
            SetField(p.First, r.text("first"));
        }
        p.PassComp = r.number("pass_comp");
        p.PassAtt = r.number("pass_att");
        p.PassYards = r.number("pass_yds");
        p.Pass300 = r.number("pass_300");
        p.PassTD = r.number("pass_td");
        p.PassInt = r.number("pass_int");
        touchdownShares(r, "pass_td_dist", kPassTDSpread, p.PassTDDist);
        p.RushAtt = r.number("rush_att");
        p.RushYards = r.number("rush_yds");
        p.Rush100 = r.number("rush_100");
        p.RushTD = r.number("rush_td");
        touchdownShares(r, "rush_td_dist", kRushTDSpread, p.RushTDDist);
        p.RecAtt = r.number("rec");
        p.RecYards = r.number("rec_yds");
        p.Rec100 = r.number("rec_100");
        p.RecTD = r.number("rec_td");
        touchdownShares(r, "rec_td_dist", kRecTDSpread, p.RecTDDist);
        p.FumblesLost = r.number("fum_lost");
        p.FieldGoalsMade = r.number("fg_made");
        p.FieldGoalsMissed = r.number("fg_miss");
        p.ExtraPointsMade = r.number("xp_made");
        p.ExtraPointsMissed = r.number("xp_miss");
        // Players of all positions get the shares of the whole file first; a kicker's own then
        // replace them.
        copyShares(leagueMade, p.FGMadeDist);
        copyShares(leagueMissed, p.FGMissDist);
        if (pos == QLatin1String("PK")) {
            const auto it = kickers.constFind(kickerKey(r.text("last"), r.text("first"), r.text("team")));
            if (it != kickers.constEnd()) {
                // The result is left unused on purpose: a kicker without misses, say, keeps the
                // missed shares copied above.
                sharesOf(it->made, p.FGMadeDist);
                sharesOf(it->missed, p.FGMissDist);
            }
        }
        p.DefTD = r.number("def_td");
        p.DefFumRec = r.number("def_fumrec");
        p.DefSacks = r.number("def_sacks");
        p.DefSafeties = r.number("def_safeties");
        p.DefPtsAllowed = r.number("def_pts_allowed");
        p.DefInt = r.number("def_int");
        p.DefYdsAllowed = r.number("def_yds_allowed");
        p.IDPInt = r.number("idp_int");
        p.IDPPassDeflect = r.number("idp_pd");
        p.IDPTackles = r.number("idp_tkl");
        p.IDPAssists = r.number("idp_ast");
        p.IDPSacks = r.number("idp_sacks");
        p.IDPFumbles = r.number("idp_fum");
        p.ADP = pw::ClampInt16(r.number("adp"));
        if (!r.ok) {
            if (error) *error = QStringLiteral("%1: %2").arg(path, why);
            return false;
        }
        (*table)[count++] = p;
    }

    // Nothing global has changed up to here, and no step below can refuse the data.
    Players = *table;
    // Must be set before the sort, which reads PlayerCount itself to number the entries. A file
    // with just a header gives 0 players and still succeeds.
    PlayerCount = int16_t(count);
    SortPlayerIndex(Players, NameOrder, kKeyName, PlayerCount - 1, false);
    return true;
}

}  // namespace mdlPlayers
