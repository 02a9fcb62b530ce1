/*
 * Prints invoices from the text layout files and checks what reaches the recording printer: where
 * texts stand, in which font and on which page. A test fills work order W1, loads the window and
 * then calls either PrintCustomInvoice1, with the dialogs answered in advance, or drawOnce, which
 * needs no dialogs. Expected dialogs have to be queued before the call, because the print runs
 * through them before it returns. One test installs a PDF printer instead and reads the text back
 * from the file.
 */
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <cmath>

#include "common/formats.h"
#include "common/programfolder.h"
#include "designer/layout_invoice/CustomInvoice.h"
#include "invoiceprint_fixture.h"
#include "platform/core/failure.h"
#include "platform/print/printers.h"
#include "platform/ui/currencybox.h"
#include "workorder_data/modGlobals.h"
#include "workorder_data/totals.h"

namespace {
// The lookups compare whole texts, so this has to match the drawn line to the last dot.
const QString Continued = "Continued onto next page...........";
}

// Gives the program folder its own copies of the three layout files, so that a test may edit or
// delete them while those in data/layout stay untouched.
class LayoutInvoice : public InvoicePrintTest {
  protected:
    void SetUp() override {
        InvoicePrintTest::SetUp();
        copyLayoutFiles();
    }
    // Draws the document once straight on the recording printer.
    void drawOnce(frmInvoice& w) {
        // The document has to be open before the run draws and is ended after it. The sheet is
        // taken from the boxes as they stand, without a save, so a test can set a box and see its
        // value printed.
        startOnPrinter();
        LayoutInvoiceRun run(w.sheet());
        run.DrawDocument();
        gPrintPreview->pEndDoc();
    }
};

