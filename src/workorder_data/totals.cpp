#include "workorder_data/totals.h"

#include "common/session.h"
#include "workorder_data/cents.h"

Currency LineAmount(Currency price, double quantity, QString* message) {
    QString ignored;
    return RoundToCents(QVariant(price.toDouble() * quantity), message ? message : &ignored);
}

Currency ShippingAmount(Currency typed, QString* message) {
    QString ignored;
    return RoundToCents(QVariant(typed), message ? message : &ignored);
}

Currency TaxedItems(Currency subTotal, Currency nonTaxable, Currency shipping) {
    return subTotal - nonTaxable - ShippingAmount(shipping);
}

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
            QString message;
            const Currency amount = LineAmount(line.price, line.quantity, &message);
            if (!message.isEmpty() && messages) messages->append(message);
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
