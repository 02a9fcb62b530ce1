#pragma once
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>

// Money: a 64-bit fixed-point value in ten-thousandths. Sums and differences are exact;
// a result outside the range fails with error 6 (overflow).
class Currency {
  public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromRaw(int64_t tenThousandths) {
        Currency c;
        c.raw_ = tenThousandths;
        return c;
    }
    // Rounds to the nearest ten-thousandth, halves to even.
    static Currency fromDouble(double value);
    // Parses "1234.5", " -3 ", "1,234.50", "$1,234.50" or "($12.00)" (negative); anything else fails
    // with error 13.
    static Currency fromText(const QString& text);

    int64_t raw() const { return raw_; }
    double toDouble() const { return double(raw_) / Scale; }
    // Plain decimal text without grouping or trailing zeros: "8.005", "-3", "0".
    QString toPlainText() const;

    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency operator-() const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    auto operator<=>(const Currency&) const = default;
    bool isZero() const { return raw_ == 0; }
    // Money travels in QVariant wherever a column value does.
    operator QVariant() const;

  private:
    int64_t raw_ = 0;
};
Q_DECLARE_METATYPE(Currency)

inline Currency::operator QVariant() const { return QVariant::fromValue(*this); }
