#include "workorder_data/totals.h"

#include "workorder_data/modGlobals.h"

WorkOrderTotals ComputeWorkOrderTotals(const TotalsInput& in, QStringList* messages) {
    auto round = [&](double amount) {
        QString message;
        const Currency cents = RoundToCents(QVariant(amount), &message);
        if (!message.isEmpty() && messages) messages->append(message);
        return cents;
    };
    auto roundMoney = [&](Currency amount) {
        QString message;
        const Currency cents = RoundToCents(QVariant(amount), &message);
        if (!message.isEmpty() && messages) messages->append(message);
        return cents;
    };

    WorkOrderTotals t;
    const bool discounts = in.discountRate >= 0.01;
    Currency taxable, taxableDiscount;
    auto addLines = [&](const QList<TotalsLine>& lines, Currency& total) {
        for (const TotalsLine& line : lines) {
            const double lineAmount = line.price.toDouble() * line.quantity;
            const Currency amount = round(lineAmount);
            total += amount;
            if (line.taxable) {
                taxable += amount;
                if (discounts) taxableDiscount += round(lineAmount * in.discountRate);
            } else {
                t.nonTaxable += amount;
            }
        }
    };
    addLines(in.products, t.parts);
    addLines(in.labour, t.labour);
    for (const TotalsCharge& charge : in.sublets) {
        const Currency amount = roundMoney(charge.sell);
        t.sublet += amount;
        if (charge.taxable)
            taxable += amount;
        else
            t.nonTaxable += amount;
    }

    if (discounts) {
        const double rate = in.discountRate;
        t.discount =
            round(rate * t.parts.toDouble() + rate * t.labour.toDouble() + rate * t.sublet.toDouble());
    }
    const Currency discountedTaxable = taxable - taxableDiscount;
    t.tax1 = round(discountedTaxable.toDouble() * in.taxRate1);
    t.tax2 = round(discountedTaxable.toDouble() * in.taxRate2);
    const Currency shipping = roundMoney(in.shipping);
    if (in.taxExempt) t.tax1 = Currency();

    t.subTotal = t.parts + t.labour + shipping + t.sublet;
    t.total = t.parts + t.labour + shipping + t.tax1 + t.tax2 + t.sublet - t.discount;
    return t;
}
