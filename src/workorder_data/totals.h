#pragma once
#include <QList>
#include <QStringList>

#include "platform/core/currency.h"

// The totals of a work order as a function of its header's rates and its lines' values: no
// database and no window is involved, so every rule can be checked on plain values.

// The amount of a product line (price x quantity) or a labour line (rate x hours), rounded to
// cents as the totals round each line. Every list, document and total shows or adds this value.
// An amount beyond money counts 0; the message the rounding would show goes to *message.
Currency LineAmount(Currency price, double quantity, QString* message = nullptr);

// The shipping charge as the sub-total and the total count it: rounded to cents. An amount beyond
// money counts 0; the message the rounding would show goes to *message.
Currency ShippingAmount(Currency typed, QString* message = nullptr);

// The taxed items of a stored work order: its sub-total less its non-taxed lines and charges and
// less its shipping charge (never taxed), so that the three add up to the sub-total.
Currency TaxedItems(Currency subTotal, Currency nonTaxable, Currency shipping);

// What the company charges in tax, from its HowTax text. Any other text (empty included) is
// Unset, which shows and keeps both rates.
enum class TaxMode { Unset, OneRate, TwoRates, NoTax };
TaxMode TaxModeOf(const QString& howTax);
// The tax mode of the company row.
TaxMode CompanyTaxMode();

// A product line (price x quantity) or a labour line (rate x hours).
struct TotalsLine {
    Currency price;
    double quantity = 0;
    bool taxable = false;
};

// A sublet charge: its sell amount.
struct TotalsCharge {
    Currency sell;
    bool taxable = false;
};

// What the totals are computed from. An empty rate or amount of the stored work order is 0 here.
struct TotalsInput {
    double discountRate = 0;  // a fraction: 0.1 is 10 %
    double taxRate1 = 0;
    double taxRate2 = 0;
    Currency shipping;  // the charge as it was typed, not yet rounded
    bool taxExempt = false;
    QList<TotalsLine> products;
    QList<TotalsLine> labour;
    QList<TotalsCharge> sublets;
};

// The nine totals stored in a work order's header.
struct WorkOrderTotals {
    Currency parts, labour, sublet, subTotal, tax1, tax2, discount, nonTaxable, total;
    bool operator==(const WorkOrderTotals&) const = default;
};

// The rules:
// - each line's amount is rounded to cents on its own, and the lines' amounts add up to the
//   parts, labour and sublet totals and to the taxable or non-taxable amount;
// - a discount rate counts from 0.01 up: the discount is the rate of the three line totals,
//   rounded once on the whole, and the taxable discount is the sum of the rate of each taxable
//   product or labour line, each rounded (a taxable sublet charge gets no taxable discount);
// - both taxes are their rate of the taxable amount less the taxable discount; an exempt work
//   order pays no tax 1;
// - the shipping charge is rounded into the sub-total and the total.
// An amount beyond money (a line, a charge, the shipping, a discount, a tax or a total) fails with
// error 6: no line is ever left out of the totals.
WorkOrderTotals ComputeWorkOrderTotals(const TotalsInput& input);
