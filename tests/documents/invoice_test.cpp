// The invoice document printed from the work-order window.
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "documents/modInvoicePrint.h"
#include "documents/rptInvoice3.h"
#include "documents_fixture.h"
#include "platform/core/failure.h"
#include "platform/ui/currencybox.h"
#include "support/file_limit.h"
#include "workorder_data/modGlobals.h"
#include "workorder_data/totals.h"

using report::PageItem;

namespace {

// Reads the first printed page by control name, so a test can compare what stands on the paper
// with the boxes of the window or with fixed texts.
class Invoice : public DocumentsTest {
  protected:
    // Left edge on the paper of the first text of a control on the first page (twips).
    double leftOf(const QString& control) {
        // The pages are kept in a local because textOf returns a pointer into them; calling it on
        // a temporary would leave that pointer dangling after the statement.
        const report::Pages pages = invoicePages();
        if (pages.isEmpty() || !pages[0].textOf(control)) {
            // A fatal assertion cannot be used in a function that returns a value, so the failure
            // is recorded and -1 is returned as a position no text should have.
            ADD_FAILURE() << "no text of " << control.toStdString();
            return -1;
        }
        return pages[0].textOf(control)->rect.left();
    }
    QString textOf(const QString& control) {
        const report::Pages pages = invoicePages();
        const PageItem* i = pages.isEmpty() ? nullptr : pages[0].textOf(control);
        // A control that is not on the page and one that printed an empty text both give an empty
        // string. Tests that must tell them apart ask itemsOf instead.
        return i ? i->text : QString();
    }
};

TEST_F(Invoice, PrintsTheWorkOrderAsTheWindowShowsIt) {
    layOut1005();
    frmInvoice& w = open("1005");
    w.cmdPrintInvoice->click();

    ASSERT_EQ(previews().size(), 1);
    EXPECT_EQ(previews()[0]->windowTitle(), "rptInvoice3");
    ASSERT_EQ(invoicePages().size(), 1);
    // Company block, number and the day of printing.
    EXPECT_EQ(textOf("txtCompanyName"), "Acme Repair");
    EXPECT_EQ(textOf("txtCompanyAddress"), "12 Main St");
    // The company line puts two spaces around the state, while the customer line further down uses
    // single ones.
    EXPECT_EQ(textOf("txtCompanyCSZ"), "Springfield,  IL  62701");
    EXPECT_EQ(textOf("txtCompanyPhone"), "555-0100");
    EXPECT_EQ(textOf("txtCompanyFax"), "555-0101");
    EXPECT_EQ(textOf("txtEmailAddress"), "shop@acme.test");
    EXPECT_EQ(textOf("WorkorderID"), "1005");
    EXPECT_EQ(textOf("txtDate"), "3/14/2026");  // the year in full
    // Customer and equipment blocks, notes and the company's text.
    EXPECT_EQ(textOf("CompanyName"), "Doe Farms");
    EXPECT_EQ(textOf("ContactLastName"), "Jane Doe");
    EXPECT_EQ(textOf("BillingAddress"), "4 Elm Rd");
    EXPECT_EQ(textOf("City"), "Shelbyville, IL 62565");
    EXPECT_EQ(textOf("PhoneNumber"), "555-0199");
    EXPECT_EQ(textOf("WorkPhone"), "555-0142");
    // The order on paper is year, model, make, not the usual make before model.
    EXPECT_EQ(textOf("Car"), "2012 F-150 Ford");
    EXPECT_EQ(textOf("Vin"), "1FTFW1ET5CFA00001");
    EXPECT_EQ(textOf("VehicleMilage"), "120500");
    EXPECT_EQ(textOf("Trans"), "Auto");
    EXPECT_EQ(textOf("Engine"), "5.0");
    // layOut1005 stores no licence, so the text is empty.
    EXPECT_EQ(textOf("License"), "");
    EXPECT_EQ(textOf("Problem"), "Customer reports a squeal when braking.");
    EXPECT_EQ(textOf("ReportDescription"), "Thank you for your business.");
    // The line lists: product 2.5 x 10.00, labour 1.5 h x 40.00, no sublet charges.
    const QStringList texts = invoiceTexts();
    EXPECT_TRUE(texts.contains("Items Detail:"));
    EXPECT_EQ(textOf("PartName"), "P-100");
    EXPECT_EQ(textOf("Description"), "Oil filter");
    EXPECT_EQ(textOf("Quantity"), "2.5");
    EXPECT_EQ(textOf("UnitPrice"), "$10.00");
    EXPECT_EQ(textOf("TotalParts"), "$25.00");
    EXPECT_TRUE(texts.contains("Labor Detail:"));
    EXPECT_EQ(textOf("LaborCode"), "L1");
    EXPECT_EQ(textOf("Title"), "Brake job");
    // Hours print with two decimals and the rate without a currency sign, unlike the product line,
    // which shows the quantity as entered and the price with its sign.
    EXPECT_EQ(textOf("EstTime"), "1.50");
    EXPECT_EQ(textOf("LaborRate"), "40.00");
    EXPECT_EQ(textOf("LaborLineTotal"), "$60.00");
    EXPECT_FALSE(texts.contains("Sublet Detail:"));
    // The totals as the window shows them; the zero discount and sublet rows are left out.
    EXPECT_EQ(textOf("PartsTotal"), w.txtItemTotal->text());
    // Comparing with the window alone would pass if both were wrong in the same way; the fixed
    // amount, 2.5 x 10.00, rules that out.
    EXPECT_EQ(textOf("PartsTotal"), "$25.00");
    EXPECT_EQ(textOf("LaborTotal"), "$60.00");
    EXPECT_EQ(textOf("Total"), w.txtSubTot->text());
    EXPECT_EQ(textOf("SalesTax"), w.txtTaxTot->text());
    EXPECT_EQ(textOf("WorkorderTotal"), w.txtInvTot->text());
    // A zero payment total still prints, unlike the zero discount and sublet rows.
    EXPECT_EQ(textOf("TotalPayments"), "$0.00");
    EXPECT_EQ(textOf("AmountDue"), w.txtTotDue->text());
    for (const char* hidden : {"txtDiscount", "lblDiscount", "txtSubletTotal", "lblSubletTotal"})
        EXPECT_TRUE(invoicePages()[0].itemsOf(hidden).isEmpty()) << hidden;
    EXPECT_TRUE(texts.contains("Amount Due"));

    // The PDF in the program folder holds the same texts, with its fonts embedded.
    ASSERT_TRUE(QFile::exists(pdfPath("1005")));
    const QString pdf = run("pdftotext", {"-layout", pdfPath("1005"), "-"});
    for (const QString& t :
         {QString("Acme Repair"), QString("Jane Doe"), QString("Items Detail:"), QString("Oil filter"),
          QString("$25.00"), QString("Labor Detail:"), QString("Brake job"), QString("$60.00"),
          QString("Amount Due"), w.txtInvTot->text()})
        EXPECT_TRUE(pdf.contains(t)) << t.toStdString();
    // pdffonts prints two heading lines before the fonts, which mid(2) drops. In each remaining
    // line the first yes is the embedded column, followed by the subset and Unicode columns and
    // the object number.
    const QStringList fonts = run("pdffonts", {pdfPath("1005")}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_GE(fonts.size(), 2);
    for (const QString& f : fonts)
        EXPECT_TRUE(f.contains(QRegularExpression("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+")))
            << f.toStdString();
    // 612 x 792 points is 8.5 x 11 inches, the same height as the 15840 twips used for positions
    // in the tests below.
    EXPECT_TRUE(run("pdfinfo", {pdfPath("1005")}).contains(QRegularExpression("Page size:\\s+612 x 792")));
}

TEST_F(Invoice, NonZeroDiscountAndSubletRowsPrintAndTheSubletListFollows) {
    layOut1005();
    addRow("tblInvSublet",
           {{"WorkorderID", "1005"}, {"SubletDesc", "Machine shop"}, {"SubletSell", money("75")}});
    setColumns("tblInvoices", "1005", {{"PartsDisC", 0.1}});
    frmInvoice& w = open("1005");
    // Guards the test itself: with a zero discount the row would be left out, and the comparison
    // after the print would no longer be about a printed amount.
    ASSERT_NE(w.txtDiscount->text(), "$0.00");
    w.cmdPrintInvoice->click();
    EXPECT_EQ(textOf("txtSubletTotal"), "$75.00");
    EXPECT_EQ(textOf("txtDiscount"), w.txtDiscount->text());
    EXPECT_TRUE(invoiceTexts().contains("Sublet Detail:"));
    EXPECT_EQ(textOf("SubletDesc"), "Machine shop");
    EXPECT_EQ(textOf("SubletSell"), "$75.00");
    // The sublet list stands below the labour list.
    const report::Page page = invoicePages()[0];
    // Positions grow downwards, so the larger top is the lower row.
    EXPECT_GT(page.textOf("SubletDesc")->rect.top(), page.textOf("LaborCode")->rect.top());
}

// Shipping and a second tax: both rows print, the items add up to the subtotal and the subtotal
// with the taxes less the discount makes the total. The second address line prints too.
TEST_F(Invoice, ShippingAndTheSecondTaxPrintAndTheRowsAddUp) {
    layOut1005();
    setCompany({{"HowTax", "We have 2 Tax Rates"}, {"SalesTaxRate2Txt", "County Tax"}});
    setColumns("tblInvoices", "1005",
               {{"SalesTaxRate2", 0.03}, {"WOShippingTotal", money("12")}, {"PartsDisC", 0.1}});
    setColumns("tblInvCustomers", "1005", {{"Addr2Bill", "Suite 9"}});
    {
        // layOut1005 adds a single product, so the record the set opens on is the one to change.
        // The block ends the recordset's life before the totals are calculated from the table.
        Recordset rs(gConnection, "SELECT * FROM tblInvProducts WHERE WorkorderID = '1005'");
        rs.setValue("PartTaxable", true);
        rs.update();
    }
    // The rates, the shipping and the taxable flag were written straight to the tables, so the
    // totals are calculated again before the window loads them. The check on the second tax below
    // shows that this took effect.
    InvTotalCalc("1005");
    frmInvoice& w = open("1005");
    ASSERT_FALSE(w.txtTaxTot2->value().isZero());
    w.cmdPrintInvoice->click();

    EXPECT_EQ(textOf("BillingAddress"), "4 Elm Rd");
    EXPECT_EQ(textOf("BillingAddress2"), "Suite 9");
    const report::Page page = invoicePages()[0];
    // The customer rows stay in order within their frame.
    double above = 0;
    // Each row must start strictly below the one before it, so a second address line printed on
    // top of the city would fail here.
    for (const char* row : {"CompanyName", "ContactLastName", "BillingAddress", "BillingAddress2", "City"}) {
        ASSERT_TRUE(page.textOf(row)) << row;
        EXPECT_GT(page.textOf(row)->rect.top(), above) << row;
        above = page.textOf(row)->rect.top();
    }
    // The last customer row may start no lower than 3580 twips from the top of the paper.
    EXPECT_LE(page.textOf("City")->rect.top(), 720 + 3060 - 200);

    // The totals as pdftotext reads them: one row per caption, top to bottom, in the frame.
    const QString pdf = run("pdftotext", {"-layout", pdfPath("1005"), "-"});
    const QStringList captions = {"Items Total",    "Labor Total", "Shipping", "Subtotal",
                                  "Sales Tax",      "County Tax",  "Discount", "Workorder Total",
                                  "Total Payments", "Amount Due"};
    QMap<QString, Currency> amount;
    qsizetype last = -1;
    for (const QString& caption : captions) {
        // Takes the first amount that follows the caption with nothing but white space between
        // them. The caption is escaped so that it is matched as plain text.
        const QRegularExpression row(QRegularExpression::escape(caption) + "\\s+(\\$[0-9,.]+)");
        const QRegularExpressionMatch m = row.match(pdf);
        ASSERT_TRUE(m.hasMatch()) << caption.toStdString() << "\n" << pdf.toStdString();
        // The -layout option keeps the arrangement of the page, so a later position in the text
        // means a lower row, and a rising position proves the order of the captions.
        EXPECT_GT(m.capturedStart(), last) << caption.toStdString();
        last = m.capturedStart();
        // mid(1) drops the dollar sign and remove drops the thousands separators, so $1,234.50 is
        // parsed as 1234.50.
        amount[caption] = Currency::fromText(m.captured(1).mid(1).remove(','));
    }
    EXPECT_EQ(amount["Shipping"], money("12"));
    EXPECT_EQ(amount["County Tax"], w.txtTaxTot2->value());
    // With lines of 25.00 and 60.00 and a shipping charge of 12.00 the subtotal comes to 97.00.
    // The sums use Currency, so they can be compared exactly.
    EXPECT_EQ(amount["Items Total"] + amount["Labor Total"] + amount["Shipping"], amount["Subtotal"]);
    // The discount is printed as a positive amount, so it is subtracted here.
    EXPECT_EQ(amount["Subtotal"] + amount["Sales Tax"] + amount["County Tax"] - amount["Discount"],
              amount["Workorder Total"]);
    EXPECT_EQ(amount["Workorder Total"], w.txtInvTot->value());
    for (const char* box : {"PartsTotal", "AmountDue", "txtShipping", "SalesTax2"}) {
        ASSERT_TRUE(page.textOf(box)) << box;
        // 15840 - 826 - 3330 puts the top of the totals area at 11684 twips. The boxes must lie
        // between 11774 and 14384, with one twip allowed at the lower end for rounding.
        EXPECT_GE(page.textOf(box)->rect.top(), 15840 - 826 - 3330 + 90) << box;
        EXPECT_LE(page.textOf(box)->rect.bottom(), 15840 - 826 - 3330 + 2700 + 1) << box;
    }
}

// A line amount prints as the totals count it, not as the plain product of price and quantity
// (1.15 x 1.5 is 1.7249999... as a double).
TEST_F(Invoice, LineAmountsPrintAsTheTotalsRoundThem) {
    addWorkOrder("1007");
    // Both prices land near half a cent: 1.0033 x 1.5 is 1.50495, just below it, and 1.15 x 1.5 is
    // 1.725, exactly on it. The printed cent therefore depends on how and when the product is
    // rounded.
    for (const char* price : {"1.0033", "1.15"}) {
        SCOPED_TRACE(price);
        // Both rounds use the same work order, and textOf reads the first line on the page, so
        // lines left from the first price would be read again in the second round.
        gConnection.execute("DELETE FROM tblInvProducts");
        gConnection.execute("DELETE FROM tblInvLabor");
        addRow("tblInvProducts",
               {{"WorkorderID", "1007"}, {"PartID", "P-1"}, {"Price", money(price)}, {"Quantity", 1.5}});
        addRow("tblInvLabor",
               {{"WorkorderID", "1007"}, {"LaborCode", "L1"}, {"LaborRate", money(price)}, {"EstTime", 1.5}});
        open("1007").cmdPrintInvoice->click();
        // The expected text comes from LineAmount and not from a literal, which ties the printed
        // line to the rounding of the totals.
        const QString expected = QLocale().toCurrencyString(LineAmount(money(price), 1.5).toDouble());
        EXPECT_EQ(textOf("TotalParts"), expected);
        EXPECT_EQ(textOf("LaborLineTotal"), expected);
    }
}

TEST_F(Invoice, APrintUsesTheBoxesAsTheyStandAndTheSideBarSavesFirst) {
    layOut1005();
    frmInvoice& w = open("1005");
    // The window's own print button takes the text from the box without saving it: the paper says
    // Janet while the table still holds Jane. The side bar button below changes both.
    w.txtFirstBill->setText("Janet");
    w.cmdPrintInvoice->click();
    EXPECT_EQ(textOf("ContactLastName"), "Janet Doe");
    EXPECT_EQ(stored("tblInvCustomers", "1005", "FirstBill").toString(), "Jane");

    w.txtFirstBill->setText("Joan");
    w.cmdSidePrintInv->click();
    EXPECT_EQ(textOf("ContactLastName"), "Joan Doe");
    EXPECT_EQ(stored("tblInvCustomers", "1005", "FirstBill").toString(), "Joan");
    EXPECT_EQ(previews().size(), 2);  // each print opens its own preview
}

TEST_F(Invoice, TheSideBarPrintStopsWhenTheSaveFails) {
    layOut1005();
    frmInvoice& w = open("1005");
    w.txtFirstBill->setText("Joan");  // a save writes only what was changed
    QStringList* error = expectError();
    // The write failure is armed only now, after the window has loaded, so that it strikes the
    // save started by the next click.
    gConnection.failWriteAfter(1);
    w.cmdSidePrintInv->click();
    // The error names the window alone and not its Print Invoice step, which shows that the save
    // failed and the print was never reached. value(0) gives an empty string if no error came, so
    // the check fails without reading past the list.
    EXPECT_EQ(error->value(0), "frmInvoice");
    EXPECT_TRUE(previews().isEmpty());
    EXPECT_FALSE(QFile::exists(pdfPath("1005")));
}

TEST_F(Invoice, TheLogoOrTheCompanyBlockMovedToTheLeft) {
    layOut1005();
    // The picture is twice as wide as it is high, which is the ratio of 2.0 checked after the
    // print.
    QImage red(60, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder() + "/logo.png"));
    QFile text(folder() + "/notes.txt");
    text.open(QIODevice::WriteOnly);
    text.write("not a picture");
    text.close();
    // A logo that is null, empty or names a file that does not exist is passed over silently, and
    // the company block moves left into the free space. A file that exists but is no picture
    // brings the message, and the block stays where it is, as it does beside a real logo.
    const struct {
        QVariant logo;
        bool picture;
        bool moved;
        bool message;
    } cases[] = {
        {QVariant(), false, true, false}, {"", false, true, false},          {"gone.png", false, true, false},
        {"logo.png", true, false, false}, {"notes.txt", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logo.toString().toStdString());
        setCompany({{"Logolocation", c.logo}});
        if (c.message)
            dialogs_.expectMsgBox(
                "Your company logo file could't be loaded please make sure it is a true image file.", mb::OK,
                "", mb::Information);
        // Every round prints to the same file, so the one from the round before has to go for the
        // check below to mean anything.
        QFile::remove(pdfPath("1005"));
        open("1005").cmdPrintInvoice->click();
        // Nothing left pending means that the expected message was really shown.
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_TRUE(QFile::exists(pdfPath("1005")));
        // value(0) gives an empty page when nothing was printed, so the checks fail instead of
        // indexing an empty list.
        const report::Page page = invoicePages().value(0);
        EXPECT_EQ(page.itemsOf("imgLogo").size(), c.picture ? 1 : 0);
        // From the left edge of the paper the company name starts at 900 twips when moved and at
        // 5310 otherwise. The fax number moves with it, from 7020 to 2610.
        EXPECT_DOUBLE_EQ(leftOf("txtCompanyName"), 720 + (c.moved ? 180 : 4590));
        EXPECT_DOUBLE_EQ(leftOf("txtEmailAddress"), 720 + (c.moved ? 180 : 4590));
        EXPECT_DOUBLE_EQ(leftOf("txtCompanyFax"), 720 + (c.moved ? 1890 : 6300));
        if (c.picture) {
            // The picture fits the logo box and keeps its proportions.
            const QRectF r = page.itemsOf("imgLogo").first().rect;
            EXPECT_NEAR(r.width() / r.height(), 2.0, 0.01);
            // The picture may be at most 1350 twips high; the extra hundredth allows for floating
            // point.
            EXPECT_LE(r.height(), 1350.01);
        }
    }
}

TEST_F(Invoice, ACompanyRowWithoutValuesPrintsEmptyTexts) {
    layOut1005();
    // setCompany changes the named columns only, so the state and postal code from SetUp remain.
    setCompany({{"CompanyName", QVariant()},
                {"Address", QVariant()},
                {"PhoneNumber", QVariant()},
                {"FaxNumber", QVariant()},
                {"EmailAddr", QVariant()},
                {"Invoice", QVariant()},
                {"City", QVariant()}});
    open("1005").cmdPrintInvoice->click();
    EXPECT_TRUE(QFile::exists(pdfPath("1005")));
    // The separators belong to the line and not to the city, so an empty city leaves the comma at
    // the front.
    EXPECT_EQ(textOf("txtCompanyCSZ"), ",  IL  62701");
    EXPECT_EQ(textOf("txtCompanyFax"), "");
    EXPECT_EQ(textOf("WorkorderID"), "1005");
}

TEST_F(Invoice, ALongWorkOrderRepeatsTheHeaderAndTotalsOnEveryPage) {
    layOut1005();
    // Together with the line from layOut1005 this makes 60 products, enough for at least three
    // pages.
    for (int i = 1; i <= 59; ++i)
        addRow("tblInvProducts", {{"WorkorderID", "1005"},
                                  {"PartID", QString("X-%1").arg(i)},
                                  {"PartDescription", QString("Part number %1").arg(i)},
                                  {"Price", money("1")},
                                  {"Quantity", 1.0}});
    open("1005").cmdPrintInvoice->click();
    const report::Pages pages = invoicePages();
    ASSERT_GE(pages.size(), 3);
    QStringList parts;
    for (const report::Page& p : pages) {
        for (const char* t :
             {"Customer Information:", "Equipment Information:", "Doe Farms", "Amount Due", "Items Total"})
            EXPECT_EQ(p.texts().count(t), 1) << t;
        for (const PageItem& i : p.itemsOf("PartName")) {
            // Product rows may use only the band from 5055 to 11684 twips, between the repeated
            // header and the totals; a row outside it would run into one of them.
            EXPECT_GE(i.rect.top(), 720 + 4335);
            EXPECT_LE(i.rect.bottom(), 15840 - 826 - 3330);
            parts.append(i.text);
        }
    }
    // The count with the first and the last part shows that no row was lost or printed twice at a
    // page break and that the stored order was kept.
    EXPECT_EQ(parts.size(), 60);
    EXPECT_EQ(parts.first(), "P-100");
    EXPECT_EQ(parts.last(), "X-59");
    // Unlike the page header, a list heading is printed once for the whole invoice and not again
    // after a break.
    EXPECT_EQ(invoiceTexts().count("Items Detail:"), 1);
    EXPECT_EQ(invoiceTexts().count("Labor Detail:"), 1);
    // The file must have as many pages as the viewer shows. The word boundary keeps an expected 3
    // from matching 30.
    EXPECT_EQ(run("pdfinfo", {pdfPath("1005")})
                  .contains(QRegularExpression(QString("Pages:\\s+%1\\b").arg(pages.size()))),
              true);
}

// Eighteen product rows leave room at the foot of the first page for the "Labor Detail:"
// heading but not for its first row: the heading goes with its row to the next page.
TEST_F(Invoice, ALineListHeadingStaysWithItsFirstRow) {
    addWorkOrder("1008");
    // The number of rows is tied to the row height and the room on the page. If either changes,
    // choose it again so that the heading alone would still fit; otherwise the test no longer
    // reaches this case.
    for (int i = 1; i <= 18; ++i)
        addRow("tblInvProducts", {{"WorkorderID", "1008"},
                                  {"PartID", QString("X-%1").arg(i)},
                                  {"Price", money("1")},
                                  {"Quantity", 1.0}});
    addRow("tblInvLabor",
           {{"WorkorderID", "1008"}, {"LaborCode", "L1"}, {"LaborRate", money("1")}, {"EstTime", 1.0}});
    open("1008").cmdPrintInvoice->click();
    const report::Pages pages = invoicePages();
    // Exactly two pages, because both are indexed below.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].textOf("PartName"));
    EXPECT_EQ(pages[0].texts().count("Items Detail:"), 1);
    EXPECT_EQ(pages[0].texts().count("Labor Detail:"), 0);
    EXPECT_EQ(pages[1].texts().count("Labor Detail:"), 1);
    ASSERT_TRUE(pages[1].textOf("LaborCode"));
    EXPECT_EQ(pages[1].textOf("LaborCode")->text, "L1");
}

TEST_F(Invoice, AWorkOrderWithoutLinesPrintsNoLineList) {
    addWorkOrder("1006");
    open("1006").cmdPrintInvoice->click();
    const QStringList texts = invoiceTexts();
    // Proves that a page was printed at all; the checks for absent headings would also pass on an
    // empty list.
    EXPECT_TRUE(texts.contains("Invoice #"));
    for (const char* t : {"Items Detail:", "Labor Detail:", "Sublet Detail:"})
        EXPECT_FALSE(texts.contains(t));
    EXPECT_TRUE(QFile::exists(pdfPath("1006")));
}

TEST_F(Invoice, TheViewerWindowHoldsTheLastInvoiceWithOneExportTool) {
    layOut1005();
    frmInvoice& w = open("1005");
    w.cmdPrintInvoice->click();
    // The second print goes through the same viewer, so it shows whether the tool is added twice
    // or the pages pile up.
    w.cmdPrintInvoice->click();
    auto* viewer = Forms::find<frmPreviewReports>();
    ASSERT_TRUE(viewer);
    // The viewer holds the pages without being shown; the window that opens on a print is the
    // engine's own preview.
    EXPECT_FALSE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), "Print Preview");
    report::ReportViewer& arv = *viewer->arv;
    EXPECT_EQ(arv.tool(0).id(), 5003);
    EXPECT_EQ(arv.tool(0).caption(), "Export");
    EXPECT_FALSE(arv.tool(0).picture().isNull());
    EXPECT_EQ(arv.tool(1).kind(), 2);
    int exports = 0;
    // Counts over all tools, since a second Export tool could stand anywhere in the bar and not
    // just beside the first.
    for (int i = 0; i < arv.toolCount(); ++i) exports += arv.tool(i).id() == 5003;
    EXPECT_EQ(exports, 1);
    // One page after two prints: the new pages replace the old ones.
    EXPECT_EQ(arv.pages().size(), 1);
}

