/*
 * Prints the customer list onto a recording printer and checks which texts land where and on which
 * page. printAll() goes the way a user does, from the list's Print button through the setup dialog
 * and the preview, and the recorder in printers_ keeps what was drawn. texts() turns that into
 * strings with positions, so a test can look for an exact text at an exact place. Customers have
 * to be stored, and the sort box set, before printAll() runs.
 */
#include <QComboBox>
#include <QGroupBox>

#include "customers/frmCustList.h"
#include "customers_fixture.h"
#include "platform/print/fakeprinters.h"
#include "platform/ui/forms.h"
#include "printing/frmMultiPgPreview.h"
#include "printing/frmPrinterSetUp.h"
#include "printing/printing.h"

namespace {

// The printout, printed through "Print All" onto a recording printer (a character is 0.1 inch
// wide and a line 0.2 inch high at 10 points).
class Printout : public CustomerTest {
  protected:
    void SetUp() override {
        CustomerTest::SetUp();
        printers_.add("Office Laser");
        printers_.defaultName = "Office Laser";
        // This flag is global and would carry over a cancelled setup from an earlier test.
        gPrintSetupCancelled = false;
    }
    void TearDown() override {
        // The preview is dropped here, while printers_ still exists; members of the fixture are
        // destroyed after TearDown.
        gPrintPreview.reset();
        CustomerTest::TearDown();
    }
    // Both dialogs are queued before the click, in the order they open: setup, then preview. Each
    // handler presses the buttons itself, and the casts rely on the dialog names matching their
    // classes.
    void printAll() {
        dialogs_.expectModal("frmPrinterSetUp", [](QDialog& d) {
            auto& s = static_cast<frmPrinterSetUp&>(d);
            // isHidden() tells whether the control itself was hidden, whether or not the dialog is
            // on screen.
            EXPECT_TRUE(s.fraOrientation->isHidden());
            EXPECT_FALSE(s.cmdPrint->isHidden());
            s.cmdPrint_Click();
            return 0;
        });
        dialogs_.expectModal("frmMultiPgPreview", [](QDialog& d) {
            auto& p = static_cast<frmMultiPgPreview&>(d);
            p.cmd_print_Click();
            p.cmdPrint_Click();
            return 0;
        });
        frmCustList& w = Forms::get<frmCustList>();
        w.ShowWindow();
        click(w.cmdPrint);
    }
    // Texts of the printer job as "text@x,y".
    QStringList texts(int page = 0) const {
        // Page 0 stands for all pages; real pages count from 1. Positions are fixed to two
        // decimals so that they compare as text.
        QStringList out;
        for (const DrawOp& op : printers_.recorder.of(DrawOp::Text))
            if (page == 0 || op.page == page)
                out << QString("%1@%2,%3").arg(op.text).arg(op.x, 0, 'f', 2).arg(op.y, 0, 'f', 2);
        return out;
    }
    FakePrinters printers_;
};

TEST_F(Printout, OneLinePerCustomerAtItsColumns) {
    addCustomer({{"ContactLastName", "Smith"},
                 {"CompanyName", "Acme"},
                 {"Address", "1 Main\r\nSuite 2"},
                 {"PhoneNumber", "555-1"},
                 {"FaxNumber", "555-2"}});
    addCustomer({{"ContactFirstName", "Nolast"}});
    printAll();
    const QStringList all = texts();
    // The customer without a last name (sorted first) prints blanks; Smith's address is one line.
    EXPECT_TRUE(all.contains("Complete Customer List@0.50,0.50"));
    EXPECT_TRUE(all.contains("Customer Name@0.50,1.00"));
    EXPECT_TRUE(all.contains("Fax Number@6.50,1.00"));
    // Smith is the second row: the first is at 1.46 and rows are 0.2 apart, which gives 1.66.
    EXPECT_TRUE(all.contains("Smith, @0.50,1.66"));
    EXPECT_TRUE(all.contains("Acme@2.25,1.66"));
    EXPECT_TRUE(all.contains("1 Main, Suite 2@4.00,1.66"));
    EXPECT_TRUE(all.contains("555-1@6.00,1.66"));
    EXPECT_TRUE(all.contains("555-2@7.00,1.66"));
    // This is where the second address line would land if the line break were printed as such.
    EXPECT_FALSE(all.contains("Suite 2@4.00,1.86"));
    EXPECT_EQ(printers_.recorder.pagesOf(), 1);
}

TEST_F(Printout, RowAtEightInchesEndsThePageWithTheContinuation) {
    // Rows start at 1.46 and run 0.2 apart: the 34th, at 8.06, is the last of the first page.
    for (int i = 1; i <= 35; ++i)
        addCustomer({{"ContactLastName", QString("C%1").arg(i, 2, 10, QChar('0'))}});
    printAll();
    // Row 33 is at 7.86, still short of eight inches, so the page goes on. Row 34 passes the limit
    // and is printed before the break, which leaves one customer for page two.
    EXPECT_EQ(printers_.recorder.pagesOf(), 2);
    const QStringList first = texts(1), second = texts(2);
    EXPECT_TRUE(first.contains("C34, @0.50,8.06"));
    EXPECT_EQ(first.filter("Continued onto next page").size(), 1);
    EXPECT_TRUE(first.filter("Continued onto next page").first().endsWith(",8.25"));
    EXPECT_EQ(first.filter("Printed: ").size(), 1);
    EXPECT_TRUE(second.contains("Complete Customer List@0.50,0.50"));
    EXPECT_TRUE(second.contains("C35, @0.50,1.46"));
    EXPECT_EQ(second.filter("Continued").size(), 0);
    EXPECT_EQ(second.filter("Printed: ").size(), 1);
}

TEST_F(Printout, CompanyOrderWhenTheSortBoxSaysSo) {
    addCustomer({{"ContactLastName", "Able"}, {"CompanyName", "Zed"}});
    addCustomer({{"ContactLastName", "Baker"}, {"CompanyName", "Acme"}});
    frmCustList& w = Forms::get<frmCustList>();
    // No activated signal is sent here, so the order of the printout has to come from the state of
    // the box.
    w.cboSortBy->setCurrentIndex(1);
    printAll();
    // Matches texts at the left edge between 1 and 2 inches down, which includes the column
    // heading at 1.00. The filter on ", @" then leaves the names alone.
    const QStringList rows = texts().filter("@0.50,1.");
    EXPECT_EQ(rows.filter(", @").value(0), "Baker, @0.50,1.46");
}

}  // namespace
