/*
 * Prints a fixed-layout invoice onto a recorder and compares the recorded texts, lines, bands and
 * pictures by page and by position in inches. Some tests go through PrintFixedLayoutInvoice(),
 * whose dialogs have to be queued beforehand in the order they come up. Others call
 * startOnPrinter(), build a FixedInvoiceRun on the form's sheet, draw, and close with pEndDoc(),
 * which leaves out the dialogs and the preview. Work order rows are added before window() is
 * called, and the recorder is cleared between cases so that earlier drawings are not counted
 * again.
 */
#include "designer/fixed_invoice/FixedInvoice.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>

#include "common/formats.h"
#include "invoiceprint_fixture.h"
#include "platform/core/failure.h"
#include "platform/ui/currencybox.h"
#include "workorder_data/modGlobals.h"
#include "workorder_data/totals.h"

namespace {
// The text is 35 characters long; the centring check in ARowEndingAt8Point5EndsThePage depends on
// that count and has to change with it.
const QString Continued = "Continued onto next page...........";
}

using FixedInvoice = InvoicePrintTest;

TEST_F(FixedInvoice, SavesThenPrintsHeaderRowsAndTotalsInPlace) {
    addLines();
    frmInvoice& w = window();
    w.txtCompBill->setText("Lee Orchards");  // typed, not yet saved
    // The dialogs are queued before the call because printing runs straight through them;
    // pending() at 0 afterwards shows that each one came up.
    expectPrintAll();
    PrintFixedLayoutInvoice(savedSheet(w), &w);
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(stored("tblInvCustomers", "W1", "CompBill"), "Lee Orchards");
    EXPECT_EQ(previewPages_, 1);
    // The preview is counted in previewPages_ and not as a job, so the one job here is the printer
    // pass.
    EXPECT_EQ(recorder().jobsStarted, 1);
    EXPECT_EQ(recorder().jobsEnded, 1);
    EXPECT_EQ(gPrintPreview, nullptr);
    EXPECT_EQ(printers_.orientation(), 1);

    // Company block at 0.5 without a logo, title between the rules, date block at the right.
    EXPECT_AT(text("Ace Repair", 1), 0.5, 0.5);
    EXPECT_AT(text("1 Main St", 1), 0.5, 0.9);
    EXPECT_AT(text("Springfield,  IL  62701", 1), 0.5, 1.14);
    EXPECT_AT(text("Phone: 555-0100   Fax: 555-0101", 1), 0.5, 1.38);
    EXPECT_AT(text("Email: shop@ace.test", 1), 0.5, 1.62);
    EXPECT_AT(text("Invoice", 1), 4.15, 1.96);
    EXPECT_AT(text("Customer Information:", 1), 0.5, 2.36);
    EXPECT_AT(text("Equipment Information:", 1), 4.0, 2.385);
    EXPECT_AT(text("Ann Lee", 1), 0.5, 2.625);
    EXPECT_AT(text("Lee Orchards", 1), 0.5, 2.865);
    EXPECT_AT(text("Peoria,  IL 61602", 1), 0.5, 3.345);
    EXPECT_AT(text("2019 Ford F150", 1), 4.0, 2.625);
    EXPECT_AT(text("42000", 1), 4.0, 3.345);
    EXPECT_AT(text("Date ", 1), 5.0, 0.5);
    // The values of the date block end at 7.5 with characters 0.12 wide: ten characters start at
    // 7.5 - 1.2 = 6.3, "W1" at 7.26 and "UPS" at 7.14. A longer value therefore starts further
    // left.
    EXPECT_AT(text("03/10/2026", 1), 6.3, 0.5);
    EXPECT_AT(text("W1", 1), 7.26, 0.74);
    EXPECT_AT(text("Ship Via ", 1), 5.0, 0.98);
    EXPECT_AT(text("UPS", 1), 7.14, 0.98);
    const QList<DrawOp> rules = recorder().of(DrawOp::Line, 1);
    ASSERT_GE(rules.size(), 2);
    // The first rule ends at 4.0 and the second starts at 6.5, which leaves the gap for the title
    // at 4.15.
    EXPECT_NEAR(rules[0].y, 2.14, 0.005);
    EXPECT_NEAR(rules[0].x2, 4.0, 0.005);
    EXPECT_NEAR(rules[1].x, 6.5, 0.005);

    // The three tables: band, title, headings, rule, rows.
    const QList<DrawOp> bands = recorder().of(DrawOp::Rectangle, 1);
    ASSERT_EQ(bands.size(), 3);
    // The first row stands 0.845 below the top of its band, and the next band 0.15 below the end
    // of the last row. So the first item row at 4.58 ends at 4.78, the labour band starts at 4.93
    // and its row stands at 5.775. A change to one of these distances moves all the tables below
    // it.
    EXPECT_NEAR(bands[0].y, 3.735, 0.005);
    EXPECT_EQ(bands[0].fillColor, 0xC0C0C0);
    EXPECT_AT(text("Item Details List", 1), 0.6, 3.75);
    EXPECT_AT(text("Item #", 1), 0.6, 4.18);
    EXPECT_AT(text("QTY", 1), 5.29, 4.18);
    EXPECT_AT(text("P1", 1), 0.6, 4.58);
    EXPECT_AT(text("Oil filter", 1), 1.6, 4.58);
    // Number cells are aligned on their right edges, with characters 0.1 wide: quantities end at
    // 5.575, prices at 6.5 and line totals at 7.5. "2" thus starts at 5.475 and "1.5", two
    // characters longer, at 5.275.
    EXPECT_AT(text("2", 1), 5.475, 4.58);
    EXPECT_AT(text("$7.50", 1), 6.0, 4.58);
    EXPECT_AT(text("$15.00", 1), 6.9, 4.58);
    EXPECT_TRUE(text("Labor Details", 1).italic);
    EXPECT_FALSE(text("Item Details List", 1).italic);
    EXPECT_AT(text("L1", 1), 0.6, 5.775);
    EXPECT_AT(text("1.5", 1), 5.275, 5.775);
    EXPECT_AT(text("$60.00", 1), 6.9, 5.775);
    EXPECT_AT(text("Sublet Description", 1), 0.6, 6.57);
    EXPECT_AT(text("Windshield by Glass Co", 1), 0.6, 6.97);
    EXPECT_AT(text("$25.00", 1), 6.9, 6.97);

    // Closing block: invoice text beside the totals; two-rate mode.
    EXPECT_AT(text("Thank you for your business.", 1), 0.5, 8.61);
    EXPECT_AT(text("Sub Total", 1), 5.6, 8.65);
    // The captions of the totals end at 4.75 in the left column and at 6.5 in the right one. What
    // is subtracted is the caption's length at 0.1 per character, here 11 characters or 1.1.
    EXPECT_AT(text("Items Total", 1), 4.75 - 1.1, 8.65);
    EXPECT_AT(text("Labor Total", 1), 4.75 - 1.1, 8.85);
    EXPECT_AT(text("State Tax", 1), 6.5 - 0.9, 9.05);
    EXPECT_AT(nthText("Sublet Total", 1, 1), 4.75 - 1.2, 9.05);
    EXPECT_AT(text("City Tax", 1), 6.5 - 0.8, 9.25);
    EXPECT_AT(text("Grand Total", 1), 6.5 - 1.1, 9.45);
    EXPECT_AT(text("Amount Due", 1), 6.5 - 1.0, 10.0);
    // The expected text is made from the form's value with the same format setting, so the check
    // does not fix a sum of its own.
    const QString due = FormatMoney(w.txtTotDue->value(), gMoneyFormat);
    EXPECT_TRUE(nthText(due, -1, 1).bold);
    EXPECT_EQ(countOf(Continued, 1), 0);
    // The preview pass drew the same document.
    EXPECT_EQ(recorder().pagesOf(1), 1);
}

