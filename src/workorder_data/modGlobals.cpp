#include "workorder_data/modGlobals.h"

#include <cmath>
#include <limits>

#include "common/errorreport.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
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

// Half away from zero at two decimals of a plain decimal text ("-7.485", "12999.0000001").
Currency centsOfText(const QString& text) {
    const bool negative = text.startsWith('-');
    const QString body = negative ? text.mid(1) : text;
    const int point = body.indexOf('.');
    const QString whole = point < 0 ? body : body.left(point);
    const QString fraction = point < 0 ? QString() : body.mid(point + 1);
    if (whole.size() > 17) overflow();
    __int128 cents = whole.toLongLong() * __int128(100);
    cents += fraction.size() > 0 ? fraction[0].digitValue() * 10 : 0;
    cents += fraction.size() > 1 ? fraction[1].digitValue() : 0;
    if (fraction.size() > 2 && fraction[2].digitValue() >= 5) ++cents;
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
        return centsOfText(num::plainText(number));
    } catch (const Failure& f) {
        if (f.number() != err::TypeMismatch) *message = QString::number(f.number()) + " " + f.description();
        return {};
    }
}

// A value of a line column as a floating-point number; money converts, empty stays empty.
QVariant asNumber(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().toDouble();
    return v.toDouble();
}

// The product of two column values in double precision; empty when either is empty.
QVariant times(const QVariant& a, const QVariant& b) {
    const QVariant x = asNumber(a), y = asNumber(b);
    if (x.isNull() || y.isNull()) return {};
    return x.toDouble() * y.toDouble();
}

bool isYes(const QVariant& flag) { return !flag.isNull() && flag.toLongLong() == -1; }

}  // namespace

Currency RoundToCents(const QVariant& value) {
    QString message;
    const Currency c = roundToCents(value, &message);
    if (!message.isEmpty()) MsgBox(message, mb::OKOnly);
    return c;
}

void StoreInvoiceTotals(const QString& id, QStringList* deferredMessages) {
    auto round = [&](const QVariant& v) {
        QString message;
        const Currency c = roundToCents(v, &message);
        if (!message.isEmpty()) {
            if (deferredMessages)
                deferredMessages->append(message);
            else
                MsgBox(message, mb::OKOnly);
        }
        return c;
    };

    Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkOrderID = ?", {id});
    Recordset products(gConnection, "SELECT * FROM tblInvProducts WHERE WorkOrderID = ?", {id},
                       OpenMode::Forward);
    Recordset labour(gConnection, "SELECT * FROM tblInvLabor WHERE WorkOrderID = ?", {id}, OpenMode::Forward);
    Recordset sublets(gConnection, "SELECT * FROM tblInvSublet WHERE WorkOrderID = ?", {id},
                      OpenMode::Forward);

    Currency partsTotal, laborTotal, subletTotal, taxable, taxableDiscount, nonTaxable, discount, shipping;
    // The discount counts from 1 % up; reading it needs the header row.
    auto discountRate = [&]() -> QVariant { return header.value("PartsDisC"); };
    auto discounts = [&] {
        const QVariant rate = discountRate();
        return !rate.isNull() && rate.toDouble() >= 0.01;
    };

    auto addLines = [&](Recordset& lines, const char* price, const char* quantity, const char* taxableFlag,
                        Currency& total) {
        for (; !lines.eof(); lines.moveNext()) {
            if (lines.text("WorkorderID") != id) continue;
            const QVariant lineAmount = times(lines.value(price), lines.value(quantity));
            const Currency amount = round(lineAmount);
            total += amount;
            if (isYes(lines.value(taxableFlag))) {
                taxable += amount;
                if (discounts()) taxableDiscount += round(times(lineAmount, discountRate()));
            } else {
                nonTaxable += amount;
            }
        }
    };
    addLines(products, "Price", "Quantity", "PartTaxable", partsTotal);
    addLines(labour, "LaborRate", "EstTime", "LaborTaxable", laborTotal);
    for (; !sublets.eof(); sublets.moveNext()) {
        if (sublets.text("WorkorderID") != id) continue;
        const Currency amount = round(sublets.value("SubletSell"));
        subletTotal += amount;
        if (isYes(sublets.value("SubletTaxable")))
            taxable += amount;
        else
            nonTaxable += amount;
    }
    if (header.eof()) return;

    if (discounts()) {
        const double rate = discountRate().toDouble();
        discount = round(rate * partsTotal.toDouble() + rate * laborTotal.toDouble() +
                         rate * subletTotal.toDouble());
    }
    const Currency discountedTaxable = taxable - taxableDiscount;
    Currency tax1 = round(times(discountedTaxable, header.value("SalesTaxRate")));
    const Currency tax2 = round(times(discountedTaxable, header.value("SalesTaxRate2")));
    shipping = round(header.value("WOShippingTotal"));
    if (isYes(header.value("TaxExempt"))) tax1 = Currency();

    const Currency subTotal = partsTotal + laborTotal + shipping + subletTotal;
    header.setValue("WOTotal", partsTotal + laborTotal + shipping + tax1 + tax2 + subletTotal - discount);
    header.setValue("WOSubTotal", subTotal);
    header.setValue("WOPartsTotal", partsTotal);
    header.setValue("WOLaborTotal", laborTotal);
    header.setValue("WOSubletTotal", subletTotal);
    header.setValue("WOTax", tax1);
    header.setValue("WOTax2", tax2);
    header.setValue("WODisc", discount);
    header.setValue("WONonTax", nonTaxable);
    header.update();
}

void InvTotalCalc(const QString& WorkOrderID) {
    ErrorTail("InvTotalCalc", [&] { StoreInvoiceTotals(WorkOrderID); });
}
