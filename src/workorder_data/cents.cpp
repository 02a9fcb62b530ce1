#include "workorder_data/cents.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/ui/dialogs.h"

namespace {

[[noreturn]] void overflow() { throw Failure(err::Overflow, "Overflow"); }

// Half away from zero at two decimals of a money value (ten-thousandths).
Currency centsOf(Currency amount) {
    const int64_t raw = amount.raw();
    const int64_t rest = raw % 100;
    int64_t whole = raw - rest;
    if (rest >= 50) whole += 100;
    if (rest <= -50) whole -= 100;
    return Currency::fromRaw(whole);
}

// Half away from zero at two decimals of a floating-point amount taken to 15 significant digits.
// The digits are those of "%.14e" (d.dddddddddddddde±x); the whole part and the first three
// decimals are read from them directly, so no text of the amount is built.
Currency centsOfDouble(double number) {
    if (number == 0) return {};
    char buf[40];
    const auto written = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::scientific, 14);
    if (written.ec != std::errc()) overflow();
    const char* p = buf;
    const bool negative = *p == '-';
    if (negative) ++p;
    int digits[15];
    int count = 0;
    for (; *p != 'e' && count < 15; ++p)
        if (*p != '.') digits[count++] = *p - '0';
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), written.ptr, exponent);
    // Digit k stands for 10^(exponent - k): the whole part has exponent + 1 digits.
    if (exponent + 1 > 17) overflow();
    __int128 cents = 0;
    for (int k = 0; k <= exponent; ++k) cents = cents * 10 + (k < count ? digits[k] : 0);
    auto fractionDigit = [&](int place) {
        const int k = exponent + place;
        return k >= 0 && k < count ? digits[k] : 0;
    };
    cents = cents * 100 + fractionDigit(1) * 10 + fractionDigit(2);
    if (fractionDigit(3) >= 5) ++cents;
    const __int128 raw = cents * 100;
    if (raw > std::numeric_limits<int64_t>::max()) overflow();
    return Currency::fromRaw(negative ? -int64_t(raw) : int64_t(raw));
}

// RoundToCents, with the message it would show handed back instead of shown.
Currency roundToCents(const QVariant& value, QString* message) {
    try {
        if (value.isNull() || !value.isValid()) return {};
        if (value.metaType() == QMetaType::fromType<Currency>()) return centsOf(value.value<Currency>());
        double number = 0;
        if (value.typeId() == QMetaType::QString) {
            if (!num::tryParse(value.toString(), &number)) throw Failure(err::TypeMismatch, "Type mismatch");
        } else {
            bool ok = false;
            number = value.toDouble(&ok);
            if (!ok) throw Failure(err::TypeMismatch, "Type mismatch");
        }
        if (!std::isfinite(number)) overflow();
        return centsOfDouble(number);
    } catch (const Failure& f) {
        if (f.number() != err::TypeMismatch) *message = QString::number(f.number()) + " " + f.description();
        return {};
    }
}

}  // namespace

Currency RoundToCents(const QVariant& value) {
    QString message;
    const Currency c = roundToCents(value, &message);
    if (!message.isEmpty()) MsgBox(message, mb::OKOnly);
    return c;
}

Currency RoundToCents(const QVariant& value, QString* message) { return roundToCents(value, message); }