// The tax lines follow the company's tax mode, and a tax that the work order holds prints in any
// mode, so that the lines add up to the total.
TEST_F(FixedInvoice, TotalsFollowTheTaxMode) {
    // Each case gives the tax mode and the form's amounts, then what the closing block must show.
    // In these cases the sublet line prints when its amount is not zero, and at zero only in the
    // two-rate mode. Each further tax or discount line pushes the grand total down by 0.2, from
    // 9.05 with none to 9.45 with both taxes.
    struct Case {
        const char* howTax;
        const char* tax1;
        const char* tax2;
        const char* sublet;
        const char* discount;
        QStringList line3;  // texts on the third line of totals
        QString grandTotalY;
        bool secondTax;  // the "City Tax" line prints
    } cases[] = {
        {"We have 1 Tax Rate", "1", "0", "0", "0", {"State Tax", "$1.00"}, "9.25", false},
        {"We have 1 Tax Rate",
         "1",
         "0",
         "0.01",
         "0",
         {"State Tax", "$1.00", "Sublet Total", "$0.01"},
         "9.25",
         false},
        {"We have 1 Tax Rate", "1", "2", "0", "0", {"State Tax", "$1.00"}, "9.45", true},
        {"We have 2 Tax Rates",
         "1",
         "2",
         "0",
         "0",
         {"State Tax", "$1.00", "Sublet Total", "$0.00"},
         "9.45",
         true},
        {"We don't charge tax at all", "0", "0", "0", "0", {"Grand Total", "$50.00"}, "9.05", false},
        {"We don't charge tax at all", "0", "0", "0", "-5", {"Discount", "($5.00)"}, "9.25", false},
        {"We don't charge tax at all",
         "0",
         "0",
         "25",
         "0",
         {"Grand Total", "$50.00", "Sublet Total", "$25.00"},
         "9.05",
         false},
        {"We don't charge tax at all", "1", "0", "0", "0", {"State Tax", "$1.00"}, "9.25", false},
        {"", "1", "2", "0", "0", {"State Tax", "$1.00"}, "9.45", true},
    };
    frmInvoice& w = window();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.howTax) + " " + c.tax1 + " " + c.tax2 + " " + c.sublet + " " + c.discount);
        setCompany({{"HowTax", c.howTax}});
        // The amounts are set straight on the form and no recalculation follows, so each case has
        // exactly the values it names.
        w.txtTaxTot->setValue(money(c.tax1));
        w.txtTaxTot2->setValue(money(c.tax2));
        w.txtSubletTotal->setValue(money(c.sublet));
        w.txtDiscount->setValue(money(c.discount));
        // The total stays at 50 whatever the taxes are: these cases check which lines print and
        // where, not that they add up.
        w.txtInvTot->setValue(money("50"));
        recorder().clear();
        startOnPrinter();
        FixedInvoiceRun run(w.sheet());
        // The closing block is drawn alone, from a height well above the totals; the lines are
        // still expected at their fixed places from 8.65 down.
        gPrintPreview->setCurrentY(5);
        run.ClosingBlock();
        gPrintPreview->pEndDoc();
        QStringList line3;
        // Texts are gathered in drawing order, so the right column's caption and amount come
        // before the sublet pair on the same line. Heights are compared with a tolerance because
        // they are floating-point values.
        for (const DrawOp& op : texts())
            if (qAbs(op.y - 9.05) < 0.005) line3.append(op.text);
        EXPECT_EQ(line3, c.line3);
        EXPECT_EQ(QString::number(text("Grand Total").y, 'f', 2), c.grandTotalY);
        EXPECT_EQ(countOf("City Tax"), c.secondTax ? 1 : 0);
        // The shipping line is expected once in each case, even though no case sets a shipping
        // amount.
        EXPECT_EQ(countOf("Shipping"), 1);
    }
}

