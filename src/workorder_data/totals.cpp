/*
 * Computes the money amounts of a work order from plain values and reads the company's tax mode.
 * ComputeWorkOrderTotals first sums the lines and charges into their totals while splitting them
 * into taxable and non-taxable, then derives the discount, the taxes, the sub-total and the total
 * from those sums. LineAmount and ShippingAmount do the rounding for it and can also be called on
 * their own, in which case an overflow is not thrown.
 */
#include "workorder_data/totals.h"

#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "workorder_data/cents.h"

Currency LineAmount(Currency price, double quantity, QString* message) {
    QString ignored;
    return RoundToCents(QVariant(price.toDouble() * quantity), message ? message : &ignored);
}

Currency ShippingAmount(Currency typed, QString* message) {
    QString ignored;
    return RoundToCents(QVariant(typed), message ? message : &ignored);
}

// The shipping is rounded as it was when it went into the sub-total. A sub-total of 160 with 50
// non-taxed and 10 shipping gives 100.
Currency TaxedItems(Currency subTotal, Currency nonTaxable, Currency shipping) {
    return subTotal - nonTaxable - ShippingAmount(shipping);
}

// The texts must match exactly, letter case included.
TaxMode TaxModeOf(const QString& howTax) {
    if (howTax == "We have 1 Tax Rate") return TaxMode::OneRate;
    if (howTax == "We have 2 Tax Rates") return TaxMode::TwoRates;
    if (howTax == "We don't charge tax at all") return TaxMode::NoTax;
    return TaxMode::Unset;
}

TaxMode CompanyTaxMode() {
    // The company row's one column the totals need (every save reads it).
    Recordset company(gConnection, "SELECT HowTax FROM tblMCI", {}, OpenMode::Forward);
    return company.eof() ? TaxMode::Unset : TaxModeOf(company.text("HowTax"));
}

WorkOrderTotals ComputeWorkOrderTotals(const TotalsInput& in) {
    // Every amount is rounded to cents; one beyond money fails rather than counting 0.
    auto strictly = [](const auto& rounding) {
        // The rounding reports an overflow by filling the message, so a message that is not empty
        // is turned into an exception here.
        QString message;
        const Currency rounded = rounding(&message);
        if (!message.isEmpty()) throw Failure(err::Overflow, "Overflow");
        return rounded;
    };
    auto round = [&](const QVariant& amount) {
        return strictly([&](QString* message) { return RoundToCents(amount, message); });
    };

    WorkOrderTotals t;
    const bool discounts = in.discountRate >= 0.01;
    Currency taxable, taxableDiscount;
    auto addLines = [&](const QList<TotalsLine>& lines, Currency& total) {
        for (const TotalsLine& line : lines) {
            const double lineAmount = line.price.toDouble() * line.quantity;
            const Currency amount =
                strictly([&](QString* message) { return LineAmount(line.price, line.quantity, message); });
            total += amount;
            if (line.taxable) {
                taxable += amount;
                // The rate is applied to the unrounded product of price and quantity, not to
                // `amount`.
                if (discounts) taxableDiscount += round(lineAmount * in.discountRate);
            } else {
                t.nonTaxable += amount;
            }
        }
    };
    addLines(in.products, t.parts);
    addLines(in.labour, t.labour);
    for (const TotalsCharge& charge : in.sublets) {
        const Currency amount = round(QVariant(charge.sell));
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
    // With 100 of taxable parts, 50 of non-taxable labour and a discount rate of 0.1, the discount
    // is 15 but the taxable part of it 10. A tax 1 rate of 0.05 then gives 90 x 0.05 = 4.50, and
    // without shipping or tax 2 the total is 100 + 50 + 4.50 - 15 = 139.50.
    const Currency discountedTaxable = taxable - taxableDiscount;
    // An exempt work order pays no tax 1, whatever its rate.
    if (!in.taxExempt) t.tax1 = round(discountedTaxable.toDouble() * in.taxRate1);
    t.tax2 = round(discountedTaxable.toDouble() * in.taxRate2);
    const Currency shipping =
        strictly([&](QString* message) { return ShippingAmount(in.shipping, message); });

    t.subTotal = t.parts + t.labour + shipping + t.sublet;
    t.total = t.parts + t.labour + shipping + t.tax1 + t.tax2 + t.sublet - t.discount;
    return t;
}
