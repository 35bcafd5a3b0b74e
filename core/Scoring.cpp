/*
 * Moves the scoring rules between the record in memory and its file image, and turns cell text
 * into numbers. ScoringValue and SetScoringValue treat the record as a numbered row of floats, so
 * both image converters can loop over it without naming fields. LoadScoring fills the shared
 * Scoring record, from the file or from DefaultScoring.
 */
#include "core/Scoring.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <QFile>
#include <QtEndian>

#include "base/Platform.h"
#include "widgets/Seams.h"

namespace mdlInput {

// The index counts 4-byte steps from the record's start: index 19 is byte 76, QBRushBonus. This
// relies on the record having no padding. An index outside the range reads as 0.
float ScoringValue(const ScoringSettings& s, int index)
{
    float v = 0;
    if (index >= 0 && index < kScoringFields)
        std::memcpy(&v, reinterpret_cast<const char*>(&s) + 4 * index, 4);
    return v;
}

// An index outside the range changes nothing.
void SetScoringValue(ScoringSettings& s, int index, float v)
{
    if (index >= 0 && index < kScoringFields)
        std::memcpy(reinterpret_cast<char*>(&s) + 4 * index, &v, 4);
}

ScoringSettings DefaultScoring()
{
    ScoringSettings s;
    // Rules not set here keep the 0 of their field initializers, so receptions, fumbles and missed
    // kicks score nothing by default.
    s.QBPassYard = 0.05f;
    s.QBPassInt = -1;
    for (float& v : s.QBPassTD) v = 4;
    s.QBRushYard = 0.1f;
    s.RBRushYard = 0.1f;
    s.WRRushYard = 0.1f;
    s.RBRecYard = 0.1f;
    s.WRRecYard = 0.1f;
    s.TERecYard = 0.1f;
    for (float* band : {s.QBRushTD, s.RBRushTD, s.WRRushTD, s.RBRecTD, s.WRRecTD, s.TERecTD})
        for (int k = 0; k < 6; ++k) band[k] = 6;
    for (float& v : s.FGMade) v = 3;
    s.EPMade = 1;
    return s;
}

QByteArray ScoringFileBytes(const ScoringSettings& s)
{
    QByteArray out(kScoringFileSize, '\0');
    for (int i = 0; i < kScoringFields; ++i) {
        const float v = ScoringValue(s, i);
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        // Going through the integer's bits fixes the byte order, whatever the machine's own order
        // is.
        qToLittleEndian<uint32_t>(bits, out.data() + 4 * i);
    }
    return out;
}

std::optional<ScoringSettings> ScoringFromBytes(const QByteArray& image)
{
    if (image.size() < kScoringFileSize) return std::nullopt;
    ScoringSettings s;
    for (int i = 0; i < kScoringFields; ++i) {
        const uint32_t bits = qFromLittleEndian<uint32_t>(image.constData() + 4 * i);
        float v;
        std::memcpy(&v, &bits, 4);
        // A rule that is not a finite number reads as 0, as a text reader
        // reads a number it cannot hold.
        SetScoringValue(s, i, std::isfinite(v) ? v : 0.0f);
    }
    return s;
}

bool WriteScoringFile(const QString& path, const ScoringSettings& s, QString* error)
{
    return pw::WriteWholeFile(path, ScoringFileBytes(s), error);
}

std::optional<float> CellTextToSingle(const QString& text)
{
    const QByteArray s = text.trimmed().toLatin1();
    const char* b = s.constData();
    const char* e = b + s.size();
    const char* p = b;
    bool negative = false;
    // The sign is taken off here because from_chars accepts no leading plus; a minus is applied to
    // the result at the end.
    if (p < e && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const char* start = p;
    bool digits = false;
    while (p < e && *p >= '0' && *p <= '9') { ++p; digits = true; }
    if (p < e && *p == '.') {
        ++p;
        while (p < e && *p >= '0' && *p <= '9') { ++p; digits = true; }
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "." does not. This scan
    // also keeps out "inf" and "nan", which from_chars would accept.
    if (!digits) return std::nullopt;
    if (p < e && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < e && (*p == '+' || *p == '-')) ++p;
        bool expDigits = false;
        while (p < e && *p >= '0' && *p <= '9') { ++p; expDigits = true; }
        if (!expDigits) return std::nullopt;
    }
    if (p != e) return std::nullopt;
    float v = 0;
    const auto res = std::from_chars(start, e, v, std::chars_format::general);
    // Well-formed text can still fail here: "1e39" exceeds a float's range.
    if (res.ec != std::errc() || res.ptr != e) return std::nullopt;
    return negative ? -v : v;
}

void LoadScoring()
{
    const QString path = pw::ProgramFile(QStringLiteral("Scoring.dat"));
    if (!QFile::exists(path)) {
        Scoring = DefaultScoring();
        return;
    }
    QFile f(path);
    QString error;
    std::optional<ScoringSettings> read;
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
    } else {
        const QByteArray image = f.read(kScoringFileSize);
        if (f.error() != QFileDevice::NoError) error = f.errorString();
        else if (!(read = ScoringFromBytes(image)))
            error = QStringLiteral("the file holds %1 of %2 bytes").arg(image.size()).arg(kScoringFileSize);
    }
    // Still empty after a failed open, a failed read or a short image, so one branch handles all
    // three.
    if (!read) {
        // A damaged file gives no rules of its own: the league scores by the
        // defaults rather than by nothing at all.
        pw::Msg::Show(QStringLiteral("Error Reading Scoring File - ") + error);
        Scoring = DefaultScoring();
        return;
    }
    Scoring = *read;
}

}  // namespace mdlInput