// With shipping and a second tax the printed totals add up: the items with the shipping make the
// sub total, and the sub total with both taxes less the discount makes the grand total. The
// customer's second address line prints between the first and the city.
TEST_F(FixedInvoice, TheTotalsAddUpAndTheSecondAddressLinePrints) {
    addLines();
    setColumns("tblInvoices", "W1", {{"WOShippingTotal", money("12")}, {"PartsDisC", 0.1}});
    setColumns("tblInvCustomers", "W1", {{"Addr2Bill", "Unit 4"}});
    {
        Recordset rs(gConnection, "SELECT * FROM tblInvProducts WHERE WorkorderID = 'W1'");
        rs.setValue("PartTaxable", true);
        rs.update();
    }
    // The totals are worked out again after the rows and columns have changed and before the
    // window is asked for, since the checks below compare the print with the form's totals.
    InvTotalCalc("W1");
    frmInvoice& w = window();
    // With a second tax of zero the sums below could hold without testing it, so the test stops
    // here in that case.
    ASSERT_FALSE(w.txtTaxTot2->value().isZero());
    startOnPrinter();
    FixedInvoiceRun run(w.sheet());
    run.DrawDocument();
    gPrintPreview->pEndDoc();

    // Each amount is drawn right after its caption.
    auto amount = [&](const QString& caption) {
        const QStringList all = textList();
        const qsizetype i = all.lastIndexOf(caption);  // the closing block comes last
        if (i < 0 || i + 1 >= all.size()) {
            // ASSERT macros return without a value and cannot stand in a lambda that returns one,
            // so the failure is added by hand and a default amount goes back.
            ADD_FAILURE() << "no amount for " << caption.toStdString();
            return Currency();
        }
        // Undoes the money format: "$1,234.50" becomes 1234.50, and a negative amount such as
        // "($5.00)" becomes -5.00.
        return Currency::fromText(QString(all[i + 1]).remove('$').remove(',').replace('(', '-').remove(')'));
    };
    EXPECT_EQ(amount("Shipping"), money("12"));
    EXPECT_EQ(amount("Items Total") + amount("Labor Total") + amount("Sublet Total") + amount("Shipping"),
              amount("Sub Total"));
    // The sub total is taken before the discount, so the discount comes off only here, after both
    // taxes are added.
    EXPECT_EQ(amount("Sub Total") + amount("State Tax") + amount("City Tax") - amount("Discount"),
              amount("Grand Total"));
    EXPECT_EQ(amount("Grand Total"), w.txtInvTot->value());

    const double address = text("2 Oak Rd").y, second = text("Unit 4").y, city = text("Peoria,  IL 61602").y;
    EXPECT_GT(second, address);
    EXPECT_GT(city, second);
    EXPECT_GT(recorder().of(DrawOp::Rectangle)[0].y, city)
        << "the first band stands below the customer block";
}

