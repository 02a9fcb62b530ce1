/*
 * Converts between typed text, doubles and fixed-width integers. tryParse matches the text against
 * one pattern and parse turns its false into a type mismatch, which percentToFraction passes on.
 * In the other direction plainText lays the digits out by hand, and percentText scales by 100
 * before calling it. The integer conversions round first and check the range afterwards.
 */
#include "platform/core/numbers.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

namespace num {

bool tryParse(const QString& text, double* out) {
    static const QRegularExpression pattern(R"(^\s*([+-]?)((?:\d[\d,]*)?(?:\.\d*)?)(?:[eE]([+-]?\d+))?\s*$)");
    const auto m = pattern.match(text);
    if (!m.hasMatch()) return false;
    QString body = m.captured(2);
    body.remove(',');
    bool anyDigit = false;
    for (QChar c : body) anyDigit |= c.isDigit();
    // The pattern also matches a body that is empty or a lone point, so "" and "." are turned away
    // here.
    if (!anyDigit) return false;
    QString plain = m.captured(1) + body;
    if (!m.captured(3).isEmpty()) plain += 'e' + m.captured(3);
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

double parse(const QString& text) {
    double v = 0;
    if (!tryParse(text, &v)) throw Failure(err::TypeMismatch, "Type mismatch");
    return v;
}

QString plainText(double value) {
    if (value == 0 || !std::isfinite(value)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", value);  // d.dddddddddddddde±x: 15 significant digits
    QString s = QString::fromLatin1(buf);
    const bool negative = s.startsWith('-');
    if (negative) s.remove(0, 1);
    const int e = s.indexOf('e');
    const int exponent = s.mid(e + 1).toInt();
    QString digits = s.left(e).remove('.');
    while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);
    QString out;
    // 8.25 has digits "825" and exponent 0, so point is 1; 0.07 has exponent -2, so point is -1
    // and one zero follows "0.".
    const int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
        out = "0." + QString(-point, '0') + digits;
    } else if (point >= digits.size()) {
        out = digits + QString(point - digits.size(), '0');
    } else {
        out = digits.left(point) + '.' + digits.mid(point);
    }
    return negative ? '-' + out : out;
}

QString percentText(double fraction) { return plainText(fraction * 100); }

double percentToFraction(const QString& text) { return parse(text) / 100; }

double roundHalfEven(double value) { return std::nearbyint(value); }

int16_t toInt16(double value) {
    const double r = roundHalfEven(value);
    // Negated so that NaN, which fails both comparisons, throws as well. 32767.5 rounds to 32768
    // and throws; -32768.5 rounds to -32768 and passes.
    if (!(r >= -32768 && r <= 32767)) throw Failure(err::Overflow, "Overflow");
    return int16_t(r);
}

int32_t toInt32(double value) {
    const double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw Failure(err::Overflow, "Overflow");
    return int32_t(r);
}

}  // namespace num