TEST_F(LayoutInvoice, SavesThenPlacesEveryEntryWhereTheLayoutSays) {
    addLines();
    frmInvoice& w = window();
    // The edit is made only in the box; savedSheet stores it before the print begins, and the
    // stored column is checked below.
    w.txtCompBill->setText("Lee Orchards");
    expectPrintAll();
    PrintCustomInvoice1(savedSheet(w), &w);
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(stored("tblInvCustomers", "W1", "CompBill"), "Lee Orchards");
    EXPECT_EQ(recorder().jobsEnded, 1);
    EXPECT_EQ(recorder().pagesOf(1), 1);
    EXPECT_EQ(gPrintPreview, nullptr);

    // Page header entries.
    const DrawOp company = text("Ace Repair", 1);
    // Left-aligned texts are checked at their left edge. Right-aligned ones start at the right
    // edge minus their width: at size 10 a character is 0.1 inch wide, so the ten characters of
    // the date start at 7.5 - 1.0 = 6.5.
    EXPECT_AT(company, 1.75, 0.4);
    EXPECT_EQ(company.fontSize, 16);
    EXPECT_TRUE(company.bold);
    EXPECT_EQ(company.color, 8388608);
    EXPECT_AT(text("Springfield,  IL  62701", 1), 1.75, 0.95);
    EXPECT_AT(text("Phone:", 1), 1.75, 1.15);
    EXPECT_AT(text("555-0100", 1), 2.3, 1.15);
    EXPECT_AT(text("03/10/2026", 1), 7.5 - 1.0, 0.4);  // the finish date, right-aligned
    EXPECT_AT(text("Invoice", 1), 5.0, 0.6);           // label 3 left-aligned: the type
    EXPECT_AT(text("W1", 1), 7.5 - 0.2, 0.6);
    EXPECT_AT(text("UPS", 1), 7.5 - 0.3, 0.8);
    // The word is drawn first as the invoice type and then as the title, so the title is the match
    // with index 1.
    EXPECT_AT(nthText("Invoice", 1, 1), 4.15, 1.6);  // the title
    EXPECT_EQ(nthText("Invoice", 1, 1).fontSize, 20);
    EXPECT_AT(text("Ann Lee", 1), 0.5, 2.25);
    EXPECT_AT(text("Lee Orchards", 1), 0.5, 2.45);
    EXPECT_AT(text("Peoria,  IL 61602", 1), 0.5, 2.85);
    EXPECT_AT(text("Bob Lee", 1), 4.25, 2.25);
    EXPECT_AT(text("Pekin,  IL 61554", 1), 4.25, 2.85);
    EXPECT_TRUE(text("Bill To:", 1).underline);
    EXPECT_AT(text("Qty", 1), 5.5 - 0.3, 3.75);
    QList<double> ruleYs;
    // Rounding lets contains compare doubles exactly: a y of 1.7800001 becomes 178 / 100, the same
    // double as the literal 1.78.
    for (const DrawOp& op : recorder().of(DrawOp::Line, 1)) ruleYs.append(std::round(op.y * 100) / 100);
    EXPECT_TRUE(ruleYs.contains(1.78));
    EXPECT_TRUE(ruleYs.contains(4.08));
    EXPECT_TRUE(ruleYs.contains(7.98));

    // The item row, 0.05 below the Top of the item number.
    EXPECT_AT(text("P1", 1), 0.5, 4.2);
    EXPECT_AT(text("Oil filter", 1), 1.8, 4.2);
    EXPECT_AT(text("2", 1), 5.5 - 0.1, 4.2);
    EXPECT_AT(text("$7.50", 1), 6.5 - 0.5, 4.2);
    EXPECT_AT(text("$15.00", 1), 7.5 - 0.6, 4.2);
    EXPECT_EQ(countOf("L1", 1), 0) << "labour lines are not part of this layout";

    // The closing entries: two tax rates, no discount.
    EXPECT_AT(text("Sub Total", 1), 6.2 - 0.9, 8.05);
    EXPECT_AT(text("Thank you for your business.", 1), 0.5, 8.05);
    EXPECT_TRUE(text("Thank you for your business.", 1).italic);
    EXPECT_EQ(countOf("Tax 2", 1), 1);
    EXPECT_EQ(countOf("Discount", 1), 0);
    // The expected amount comes from the window. The same text can also stand earlier as the
    // invoice total, and the amount due is drawn after it, so the last match is taken.
    const QString due = FormatMoney(w.txtTotDue->value(), gMoneyFormat);
    EXPECT_AT(nthText(due, -1, 1), 7.5 - 0.1 * due.size(), 9.45);
    EXPECT_TRUE(nthText(due, -1, 1).bold);
}

TEST_F(LayoutInvoice, TheSecondTaxAndTheDiscountAppearOnlyWhenTheyApply) {
    // The second tax is expected unless the shop has one rate and the second amount is zero, so
    // the setting without tax prints it as well. The discount is expected whenever it is not zero,
    // with either sign.
    struct Case {
        const char* howTax;
        const char* tax2Amount;
        const char* discount;
        bool tax2, discountShown;
    } cases[] = {
        {"We have 1 Tax Rate", "0", "0", false, false},
        {"We have 1 Tax Rate", "0.5", "0", true, false},  // a second tax that is there adds up
        {"We have 2 Tax Rates", "0", "-5", true, true},
        {"We don't charge tax at all", "0", "3", true, true},
    };
    frmInvoice& w = window();
    for (const Case& c : cases) {
        setCompany({{"HowTax", c.howTax}});
        w.txtTaxTot2->setValue(money(c.tax2Amount));
        w.txtDiscount->setValue(money(c.discount));
        // Without a job number the lookups search all recorded jobs, so the previous case has to
        // go before anything is counted.
        recorder().clear();
        drawOnce(w);
        EXPECT_EQ(countOf("Tax 2"), c.tax2 ? 1 : 0) << c.howTax;
        EXPECT_EQ(countOf("Discount"), c.discountShown ? 1 : 0) << c.howTax;
        if (c.discountShown) {
            EXPECT_EQ(countOf(FormatMoney(money(c.discount), gMoneyFormat)), 1);
        }
        // Each entry draws its box only when it is drawn: the Amount Due box is always there.
        EXPECT_EQ(countOf("Sub Total"), 1);
    }
}

