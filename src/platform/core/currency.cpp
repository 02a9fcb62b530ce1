/*
 * Turns doubles and text into a signed 64-bit count of ten-thousandths and back into text, and
 * adds and subtracts such counts. Results that do not fit are refused with an overflow failure
 * instead of wrapping.
 */
#include "platform/core/currency.h"

#include <cmath>
#include <limits>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

namespace {
[[noreturn]] void overflow() { throw Failure(err::Overflow, "Overflow"); }
}  // namespace

Currency Currency::fromDouble(double value) {
    const double scaled = std::nearbyint(value * double(Scale));
    // The limits are 2^63 and -2^63. The upper one is excluded because int64_t ends one below it,
    // the lower one fits. NaN would pass both comparisons, hence isfinite().
    if (!std::isfinite(scaled) || scaled >= 9.2233720368547758e18 || scaled < -9.2233720368547758e18)
        overflow();
    return fromRaw(int64_t(scaled));
}

Currency Currency::fromText(const QString& text) {
    QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    // A negative amount in parentheses, as the money formats show one: "($12.00)".
    if (t.size() > 2 && t.startsWith('(') && t.endsWith(')')) {
        t = t.mid(1, t.size() - 2);
        negative = true;
        if (t.startsWith('-') || t.startsWith('+')) throw Failure(err::TypeMismatch, "Type mismatch");
    }
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
    if (i < t.size() && t[i] == '$') ++i;
    __int128 whole = 0;
    int digits = 0;
    for (; i < t.size() && (t[i].isDigit() || t[i] == ','); ++i) {
        if (t[i] == ',') continue;
        whole = whole * 10 + t[i].digitValue();
        ++digits;
        // Stopping at 2^100 leaves room in 128 bits for the next factor of 10 and for Scale.
        if (whole > (__int128(1) << 100)) overflow();
    }
    __int128 frac = 0;
    int fracDigits = 0;
    bool roundUp = false, sticky = false;
    int roundDigit = -1;
    if (i < t.size() && t[i] == '.') {
        // Decimals count as digits too, so ".5" is a number while "." alone is not.
        for (++i; i < t.size() && t[i].isDigit(); ++i, ++digits) {
            const int d = t[i].digitValue();
            if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (roundDigit < 0) {
                roundDigit = d;
            } else if (d) {
                sticky = true;
            }
        }
    }
    if (i != t.size() || digits == 0) throw Failure(err::TypeMismatch, "Type mismatch");
    while (fracDigits < 4) frac *= 10, ++fracDigits;
    __int128 raw = whole * Scale + frac;
    // The fifth decimal decides, and an exact half goes to the even neighbour: "0.00005" gives raw
    // 0, "0.00015" gives 2, and "0.000051" gives 1 because a digit follows the half.
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || (raw & 1)))) roundUp = true;
    if (roundUp) ++raw;
    if (negative) raw = -raw;
    // Checked after rounding and sign, so the lowest int64_t value is still accepted.
    if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min()) overflow();
    return fromRaw(int64_t(raw));
}

QString Currency::toPlainText() const {
    const bool negative = raw_ < 0;
    // Negating as unsigned also works for the lowest value, whose positive counterpart does not
    // fit int64_t.
    const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(raw_) : raw_;
    QString s = QString::number(a / Scale);
    unsigned long long f = a % Scale;
    if (f) {
        // The padding keeps leading zeros: raw 80050 leaves 50, padded to "0050" and cut to "005",
        // giving "8.005".
        QString fs = QString::number(f).rightJustified(4, '0');
        while (fs.endsWith('0')) fs.chop(1);
        s += '.' + fs;
    }
    return negative ? '-' + s : s;
}

Currency Currency::operator+(Currency o) const {
    int64_t r;
    if (__builtin_add_overflow(raw_, o.raw_, &r)) overflow();
    return fromRaw(r);
}

Currency Currency::operator-(Currency o) const {
    int64_t r;
    if (__builtin_sub_overflow(raw_, o.raw_, &r)) overflow();
    return fromRaw(r);
}

// Going through the checked subtraction makes the lowest value fail with overflow.
Currency Currency::operator-() const { return fromRaw(0) - *this; }
