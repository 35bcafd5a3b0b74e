#include "base/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace pw {

namespace {

// Whether a number that a double cannot hold ("digits[.digits][e[sign]digits]")
// lies below its range rather than above it: its first significant digit
// stands after the decimal point once the exponent is applied.
bool belowRange(const char* p)
{
    long long place = 0;  // the power of ten of the first significant digit
    bool seen = false, point = false;
    for (; *p && *p != 'e'; ++p) {
        if (*p == '.') { point = true; continue; }
        if (!seen && *p == '0') { if (point) --place; continue; }
        if (!seen) { seen = true; if (point) --place; }
        else if (!point) ++place;
    }
    if (!seen) return true;
    long long exp = 0;
    bool negative = false;
    if (*p == 'e') {
        ++p;
        if (*p == '+' || *p == '-') negative = *p++ == '-';
        for (; *p >= '0' && *p <= '9'; ++p) exp = std::min<long long>(exp * 10 + (*p - '0'), 1000000);
    }
    return place + (negative ? -exp : exp) < 0;
}

// The leading number, or nothing when it lies above a double's range.
template <typename Char>
std::optional<double> parseLeading(const Char* p, const Char* end)
{
    // Most numbers of the program's files are plain whole numbers: a sign
    // and up to 15 digits are exactly that number, read without the general
    // reader below (which reads them the same).
    {
        const Char* q = p;
        bool negative = false;
        if (q < end && (*q == '-' || *q == '+')) negative = *q++ == '-';
        const Char* digits = q;
        long long n = 0;
        while (q < end && q - digits < 16 && *q >= '0' && *q <= '9') n = n * 10 + (*q++ - '0');
        const auto count = q - digits;
        if (count > 0 && count <= 15 && q == end) {
            const double v = double(n);
            return negative ? -v : v;
        }
    }
    // Collect the characters that make up the number, skipping blanks.
    std::string buf;
    auto isBlank = [](Char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    auto next = [&](const Char*& q) {
        while (q < end && isBlank(*q)) ++q;
        return q < end ? static_cast<char32_t>(*q) : U'\0';
    };
    const Char* q = p;
    char32_t c = next(q);
    if (c == '+' || c == '-') {
        if (c == '-') buf.push_back('-');
        ++q;
        c = next(q);
    }
    bool digits = false;
    while (c >= '0' && c <= '9') { buf.push_back(char(c)); digits = true; ++q; c = next(q); }
    if (c == '.') {
        buf.push_back('.');
        ++q;
        c = next(q);
        while (c >= '0' && c <= '9') { buf.push_back(char(c)); digits = true; ++q; c = next(q); }
    }
    if (!digits) return 0.0;
    if (c == 'e' || c == 'E' || c == 'd' || c == 'D') {
        const Char* save = q;
        std::string exp = "e";
        ++q;
        c = next(q);
        if (c == '+' || c == '-') { exp.push_back(char(c)); ++q; c = next(q); }
        bool expDigits = false;
        while (c >= '0' && c <= '9') { exp.push_back(char(c)); expDigits = true; ++q; c = next(q); }
        if (expDigits) buf += exp; else q = save;
    }
    double v = 0.0;
    const char* b = buf.data();
    if (buf[0] == '-') ++b;
    auto res = std::from_chars(b, buf.data() + buf.size(), v);
    // A number too small to hold (1e-400, below a double's smallest step)
    // is 0; one too large (1e400) is out of range.
    if (res.ec == std::errc::result_out_of_range && belowRange(b)) return 0.0;
    if (res.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return buf[0] == '-' ? -v : v;
}

// The general form into `buf` (room for kNumberChars): its length.
int formatGeneralChars(double v, int precision, char* buf)
{
    // Negative zero equals 0.0, so it too is written as "0", without a sign.
    if (v == 0.0 || std::isnan(v)) {
        buf[0] = '0';
        return 1;
    }
    // A whole number of fewer than `precision` digits is its digits in the
    // general form too (most numbers of the grids are).
    if (precision == 15 && std::fabs(v) < 1e15 && v == std::trunc(v))
        return int(std::to_chars(buf, buf + kNumberChars, static_cast<long long>(v)).ptr - buf);
    auto res = std::to_chars(buf, buf + kNumberChars, v, std::chars_format::general, precision);
    // Exponent form as "1E+20" / "1E-07".
    for (char* c = buf; c != res.ptr; ++c)
        if (*c == 'e') *c = 'E';
    return int(res.ptr - buf);
}

QString formatGeneral(double v, int precision)
{
    char buf[kNumberChars];
    return QString::fromLatin1(buf, formatGeneralChars(v, precision, buf));
}

}  // namespace

std::optional<double> LeadingNumberInRange(QStringView text)
{
    return parseLeading(text.utf16(), text.utf16() + text.size());
}

double LeadingNumber(QStringView text)
{
    return LeadingNumberInRange(text).value_or(0.0);
}

double LeadingNumber(const char* text)
{
    const char* end = text;
    while (*end) ++end;
    return parseLeading(text, end).value_or(0.0);
}

float LeadingSingle(QStringView text)
{
    const double v = LeadingNumber(text);
    // Compared while still a double, because converting a value beyond a float's range is
    // undefined.
    if (std::fabs(v) > double(std::numeric_limits<float>::max())) return 0.0f;
    return float(v);
}

double RoundHalfEven(double v)
{
    if (!std::isfinite(v)) return v;
    double f = std::floor(v);
    double diff = v - f;
    if (diff > 0.5) return f + 1.0;
    if (diff < 0.5) return f;
    // For -2.5 floor gives -3 and diff is 0.5; fmod(-3, 2) is -1, so the result is -3 + 1 = -2.
    return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

std::optional<int16_t> ToInt16(double v)
{
    double r = RoundHalfEven(v);
    // The rounded value is what must fit: 32767.4 becomes 32767, while 32767.5 goes to the even
    // 32768 and yields nothing.
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> ToInt32(double v)
{
    double r = RoundHalfEven(v);
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(r);
}

int16_t ClampInt16(double v)
{
    // A NaN fails both comparisons below and would reach the cast, so it is taken out first;
    // infinities end at a limit.
    if (std::isnan(v)) return 0;
    double r = RoundHalfEven(v);
    if (r < -32768.0) return -32768;
    if (r > 32767.0) return 32767;
    return static_cast<int16_t>(r);
}

int32_t ClampInt32(double v)
{
    if (std::isnan(v)) return 0;
    double r = RoundHalfEven(v);
    if (r < -2147483648.0) return std::numeric_limits<int32_t>::min();
    if (r > 2147483647.0) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

QString FormatSingle(float v)
{
    return formatGeneral(static_cast<double>(v), 7);
}

QString FormatDouble(double v)
{
    return formatGeneral(v, 15);
}

int FormatDoubleChars(double v, char* out)
{
    return formatGeneralChars(v, 15, out);
}

QString FormatFixed(double v, int decimals)
{
    if (!std::isfinite(v)) v = 0.0;
    if (decimals < 0) decimals = 0;
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    // For example -0.001 at two decimals comes out as "-0.00"; the sign goes when no digit other
    // than 0 follows.
    if (s.startsWith(QLatin1Char('-'))) {
        bool allZero = true;
        for (QChar c : QStringView(s).mid(1))
            if (c != QLatin1Char('0') && c != QLatin1Char('.')) { allZero = false; break; }
        if (allZero) s.remove(0, 1);
    }
    return s;
}

QString FormatInt(long long v)
{
    return QString::number(v);
}

}  // namespace pw