// The report prints the invoice it is handed; the lines come from the stored work order.
TEST_F(Invoice, PrintsAnInvoiceSheetWithoutTheWindow) {
    layOut1005();
    InvoiceSheet sheet = sheetOf1005();
    ASSERT_TRUE(ExportInvoicePdf(sheet, InvoiceMode::Print));
    // The print must not load the invoice window on its own to fetch what the sheet already holds.
    EXPECT_EQ(Forms::find<frmInvoice>(), nullptr);
    // The customer, equipment and totals differ from the stored ones, so each text shows where it
    // came from. Only P-100 and L1 are read from the tables.
    const std::pair<const char*, const char*> shown[] = {{"WorkorderID", "1005"},
                                                         {"CompanyName", "Roe Ranch"},
                                                         {"ContactLastName", "Roy Roe"},
                                                         {"BillingAddress2", "Unit 2"},
                                                         {"City", "Capital City, IL 62998"},
                                                         {"PhoneNumber", "555-0177"},
                                                         {"WorkPhone", "555-0178"},
                                                         {"Car", "2015 Silverado Chevy"},
                                                         {"Trans", "Manual"},
                                                         {"Problem", "Squeal gone after the pads."},
                                                         {"PartName", "P-100"},
                                                         {"LaborCode", "L1"},
                                                         {"PartsTotal", "$25.00"},
                                                         {"txtShipping", "$4.00"},
                                                         {"WorkorderTotal", "$90.25"},
                                                         {"TotalPayments", "$10.00"},
                                                         {"AmountDue", "$80.25"}};
    for (const auto& [control, text] : shown) EXPECT_EQ(textOf(control), text) << control;
    // The sheet holds zero for all three amounts, so their rows are left out.
    for (const char* hidden : {"txtDiscount", "txtSubletTotal", "SalesTax2"})
        EXPECT_TRUE(invoicePages()[0].itemsOf(hidden).isEmpty()) << hidden;
    EXPECT_TRUE(run("pdftotext", {pdfPath("1005"), "-"}).contains("Roe Ranch"));

    // A money text that is no amount fails the run as reading the box did, and writes nothing.
    QFile::remove(pdfPath("1005"));
    // The sheet carries the failure in place of an amount, and the print raises it with its own
    // number and text.
    sheet.tax2 = {"lots", {}, Failure(13, "Type mismatch: Tax 2")};
    QStringList* error = expectError();
    EXPECT_FALSE(ExportInvoicePdf(sheet, InvoiceMode::Print));
    EXPECT_EQ(error->mid(0, 3), (QStringList{"frmInvoice Print Invoice", "13", "Type mismatch: Tax 2"}));
    EXPECT_FALSE(QFile::exists(pdfPath("1005")));
}

