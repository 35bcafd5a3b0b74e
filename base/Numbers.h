// Number reading, rounding and formatting shared by every file, grid and
// dialog of the program. One rule each, used everywhere:
//  - a number is read from the start of a text (blanks ignored, point as the
//    decimal separator); a text without one gives 0, never an error;
//  - rounding to a whole number takes an exact half to the even neighbour;
//  - numbers are written with a point whatever the user's locale.
#pragma once

#include <cstdint>
#include <optional>
#include <QString>

namespace pw {

// The leading decimal number of a text: blanks anywhere are skipped, then an
// optional sign, digits, an optional point with more digits and an optional
// exponent; reading stops at the first character that cannot continue it.
// A number too small for a double to hold (1e-400) is 0; one too large
// (1e400) reads as 0 too, as a text without a number.
double LeadingNumber(QStringView text);
double LeadingNumber(const char* text);
// The same, but nothing for a number too large for a double (for readers
// that refuse such a value instead of reading it as 0); a number too small
// to hold is 0 here as well.
std::optional<double> LeadingNumberInRange(QStringView text);

// The leading number as a single: 0 when it lies outside a single's range
// (a field of single precision never holds an infinite value).
float LeadingSingle(QStringView text);

// Round to the nearest whole number, an exact half going to the even one
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double v);

// A number rounded half-to-even into an integer field; nothing when the
// rounded value does not fit the field (or is not a finite number).
std::optional<int16_t> ToInt16(double v);
std::optional<int32_t> ToInt32(double v);

// As ToInt16/ToInt32 but clamping out-of-range values to the field's limits.
int16_t ClampInt16(double v);
int32_t ClampInt32(double v);

// The shortest decimal form showing the value to 7 (single) or 15 (double)
// significant digits: "200", "2.5", "0.05", "1E+20".
QString FormatSingle(float v);
QString FormatDouble(double v);
// FormatDouble's characters into `out`, which has room for kNumberChars:
// their count (for writers that build large texts without a string per number).
constexpr int kNumberChars = 64;
int FormatDoubleChars(double v, char* out);

// A fixed number of decimals ("0", "0.0", "0.00" patterns), rounded half to
// even; never "-0".
QString FormatFixed(double v, int decimals);

// Integer as decimal text.
QString FormatInt(long long v);

}  // namespace pw
