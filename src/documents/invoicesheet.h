#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/core/currency.h"
#include "platform/core/failure.h"

// A money or date box of the invoice as it stood: the text shown and the value it reads as (an
// empty date box reads as an invalid date). A text that is no amount or date keeps the failure
// that reading it gave, naming the box.
template <typename T>
struct SheetBox {
    QString text;
    T read{};
    std::optional<Failure> mismatch;

    // The value; throws the mismatch when the text is none.
    T value() const {
        if (mismatch) throw *mismatch;
        return read;
    }

    // The box's text and what `reading` it gives, or the failure it throws.
    template <typename Reading>
    static SheetBox of(const QString& text, Reading&& reading) {
        SheetBox box{text, {}, {}};
        try {
            box.read = reading();
        } catch (const Failure& f) {
            box.mismatch = f;
        }
        return box;
    }
};
using SheetMoney = SheetBox<Currency>;
using SheetDate = SheetBox<QDate>;

struct InvoiceAddress {
    QString first, last, company, address1, address2, city, state, postal;
};

// Every line of an address as the documents print it: the lines of the first address box (a
// customer's address is kept as typed, over several lines), then the second box; blank lines are
// left out.
inline QStringList AddressLines(const InvoiceAddress& a) {
    QStringList lines;
    for (const QString& box : {a.address1, a.address2}) {
        QString text = box;
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
        for (const QString& line : text.split(QChar('\n'))) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty()) lines.append(trimmed);
        }
    }
    return lines;
}

// The address where a layout gives it one row: its lines joined by ", ".
inline QString AddressRow(const InvoiceAddress& a) { return AddressLines(a).join(QStringLiteral(", ")); }

struct InvoiceEquipment {
    QString year, make, model, engine, transmission, serial, stateId, odometer;
};

// A work order's invoice as the work-order window shows it, which is what every invoice document
// prints: the header, customer, equipment and notes as typed, and the totals. The documents read
// the work order's lines (products, labour, sublet charges) and the company row themselves, by
// `workOrder`, at each pass they draw.
struct InvoiceSheet {
    QString workOrder;  // the number shown, which names the stored lines
    QString type;       // "Invoice", "Estimate", ...
    QString shipVia;
    SheetDate completed;
    QString email;
    InvoiceAddress billTo, shipTo;
    QString homePhone, officePhone;
    InvoiceEquipment equipment;
    QString notes;

    // The totals as shown. `shipping` is the shipping row of the totals, `shipCharge` the charge
    // box of the invoice tab.
    SheetMoney items, labour, sublet, shipping, shipCharge, subtotal, tax1, tax2, discount, total, payments,
        due;
};
