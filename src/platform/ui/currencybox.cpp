/*
 * Keeps an exact amount beside its rounded text. While the text still equals shown_, value()
 * returns the stored amount; once it differs, typed() parses it. Leaving the box runs tidy(),
 * which stores and formats what was typed.
 */
#include "platform/ui/currencybox.h"

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/ui/boxread.h"

CurrencyBox::CurrencyBox(QWidget* parent) : NumberBox(parent) {
    setValue(Currency());
    connect(this, &QLineEdit::editingFinished, this, &CurrencyBox::tidy);
}

QString CurrencyBox::render(Currency amount) const {
    const bool negative = amount.raw() < 0;
    // Negating in unsigned arithmetic keeps the lowest 64-bit value from overflowing.
    const unsigned long long a = negative ? 0ULL - static_cast<unsigned long long>(amount.raw())
                                          : static_cast<unsigned long long>(amount.raw());
    // A cent is 100 raw units, and halves round away from zero: raw 12345678 gives 123457 cents,
    // shown as "$1,234.57".
    const unsigned long long cents = (a + 50) / 100;
    QString whole = QString::number(cents / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, ',');
    const QString text = symbol_ + whole + '.' + QString::number(cents % 100).rightJustified(2, '0');
    // An amount that rounds to zero cents, such as raw -49, shows no minus.
    return negative && cents ? '-' + text : text;
}

void CurrencyBox::setSymbol(const QString& symbol) {
    if (symbol == symbol_) return;
    const bool showsValue = value_ && text() == shown_;
    symbol_ = symbol;
    if (showsValue) setValue(*value_);
}

void CurrencyBox::setValue(Currency amount) {
    // Both members are set before the text, so a slot on textChanged that calls value() already
    // gets the new amount.
    value_ = amount;
    shown_ = render(amount);
    if (text() != shown_) setText(shown_);
}

void CurrencyBox::clearValue() {
    value_.reset();
    shown_.clear();
    clear();
}

Currency CurrencyBox::value() const {
    if (value_ && text() == shown_) return *value_;
    return ReadBox(this, [this] { return typed(); });
}

Currency CurrencyBox::typed() const {
    const QString t = text().trimmed();
    if (t.isEmpty()) return {};
    QString body = t;
    bool negative = false;
    if (body.startsWith('-')) {
        negative = true;
        body = body.mid(1).trimmed();
    } else if (body.startsWith('(') && body.endsWith(')')) {
        negative = true;
        body = body.mid(1, body.size() - 2).trimmed();
    }
    if (!symbol_.isEmpty() && body.startsWith(symbol_)) body = body.mid(symbol_.size()).trimmed();
    // The sign was taken off above, so a second one, as in "--5" or "(-5)", is refused; so is
    // "$-5".
    if (body.startsWith('-')) throw Failure(err::TypeMismatch, "Type mismatch");
    const Currency amount = Currency::fromText(body);
    return negative ? -amount : amount;
}

void CurrencyBox::tidy() {
    if (text().isEmpty()) {
        clearValue();
        return;
    }
    try {
        setValue(value());
    } catch (const Failure&) {
        // Not an amount: the text stays as typed and value() reports it when it is read.
    }
}
