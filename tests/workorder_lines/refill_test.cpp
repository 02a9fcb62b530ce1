// A dialog that stored rows of the work order shown, or a line deleted in the window, refills its
// list and the totals; the customer and equipment boxes keep what the user typed in them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "lines_fixture.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/forms.h"
#include "workorder_lines/frmInvAddLabor.h"
#include "workorder_lines/frmInvPayment.h"
#include "workorder_lines/frmInvSublet.h"
#include "workorders/frmInvoice.h"

// Both tests start from the same work order, whose stored city, make and note differ from the
// texts typed later, so an assertion can tell a kept box from one that was refilled.
class RefillKeepsTyping : public LinesTest {
  protected:
    // Work order W, a product line of 100, its customer copy and equipment stored, shown.
    frmInvoice& opened() {
        // The windows go before the rows: opened() runs once per case, and a window left loaded
        // would carry the boxes of the previous case on while its rows are deleted beneath it.
        Forms::unloadAll();
        for (const char* table : {"tblInvoices", "tblInvCustomers", "tblInvEquipment", "tblInvProducts",
                                  "tblInvLabor", "tblInvPayments", "tblInvSublet"})
            gConnection.execute(QString("DELETE FROM %1").arg(table));
        addWorkOrder("W");
        setColumns("tblInvCustomers", "W",
                   {{"CityShip", "Stored City"}, {"CityBill", "Oldtown"}, {"InvoiceNotes", "stored note"}});
        setColumns("tblInvEquipment", "W", {{"Make", "Ford"}, {"Color", "Red"}});
        // One unit at 100 with no tax rate given makes the starting total 100.00, from which the
        // totals in the cases are counted.
        addRow("tblInvProducts", {{"WorkorderID", "W"}, {"Price", money("100")}, {"Quantity", 1.0}});
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("W");
        return w;
    }
    void TearDown() override {
        Forms::unloadAll();
        LinesTest::TearDown();
    }
};

TEST_F(RefillKeepsTyping, TheBoxesKeepTheTypingAndTheCloseStoresIt) {
    // One hour at 40.00 on top of the product line of 100.00 gives the $140.00 of the labour case.
    const qlonglong brakes = addLabourCode("BRK", {{"Hours", 1.0}, {"LaborRateA", money("40")}});
    struct Case {
        const char* how;
        std::function<void(frmInvoice&)> act;
        const char* total;  // the invoice total shown after it
    } const cases[] = {
        {"labour line dialog",
         [&](frmInvoice& w) {
             w.SSCommand3->click();
             frmInvAddLabor& d = Forms::get<frmInvAddLabor>();
             select(d.lvItems, QString::number(brakes));
             d.lvItems_DblClick();
             d.cmdSaveClose->click();
             settle();
         },
         "$140.00"},
        {"payment dialog",
         [&](frmInvoice& w) {
             // The handler is set before the click because the modal dialog runs inside it: the
             // click returns once the handler has typed 30 and saved. A payment is not part of the
             // invoice total, so that stays at $100.00.
             dialogs_.expectModal("frmInvPayment", [](QDialog& d) {
                 auto& p = static_cast<frmInvPayment&>(d);
                 p.pvAmount->setText("30");
                 p.cmdSaveClose->click();
                 return d.result();
             });
             w.cmdAddPayment->click();
         },
         "$100.00"},
        {"sublet dialog",
         [](frmInvoice& w) {
             // The click returns with this dialog still open, so it is filled in from here, not in
             // a handler; 25 on top of 100.00 makes $125.00.
             w.cmdNewSublet->click();
             frmInvSublet& d = Forms::get<frmInvSublet>();
             d.txtSubletSell->setText("25");
             d.cmdSaveClose->click();
             settle();
         },
         "$125.00"},
        {"product line deleted",
         [&](frmInvoice& w) {
             // Row 0 is the sole product line, so the total falls to $0.00 once the delete is
             // confirmed.
             w.lstItems->selectRow(0);
             dialogs_.expectMsgBox("Are you sure that you want to delete this item?", mb::Yes);
             w.cmdDeletePart->click();
         },
         "$0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        frmInvoice& w = opened();
        w.txtCityShip->setText("Typed City");
        w.txtMake->setText("Typed Make");
        w.txtNotes->setPlainText("typed note");
        // Boxes without typing follow what another workstation stored meanwhile.
        gConnection.execute("UPDATE tblInvCustomers SET CityBill = 'Theirs' WHERE WorkorderID = 'W'");
        // The window loaded Oldtown and Red. Neither box is typed in, so the refill has to replace
        // both values.
        gConnection.execute("UPDATE tblInvEquipment SET Color = 'Blue' WHERE WorkorderID = 'W'");
        c.act(w);
        EXPECT_EQ(w.txtInvTot->text(), c.total);
        EXPECT_EQ(w.txtCityShip->text(), "Typed City");
        EXPECT_EQ(w.txtMake->text(), "Typed Make");
        EXPECT_EQ(w.txtNotes->toPlainText(), "typed note");
        EXPECT_EQ(w.txtCityBill->text(), "Theirs");
        EXPECT_EQ(w.txtColor->text(), "Blue");
        // The refill itself stores nothing: the typed city is in the box alone until the window
        // closes.
        EXPECT_EQ(stored("tblInvCustomers", "W", "CityShip").toString(), "Stored City");

        w.cmdClose->click();
        settle();
        EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
        EXPECT_EQ(stored("tblInvCustomers", "W", "CityShip").toString(), "Typed City");
        EXPECT_EQ(stored("tblInvCustomers", "W", "InvoiceNotes").toString(), "typed note");
        EXPECT_EQ(stored("tblInvEquipment", "W", "Make").toString(), "Typed Make");
        // The close writes the typed columns and leaves these two as the other workstation stored
        // them; writing back Oldtown and Red from the first load would undo that change.
        EXPECT_EQ(stored("tblInvCustomers", "W", "CityBill").toString(), "Theirs");
        EXPECT_EQ(stored("tblInvEquipment", "W", "Color").toString(), "Blue");
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

// A box that kept its typing through a refill still counts another workstation's change to its
// column, made before the refill, as theirs: the save asks.
TEST_F(RefillKeepsTyping, AColumnChangedElsewhereBeforeTheRefillIsStillAskedAbout) {
    frmInvoice& w = opened();
    w.txtCityShip->setText("Typed City");
    // The change falls between the typing and the refill, so the refill reads Their City while the
    // box goes on showing Typed City. Taking the value just read as the new base for comparison
    // would hide the conflict and overwrite it silently.
    gConnection.execute("UPDATE tblInvCustomers SET CityShip = 'Their City' WHERE WorkorderID = 'W'");
    w.FillItems("W");
    EXPECT_EQ(w.txtCityShip->text(), "Typed City");
    dialogs_.expectMsgBox(
        "Work order W was changed at another workstation: Ship To City. Save your values over theirs?",
        mb::No);
    // Answering No makes the save return false and leaves the other workstation's city in the
    // table.
    EXPECT_FALSE(w.SaveInvoice());
    EXPECT_EQ(stored("tblInvCustomers", "W", "CityShip").toString(), "Their City");
    EXPECT_EQ(w.txtCityShip->text(), "Their City");  // declined: shown as stored
}