TEST_F(LayoutInvoice, RowsContinueOnNewPagesAndTheClosingKeepsClearOfThem) {
    // A one-line row takes 0.25 inch, 0.2 for the line and 0.05 for the gap, counted from 4.15: 15
    // rows end at 4.15 + 3.75 = 7.9. A page takes 18 such rows, so 40 rows fill two pages and
    // leave 4 for the third, where the closing still fits.
    struct Case {
        int rows;
        int pages;
        int closingPage;
    } cases[] = {
        {15, 1, 1},  // the last row ends at 7.9, above the closing rule at 7.95
        {16, 2, 2},  // ends at 8.15: below the rule, so the closing starts a new page
        {18, 2, 2},  // the 18th row ends at 8.65: the page ends after it
        {40, 3, 3},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty product list, and window() loads W1 again once the rows
        // are in.
        gConnection.execute("DELETE FROM tblInvProducts");
        for (int i = 1; i <= c.rows; ++i)
            addItem(QString("P%1").arg(i), "Bolt", 1.0, QVariant::fromValue(money("1")));
        recorder().clear();
        drawOnce(window());
        EXPECT_EQ(recorder().pagesOf(), c.pages) << c.rows;
        EXPECT_EQ(countOf(Continued), c.pages - 1) << c.rows;
        EXPECT_EQ(countOf("Ace Repair"), c.pages) << c.rows;
        EXPECT_EQ(text("Sub Total").page, c.closingPage) << c.rows;
        if (c.pages > 1) {
            EXPECT_AT(text(Continued), 1.2, 9.5);
        }
    }
    // Rows after a page break start below the Top of the item number again.
    EXPECT_EQ(text("P18").page, 1);
    // The recorder still holds the 40-row case, whose first page ends after row 18.
    EXPECT_EQ(text("P19").page, 2);
    EXPECT_AT(text("P19"), 0.5, 4.2);
}

// The closing amounts of the layout add up with shipping and a second tax, and the customer's
// second address line prints after the first.
TEST_F(LayoutInvoice, TheClosingAmountsAddUpAndTheSecondAddressLinePrints) {
    addLines();
    // Shipping, discount and the taxable parts go in before InvTotalCalc, and the window is loaded
    // after it, so that its boxes hold totals that count them.
    setColumns("tblInvoices", "W1", {{"WOShippingTotal", money("12")}, {"PartsDisC", 0.1}});
    setColumns("tblInvCustomers", "W1", {{"Addr2Bill", "Unit 4"}});
    gConnection.execute("UPDATE tblInvProducts SET PartTaxable = -1 WHERE WorkorderID = 'W1'");
    InvTotalCalc("W1");
    frmInvoice& w = window();
    ASSERT_FALSE(w.txtTaxTot2->value().isZero());
    drawOnce(w);
    EXPECT_AT(text("2 Oak Rd, Unit 4"), 0.5, 2.65);
    // The amounts of "foot.txt" follow the invoice text: sub total, both taxes, shipping,
    // discount, total, payments and amount due.
    const QStringList all = textList();
    const qsizetype start = all.indexOf("Thank you for your business.");
    ASSERT_GE(start, 0);
    // The bound is checked first because the loop reads the eight texts after the invoice text by
    // index.
    ASSERT_LE(start + 8, all.size() - 1);
    QList<Currency> a;
    // Undoes the money format so that the amounts can be added: "($1,234.50)" loses its $ and
    // comma, the opening bracket becomes a minus and the closing one goes, which leaves -1234.50.
    for (qsizetype i = start + 1; i <= start + 8; ++i)
        a.append(Currency::fromText(QString(all[i]).remove('$').remove(',').replace('(', '-').remove(')')));
    EXPECT_EQ(a[0], w.txtSubTot->value());
    EXPECT_EQ(a[2], w.txtTaxTot2->value());
    EXPECT_EQ(a[3], money("12"));
    // The total is the sub total plus both taxes less the discount. The shipping in a[3] is
    // printed as an entry of its own but takes no part in this sum.
    EXPECT_EQ(a[0] + a[1] + a[2] - a[4], a[5]);
    EXPECT_EQ(a[5], w.txtInvTot->value());
}

