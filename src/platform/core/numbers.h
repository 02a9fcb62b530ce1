#pragma once
#include <QString>
#include <cstdint>

// Number conversions that the program applies to typed and stored values.
namespace num {

// Reads a decimal number typed by a user. Blanks around it are allowed; an optional leading
// sign, digits with an optional decimal point, and an optional exponent. Thousands separators
// are accepted as typed ("1,234.5"). Anything else (including "", "." and "8..25") fails with
// error 13.
double parse(const QString& text);
// As parse, but reports instead of throwing.
bool tryParse(const QString& text, double* out);

// The shortest plain text with at most 15 significant digits: 0.07 -> "0.07", 8.25 -> "8.25",
// 7 -> "7", 1e-7 -> "0.0000001". No exponent, no trailing zeros.
QString plainText(double value);

// A stored fraction shown as percent text (0.0825 -> "8.25") and typed percent text read back
// to a stored fraction ("8.25" -> 0.0825, error 13 when not a number).
QString percentText(double fraction);
double percentToFraction(const QString& text);

// Rounds half to even into a 16-bit integer; outside its range fails with error 6.
int16_t toInt16(double value);
// Rounds half to even into a 32-bit integer; outside its range fails with error 6.
int32_t toInt32(double value);
// Rounds half to even.
double roundHalfEven(double value);

}  // namespace num
