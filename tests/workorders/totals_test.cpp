/*
 * Checks RoundToCents on single amounts and InvTotalCalc on work orders stored in the test
 * database. The rounding tests compare results with fixed cents and with a second rounding done on
 * decimal text. The totals tests add a header row and line rows, run InvTotalCalc, then read the
 * totals back from the header, so they cover reading, computing and storing together. Expected
 * dialogs are registered before the call that opens them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/core/numbers.h"
#include "workorder_data/cents.h"
#include "workorder_data/expected_totals.h"
#include "workorder_data/modGlobals.h"
#include "workorder_fixture.h"

using Totals = WorkOrderTest;

TEST_F(Totals, RoundToCentsTakes15DigitsThenHalvesAwayFromZero) {
    struct Case {
        // QVariant lets one table feed doubles, Currency, text and null through the same call.
        QVariant value;
        const char* cents;
    } cases[] = {
        {0.125, "0.13"},
        {-7.485, "-7.49"},
        {1.005, "1.01"},  // 1.00499999999999989... as a double
        {2.345, "2.35"},
        {0.57 * 0.5, "0.29"},
        {4.99 * 1.5, "7.49"},
        {12.999, "13"},
        {0.124999, "0.12"},
        {QVariant(Currency::fromText("8.005")), "8.01"},
        {QVariant(Currency::fromText("-0.005")), "-0.01"},
        {QVariant(Currency::fromText("2.3449")), "2.34"},
        {QVariant(), "0"},
        {QString("1.005"), "1.01"},
        {QString("abc"), "0"},  // not a number: 0 without a message
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundToCents(c.value).toPlainText().toStdString(), c.cents)
            << c.value.toString().toStdString();
}

// The rounding reads the digits of the amount's 15-digit form; the plain decimal text of the same
// 15 digits, rounded by hand, must give the same cents over amounts of every size and sign.
TEST_F(Totals, RoundToCentsAgreesWithTheAmountsFifteenDigitText) {
    // Works on digits as text, so no binary fraction enters the rounding. For 2.345 the whole part
    // is 2 and the padded fraction 345000, giving 234 cents; the third decimal, 5, lifts it to
    // 235, which is raw 23500 because Currency counts ten-thousandths.
    auto byText = [](double value) {
        QString text = num::plainText(value);
        const bool negative = text.startsWith('-');
        // The sign comes off first and returns at the end, so halves move away from zero on both
        // sides.
        if (negative) text.remove(0, 1);
        const int point = text.indexOf('.');
        const QString whole = point < 0 ? text : text.left(point);
        // Three zeros guarantee that the two cent digits and the deciding third digit exist, even
        // for a whole number.
        const QString fraction = (point < 0 ? QString() : text.mid(point + 1)) + "000";
        qint64 cents = whole.toLongLong() * 100 + fraction.left(2).toInt();
        if (fraction[2].digitValue() >= 5) ++cents;
        return Currency::fromRaw(negative ? -cents * 100 : cents * 100);
    };
    // A fixed seed gives the same amounts on each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<double> amounts{
        0.005, -0.005, 0.0049999999999999, 1e-9, 99999999999999.99, 123456789012.3456, 1e14 + 2, 0.1 + 0.2,
        1.015, -2.675};
    // The exponent cycles from -3 to 13, spreading the amounts from below a cent up to trillions.
    for (int i = 0; i < 20000; ++i) amounts.push_back(unit(random) * std::pow(10.0, i % 17 - 3));
    for (double amount : amounts)
        ASSERT_EQ(RoundToCents(amount).toPlainText().toStdString(),
                  byText(amount).toPlainText().toStdString())
            << amount;
}

TEST_F(Totals, RoundToCentsOfAnAmountBeyondMoneyShowsTheOverflowAndGivesZero) {
    dialogs_.expectMsgBox("6 Overflow", mb::OK, "");
    EXPECT_TRUE(RoundToCents(1e300).isZero());
}

class TotalsOfWorkOrder : public WorkOrderTest {
  protected:
    // Compares with EXPECT, so one wrong column doesn't hide the others; the label tells apart
    // several checks within one test.
    void expectTotals(const ExpectedTotals& e, const char* what) {
        const std::pair<const char*, const char*> columns[] = {
            {"WOPartsTotal", e.parts},  {"WOLaborTotal", e.labor}, {"WOSubletTotal", e.sublet},
            {"WOSubTotal", e.subTotal}, {"WOTax", e.tax},          {"WOTax2", e.tax2},
            {"WODisc", e.disc},         {"WONonTax", e.nonTax},    {"WOTotal", e.total},
        };
        for (const auto& [column, value] : columns)
            EXPECT_EQ(storedMoney("W1", column), money(value)) << what << " " << column;
    }
    // A null price stores a null column rather than zero. Flags are stored as -1 for true and 0
    // for false, here and in the helpers below.
    static void product(const char* price, double quantity, bool taxable) {
        addRow("tblInvProducts", {{"WorkorderID", "W1"},
                                  {"Price", price ? QVariant(money(price)) : QVariant()},
                                  {"Quantity", quantity},
                                  {"PartTaxable", taxable ? -1 : 0}});
    }
    static void labour(const char* rate, double hours, bool taxable) {
        addRow("tblInvLabor", {{"WorkorderID", "W1"},
                               {"LaborRate", money(rate)},
                               {"EstTime", hours},
                               {"LaborTaxable", taxable ? -1 : 0}});
    }
    static void sublet(const char* sell, bool taxable) {
        addRow("tblInvSublet",
               {{"WorkorderID", "W1"}, {"SubletSell", money(sell)}, {"SubletTaxable", taxable ? -1 : 0}});
    }
};

// The rules themselves are checked on the computation alone (tests/workorder_data); here the
// lines are read and the totals stored.
TEST_F(TotalsOfWorkOrder, StoresTheTotalsOfItsOwnLinesAndKeepsTheShippingAsTyped) {
    addWorkOrder("W1", {{"PartsDisC", 0.10},
                        {"SalesTaxRate", 0.0825},
                        {"SalesTaxRate2", 0.01},
                        {"WOShippingTotal", money("8.00")},
                        {"TaxExempt", 0}});
    product("12.50", 3, true);
    product("4.99", 1.5, false);
    labour("48.00", 1.25, true);
    sublet("25.00", false);
    // Another work order's line and a line whose number differs only in case do not count.
    addRow("tblInvProducts", {{"WorkorderID", "W2"}, {"Price", money("99")}, {"Quantity", 1.0}});
    addRow("tblInvProducts", {{"WorkorderID", "w1"}, {"Price", money("99")}, {"Quantity", 1.0}});

    InvTotalCalc("W1");
    // Parts are 37.50 + 7.49 and the subtotal is 129.99 + 8.00 shipping. The discount is 10% of
    // 129.99, rounded to 13. The taxable 97.50 less 10% is 87.75, giving taxes of 7.24 and 0.88,
    // so the total is 137.99 - 13 + 7.24 + 0.88 = 133.11.
    expectTotals({"44.99", "60", "25", "137.99", "7.24", "0.88", "13", "32.49", "133.11"}, "taxed");

    setColumns("tblInvoices", "W1", {{"TaxExempt", -1}, {"WOShippingTotal", money("8.005")}});
    InvTotalCalc("W1");
    // The exemption clears only the first tax. Shipping of 8.005 brings the subtotal to 137.995,
    // stored as 138, while the shipping column itself keeps its third decimal.
    expectTotals({"44.99", "60", "25", "138", "0", "0.88", "13", "32.49", "125.88"}, "exempt");
    EXPECT_EQ(storedMoney("W1", "WOShippingTotal"), money("8.005"));
}

TEST_F(TotalsOfWorkOrder, AddingAndRemovingALineRestoresTheTotals) {
    addWorkOrder("W1", {{"PartsDisC", 0.05}, {"SalesTaxRate", 0.0825}, {"WOShippingTotal", money("3.5")}});
    product("19.99", 3, true);
    labour("55", 0.75, true);
    InvTotalCalc("W1");
    const Currency before = storedMoney("W1", "WOTotal");
    product("7.77", 2, true);
    InvTotalCalc("W1");
    // Proves that the added line counted; otherwise the final comparison would pass even if
    // nothing was recalculated.
    EXPECT_NE(storedMoney("W1", "WOTotal"), before);
    // Currency is stored as a count of ten-thousandths, so 7.77 is matched as 77700 and the 19.99
    // line stays.
    gConnection.execute("DELETE FROM tblInvProducts WHERE Price = ?", {qlonglong(77700)});
    InvTotalCalc("W1");
    EXPECT_EQ(storedMoney("W1", "WOTotal"), before);
}

TEST_F(TotalsOfWorkOrder, AFailedUpdateIsReportedAndKeepsTheStoredTotals) {
    addWorkOrder("W1", {{"WOTotal", money("1.23")}});
    product("10", 1, false);
    // Armed after the rows are in place, since adding them also writes to the database.
    gConnection.failWriteAfter(1);
    QStringList* seen = expectError();
    InvTotalCalc("W1");
    // Stops here if the error window didn't fill in its three texts, because the next line indexes
    // the list.
    ASSERT_EQ(seen->size(), 3);
    EXPECT_EQ((*seen)[0], "InvTotalCalc");
    EXPECT_EQ(storedMoney("W1", "WOTotal"), money("1.23"));
}

TEST_F(TotalsOfWorkOrder, AMissingHeaderStoresNothingAndATaxableLineReportsIt) {
    sublet("5", false);
    InvTotalCalc("W1");  // nothing to store, nothing to say
    product("10", 1, true);
    QStringList* seen = expectError();
    InvTotalCalc("W1");
    // The description is compared with itself, so only the place, the number and the count of
    // three texts are fixed.
    EXPECT_EQ(*seen, (QStringList{"InvTotalCalc", "3021", seen->value(2)}));
    EXPECT_EQ(count("tblInvoices"), 0);
}