// A line amount prints as the totals count it: 1.15 x 1.5 is 1.7249999... as a double.
TEST_F(FixedInvoice, LineAmountsPrintAsTheTotalsRoundThem) {
    addItem("P1", "Bolt", 1.5, QVariant::fromValue(money("1.15")));
    // 1.0033 x 1.5 is 1.50495. Rounded to cents in one step that is 1.50, but by way of 1.505 it
    // can become 1.51, so the number of rounding steps shows in the print.
    addLabor("L1", "Fit", 1.5, "1.0033");
    frmInvoice& w = window();
    startOnPrinter();
    FixedInvoiceRun run(w.sheet());
    run.DrawDocument();
    gPrintPreview->pEndDoc();
    // A row draws its number, quantity, price and total in that order.
    const QStringList all = textList();
    for (const auto& [number, price] : {std::pair{"P1", "1.15"}, {"L1", "1.0033"}}) {
        const qsizetype i = all.indexOf(number);
        ASSERT_GE(i, 0);
        ASSERT_LT(i + 3, all.size());
        // The expected amount comes from LineAmount() itself: the test ties the print to that
        // function's rounding and not to a fixed figure. The third text after the number is the
        // line total.
        EXPECT_EQ(all[i + 3], FormatMoney(LineAmount(money(price), 1.5), gMoneyFormat)) << number;
    }
}

TEST_F(FixedInvoice, ARowEndingAt8Point5EndsThePage) {
    frmInvoice& w = window();
    // TableRow() draws 0.05 below DescEnd and a line is 0.2 high: 8.24 + 0.25 = 8.49 stays on the
    // page, while 8.25 + 0.25 = 8.5 ends it. The limit itself already counts as the end.
    for (double descEnd : {8.24, 8.25}) {  // first lines ending at 8.49 and 8.5
        recorder().clear();
        startOnPrinter();
        FixedInvoiceRun run(w.sheet());
        run.DescEnd = descEnd;
        // The cell's 7.5 is its right edge; 1.6 and 5.25 bound the description, which gives the
        // column its width of 3.65.
        run.TableRow("P1", {{"$1.00", 7.5f}}, QString("Bolt"), 1.6f, 5.25f);
        gPrintPreview->pEndDoc();
        const bool broke = descEnd == 8.25;
        EXPECT_EQ(countOf(Continued), broke ? 1 : 0) << descEnd;
        EXPECT_EQ(recorder().pagesOf(), broke ? 2 : 1) << descEnd;
        if (broke) {
            EXPECT_AT(text(Continued), (8 - 35 * 0.16) / 2, 9.5);
            EXPECT_EQ(text("Ace Repair").page, 2) << "the page header on the new page";
            EXPECT_NEAR(run.DescEnd, 3.585, 0.005) << "the rows go on below the header";
        }
    }
}

