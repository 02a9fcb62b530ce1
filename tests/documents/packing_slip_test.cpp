// The packing slip of the work-order window, printed onto a recording printer whose printable
// area is 8 x 10.5 inches (a character is fontSize / 100 inch wide and a line fontSize / 50 inch
// high: 0.1 and 0.2 at 10 points).
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "documents/modPackingSlip.h"
#include "documents_fixture.h"
#include "platform/core/failure.h"
#include "platform/print/fakeprinters.h"
#include "platform/ui/datebox.h"
#include "printing/frmMultiPgPreview.h"
#include "printing/frmPrinterSetUp.h"
#include "printing/printing.h"

namespace {

struct At {
    const char* text;
    double x, y;
};

class PackingSlip : public DocumentsTest {
  protected:
    void SetUp() override {
        DocumentsTest::SetUp();
        printers_.add("Office Laser");
        printers_.defaultName = "Office Laser";
        gPrintSetupCancelled = false;
        setCompany({{"PhoneNumber", "5551234567"}, {"FaxNumber", QVariant()}});
        layOut1005();
        setColumns("tblInvoices", "1005", {{"ShipVia", "UPS"}, {"datefinished", QDate(2026, 3, 5)}});
        setColumns("tblInvCustomers", "1005",
                   {{"FirstShip", "Jim"},
                    {"LastShip", "Doe"},
                    {"Addr1Ship", "9 Oak Ln"},
                    {"CityShip", "Ogdenville"},
                    {"StShip", "IL"},
                    {"PostalShip", "62999"}});
    }
    void TearDown() override {
        gPrintPreview.reset();
        DocumentsTest::TearDown();
    }

    // The set-up window answered by its Print button, then the preview by "Print All" (or Exit).
    void expectSetUpAndPreview(bool printAll = true) {
        dialogs_.expectModal("frmPrinterSetUp", [](QDialog& d) {
            auto& s = static_cast<frmPrinterSetUp&>(d);
            EXPECT_TRUE(s.fraOrientation->isHidden());
            EXPECT_FALSE(s.cmdPrint->isHidden());
            s.cmdPrint_Click();
            return 0;
        });
        dialogs_.expectModal("frmMultiPgPreview", [this, printAll](QDialog& d) {
            auto& p = static_cast<frmMultiPgPreview&>(d);
            previewPages = p.PageNumber + 1;
            if (printAll) {
                p.cmd_print_Click();
                p.cmdPrint_Click();
            } else {
                p.cmd_quit_Click();
            }
            return 0;
        });
    }
    // Prints the slip of 1005 from the payment frame's button, through "Print All".
    void printSlip() {
        expectSetUpAndPreview();
        open("1005").cmdPrintPacking->click();
    }
    // Texts of the printer job (of one page when page > 0).
    QStringList texts(int page = 0) const {
        QStringList out;
        for (const DrawOp& op : printers_.recorder.of(DrawOp::Text))
            if (page == 0 || op.page == page) out << op.text;
        return out;
    }
    const DrawOp* textOp(const QString& text, int page = 0) const {
        for (const DrawOp& op : printers_.recorder.ops)
            if (op.kind == DrawOp::Text && op.text == text && (page == 0 || op.page == page)) return &op;
        return nullptr;
    }
    // Each text is drawn with its top-left corner at its place.
    void expectAt(std::initializer_list<At> places, int page = 0) const {
        for (const At& a : places) {
            const DrawOp* op = textOp(a.text, page);
            if (!op) {
                ADD_FAILURE() << "not drawn: \"" << a.text << "\" in\n"
                              << texts(page).join('\n').toStdString();
                continue;
            }
            EXPECT_NEAR(op->x, a.x, 1e-4) << a.text;
            EXPECT_NEAR(op->y, a.y, 1e-4) << a.text;
        }
    }
    // Product lines G-1 ... G-n of one unit each.
    static void addLines(int n, const QString& description = "Gasket") {
        for (int i = 1; i <= n; ++i)
            addRow("tblInvProducts", {{"WorkorderID", "1005"},
                                      {"PartID", QString("G-%1").arg(i)},
                                      {"PartDescription", description},
                                      {"Price", money("1")},
                                      {"Quantity", 1.0}});
    }
    static int countOf(const QStringList& texts, const QString& pattern) {
        return int(texts.filter(QRegularExpression(pattern)).size());
    }