// Seventeen rows end at 8.4; a next row of eight lines would run past the continuation line at
// 9.5, so it starts the next page and nothing on the first page reaches below the line.
TEST_F(LayoutInvoice, NoRowRunsUnderTheContinuationLine) {
    for (int i = 1; i <= 17; ++i)
        addItem(QString("P%1").arg(i), "Bolt", 1.0, QVariant::fromValue(money("1")));
    // Eight lines of 0.2 inch below 8.4 would reach 10.0, half an inch past the continuation line.
    addItem("P18", QString("word ").repeated(40), 1.0, QVariant::fromValue(money("1")));
    drawOnce(window());
    EXPECT_EQ(text("P17").page, 1);
    EXPECT_EQ(text(Continued).page, 1);
    EXPECT_EQ(text("P18").page, 2);
    EXPECT_AT(text("P18"), 0.5, 4.2);
    // The condition leaves out the continuation text, which itself starts at 9.5. A line is
    // fontSize / 50 inch high, 0.2 at size 10, and the 1e-6 takes up rounding in the sum.
    for (const DrawOp& op : texts())
        if (op.page == 1 && op.y < 9.5) {
            EXPECT_LE(op.y + op.fontSize / 50.0, 9.5 + 1e-6) << op.text.toStdString();
        }
}

// A line amount prints as the totals count it: 1.15 x 1.5 is 1.7249999... as a double.
TEST_F(LayoutInvoice, LineAmountsPrintAsTheTotalsRoundThem) {
    // 1.15 x 1.5 is 1.725, halfway between two cents, where a product slightly too small would
    // round down. 1.0033 x 1.5 is 1.50495, from a price with more than two decimals.
    for (const char* price : {"1.15", "1.0033"}) {
        SCOPED_TRACE(price);
        gConnection.execute("DELETE FROM tblInvProducts");
        addItem("P1", "Bolt", 1.5, QVariant::fromValue(money(price)));
        recorder().clear();
        drawOnce(window());
        // The row draws its number, quantity, price and extended price in that order.
        const QStringList all = textList();
        const qsizetype i = all.indexOf("P1");
        ASSERT_GE(i, 0);
        ASSERT_LT(i + 3, all.size());
        EXPECT_EQ(all[i + 3], FormatMoney(LineAmount(money(price), 1.5), gMoneyFormat));
    }
}

TEST_F(LayoutInvoice, WrappedDescriptionsPushTheNextRowAndKeepTheirCells) {
    // 75 characters in a 3-inch column of 0.1-inch characters: three lines.
    addItem("P1", QString("word ").repeated(15), 2.0, QVariant::fromValue(money("7.5")));
    // A null QVariant stores a missing value, here the description and in the next row the
    // quantity; that is different from an empty text or a zero.
    addItem("P2", QVariant(), 1.0, QVariant::fromValue(money("1")));
    addItem("P3", "Nut", QVariant(), QVariant::fromValue(money("4.25")));
    drawOnce(window());
    // The amount stays beside the first line of the wrapped description and does not move down
    // with it.
    EXPECT_AT(text("$15.00"), 6.9, 4.2);
    EXPECT_AT(text("P2"), 0.5, 4.2 + 0.6 + 0.05);
    EXPECT_AT(text("P3"), 0.5, 4.2 + 0.6 + 0.05 + 0.2 + 0.05);  // a missing description takes one line
    // With a quantity of 1 the same text would stand there twice, as price and as extended price.
    EXPECT_EQ(countOf("$4.25"), 1) << "a missing quantity prints no quantity and no extended price";
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(LayoutInvoice, MissingLayoutFilesStopThePrintWithOneMessage) {
    // foot.txt stays behind, so the folder still holds one of the three files and is not given the
    // samples. The message lists the missing files in a fixed order, not in the order of removal.
    for (const char* name : {"head.txt", "newinvoice.txt"}) QFile::remove(QDir(folder()).filePath(name));
    frmInvoice& w = window();
    w.txtCompBill->setText("Saved Anyway");
    dialogs_.expectMsgBox(
        "The invoice cannot be printed: these layout files are missing from the program folder: "
        "newinvoice.txt, "
        "head.txt",
        mb::OK, "", mb::OKOnly | mb::Exclamation);
    // No set-up or preview is queued, as the print has to stop before its first dialog. The save
    // is already done by then, because savedSheet runs while the arguments are formed.
    PrintCustomInvoice1(savedSheet(w), &w);
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(stored("tblInvCustomers", "W1", "CompBill"), "Saved Anyway");
    EXPECT_EQ(gPrintPreview, nullptr);
    EXPECT_TRUE(recorder().ops.isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath("head.txt"))) << "a folder holding one keeps it alone";
}