TEST_F(FixedInvoice, ManyRowsContinueOnNewPagesWithTheHeader) {
    // Forty rows take three pages: 16 on the first, then 20 on the second, where rows start from
    // 3.585 and the twentieth ends at 8.585, and the last four on the third.
    for (int i = 1; i <= 40; ++i)
        addItem(QString("P%1").arg(i), "Bolt", 1.0, QVariant::fromValue(money("1")));
    frmInvoice& w = window();
    expectPrintAll();
    PrintFixedLayoutInvoice(savedSheet(w), &w);
    const int pages = recorder().pagesOf(1);
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(countOf(Continued, 1), pages - 1);
    EXPECT_EQ(countOf("Ace Repair", 1), pages);
    EXPECT_EQ(countOf("Item Details List", 1), 1) << "the band is not repeated";
    // Rows 0.25 inch apart: the 16th row's first line ends at 8.53 and ends the first page.
    EXPECT_EQ(text("P16", 1).page, 1);
    // The page ends after the row that reaches 8.5 has been drawn, so P16 stays and P17 is the
    // first to move.
    EXPECT_EQ(text("P17", 1).page, 2);
    EXPECT_NEAR(text("P17", 1).y, 3.585 + 0.05, 0.005);
    EXPECT_EQ(text("Sub Total", 1).page, pages);
    EXPECT_EQ(text("Pg. 3", 1).page, 3);
}