    FakePrinters printers_;
    int previewPages = 0;
};

TEST_F(PackingSlip, HeaderBlocksAndRowsStandAtTheirPlaces) {
    printers_.setOrientation(2);
    printSlip();
    EXPECT_EQ(printers_.orientation(), 1) << "the slip is portrait";
    EXPECT_EQ(printers_.recorder.pagesOf(1), 1);
    expectAt({
        {"Acme Repair", 0.5, 0.5},
        {"12 Main St", 0.5, 0.9},
        {"Springfield,  IL  62701", 0.5, 1.14},
        {"Phone: (555) 123-4567   Fax: ", 0.5, 1.38},
        {"Email: shop@acme.test", 0.5, 1.62},
        {"Packing Slip", 4.15, 1.96},  // W - 3.85, 0.15 above the rules at 2.11
        {"Customer Information", 2.6, 2.525},
        {"Bill To:", 1.5, 2.82},
        {"Ship To:", 5.5, 2.845},
        {"Jane Doe", 0.5, 3.085},
        {"Doe Farms", 0.5, 3.325},
        {"4 Elm Rd", 0.5, 3.565},
        {"Shelbyville,  IL 62565", 0.5, 3.805},
        {"Jim Doe", 4.0, 3.085},
        {"9 Oak Ln", 4.0, 3.565},
        {"Ogdenville,  IL 62999", 4.0, 3.805},
        {"Item Details", 3.16, 4.21},
        {"Item #", 0.6, 4.64},
        {"Item Description", 1.6, 4.64},
        {"QTY", 7.14, 4.64},
        {"Date ", 5.0, 0.5},
        {"03/05/2026", 6.3, 0.5},
        {"Invoice #", 5.0, 0.74},
        {"1005", 7.02, 0.74},
        {"Ship Via ", 5.0, 0.98},
        {"UPS", 7.14, 0.98},
        {"P-100", 0.6, 4.99},
        {"Oil filter", 1.6, 4.99},
        {"2.5", 7.275, 4.99},  // right edge W - 0.425, not the heading's W - 0.5
        {"Pg. 1", 7.0, 10.16},
    });
    // The company block, the title and the column headings are bold; the addresses and rows not.
    const DrawOp* title = textOp("Packing Slip");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize, 20);
    EXPECT_TRUE(title->bold);
    EXPECT_TRUE(textOp("Customer Information")->italic);
    EXPECT_EQ(textOp("Customer Information")->fontSize, 14);
    EXPECT_FALSE(textOp("Item #")->italic);
    EXPECT_TRUE(textOp("Ship Via ")->bold);
    EXPECT_FALSE(textOp("Jane Doe")->bold);
    EXPECT_FALSE(textOp("Oil filter")->bold);
    EXPECT_EQ(textOp("Oil filter")->fontSize, 10);
    EXPECT_TRUE(texts().filter("$").isEmpty()) << "no prices";

    // Two grey bars; the title rules, the column rule and the closing rule at 8.55.
    const QList<DrawOp> bars = printers_.recorder.of(DrawOp::Rectangle);
    ASSERT_EQ(bars.size(), 2);
    for (const DrawOp& bar : bars) {
        EXPECT_EQ(bar.color, 0xC0C0C0);
        EXPECT_EQ(bar.fillStyle, 0);
        EXPECT_NEAR(bar.x, 0.5, 1e-4);
        EXPECT_NEAR(bar.x2, 7.5, 1e-4);
        EXPECT_NEAR(bar.y2 - bar.y, 0.25, 1e-4);
    }
    EXPECT_NEAR(bars[0].y, 2.51, 1e-4);
    EXPECT_NEAR(bars[1].y, 4.195, 1e-4);
    QStringList rules;
    for (const DrawOp& op : printers_.recorder.of(DrawOp::Line))
        rules << QString("%1-%2@%3").arg(op.x, 0, 'f', 2).arg(op.x2, 0, 'f', 2).arg(op.y, 0, 'f', 2);
    for (const char* rule : {"0.50-4.00@2.14", "6.00-7.50@2.14", "0.50-7.50@4.91", "0.50-7.50@8.58"})
        EXPECT_TRUE(rules.contains(rule)) << rule << " in " << rules.join(' ').toStdString();
}

// The slip prints the invoice it is handed; the rows come from the stored work order.
TEST_F(PackingSlip, PrintsAnInvoiceSheetWithoutTheWindow) {
    InvoiceSheet sheet = sheetOf1005();
    sheet.completed = {"next week", {}, Failure(13, "Type mismatch")};  // printed as typed
    expectSetUpAndPreview();
    PrintPackingSlip(sheet);
    EXPECT_EQ(Forms::find<frmInvoice>(), nullptr);
    expectAt({
        {"Roy Roe", 0.5, 3.085},
        {"Roe Ranch", 0.5, 3.325},
        {"Capital City,  IL 62998", 0.5, 3.805},
        {"Rita Roe", 4.0, 3.085},
        {"Roe Barn", 4.0, 3.325},
        {"8 Pine Ct", 4.0, 3.565},
        {"next week", 6.42, 0.5},
        {"Estimate #", 5.0, 0.74},
        {"1005", 7.02, 0.74},
        {"FedEx", 6.9, 0.98},
        {"P-100", 0.6, 4.99},
    });
}