// A new program folder receives the sample layout files; a folder holding none of them receives
// them at the first print, which then runs on a real PDF printer.
TEST_F(LayoutInvoice, TheSampleLayoutFilesReachAFolderWithoutThemAndPrint) {
    const QStringList names = {"newinvoice.txt", "head.txt", "foot.txt"};
    const auto bytes = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString fresh = temp_.filePath("fresh");
    ASSERT_TRUE(programfolder::prepare(fresh));
    for (const QString& name : names) {
        const QByteArray sample = bytes(QString(BILLARA_SOURCE_DIR) + "/data/layout/" + name);
        ASSERT_FALSE(sample.isEmpty());
        EXPECT_EQ(bytes(QDir(fresh).filePath(name)), sample) << name.toStdString();
        EXPECT_TRUE(QFileInfo(QDir(fresh).filePath(name)).isWritable()) << name.toStdString();
    }
    // An edited file in an existing folder stays as the shop left it.
    const QString edited = QDir(fresh).filePath("head.txt");
    {
        // The inner block closes the file, so the edited text is on disk before prepare runs
        // again.
        QFile f(edited);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("-- Invoice Number --\r\n[Labels]\r\n");
    }
    QFile::remove(QDir(fresh).filePath("foot.txt"));
    // Both calls succeed and change nothing, although foot.txt is gone: a folder that still holds
    // some of the files is left alone.
    ASSERT_TRUE(programfolder::prepare(fresh));
    ASSERT_TRUE(programfolder::provideLayoutFiles(fresh));
    EXPECT_EQ(bytes(edited), "-- Invoice Number --\r\n[Labels]\r\n");
    EXPECT_FALSE(QFile::exists(QDir(fresh).filePath("foot.txt")));

    // With none of the three files left, the print itself has to supply them.
    for (const QString& name : names) QFile::remove(QDir(folder()).filePath(name));
    addLines();
    frmInvoice& w = window();
    QtPrinters pdf(QtPrinters::PdfWriterOnly);
    // install receives the address of a local object, so printers_ has to be put back before the
    // test returns. An ASSERT between the two installs could return early and skip that.
    Printers::install(&pdf);
    const QString file = temp_.filePath("invoice.pdf");
    expectPrintAll();
    // The PDF printer needs a file name, so a save dialog is expected besides set-up and preview.
    dialogs_.expectSaveFile(file);
    PrintCustomInvoice1(savedSheet(w), &w);
    Printers::install(&printers_);
    EXPECT_EQ(dialogs_.pending(), 0);
    for (const QString& name : names)
        EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(name))) << name.toStdString();
    ASSERT_TRUE(QFile::exists(file));
    QProcess text;
    // The last argument "-" sends the text to standard output, where it is read below. The test
    // needs pdftotext on the machine: if it cannot be started, waitForFinished gives false.
    text.start("pdftotext", {"-layout", file, "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString pdfText = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* shown : {"Ace Repair", "Oil filter", "Lee Farms", "$15.00", "Amount Due"})
        EXPECT_TRUE(pdfText.contains(shown)) << shown << "\n" << pdfText.toStdString();
}

TEST_F(LayoutInvoice, AListWithoutLabelsLineIsReportedOnce) {
    QFile foot(QDir(folder()).filePath("foot.txt"));
    ASSERT_TRUE(foot.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The entry's name is there but no [Labels] line follows, so the search for it runs to the end
    // of the file.
    foot.write("-- Invoice Total --\r\n");
    foot.close();
    frmInvoice& w = window();
    // Only the set-up is queued, since the failure has to come before a preview opens.
    expectSetUp();
    QStringList* error = expectError();
    PrintCustomInvoice1(savedSheet(w), &w);
    // Only the procedure and the error number are compared; the wording of the message is left
    // open.
    EXPECT_EQ(error->mid(0, 2), (QStringList{"PrintCustomInvoice1", "62"}));
    EXPECT_EQ(gPrintPreview, nullptr);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(LayoutInvoice, TheFinishDateFollowsTheDateFormat) {
    // The finish date is 10 March 2026, so the day now comes first. The text keeps its ten
    // characters and therefore its place.
    gDateFormat = "dd/mm/yyyy";
    drawOnce(window());
    EXPECT_AT(text("10/03/2026"), 6.5, 0.4);
}

TEST_F(LayoutInvoice, TheLogoFillsItsEntryOrIsReportedOnceAndLeftOut) {
    QImage good(20, 10, QImage::Format_RGB32);
    good.fill(Qt::blue);
    ASSERT_TRUE(good.save(QDir(folder()).filePath("logo.png")));
    // Twenty rows need two pages, 18 and 2, which lets the test see the logo drawn again on the
    // second page.
    for (int i = 1; i <= 20; ++i)
        addItem(QString("P%1").arg(i), "Bolt", 1.0, QVariant::fromValue(money("1")));
    setCompany({{"Logolocation", "logo.png"}});
    expectPrintAll();
    {
        frmInvoice& w = window();
        PrintCustomInvoice1(savedSheet(w), &w);
    }
    const QList<DrawOp> pictures = recorder().of(DrawOp::Picture, 1);
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_AT(pictures[1], 0.5, 0.4);
    EXPECT_NEAR(pictures[1].x2, 1.1, 0.005);
    EXPECT_EQ(pictures[1].page, 2);

    setCompany({{"Logolocation", "gone.png"}});
    // After clearing, the next print is job 1 again, which the lookups below count on.
    recorder().clear();
    expectSetUp();
    // The message is expected between set-up and preview, and once only, although the invoice has
    // two pages and is drawn for the preview and again for the printer.
    dialogs_.expectMsgBox("Your company logo file could't be found.", mb::OK, "",
                          mb::OKOnly | mb::Information);
    expectPreview();
    {
        frmInvoice& w = window();
        PrintCustomInvoice1(savedSheet(w), &w);
    }
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_TRUE(recorder().of(DrawOp::Picture, 1).isEmpty());
    EXPECT_EQ(countOf("Ace Repair", 1), 2);
    EXPECT_EQ(countOf("Sub Total", 1), 1);
}

TEST_F(LayoutInvoice, AFailureInThePrinterPassIsReportedAndTidiedUp) {
    addLines();
    frmInvoice& w = window();
    // The hook throws when a job begins on the printer, so set-up and preview still run normally
    // and the failure comes from Print All.
    recorder().onBeginJob = [] { throw Failure(482, "Printer error"); };
    expectPrintAll();
    QStringList* error = expectError();
    PrintCustomInvoice1(savedSheet(w), &w);
    EXPECT_EQ(*error, (QStringList{"PrintCustomInvoice1", "482", "Printer error"}));
    EXPECT_EQ(gPrintPreview, nullptr);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(recorder().jobsAborted, recorder().jobsStarted) << "the open job is cancelled";
    // Takes the hook out, so that a later job on this recorder would begin normally.
    recorder().onBeginJob = nullptr;
}
