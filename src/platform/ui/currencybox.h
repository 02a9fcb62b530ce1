#pragma once
#include <optional>

#include "platform/core/currency.h"
#include "platform/ui/numberbox.h"

// A currency edit box: shows its amount with a money symbol, thousands grouped and two decimals,
// keeps the exact amount it was given, and reads back what the user typed ("12.5", "$1,234.50").
// An empty box holds no amount. A click selects the amount as in every number box.
class CurrencyBox : public NumberBox {
    Q_OBJECT
  public:
    explicit CurrencyBox(QWidget* parent = nullptr);

    void setSymbol(const QString& symbol);
    const QString& symbol() const { return symbol_; }

    void setValue(Currency amount);
    void clearValue();
    // True when the box shows anything at all.
    bool hasAmount() const { return !text().isEmpty(); }
    // The amount shown (0 for an empty box); a text that is not an amount fails with error 13,
    // naming the box.
    Currency value() const;

  private:
    void tidy();
    QString render(Currency amount) const;
    Currency typed() const;  // the amount typed, error 13 when it is none

    QString symbol_ = "$";
    std::optional<Currency> value_;
    QString shown_;  // the text that stands for value_
};
