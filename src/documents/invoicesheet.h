#pragma once
#include <QDate>
#include <QString>
#include <optional>

#include "platform/core/currency.h"
#include "platform/core/failure.h"

// A money box of the invoice as it stood: the text shown and the amount it reads as. A text that
// is no amount keeps the failure that reading it gave, naming the box.
struct SheetMoney {
    QString text;
    Currency amount;
    std::optional<Failure> mismatch;

    // The amount; throws the mismatch when the text is no amount.
    Currency value() const {
        if (mismatch) throw *mismatch;
        return amount;
    }
};

// A date box of the invoice as it stood: the text shown and the date it reads as (invalid when
// the box is empty). A text that is no date keeps the failure that reading it gave.
struct SheetDate {
    QString text;
    QDate date;
    std::optional<Failure> mismatch;

    // The date; throws the mismatch when the text is no date.
    QDate value() const {
        if (mismatch) throw *mismatch;
        return date;
    }
};

struct InvoiceAddress {
    QString first, last, company, address1, address2, city, state, postal;
};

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