// Fifteen rows end at 8.28. A row, or a band with its first row, that would then run past the
// continuation line at 9.5 starts the next page instead: nothing on the first page reaches
// below the line.
TEST_F(FixedInvoice, NothingRunsUnderTheContinuationLine) {
    // Row 16 would stand at 8.33, and seven lines of 0.2 would take it to 9.73. The labour band
    // would stand at 8.43 and its first row at 9.275: one line would end at 9.475 and still fit,
    // but two end at 9.675, so band and row move together.
    struct Case {
        const char* what;
        bool labour;           // the wrapped row is the first labour row, under its band
        int words;             // of its description: seven to a line
        const char* moved[2];  // texts that go to page 2
    } cases[] = {
        {"a row of seven lines", false, 48, {"P16", "P16"}},
        {"a band whose first row has two lines", true, 10, {"Labor Details", "L1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both tables are emptied because rows left from the case before would shift the heights
        // this case is built on.
        gConnection.execute("DELETE FROM tblInvProducts");
        gConnection.execute("DELETE FROM tblInvLabor");
        for (int i = 1; i <= 15; ++i)
            addItem(QString("P%1").arg(i), "Bolt", 1.0, QVariant::fromValue(money("1")));
        if (c.labour)
            addLabor("L1", QString("word ").repeated(c.words), 1.0, "1");
        else
            addItem("P16", QString("word ").repeated(c.words), 1.0, QVariant::fromValue(money("1")));
        recorder().clear();
        frmInvoice& w = window();
        startOnPrinter();
        FixedInvoiceRun run(w.sheet());
        run.DrawDocument();
        gPrintPreview->pEndDoc();
        EXPECT_EQ(text("P15").page, 1);
        EXPECT_EQ(text(Continued).page, 1);
        for (const char* moved : c.moved) EXPECT_EQ(text(moved).page, 2) << moved;
        for (const DrawOp& op : texts())
            if (op.page == 1 && op.y < 9.5) {
                // A line's height in inches is its font size divided by 50, so 10 points take 0.2.
                // The condition above leaves out the continuation text, which itself stands at
                // 9.5; the small addition absorbs rounding.
                EXPECT_LE(op.y + op.fontSize / 50.0, 9.5 + 1e-6) << op.text.toStdString();
            }
    }
}

TEST_F(FixedInvoice, WrappedDescriptionsPushWhatFollows) {
    // 75 characters in a 3.65-inch column of 0.1-inch characters: three lines.
    addItem("P1", QString("word ").repeated(15), 1.0, QVariant::fromValue(money("2")));
    // A null description still takes the height of one line, as P3's place 0.25 below this row
    // shows.
    addItem("P2", QVariant(), 1.0, QVariant::fromValue(money("3")));  // no description
    addItem("P3", "Nut", 1.0, QVariant::fromValue(money("4")));
    addLabor("L1", "Fit", 1, "10");
    frmInvoice& w = window();
    expectPrintAll(false);
    PrintFixedLayoutInvoice(savedSheet(w), &w);
    EXPECT_EQ(recorder().jobsStarted, 0) << "nothing printed after Exit";
    // Preview pages are images; draw the document again on the recorder.
    startOnPrinter();
    FixedInvoiceRun run(w.sheet());
    run.DrawDocument();
    gPrintPreview->pEndDoc();
    EXPECT_AT(text("P1"), 0.6, 4.58);
    EXPECT_AT(text("$2.00"), 6.5 - 0.5, 4.58);
    // Seven words of five characters fill a line, so fifteen words make 7 + 7 + 1, three lines or
    // 0.6. The next row follows 0.05 below the description, not below the row's first line.
    EXPECT_AT(text("P2"), 0.6, 4.58 + 0.6 + 0.05);
    EXPECT_AT(text("P3"), 0.6, 4.58 + 0.6 + 0.05 + 0.2 + 0.05);
    // The labour band starts below the last row's description.
    EXPECT_NEAR(recorder().of(DrawOp::Rectangle)[1].y, 5.48 + 0.2 + 0.15, 0.005);
}

TEST_F(FixedInvoice, ADescriptionThatWrapsIntoTheTotalsMovesThemToANewPage) {
    // Eleven rows end at 7.28; the sublet row then stands at 8.275, its first line ending above
    // 8.5 while its four lines run on to 9.075.
    for (int i = 1; i <= 11; ++i)
        addItem(QString("P%1").arg(i), "Bolt", 1.0, QVariant::fromValue(money("1")));
    // Forty words make only four lines here, because the sublet description has a wider column
    // than those of items and labour.
    addSublet(QString("word ").repeated(40), "5");
    frmInvoice& w = window();
    startOnPrinter();
    FixedInvoiceRun run(w.sheet());
    run.DrawDocument();
    gPrintPreview->pEndDoc();
    const DrawOp first = text("$5.00");
    EXPECT_LT(first.y + 0.2, 8.5) << "the sublet's first line ends above the page end";
    EXPECT_EQ(countOf(Continued), 1);
    // The description ends at 9.075, below the top of the closing block at 8.61, so the totals go
    // to a new page and stand there at their usual height.
    EXPECT_EQ(text("Sub Total").page, 2);
    EXPECT_AT(text("Sub Total"), 5.6, 8.65);
}

TEST_F(FixedInvoice, TheEngineCarriesALongDescriptionButTheCellsStayOnTheRow) {
    // At seven words to a line this makes 29 lines, which from 4.58 run to 10.38. The band is
    // already as high as it would stand on a new page, so moving it would gain no room and the
    // text has to flow over.
    addLabor("L1", QString("word ").repeated(200), 2.0, "7.5");
    addLabor("L2", "Nut", 1.0, "1");
    frmInvoice& w = window();
    startOnPrinter();
    FixedInvoiceRun run(w.sheet());
    run.DrawDocument();
    gPrintPreview->pEndDoc();
    const double rowY = text("L1").y;
    EXPECT_EQ(text("L1").page, 1);
    // The total, 2 x 7.5, is drawn beside the first line; it must not follow the description to
    // the second page.
    EXPECT_EQ(text("$15.00").page, 1);
    EXPECT_NEAR(text("$15.00").y, rowY, 0.005);
    const DrawOp p2 = text("L2");
    EXPECT_EQ(p2.page, 2) << "the next row follows the description on the engine's new page";
    EXPECT_GT(p2.y, 0.0);
    EXPECT_EQ(text("Sub Total").page, 2);
}

TEST_F(FixedInvoice, EmptyCompanyValuesPrintAsEmptyText) {
    setCompany({{"CompanyName", QVariant()},
                {"Address", QVariant()},
                {"Invoice", QVariant()},
                {"PhoneNumber", QVariant()},
                {"EmailAddr", QVariant()},
                {"HowTax", QVariant()}});
    frmInvoice& w = window();
    expectPrintAll();
    PrintFixedLayoutInvoice(savedSheet(w), &w);
    EXPECT_EQ(dialogs_.pending(), 0);
    // Only the number itself drops out of the line: the space after "Phone:" and the three before
    // "Fax:" stay, which makes four in a row.
    EXPECT_AT(text("Phone:    Fax: 555-0101", 1), 0.5, 1.38);
    EXPECT_EQ(countOf("Email: ", 1), 1);
    EXPECT_EQ(countOf("Amount Due", 1), 1);
}

TEST_F(FixedInvoice, AMissingOrBrokenLogoIsReportedOnceAndLeftOut) {
    QDir(folder()).mkdir("pics");
    QFile broken(QDir(folder()).filePath("pics/broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing the file writes out its bytes before the print tries to load it as a picture.
    broken.close();
    QImage good(20, 10, QImage::Format_RGB32);
    good.fill(Qt::red);
    ASSERT_TRUE(good.save(QDir(folder()).filePath("logo.png")));
    // Thirty rows take two pages, so the logo is wanted more than once while only one message is
    // queued for it.
    for (int i = 1; i <= 30; ++i)
        addItem(QString("P%1").arg(i), "Bolt", 1.0, QVariant::fromValue(money("1")));
    struct Case {
        const char* logo;
        const char* message;  // null: no message
    } cases[] = {
        {"logo.png", nullptr},
        {"missing.png", "Your company logo file could't be found."},
        {"nofolder/logo.png", "Your company logo file could't be found."},
        {"pics/broken.png",
         "Your company logo file could't be loaded please make sure it is a true image file."},
    };
    for (const Case& c : cases) {
        setCompany({{"Logolocation", c.logo}});
        recorder().clear();
        frmInvoice& w = window();
        expectSetUp();
        // The message is queued between the two dialogs because the logo is looked at after the
        // printer set-up and before the preview.
        if (c.message) dialogs_.expectMsgBox(c.message, mb::OK, "", mb::OKOnly | mb::Information);
        expectPreview();
        PrintFixedLayoutInvoice(savedSheet(w), &w);
        EXPECT_EQ(dialogs_.pending(), 0) << c.logo;
        EXPECT_EQ(recorder().of(DrawOp::Picture, 1).size(), c.message ? 0 : recorder().pagesOf(1)) << c.logo;
        // The company block makes room for the logo as soon as a location is set, even when the
        // picture cannot be drawn: it starts at 1.65 instead of 0.5.
        EXPECT_AT(text("Ace Repair", 1), 1.65, 0.5);
        EXPECT_EQ(countOf("Amount Due", 1), 1) << c.logo;
        if (!c.message) {
            const DrawOp pic = recorder().of(DrawOp::Picture, 1).first();
            EXPECT_NEAR(pic.x, 0.5, 0.005);
            EXPECT_NEAR(pic.y, 0.5, 0.005);
            // For a picture x2 and y2 hold its size, whereas for a line x2 is the end point. The
            // image is 20 by 10 pixels, so the square also shows that its proportions are not
            // kept.
            EXPECT_NEAR(pic.x2, 1, 0.005);  // a one-inch square
            EXPECT_NEAR(pic.y2, 1, 0.005);
        }
    }
}

TEST_F(FixedInvoice, CancelDrawsNothingButTheWorkOrderIsSaved) {
    frmInvoice& w = window();
    w.txtCompBill->setText("Saved Anyway");
    // Closing the set-up dialog through its quit button is the only step queued; no preview may
    // follow it.
    dialogs_.expectModal("frmPrinterSetUp", [](QDialog& d) {
        static_cast<frmPrinterSetUp&>(d).cmdQuit_Click();
        return 0;
    });
    PrintFixedLayoutInvoice(savedSheet(w), &w);
    EXPECT_EQ(stored("tblInvCustomers", "W1", "CompBill"), "Saved Anyway");
    EXPECT_EQ(gPrintPreview, nullptr);
    EXPECT_EQ(recorder().jobsStarted, 0);
}

TEST_F(FixedInvoice, AFailureInThePrinterPassIsReportedAndTidiedUp) {
    addLines();
    frmInvoice& w = window();
    // The hook throws after the job has been counted as started, which is why one started and one
    // aborted job are expected below.
    recorder().onBeginJob = [] { throw Failure(482, "Printer error"); };
    expectPrintAll();
    // The error dialog is queued last because the failure comes after set-up and preview. The list
    // is filled while printing runs, so it is read only after the call.
    QStringList* error = expectError();
    PrintFixedLayoutInvoice(savedSheet(w), &w);
    EXPECT_EQ(*error, (QStringList{"frmInvoice Print Invoice", "482", "Printer error"}));
    EXPECT_EQ(gPrintPreview, nullptr);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(recorder().jobsStarted, 1);
    EXPECT_EQ(recorder().jobsAborted, 1) << "the open job is cancelled";
    recorder().onBeginJob = nullptr;
}