// A disk that fills, at the first bytes of the PDF or at its very last, fails the print: the user
// is told the file and the reason, the earlier PDF stays byte for byte and no other file is left.
TEST_F(Invoice, APrintOnAFullDiskKeepsTheEarlierPdf) {
    layOut1005();
    const InvoiceSheet sheet = sheetOf1005();
    ASSERT_TRUE(ExportInvoicePdf(sheet, InvoiceMode::Print));
    QFile pdf(pdfPath("1005"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray earlier = pdf.readAll();
    pdf.close();
    ASSERT_GT(earlier.size(), 16384);  // more than the file's write buffer holds
    // Hidden files are listed too, so a temporary file left behind under a dotted name would be
    // noticed.
    const QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);

    // The first limit stops the writing early, the second one byte before the end. A failure at
    // the very end appears only when the last buffered bytes go out, so closing the file has to be
    // checked as well as the writes.
    for (const rlim_t limit : {rlim_t(4096), rlim_t(earlier.size() - 1)}) {
        SCOPED_TRACE(limit);
        QStringList* error = expectError();
        bool written = true;
        {
            // The limit holds for the whole process, so it is kept to this block and ends before
            // the test goes on to its checks.
            FileSizeLimit full(limit);
            written = ExportInvoicePdf(sheet, InvoiceMode::Print);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(error->mid(0, 3),
                  (QStringList{"frmInvoice Print Invoice", "75",
                               "Path/File access error: " + pdfPath("1005") + ": File too large"}));
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        // Compared inside EXPECT_TRUE so that a failure does not print both files byte by byte.
        EXPECT_TRUE(pdf.readAll() == earlier);
        pdf.close();
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), files);
    }
}

TEST_F(Invoice, AFailedRunIsReportedAndWritesNothing) {
    layOut1005();
    frmInvoice& w = open("1005");
    // The table is emptied after the window has loaded, so the failure falls in the print run and
    // carries its title, and no preview or file may remain from the half-done run.
    gConnection.execute("DELETE FROM tblMCI");
    QStringList* error = expectError();
    w.cmdPrintInvoice->click();
    EXPECT_EQ(error->value(0), "frmInvoice Print Invoice");
    EXPECT_EQ(error->value(1), "3021");
    EXPECT_FALSE(QFile::exists(pdfPath("1005")));
    EXPECT_TRUE(previews().isEmpty());
}

}  // namespace
