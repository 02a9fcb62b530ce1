/*
 * Feeds worked-out work orders to ComputeWorkOrderTotals and compares nine amounts with decimal
 * texts. The inputs are built in memory as a TotalsInput, so no database or window takes part.
 * Expected texts become Currency before they are compared, so "60" matches 60.00. The cases pin
 * the rounding, the smallest discount that counts, the tax base and the exemption, and an amount
 * too large for Currency must end in a Failure with err::Overflow.
 */
#include "workorder_data/totals.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "workorder_data/expected_totals.h"

namespace {

Currency money(const char* text) { return Currency::fromText(text); }

// Expected texts are listed in the order of the columns here, from parts to total. A mismatch does
// not stop the loop, so one run shows which of the columns are off.
void expectTotals(const WorkOrderTotals& t, const ExpectedTotals& e, const char* what) {
    const std::pair<const char*, std::pair<Currency, const char*>> columns[] = {
        {"parts", {t.parts, e.parts}},      {"labour", {t.labour, e.labor}},
        {"sublet", {t.sublet, e.sublet}},   {"sub-total", {t.subTotal, e.subTotal}},
        {"tax 1", {t.tax1, e.tax}},         {"tax 2", {t.tax2, e.tax2}},
        {"discount", {t.discount, e.disc}}, {"non-taxable", {t.nonTaxable, e.nonTax}},
        {"total", {t.total, e.total}},
    };
    for (const auto& [name, pair] : columns)
        EXPECT_EQ(pair.first.toPlainText().toStdString(), money(pair.second).toPlainText().toStdString())
            << what << " " << name;
}

// A null price gives a default Currency, for a line without a price; its amount is 0 whatever the
// quantity.
TotalsLine line(const char* price, double quantity, bool taxable) {
    return {price ? money(price) : Currency(), quantity, taxable};
}

}  // namespace

TEST(WorkOrderTotals, WorkedExampleWithAndWithoutExemption) {
    // The parts round to 37.50 + 7.49, and shipping joins the sub-total but not the discount: 10 %
    // of 129.99 is 13.00. The taxable 97.50 less its own discount of 9.75 leaves 87.75, so tax 1
    // is 7.24 and tax 2 is 0.88. The total is 137.99 - 13.00 + 7.24 + 0.88 = 133.11.
    TotalsInput in;
    in.discountRate = 0.10;
    in.taxRate1 = 0.0825;
    in.taxRate2 = 0.01;
    in.shipping = money("8.00");
    in.products = {line("12.50", 3, true), line("4.99", 1.5, false)};
    in.labour = {line("48.00", 1.25, true)};
    in.sublets = {{money("25.00"), false}};
    expectTotals(ComputeWorkOrderTotals(in),
                 {"44.99", "60", "25", "137.99", "7.24", "0.88", "13", "32.49", "133.11"}, "taxed");
    // The exemption drops tax 1 and keeps tax 2, so the total falls by exactly 7.24.
    in.taxExempt = true;
    expectTotals(ComputeWorkOrderTotals(in),
                 {"44.99", "60", "25", "137.99", "0", "0.88", "13", "32.49", "125.87"}, "exempt");
}