TEST_F(PackingSlip, PhoneLineAndEmptyValues) {
    // A company row without name or address prints them as empty text.
    setCompany({{"CompanyName", QVariant()},
                {"Address", QVariant()},
                {"PhoneNumber", QVariant()},
                {"FaxNumber", "5551234568"}});
    setColumns("tblInvoices", "1005", {{"ShipVia", QVariant()}, {"datefinished", QVariant()}});
    setColumns("tblInvCustomers", "1005",
               {{"FirstBill", QVariant()}, {"LastBill", QVariant()}, {"CompBill", QVariant()}});
    printSlip();
    expectAt({
        {"Phone:    Fax: (555) 123-4568", 0.5, 1.38},  // the lines above keep their places
        {"Ship Via ", 5.0, 0.98},
        {" ", 0.5, 3.085},  // an empty name prints a single blank
        {"4 Elm Rd", 0.5, 3.565},
    });
    EXPECT_EQ(countOf(texts(), "^Date $"), 1);
}

// Digits alone are laid into the phone pattern; a number typed with punctuation prints as typed.
TEST_F(PackingSlip, ThePhonePatternLeavesPunctuatedNumbersAsTyped) {
    const struct {
        const char* phone;
        const char* fax;
        const char* line;
    } cases[] = {
        {"5551234567", "15551234568", "Phone: (555) 123-4567   Fax: (1555) 123-4568"},
        {"(555) 123-4567", "555-123-4568", "Phone: (555) 123-4567   Fax: 555-123-4568"},
        {"+44 20 7946 0000", "555.123.4568", "Phone: +44 20 7946 0000   Fax: 555.123.4568"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        printers_.recorder.clear();
        setCompany({{"PhoneNumber", c.phone}, {"FaxNumber", c.fax}});
        printSlip();
        EXPECT_TRUE(texts().contains(c.line)) << texts().filter("Phone").join('|').toStdString();
    }
}

TEST_F(PackingSlip, NoLinesGiveOnePageAndALongListContinues) {
    // Rows start at 4.99 and advance 0.25: the 15th ends at 8.69, the first at 8.5 or lower, so
    // a page holds 15 rows, and the rule also runs after the last row.
    const struct {
        int lines;
        int pages;
        int rowsOnLast;
    } cases[] = {{0, 1, 0}, {14, 1, 14}, {15, 2, 0}, {16, 2, 1}, {31, 3, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        printers_.recorder.clear();
        gConnection.execute("DELETE FROM tblInvProducts");
        addLines(c.lines);
        printSlip();
        EXPECT_EQ(printers_.recorder.pagesOf(1), c.pages);
        const QStringList all = texts();
        EXPECT_EQ(countOf(all, "^Continued onto next page\\.{11}$"), c.pages - 1);
        EXPECT_EQ(countOf(all, "^Packing Slip$"), c.pages) << "the header on every page";
        EXPECT_EQ(countOf(all, "^G-\\d+$"), c.lines);
        EXPECT_EQ(countOf(texts(c.pages), "^G-\\d+$"), c.rowsOnLast);
        EXPECT_EQ(countOf(texts(c.pages), QString("^Pg\\. %1$").arg(c.pages)), 1);
        for (int page = 1; page < c.pages; ++page) {
            expectAt({{"Continued onto next page...........", 1.2, 9.5}, {"Packing Slip", 4.15, 1.96}}, page);
            expectAt({{"Packing Slip", 4.15, 1.96}}, page + 1);
        }
        if (c.rowsOnLast > 0 && c.pages > 1)
            expectAt({{qPrintable(QString("G-%1").arg(15 * (c.pages - 1) + 1)), 0.6, 4.99}}, c.pages);
    }
}

TEST_F(PackingSlip, CancelDrawsNothingAndExitPrintsNothing) {
    dialogs_.expectModal("frmPrinterSetUp", [](QDialog& d) {
        static_cast<frmPrinterSetUp&>(d).cmdQuit_Click();
        return 0;
    });
    frmInvoice& w = open("1005");
    w.cmdPrintPacking->click();
    EXPECT_EQ(printers_.recorder.jobsStarted, 0);
    EXPECT_EQ(Forms::find<frmMultiPgPreview>(), nullptr);
    EXPECT_EQ(gPrintPreview, nullptr);

    expectSetUpAndPreview(false);
    w.cmdPrintPacking->click();
    EXPECT_EQ(previewPages, 1);
    EXPECT_EQ(printers_.recorder.jobsStarted, 0);
    EXPECT_EQ(gPrintPreview, nullptr);
}

// "Print All" draws the slip again, reading the lines anew.
TEST_F(PackingSlip, ThePrinterPassReadsTheLinesAgain) {
    dialogs_.expectModal("frmPrinterSetUp", [](QDialog& d) {
        static_cast<frmPrinterSetUp&>(d).cmdPreview_Click();
        return 0;
    });
    dialogs_.expectModal("frmMultiPgPreview", [](QDialog& d) {
        auto& p = static_cast<frmMultiPgPreview&>(d);
        addLines(1);
        p.cmd_print_Click();
        p.cmdPrint_Click();
        return 0;
    });
    open("1005").cmdPrintPacking->click();
    EXPECT_EQ(printers_.recorder.jobsStarted, 1);
    expectAt({{"P-100", 0.6, 4.99}, {"G-1", 0.6, 5.24}});
    EXPECT_EQ(gPrintPreview, nullptr);
}

TEST_F(PackingSlip, BothButtonsSaveFirstAndAFailedSaveStillPrints) {
    frmInvoice& w = open("1005");
    w.txtFirstShip->setText("Joan");
    expectSetUpAndPreview();
    w.cmdSidePrintPack->click();
    EXPECT_EQ(stored("tblInvCustomers", "1005", "FirstShip").toString(), "Joan");
    expectAt({{"Joan Doe", 4.0, 3.085}});

    // A completion date that is no date fails the save, which reports it; the slip goes on with
    // the boxes as they stand.
    printers_.recorder.clear();
    w.txtLastShip->setText("Roe");
    w.pvComplete->setText("soon");
    QStringList* error = expectError();
    expectSetUpAndPreview();
    w.cmdPrintPacking->click();
    EXPECT_EQ(error->value(0), "frmInvoice");
    EXPECT_EQ(stored("tblInvCustomers", "1005", "LastShip").toString(), "Doe");
    expectAt({{"Joan Roe", 4.0, 3.085}, {"soon", 7.02, 0.5}});
}

TEST_F(PackingSlip, AFailureWhileDrawingIsReportedAndNoPreviewOpens) {
    addRow("tblInvProducts",
           {{"WorkorderID", "1005"}, {"PartID", "X-1"}, {"PartDescription", "No quantity"}});
    dialogs_.expectModal("frmPrinterSetUp", [](QDialog& d) {
        static_cast<frmPrinterSetUp&>(d).cmdPreview_Click();
        return 0;
    });
    QStringList* error = expectError();
    frmInvoice& w = open("1005");
    w.cmdPrintPacking->click();
    EXPECT_EQ(*error, QStringList({"frmInvoice", "94", "Invalid use of Null"}));
    EXPECT_EQ(Forms::find<frmMultiPgPreview>(), nullptr);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

// A description wider than its column wraps before the quantity, an item number within its own
// column, and the next row starts below the row's last line.
TEST_F(PackingSlip, WrappedTextMakesRoomForItself) {
    gConnection.execute("DELETE FROM tblInvProducts");
    const QString words = QString("word ").repeated(20).trimmed();  // 99 characters: 9.9 inches
    addRow("tblInvProducts", {{"WorkorderID", "1005"},
                              {"PartID", "ABCDEFGHIJKLM"},
                              {"PartDescription", words},
                              {"Quantity", 12.0}});
    addLines(1);
    printSlip();
    // The description runs from 1.6 to 0.1 before the quantity, which starts at 7.375.
    const QString first = QString("word ").repeated(11), second = QString("word ").repeated(8) + "word";
    expectAt({
        {"12", 7.375, 4.99},
        {"ABCDEFGH", 0.6, 4.99},
        {"IJKLM", 0.6, 5.19},
        {qPrintable(first), 1.6, 4.99},
        {qPrintable(second), 1.6, 5.19},
        {"G-1", 0.6, 5.44},
    });

    // A row of several lines that would reach below the list moves whole to the next page.
    printers_.recorder.clear();
    gConnection.execute("DELETE FROM tblInvProducts");
    addLines(13);  // the 13th row ends at 8.19
    addRow("tblInvProducts", {{"WorkorderID", "1005"},
                              {"PartID", "LONG"},
                              {"PartDescription", words + " " + words},
                              {"Quantity", 1.0}});
    printSlip();
    EXPECT_EQ(printers_.recorder.pagesOf(1), 2);
    expectAt({{"Continued onto next page...........", 1.2, 9.5}}, 1);
    expectAt({{"LONG", 0.6, 4.99}}, 2);
    EXPECT_EQ(countOf(texts(2), "^word"), 4);
    EXPECT_EQ(countOf(texts(2), "^Pg\\. 2$"), 1);
}

}  // namespace
