/*
 * Drives the estimate revision dialog from the invoice window and checks both the stored rows and
 * the window's revision list. A test shows work order R, opens the dialog by the add button or a
 * double click on a list row, changes boxes and saves; the dialog then writes its row and the list
 * is filled again. Rows a test inserts directly reach the list only after LoadRevisions or
 * LoadInvoice. Expected message boxes and errors have to be announced before the click that raises
 * them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/currencybox.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "workorder_lines/frmEstRevisions.h"
#include "workorders/frmInvoice.h"
#include "workorders/workorder_fixture.h"

// Holds the work order the tests share and a reader for the stored revision.
class Revisions : public WorkOrderTest {
  protected:
    // Work order R totalling 250.00 with the bill-to names and phone given, shown in the window.
    frmInvoice& opened(const QVariant& last = {}, const QVariant& first = {}, const QVariant& phone = {}) {
        // A null name or phone is stored as null, which lets a test check what the dialog offers
        // when the customer has none.
        addWorkOrder("R");
        setColumns("tblInvCustomers", "R", {{"LastBill", last}, {"FirstBill", first}, {"PhoneBill", phone}});
        addRow("tblInvProducts", {{"WorkorderID", "R"}, {"Price", money("250")}, {"Quantity", 1.0}});
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("R");
        return w;
    }
    // Reads the first row of the whole table, with no filter or order, so it is meaningful only
    // while a single revision is stored.
    static QVariant revision(const char* column) {
        Recordset rs(gConnection, "SELECT * FROM tblInvRevisions");
        return rs.value(column);
    }
};

// Saving without typing has to store the defaults taken from the work order: 250.00 as the
// original amount, the bill-to name as approver and the bill-to phone. Without names the approver
// is the bare separator ", ", not an empty text.
TEST_F(Revisions, AnUntouchedNewRevisionStoresWhatTheDialogOffers) {
    struct Case {
        QVariant last, first, phone;
        const char* approvedBy;
    } cases[] = {
        {"Smith", "Ann", "555-0100", "Smith, Ann"},
        {QVariant(), QVariant(), QVariant(), ", "},
    };
    for (const Case& c : cases) {
        frmInvoice& w = opened(c.last, c.first, c.phone);
        w.cmdAddRev->click();
        frmEstRevisions* d = Forms::find<frmEstRevisions>();
        // Stops the test here if no dialog opened, since the next line would use a null pointer.
        ASSERT_TRUE(d);
        d->cmdSaveClose->click();
        settle();
        EXPECT_FALSE(Forms::isLoaded<frmEstRevisions>());
        EXPECT_EQ(revision("WorkorderID").toString(), "R");
        EXPECT_EQ(revision("ContactHow").toString(), "By Phone");
        EXPECT_EQ(revision("OrigAmt").value<Currency>(), money("250"));
        EXPECT_EQ(revision("RevisedAmt").value<Currency>(), money("0"));
        // Date and time are compared with constants, so this holds only while the clock the dialog
        // reads is pinned to that moment.
        EXPECT_EQ(revision("RevisedDate").toString(), "3/14/2026");
        EXPECT_EQ(revision("RevisedTime").toString(), "9:30:00 AM");
        EXPECT_EQ(revision("ApprovedBy").toString(), c.approvedBy);
        // Compared as a variant, not as text, so a missing phone has to be stored as null and not
        // as an empty string.
        EXPECT_EQ(revision("Phone"), c.phone);
        EXPECT_TRUE(revision("RevReason").isNull());
        ASSERT_EQ(w.lstRevisions->count(), 1);
        EXPECT_EQ(w.lstRevisions->text(0, 1), "$250.00");
        EXPECT_EQ(w.lstRevisions->text(0, 2), "$0.00");
        // The second case adds work order R again, so the windows are closed and its rows removed
        // first; a revision left behind would also make revision() ambiguous.
        Forms::unloadAll();
        for (const char* table :
             {"tblInvoices", "tblInvCustomers", "tblInvEquipment", "tblInvProducts", "tblInvRevisions"})
            gConnection.execute(QString("DELETE FROM %1").arg(table));
    }
}

// A box that is emptied leaves its column as it was, while a box given a new value overwrites it.
// Phone and reason therefore survive being cleared, and contact and revised amount change.
TEST_F(Revisions, EditingShowsTheRevisionAndNeverEmptiesAField) {
    frmInvoice& w = opened();
    addRow("tblInvRevisions", {{"WorkorderID", "R"},
                               {"ContactHow", "By Fax"},
                               {"OrigAmt", money("100")},
                               {"Phone", "555"},
                               {"RevReason", "more rust"}});
    w.LoadRevisions("R");
    w.lstRevisions->selectRow(0);
    w.lstRevisions_DblClick();
    frmEstRevisions* d = Forms::find<frmEstRevisions>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->txtLaborDescription->toPlainText(), "more rust");
    EXPECT_EQ(d->cboContactHow->currentText(), "By Fax");
    // The inserted row has no date, and the dialog shows that as an empty box instead of offering
    // a default as it does for a new revision.
    EXPECT_EQ(d->txtRevDate->text(), "");
    d->txtRevPhone->clear();
    d->txtLaborDescription->clear();
    d->cboContactHow->setCurrentText("In Person");
    d->txtRevisedAmt->setText("80");
    d->cmdSaveClose->click();
    settle();
    // Still one row: the edit updates the loaded revision and does not add a second.
    EXPECT_EQ(count("tblInvRevisions"), 1);
    EXPECT_EQ(revision("Phone").toString(), "555");
    EXPECT_EQ(revision("RevReason").toString(), "more rust");
    EXPECT_EQ(revision("ContactHow").toString(), "In Person");
    EXPECT_EQ(revision("RevisedAmt").value<Currency>(), money("80"));
    EXPECT_EQ(w.lstRevisions->text(0, 0), "In Person");
}

TEST_F(Revisions, ANewRevisionCalledForWhileOneIsOpenStartsClean) {
    frmInvoice& w = opened();
    addRow("tblInvRevisions", {{"WorkorderID", "R"}, {"RevReason", "old"}});
    w.LoadRevisions("R");
    w.lstRevisions->selectRow(0);
    w.lstRevisions_DblClick();
    // The dialog already holds the stored revision when the add button is clicked. If its ID
    // stayed in the box, the save would overwrite the row "old" and the count would be 1, not 2.
    w.cmdAddRev->click();
    frmEstRevisions* d = Forms::find<frmEstRevisions>();
    EXPECT_EQ(d->txtRevID->text(), "");
    EXPECT_EQ(d->txtLaborDescription->toPlainText(), "");
    d->cmdSaveClose->click();
    settle();
    EXPECT_EQ(count("tblInvRevisions"), 2);
}

// The window going on to another work order stores the typed revision on its own work order first.
TEST_F(Revisions, TheDialogSavesToItsOwnWorkOrderAndLeavesAnotherOneShown) {
    frmInvoice& w = opened();
    w.cmdAddRev->click();
    // Typed but not saved; loading B below is what stores it, under R.
    Forms::find<frmEstRevisions>()->txtWhoApproved->setText("typed");
    addWorkOrder("B");
    addRow("tblInvRevisions", {{"WorkorderID", "B"}, {"ContactHow", "By Mail"}});
    w.LoadInvoice("B");
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmEstRevisions>());
    EXPECT_EQ(gConnection.scalar("SELECT COUNT(*) FROM tblInvRevisions WHERE WorkorderID = 'R'").toInt(), 1);
    // One entry, B's own: the save for R must not put R's revisions into the list now showing B.
    ASSERT_EQ(w.lstRevisions->count(), 1);
    EXPECT_EQ(w.lstRevisions->text(0, 0), "By Mail");
}

TEST_F(Revisions, DeleteAsksAndRemovesOnlyTheSelectedRevision) {
    frmInvoice& w = opened();
    addRow("tblInvRevisions", {{"WorkorderID", "R"}, {"ContactHow", "By Fax"}});
    addRow("tblInvRevisions", {{"WorkorderID", "R"}, {"ContactHow", "By Mail"}});
    w.LoadRevisions("R");
    const QString question = "Are you sure that you want to delete this revision?";
    dialogs_.expectMsgBox(question, mb::No, "Delete invoice item", mb::YesNo | mb::Question);
    w.lstRevisions->selectRow(0);
    w.cmdDeleteRevision->click();
    // With no row selected even a Yes deletes nothing, so after the No before it and this Yes both
    // rows are still there.
    w.lstRevisions->selectRow(-1);
    dialogs_.expectMsgBox(question, mb::Yes);
    w.cmdDeleteRevision->click();
    EXPECT_EQ(count("tblInvRevisions"), 2);
    // Row 1 is By Mail, so By Fax is the one that has to remain.
    w.lstRevisions->selectRow(1);
    dialogs_.expectMsgBox(question, mb::Yes);
    w.cmdDeleteRevision->click();
    EXPECT_EQ(count("tblInvRevisions"), 1);
    ASSERT_EQ(w.lstRevisions->count(), 1);
    EXPECT_EQ(w.lstRevisions->text(0, 0), "By Fax");
}

TEST_F(Revisions, AnAmountThatCannotBeReadIsReportedAndStoresNothing) {
    frmInvoice& w = opened();
    for (const char* box : {"txtOrgAmt", "txtRevisedAmt"}) {
        SCOPED_TRACE(box);
        w.cmdAddRev_Click();
        frmEstRevisions* d = Forms::find<frmEstRevisions>();
        ASSERT_TRUE(d);
        // Looked up by object name so that the same steps serve both amount boxes.
        auto* typed = d->findChild<CurrencyBox*>(box);
        typed->setText("$45..00");
        // Setting the text from code does not emit this signal, so it is sent by hand, as leaving
        // the box would do.
        emit typed->editingFinished();
        QStringList* seen = expectError();
        d->cmdSaveClose->click();
        settle();
        EXPECT_EQ(seen->value(1), "13");
        // The failed save keeps the dialog open with the text as typed, so the user can correct
        // it.
        ASSERT_TRUE(Forms::isLoaded<frmEstRevisions>());
        EXPECT_EQ(typed->text(), "$45..00");
        EXPECT_EQ(count("tblInvRevisions"), 0);
        // Unloaded so that the next box is tried in a fresh dialog, without the unreadable amount
        // of this one.
        Forms::unload<frmEstRevisions>();
    }
}
