// The dialogs of a work order that have Cancel beside their save: a close from the frame does what
// Cancel does, storing nothing of what was typed, and the work-order window's close then asks
// nothing about them.
#include "support/frame_close.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "lines_fixture.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/forms.h"
#include "workorder_lines/frmEstRevisions.h"
#include "workorder_lines/frmInvAddItem.h"
#include "workorder_lines/frmInvAddLabor.h"
#include "workorder_lines/frmInvPayment.h"
#include "workorder_lines/frmInvSublet.h"
#include "workorders/frmInvoice.h"

using DialogFrameClose = LinesTest;

// Runs five dialogs with two ways of closing, ten passes in all, each with its own fresh work
// order W. Both ways must end in the same state: no row in the dialog's table, no dialog visible
// and a window that closes at once.
TEST_F(DialogFrameClose, DoesWhatCancelDoes) {
    addProduct("P1", 0, QVariant());
    // Each dialog with a line typed in it; `close` is Cancel or the frame.
    using Close = std::function<void(QWidget & dialog, QPushButton * cancel)>;
    // Both closers take the dialog and its Cancel button, and each ignores the one it does not
    // need, so every case is written once and run both ways.
    const Close byCancel = [](QWidget&, QPushButton* cancel) { cancel->click(); };
    const Close byFrame = [](QWidget& dialog, QPushButton*) { CloseFromFrame(dialog); };
    struct Case {
        const char* dialog;
        const char* table;  // where a save would store the line
        // Opens the dialog from the work-order window, types into it and ends by calling the
        // closer it is given.
        std::function<void(frmInvoice&, const Close&)> typeAndClose;
    } const cases[] = {
        {"product line", "tblInvProducts",
         [](frmInvoice& w, const Close& close) {
             w.cmdAddPart->click();
             frmInvAddItem& d = Forms::get<frmInvAddItem>();
             d.txtPartID->setText("P1");
             d.txtPartDescription->setPlainText("typed");
             close(d, d.cmdCancel);
         }},
        {"labour line", "tblInvLabor",
         [](frmInvoice& w, const Close& close) {
             w.cmdAddLabor->click();
             frmInvAddLabor& d = Forms::get<frmInvAddLabor>();
             d.txtLaborCode->setText("L1");
             d.txtLaborTitle->setText("typed");
             close(d, d.cmdCancel);
         }},
        {"sublet charge", "tblInvSublet",
         [](frmInvoice& w, const Close& close) {
             w.cmdNewSublet->click();
             frmInvSublet& d = Forms::get<frmInvSublet>();
             d.txtSubletCompany->setText("Glass Co");
             d.txtSubletSell->setText("25");
             close(d, d.cmdCancel);
         }},
        {"revision", "tblInvRevisions",
         [](frmInvoice& w, const Close& close) {
             w.cmdAddRev->click();
             frmEstRevisions& d = Forms::get<frmEstRevisions>();
             d.txtWhoApproved->setText("typed");
             close(d, d.cmdCancel);
         }},
        {"payment", "tblInvPayments",
         [this](frmInvoice& w, const Close& close) {
             // The dialog is modal, so typing and closing happen in this handler, which runs
             // inside the click on cmdAddPayment below. The closer is captured by copy to be kept
             // with the queued handler.
             dialogs_.expectModal("frmInvPayment", [close](QDialog& d) {
                 auto& p = static_cast<frmInvPayment&>(d);
                 // Shown explicitly so that the isVisible() check after the close proves that the
                 // close hid it.
                 p.show();
                 p.pvAmount->setText("30");
                 close(p, p.cmdCancel);
                 EXPECT_FALSE(p.isVisible());
                 return d.result();
             });
             w.cmdAddPayment->click();
         }},
    };
    for (const Case& c : cases) {
        for (const auto& [how, close] : {std::pair{"Cancel", byCancel}, std::pair{"frame", byFrame}}) {
            SCOPED_TRACE(std::string(c.dialog) + ", " + how);
            // The forms of the previous pass go first, then its rows, so that no open window still
            // refers to the W that is deleted and a new W can be added.
            Forms::unloadAll();
            gConnection.execute("DELETE FROM tblInvoices");
            gConnection.execute("DELETE FROM tblInvCustomers");
            gConnection.execute("DELETE FROM tblInvEquipment");
            addWorkOrder("W");
            frmInvoice& w = Forms::get<frmInvoice>();
            w.LoadInvoice("W");
            w.ShowWindow();
            c.typeAndClose(w, close);
            // Lets events queued by the close run before counting, so that a store made late would
            // be found as well.
            QCoreApplication::processEvents();
            EXPECT_EQ(count(c.table), 0);
            // topLevelWidgets() also lists hidden widgets, so dialogs are judged by visibility
            // rather than by whether they still exist; the object name tells which one stayed
            // open.
            for (QWidget* open : QApplication::topLevelWidgets())
                if (qobject_cast<QDialog*>(open)) {
                    EXPECT_FALSE(open->isVisible()) << open->objectName().toStdString();
                }
            // Nothing is left to store: the window closes without a question.
            w.cmdClose->click();
            // The counts are taken a second time because closing the window is another moment at
            // which something typed could be stored.
            settle();
            EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
            EXPECT_EQ(count(c.table), 0);
            // For the payment case this also confirms that the queued dialog was really opened.
            EXPECT_EQ(dialogs_.pending(), 0);
        }
    }
    // The last pass has no later pass to unload its forms, so they are unloaded here.
    Forms::unloadAll();
}