TEST(WorkOrderTotals, EdgeCases) {
    // Halves round away from zero: in the one-by-one case 2.35 - 7.49 + 1.01 + 0.29 gives -3.84,
    // where rounding the sum would give -3.85. In the ten-line case the taxable discount is 0.10,
    // so tax 1 is 10 % of 0.40, while the discount column stays at 10 % of 0.50. The taxable
    // sublet is taxed on its full 50 although 5 comes off the total.
    struct Case {
        const char* what;
        double discount;
        const char* shipping;
        QList<TotalsLine> products;
        QList<TotalsCharge> sublets;
        ExpectedTotals expected;
    } cases[] = {
        {"no lines, shipping 8.005", 0, "8.005", {}, {}, {"0", "0", "0", "8.01", "0", "0", "0", "0", "8.01"}},
        {"discount 0.005 is none",
         0.005,
         "0",
         {line("100", 1, true)},
         {},
         {"100", "0", "0", "100", "10", "1", "0", "0", "111"}},
        {"discount 0.01 counts",
         0.01,
         "0",
         {line("100", 1, true)},
         {},
         {"100", "0", "0", "100", "9.9", "0.99", "1", "0", "109.89"}},
        {"negative discount is none",
         -0.1,
         "0",
         {line("100", 1, true)},
         {},
         {"100", "0", "0", "100", "10", "1", "0", "0", "111"}},
        {"empty price counts 0",
         0,
         "0",
         {line(nullptr, 2, true)},
         {},
         {"0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        {"lines round one by one",
         0,
         "0",
         {line("2.345", 1, false), line("-7.485", 1, false), line("1", 1.005, false),
          line("0.57", 0.5, false)},
         {},
         {"-3.84", "0", "0", "-3.84", "0", "0", "0", "-3.84", "-3.84"}},
        {"taxable sublet: taxed, in the discount, not in the taxable discount",
         0.1,
         "0",
         {},
         {{money("50"), true}},
         {"0", "0", "50", "50", "5", "0.5", "5", "0", "50.5"}},
        {"two non-taxable lines",
         0,
         "0",
         {line("10", 1, false), line("10", 1, false)},
         {},
         {"20", "0", "0", "20", "0", "0", "0", "20", "20"}},
        {"taxable discount: the sum of each line's rounded discount",
         0.1,
         "0",
         QList<TotalsLine>(10, line("0.05", 1, true)),  // 10 x 0.01, where the whole would be 0.05
         {},
         {"0.5", "0", "0", "0.5", "0.04", "0", "0.05", "0", "0.49"}},
    };
    for (const Case& c : cases) {
        TotalsInput in;
        in.discountRate = c.discount;
        in.taxRate1 = 0.1;
        in.taxRate2 = 0.01;
        in.shipping = money(c.shipping);
        in.products = c.products;
        in.sublets = c.sublets;
        expectTotals(ComputeWorkOrderTotals(in), c.expected, c.what);
    }
}

// An amount beyond money fails the totals rather than counting 0: no stored line is left out.
TEST(WorkOrderTotals, AnAmountBeyondMoneyFails) {
    // One such amount fits in Currency and two together do not, so the overflow has to be noticed
    // in the addition.
    const Currency half = money("500000000000000");
    const struct {
        const char* what;
        std::function<void(TotalsInput&)> fill;
    } cases[] = {
        {"a product line",
         [](TotalsInput& in) {
             // The first line is valid, so a result of 10 would mean the overflowing line had been
             // dropped.
             in.products = {line("10", 1, false), line("1000", 4006381333931, false)};
         }},
        {"a labour line", [](TotalsInput& in) { in.labour = {line("100", 1e13, true)}; }},
        {"two lines that fit, their sum not",
         [](TotalsInput& in) {
             in.products = {line("500000000000000", 1, false)};
             in.labour = {line("500000000000000", 1, false)};
         }},
        {"a tax rate",
         [](TotalsInput& in) {
             in.taxRate1 = 1e20;
             in.products = {line("1", 1, true)};
         }},
        {"a sublet charge and the shipping",
         [&](TotalsInput& in) {
             in.shipping = half;
             in.sublets = {{half, false}};
         }},
    };
    for (const auto& c : cases) {
        TotalsInput in;
        c.fill(in);
        try {
            ComputeWorkOrderTotals(in);
            ADD_FAILURE() << c.what;
        } catch (const Failure& f) {
            EXPECT_EQ(f.number(), err::Overflow) << c.what;
        }
    }
    TotalsInput exempt;
    // This rate overflows in the loop above, so a tax worked out first and zeroed afterwards would
    // throw here.
    exempt.taxRate1 = 1e20;
    exempt.taxExempt = true;
    exempt.products = {line("1", 1, true)};
    EXPECT_EQ(ComputeWorkOrderTotals(exempt).total, money("1")) << "an exempt order pays no tax 1";
}
