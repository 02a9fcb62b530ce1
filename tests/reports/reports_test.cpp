// The reports window and its three reports, drawn on the recording printer.
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

#include "common/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/datebox.h"
#include "platform/ui/forms.h"
#include "printing/frmMultiPgPreview.h"
#include "printing/frmPrinterSetUp.h"
#include "reports/frmReporting.h"
#include "shell/frmErr.h"
#include "support/print_fixture.h"

namespace {

// One row of tblInvoices as a test writes it. A field left out stays a null QVariant, except
// nonTax, the only one with an initialiser, which is zero money. Orders 1003 and 1004 rely on
// that.
struct Order {
    QString id;
    QVariant finished;  // a QDate, or null
    QVariant status, type;
    QVariant subTotal, shipping, discount, tax, tax2, paid, total, nonTax = Currency();
};

Currency money(double amount) { return Currency::fromDouble(amount); }

class Reports : public PrintTest {
  protected:
    void add(const Order& o) {
        // The query for a new id finds no row; it serves to open the columns of the table for
        // addNew(). Nulls are passed on as they are, which the tests of empty amounts and types
        // need.
        Recordset rs(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {o.id});
        rs.addNew();
        rs.setValue("WorkorderID", o.id);
        rs.setValue("DateFinished", o.finished);
        rs.setValue("Status", o.status);
        rs.setValue("InvoiceType", o.type);
        rs.setValue("WOSubTotal", o.subTotal);
        rs.setValue("WOShippingTotal", o.shipping);
        rs.setValue("WODisc", o.discount);
        rs.setValue("WOTax", o.tax);
        rs.setValue("WOTax2", o.tax2);
        rs.setValue("WOPayTotal", o.paid);
        rs.setValue("WOTotal", o.total);
        rs.setValue("WONonTax", o.nonTax);
        rs.update();
    }
    // The fixture of March 2024: two completed orders inside the range, one finished a day
    // after it and one still open.
    void addMarch() {
        // The balance is total less paid: 105 - 50 = 55 here, and 21.60 - 30 = -8.40 for the next
        // order, which is overpaid. That one also has no type and is finished at 16:45 on the last
        // day, to check the end of the range.
        add({"1001", QDate(2024, 3, 1), "Completed", "Invoice", money(100), money(10), money(5), money(8),
             money(2), money(50), money(105), money(10)});
        add({"1002", QDateTime(QDate(2024, 3, 31), QTime(16, 45)), "Completed", QVariant(), money(20),
             money(0), money(0), money(1.6), money(0), money(30), money(21.6), money(0)});
        add({"1003", QDate(2024, 4, 1), "Completed", "Invoice", money(1), money(0), money(0), money(0),
             money(0), money(0), money(1)});
        add({"1004", QVariant(), "Open", "Invoice", money(1), money(0), money(0), money(0), money(0),
             money(0), money(1)});
    }
    // Draws one pass of `report` straight on the printer and returns its texts.
    QStringList draw(const ReportDefinition& report) {
        // DrawReportPass gets no printer argument, so the global has to exist before it is called,
        // with the orientation set before the document starts. Resetting it afterwards leaves the
        // next pass to build a fresh one.
        gPrintPreview = std::make_shared<clsMultiPgPreview>();
        gPrintPreview->setOrientation(report.orientation);
        gPrintPreview->pStartDoc();
        Recordset rows(gConnection, report.sql, report.params);
        AmountsBeyondMoney beyond;
        DrawReportPass(report, rows, beyond);
        EXPECT_TRUE(beyond.isEmpty());
        gPrintPreview->pEndDoc();
        gPrintPreview.reset();
        // This always reads job 1, so a test that draws twice has to clear the recorder in
        // between.
        return drawnTexts(1);
    }
    // A right-aligned text ends at `edge` (a character is a tenth of an inch at 10 points).
    static QString right(const QString& text, double edge, double y) {
        // For example "$55.00" has 6 characters, so with its edge at 9.9 it starts at 9.9 - 0.6 =
        // 9.30.
        return QString("%1@%2,%3").arg(text).arg(edge - 0.1 * text.size(), 0, 'f', 2).arg(y, 0, 'f', 2);
    }
    static double yOf(const QStringList& texts, const QString& text) {
        // The @ keeps 100 from matching 1001, and the last comma is taken because an amount may
        // contain commas too. A text that is not found gives -1, which no drawn line has, so
        // callers can test for it.
        for (const QString& t : texts)
            if (t.startsWith(text + "@")) return t.section(',', -1).toDouble();
        return -1;
    }
    const QDate from{2024, 3, 1}, to{2024, 3, 31};
};

// The last day has to follow the length of the month, so February is tried in a leap year and in a
// common one.
TEST(ReportDates, TheMonthOfToday) {
    const struct {
        QDate today, from, to;
    } cases[] = {
        {{2024, 2, 10}, {2024, 2, 1}, {2024, 2, 29}},
        {{2023, 2, 10}, {2023, 2, 1}, {2023, 2, 28}},
        {{2024, 7, 1}, {2024, 7, 1}, {2024, 7, 31}},
        {{2024, 4, 15}, {2024, 4, 1}, {2024, 4, 30}},
    };
    for (const auto& c : cases) {
        const auto [from, to] = DefaultReportDates(c.today);
        EXPECT_EQ(from, c.from) << c.today.toString().toStdString();
        EXPECT_EQ(to, c.to) << c.today.toString().toStdString();
    }
}

TEST_F(Reports, InvoiceTotalsOfACompletedMonth) {
    addMarch();
    const QStringList texts = draw(InvoiceTotalsReport("Completed", "ALL Types", from, to));
    EXPECT_EQ(printers_.orientation(), 2);
    EXPECT_TRUE(texts.contains("Invoice Totals between 03/01/2024 and 03/31/2024@0.50,0.50"));
    EXPECT_EQ(
        texts.filter("Report Criteria --- Invoice Status = Completed --- Invoice Type = ALL Types@").size(),
        1);
    EXPECT_EQ(texts.filter(QRegularExpression("^100[34]@")).size(), 0)
        << "April and open orders are left out";
    const double row1 = yOf(texts, "1001"), row2 = yOf(texts, "1002");
    ASSERT_GT(row1, 0);
    EXPECT_NEAR(row2 - row1, 0.2, 1e-6);
    EXPECT_TRUE(texts.contains(right("$55.00", 9.9, row1)));
    EXPECT_TRUE(texts.contains(right("($8.40)", 9.9, row2)));
    EXPECT_TRUE(texts.contains(QString("03/31/2024@1.25,%1").arg(row2, 0, 'f', 2)))
        << "a time of day keeps the last day";
    EXPECT_TRUE(texts.contains(QString(" @2.85,%1").arg(row2, 0, 'f', 2))) << "an empty type prints a blank";

    const double totals = yOf(texts, "TOTALS");
    // The columns add up 1001 and 1002 only, from subtotal to balance: 100 + 20 = 120, tax 8 +
    // 1.60 = 9.60, paid 50 + 30 = 80, total 105 + 21.60 = 126.60, and balance 55 - 8.40 = 46.60.
    const struct {
        const char* text;
        double edge;
    } expected[] = {{"$120.00", 4.85}, {"$10.00", 5.55}, {"$5.00", 6.15},   {"$9.60", 6.75},
                    {"$2.00", 7.35},   {"$80.00", 8.2},  {"$126.60", 9.05}, {"$46.60", 9.9}};
    for (const auto& e : expected) EXPECT_TRUE(texts.contains(right(e.text, e.edge, totals))) << e.text;
    EXPECT_TRUE(texts.contains(QString("TOTALS@2.85,%1").arg(totals, 0, 'f', 2)));
}

// 1002 has no type, so it shows under ALL Types but not under Invoice. The open order 1004 does
// not show under Open either, since it has no finish date to fall in the range.
TEST_F(Reports, ATypeKeepsOnlyThatTypeAndAnotherStatusNothing) {
    addMarch();
    QStringList texts = draw(InvoiceTotalsReport("Completed", "Invoice", from, to));
    EXPECT_EQ(texts.filter(QRegularExpression("^1001@")).size(), 1);
    EXPECT_EQ(texts.filter(QRegularExpression("^1002@")).size(), 0);
    // Without this the second pass would be judged by the texts of the first, which would still be
    // job 1.
    recorder().clear();
    texts = draw(InvoiceTotalsReport("Open", "ALL Types", from, to));
    EXPECT_EQ(texts.filter(QRegularExpression("^100\\d@")).size(), 0);
    EXPECT_EQ(texts.filter(QRegularExpression("^\\$0\\.00@")).size(), 8) << "a totals line of zeros";
}

// The taxed amount is subtotal less shipping less non-taxed items: for 1001 that is 100 - 10 - 10
// = 80. For 1006 the shipping is rounded to cents first, 105.51 - 8.01 = 97.50, where the
// unrounded 8.005 would leave 97.505. Order 1005 is finished in March but still open, so it is
// left out.
TEST_F(Reports, TaxDetailListsCompletedOrdersInPortrait) {
    addMarch();
    add({"1005", QDate(2024, 3, 15), "Open", "Invoice", money(7), money(0), money(0), money(0), money(0),
         money(0), money(7)});
    // 97.50 in taxable lines and a shipping charge typed as 8.005, counted 8.01 in the subtotal.
    add({"1006", QDate(2024, 3, 20), "Completed", "Invoice", money(105.51), Currency::fromText("8.005"),
         money(0), money(0), money(0), money(0), money(105.51), money(0)});
    const QStringList texts = draw(TaxDetailReport(from, to));
    EXPECT_EQ(printers_.orientation(), 1);
    // At the test printer's wide characters the title wraps before its second date.
    EXPECT_TRUE(texts.contains("Tax Detail between 03/01/2024 and @0.50,0.50"));
    EXPECT_EQ(texts.filter(QRegularExpression("^100[126]@")).size(), 3);
    EXPECT_EQ(texts.filter(QRegularExpression("^100[345]@")).size(), 0);
    // Taxed items, non-taxed items and the shipping (never taxed) make the subtotal.
    const double row1 = yOf(texts, "1001"), row2 = yOf(texts, "1002"), row6 = yOf(texts, "1006");
    EXPECT_TRUE(texts.contains(right("$80.00", 4.0, row1)));
    EXPECT_TRUE(texts.contains(right("$10.00", 5.25, row1)));
    EXPECT_TRUE(texts.contains(right("$20.00", 4.0, row2)));
    EXPECT_TRUE(texts.contains(right("$0.00", 5.25, row2)));
    EXPECT_TRUE(texts.contains(right("$97.50", 4.0, row6)));
    const double totals = yOf(texts, "TOTALS");
    EXPECT_TRUE(texts.contains(QString("TOTALS@2.35,%1").arg(totals, 0, 'f', 2)));
    // The first entry spells out std::pair so that the braces after it take the same type. The
    // taxed total is 80 + 20 + 97.50 = 197.50.
    for (const auto& [text, edge] :
         {std::pair{"$197.50", 4.0}, {"$10.00", 5.25}, {"$9.60", 6.25}, {"$2.00", 7.25}})
        EXPECT_TRUE(texts.contains(right(text, edge, totals))) << text;
}

// An order is expected here when its total is above the amount paid: 2001 owes 10 and 2004 one
// cent. 2002 is paid exactly, 2003 is overpaid, and 2005 has a null payment, which leaves no
// balance to compare. Neither a VOID status nor a null status or type keeps an order out.
TEST_F(Reports, UnpaidListsOpenBalancesOfEveryStatusAndType) {
    const Currency z;
    add({"2001", QDate(2024, 3, 2), "VOID", "Estimate", money(10), z, z, z, z, money(0), money(10)});
    add({"2002", QDate(2024, 3, 3), "Completed", "Invoice", money(5), z, z, z, z, money(5), money(5)});
    add({"2003", QDate(2024, 3, 4), "Completed", "Invoice", money(5), z, z, z, z, money(9), money(5)});
    add({"2004", QDate(2024, 3, 5), QVariant(), QVariant(), money(1), z, z, z, z, money(0.99), money(1)});
    add({"2005", QDate(2024, 3, 6), "Completed", "Invoice", money(5), z, z, z, z, QVariant(), money(5)});
    const QStringList texts = draw(UnpaidInvoicesReport(from, to));
    EXPECT_EQ(texts.filter(QRegularExpression("^200[14]@")).size(), 2);
    EXPECT_EQ(texts.filter(QRegularExpression("^200[235]@")).size(), 0);
    EXPECT_TRUE(texts.contains("UnPaid Invoices between 03/01/2024 and 03/31/2024@0.50,0.50"));
    EXPECT_NEAR(yOf(texts, "2004") - yOf(texts, "2001"), 0.2, 1e-6) << "left-out rows leave no gap";
    const double totals = yOf(texts, "TOTALS");
    EXPECT_TRUE(texts.contains(right("$10.01", 9.9, totals)))
        << "the balance total is the sum of the balances";
}

// An empty amount counts as zero in its column and the totals; without both totals a row has no
// balance to show.
TEST_F(Reports, ANullAmountCountsAsZero) {
    add({"3001", QDate(2024, 3, 2), "Completed", "Invoice", QVariant(), QVariant(), QVariant(), QVariant(),
         QVariant(), QVariant(), QVariant()});
    const QStringList texts = draw(InvoiceTotalsReport("Completed", "ALL Types", from, to));
    EXPECT_EQ(texts.filter(QRegularExpression("^3001@")).size(), 1);
    // The row prints seven zeros and a blank balance; the totals line prints eight, its balance
    // included.
    EXPECT_EQ(texts.filter(QRegularExpression("^\\$0\\.00@")).size(), 7 + 8);
}

// Row 28 starts at 1.7 + 27 * 0.2 = 7.1. The break comes after it although no row follows, so the
// header and the criteria line print a second time just for the totals.
TEST_F(Reports, RowsReachingTheThresholdContinueOnANewPage) {
    // The first row starts at 1.7 inches, so row 28 starts at 7.1: the break follows it, and
    // the totals stand alone on the new page.
    for (int i = 1; i <= 28; ++i)
        add({QString::number(4000 + i), QDate(2024, 3, 10), "Completed", "Invoice", money(1), money(0),
             money(0), money(0), money(0), money(0), money(1)});
    const QStringList texts = draw(InvoiceTotalsReport("Completed", "ALL Types", from, to));
    EXPECT_EQ(recorder().pagesOf(1), 2);
    EXPECT_EQ(texts.filter(QRegularExpression("^Continued onto next page\\.{11}@")).size(), 1);
    EXPECT_EQ(texts.filter(QRegularExpression("^Invoice Totals between ")).size(), 2)
        << "the header on every page";
    EXPECT_EQ(texts.filter(QRegularExpression("^Report Criteria ")).size(), 2);
    const QList<DrawOp> ops = recorder().of(DrawOp::Text, 1);
    for (const DrawOp& op : ops) {
        if (op.text == "4028") {
            EXPECT_EQ(op.page, 1) << "the row that reached the threshold stays on its page";
        }
        if (op.text == "TOTALS") {
            EXPECT_EQ(op.page, 2) << "the totals stand alone under the new header";
        }
    }
}

class ReportWindow : public Reports {
  protected:
    // Queues the answer to the next printer set-up dialog, which presses the given button. The
    // lambda runs after this method has returned, so it copies the pointer to the slot; a
    // reference to the parameter would dangle.
    void expectSetUp(void (frmPrinterSetUp::*button)()) {
        dialogs_.expectModal("frmPrinterSetUp", [=](QDialog& d) {
            auto& w = static_cast<frmPrinterSetUp&>(d);
            EXPECT_TRUE(w.cmdPrint->isHidden());
            (w.*button)();
            return 0;
        });
    }
};

TEST_F(ReportWindow, OpensOnTheCurrentMonth) {
    // The clock is fixed before the window is fetched, since its date boxes start from today's
    // date. This day gives the 29 days of a leap year's February.
    Clock::setFixed(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    frmReporting& w = Forms::get<frmReporting>();
    EXPECT_EQ(w.windowTitle(), "Available Reports");
    for (DateBox* box : {w.pvInvFrom, w.pvTaxFrom, w.pvUnpaidFrom}) EXPECT_EQ(box->date(), QDate(2024, 2, 1));
    for (DateBox* box : {w.pvInvTo, w.pvTaxTo, w.pvUnapidTo}) EXPECT_EQ(box->date(), QDate(2024, 2, 29));
    EXPECT_EQ(w.cboInvType->currentText(), "ALL Types");
}

TEST_F(ReportWindow, CancelDrawsNothingAndPrintAllReplaysThePassOnThePrinter) {
    addMarch();
    frmReporting& w = Forms::get<frmReporting>();
    w.pvInvFrom->setDate(from);
    w.pvInvTo->setDate(to);
    w.cboStatus->setCurrentText("Completed");

    // The answers are queued before the click, because the click returns only when the modal
    // dialogs it opens have ended.
    expectSetUp(&frmPrinterSetUp::cmdQuit_Click);
    QTest::mouseClick(w.cmdInvPreview, Qt::LeftButton);
    EXPECT_EQ(recorder().jobsStarted, 0);
    EXPECT_EQ(Forms::find<frmMultiPgPreview>(), nullptr);
    EXPECT_EQ(gPrintPreview, nullptr);

    int previewPages = 0;
    expectSetUp(&frmPrinterSetUp::cmdPreview_Click);
    dialogs_.expectModal("frmMultiPgPreview", [&](QDialog& d) {
        auto& p = static_cast<frmMultiPgPreview&>(d);
        // PageNumber counts from 0, so one more gives the number of pages. It is copied out here
        // because the dialog may be gone after the click.
        previewPages = p.PageNumber + 1;
        p.cmd_print_Click();
        p.cmdPrint_Click();
        return 0;
    });
    QTest::mouseClick(w.cmdInvPreview, Qt::LeftButton);
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(previewPages, 1);
    EXPECT_EQ(recorder().jobsStarted, 1);
    const QStringList texts = drawnTexts(1);
    EXPECT_EQ(texts.filter(QRegularExpression("^100[12]@")).size(), 2);
    EXPECT_TRUE(texts.contains(right("$46.60", 9.9, yOf(texts, "TOTALS"))));
    EXPECT_EQ(gPrintPreview, nullptr);
}

// An amount that money cannot hold (stored so by another tool, or a total past money) prints blank,
// and so does every total it is part of; it is said, naming its work order or the totals line,
// before the preview shows, and the other rows and totals print as ever.
TEST_F(ReportWindow, AnAmountBeyondMoneyIsSaidAndPrintsBlankWhileTheRestPrints) {
    // Three of the stored values cannot be read as money: 9.3e18 is just past the signed 64-bit
    // limit of about 9.22e18, 1e300 is far past it, and the text has a thousands comma. The last
    // case stores that limit itself, so its row still prints all 8 amounts, and it is adding the
    // 10 of order 5001 that overflows.
    const struct {
        const char* what;
        QPushButton* frmReporting::*button;
        const char* stored;  // an assignment to work order 5002, in SQL
        const char* said;
        int amountsOf5002;   // the amounts its row prints
        // A blank total is missing from this list, not an empty entry in it: six of eight are left
        // when the total and the balance are blank, and three of four when the tax is.
        QStringList totals;  // the totals printed
    } cases[] = {
        {"a total stored as a real",
         &frmReporting::cmdInvPreview,
         "WOTotal = 9.3e18",
         "Invoice 5002: Overflow",
         6,
         {"$10.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00"}},
        {"a tax stored as a text",
         &frmReporting::cmdTax,
         "WOTax = '12,345.00'",
         "Invoice 5002: Overflow",
         3,
         {"$10.00", "$0.00", "$0.00"}},
        {"an unpaid total stored as a real far beyond money",
         &frmReporting::cmdunPaid,
         "WOTotal = 1e300",
         "Invoice 5002: Overflow",
         6,
         {"$10.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00"}},
        {"totals past money",
         &frmReporting::cmdInvPreview,
         "WOTotal = 9223372036854775807",
         "TOTALS: Overflow",
         8,
         {"$10.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00"}},
    };
    const Currency z;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case adds the same two ids again, so the table is emptied first.
        gConnection.execute("DELETE FROM tblInvoices");
        add({"5001", QDate(2024, 3, 1), "Completed", "Invoice", money(10), z, z, z, z, z, money(10)});
        add({"5002", QDate(2024, 3, 2), "Completed", "Invoice", z, z, z, z, z, z, z});
        // Plain SQL stores the value as it is written, without passing it through Currency.
        gConnection.execute(QString("UPDATE tblInvoices SET %1 WHERE WorkorderID = '5002'").arg(c.stored));
        frmReporting& w = Forms::get<frmReporting>();
        w.cboStatus->setCurrentText("Completed");
        for (DateBox* box : {w.pvInvFrom, w.pvTaxFrom, w.pvUnpaidFrom}) box->setDate(from);
        for (DateBox* box : {w.pvInvTo, w.pvTaxTo, w.pvUnapidTo}) box->setDate(to);

        QStringList seen;
        // Set by the preview's answer and read by the error window's, to prove which came first.
        bool previewed = false;
        expectSetUp(&frmPrinterSetUp::cmdPreview_Click);
        dialogs_.expectModal("frmErr", [&](QDialog& d) {
            auto& e = static_cast<frmErr&>(d);
            seen << e.txtError0->text() << e.txtError1->text() << e.txtError2->toPlainText();
            EXPECT_FALSE(previewed) << "said before the preview shows";
            return 0;
        });
        dialogs_.expectModal("frmMultiPgPreview", [&](QDialog& d) {
            previewed = true;
            auto& p = static_cast<frmMultiPgPreview&>(d);
            p.cmd_print_Click();
            p.cmdPrint_Click();
            return 0;
        });
        // The recorder counts on over the cases, so the number of the job to come is taken before
        // the click.
        const int job = recorder().jobsStarted + 1;
        QTest::mouseClick(w.*c.button, Qt::LeftButton);
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(seen, (QStringList{"frmReporting", "6", c.said}));
        const QStringList texts = drawnTexts(job);
        // Collects the amounts on one printed line, without their positions. A blank amount does
        // not start with a dollar sign and so is not counted, and neither would be a negative one
        // in brackets. Both y values are read from the same two-decimal texts, so equal lines
        // compare equal.
        const auto amountsAt = [&](double y) {
            QStringList amounts;
            for (const QString& t : texts)
                if (t.startsWith('$') && qFuzzyCompare(t.section(',', -1).toDouble(), y))
                    amounts << t.section('@', 0, 0);
            return amounts;
        };
        ASSERT_GT(yOf(texts, "5001"), 0);
        EXPECT_EQ(amountsAt(yOf(texts, "5002")).size(), c.amountsOf5002);
        EXPECT_EQ(amountsAt(yOf(texts, "TOTALS")), c.totals);
    }
}

TEST_F(ReportWindow, ADateBoxWithoutADateIsReported) {
    frmReporting& w = Forms::get<frmReporting>();
    // The box is emptied after the window has set its default date. Only the error window is
    // queued, since no printer set-up is expected once the date is found missing.
    w.pvTaxTo->setDate(QDate());
    QStringList seen;
    dialogs_.expectModal("frmErr", [&](QDialog& d) {
        auto& e = static_cast<frmErr&>(d);
        seen << e.txtError0->text() << e.txtError1->text();
        return 0;
    });
    QTest::mouseClick(w.cmdTax, Qt::LeftButton);
    EXPECT_EQ(seen, QStringList({"frmReporting", "94"}));
    EXPECT_EQ(recorder().jobsStarted, 0);
}

TEST_F(ReportWindow, ExitReportingClosesTheWindow) {
    frmReporting& w = Forms::get<frmReporting>();
    w.show();
    QTest::mouseClick(w.cmdClose, Qt::LeftButton);
    // The window is deleted by a posted event, which is sent here before looking. After this w
    // refers to a deleted window and must not be used; isLoaded() goes by the type alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::isLoaded<frmReporting>());
}

}  // namespace

// The test stands after the end of the unnamed namespace, whose names are still usable in the same
// source file. A style may set a font only when the widget is polished, so each one is polished
// before its font is read.
TEST_F(ReportWindow, FrameCaptionsAreBoldAtNineAndThreeQuarterPoints) {
    frmReporting& w = Forms::get<frmReporting>();
    Forms::show(w);
    const QList<QGroupBox*> frames = w.findChildren<QGroupBox*>();
    ASSERT_EQ(frames.size(), 3);
    for (QGroupBox* f : frames) {
        f->ensurePolished();
        EXPECT_DOUBLE_EQ(f->font().pointSizeF(), 9.75) << f->title().toStdString();
        EXPECT_TRUE(f->font().bold()) << f->title().toStdString();
    }
    w.pvInvFrom->ensurePolished();
    EXPECT_FALSE(w.pvInvFrom->font().bold()) << "the boxes inside a frame keep their own font";
}
