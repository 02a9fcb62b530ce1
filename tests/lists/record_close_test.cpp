/*
 * Closes record windows whose save is bound to fail and checks what the user is told, what is
 * asked, and what remains afterwards. A table of cases supplies the closures for one window each:
 * open and edit, break the save, expect the reason, look for stored data. The loop runs every case
 * twice, answering No and then Yes, and queues the expected message boxes before the close that
 * raises them. The rounds share one global connection, which some cases reopen read-only, so each
 * round ends by dropping windows, restoring write access and clearing the work order tables.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTest>
#include <functional>

#include "common/programfolder.h"
#include "customers/frmCustomer.h"
#include "designer/frmReportDesigner.h"
#include "designer/reportcanvas.h"
#include "inventory/frmInvItem.h"
#include "inventory/frmPGroupList.h"
#include "labour/frmLaborCode.h"
#include "lists/modRecordSave.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "suppliers/frmVendorDetail.h"
#include "workorders/frmInvoice.h"
#include "workorders/workorder_fixture.h"

namespace {

class RecordClose : public WorkOrderTest {
  protected:
    // Windows go first, while the connection they were opened on is still there; the base class
    // then gets a writable connection back.
    void TearDown() override {
        Forms::unloadAll();
        if (readOnly_) reopen(Connection::Access::ReadWrite);
        WorkOrderTest::TearDown();
    }
    // The database file becomes one that cannot be written.
    void makeReadOnly() { reopen(Connection::Access::ReadOnly); }
    // Swaps the global connection for one to the same file with the given access. The flag follows
    // the last call, so cleanup knows whether write access has to be restored.
    void reopen(Connection::Access access) {
        gConnection.close();
        gConnection.open(databasePath(), access);
        readOnly_ = access == Connection::Access::ReadOnly;
    }
    void expectReadOnlyBox() {
        dialogs_.expectMsgBox("70 Cannot update. Database or object is read-only.", mb::OK, "", mb::OKOnly);
    }
    // Reads a single number, so it serves for COUNT queries and for MAX(CustomerID) alike.
    static qlonglong rows(const QString& sql) { return gConnection.scalar(sql).toLongLong(); }

    bool readOnly_ = false;
};

// One row per record window: open it and type an edit, make its save refuse or fail, expect the
// message that says why; `stored` tells whether the edit reached the database.
struct Case {
    const char* window;
    // Runs once per answer, so it has to set up its own data again each time.
    std::function<QWidget*()> openAndEdit;
    std::function<void()> breakSave;
    std::function<void()> expectWhy;
    std::function<bool()> stored;
};

}  // namespace

// Every way out of a record window saves; when that save is refused or fails the user is told why
// and asked: Yes closes with nothing stored, No keeps the window and its edits.
TEST_F(RecordClose, AFailedOrRefusedSaveAsksWhetherToLeaveWithoutIt) {
    ASSERT_TRUE(programfolder::prepare(folder()));
    const QString layoutFolder = programfolder::file("layouts/");
    const QString layout = layoutFolder + "rptInvoice.rpx";
    QString layoutMessage;
    {
        // The system's error text varies, so a probe that fails for the same reason, a missing
        // folder, supplies the wording the designer's message is expected to end with.
        QSaveFile probe(programfolder::file("gone/x.rpx"));
        ASSERT_FALSE(probe.open(QIODevice::WriteOnly));
        layoutMessage = "75 - Cannot write " + layout + ": " + probe.errorString();
    }

    // A work order shown with a typed tracking number.
    const auto openWorkOrder = [&]() -> QWidget* {
        // The number "S" can be added anew in each round because the loop empties the work order
        // tables at its end.
        addWorkOrder("S");
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("S");
        w.txtTracking->setText("typed");
        return &w;
    };
    const Case cases[] = {
        {"work order", openWorkOrder, [&] { makeReadOnly(); }, [&] { expectError(); },
         [] { return rows("SELECT COUNT(*) FROM tblInvoices WHERE ShipTracking = 'typed'") > 0; }},
        {"deleted work order", openWorkOrder, [] { gConnection.execute("DELETE FROM tblInvoices"); },
         [&] { dialogs_.expectMsgBox("This work order no longer exists in the database."); },
         [] { return rows("SELECT COUNT(*) FROM tblInvoices") > 0; }},
        {"customer",
         [&] {
             // The insert names no CustomerID, so the key is read back as the highest one. The
             // break step empties the table, which leaves the new row alone in it next time.
             gConnection.execute("INSERT INTO tblCustomers (ContactLastName) VALUES ('Able')");
             OpenCustomer(qint32(rows("SELECT MAX(CustomerID) FROM tblCustomers")));
             frmCustomer& w = Forms::get<frmCustomer>();
             w.txtCity->setText("Typed");
             return &w;
         },
         [] { gConnection.execute("DELETE FROM tblCustomers"); },
         [&] { dialogs_.expectMsgBox("This customer no longer exists in the database."); },
         [] { return rows("SELECT COUNT(*) FROM tblCustomers") > 0; }},
        {"product",
         [&] {
             // No product row is inserted beforehand, so any row found later must have come from
             // the refused save.
             frmInvItem& w = ShowProductWindow();
             w.txtProdID->setText("P1");
             w.txtProdDesc->setPlainText("Typed");
             return &w;
         },
         [&] { makeReadOnly(); }, [&] { expectReadOnlyBox(); },
         [] { return rows("SELECT COUNT(*) FROM tblProducts") > 0; }},
        {"category list",
         [&] {
             // 'BP' can be inserted again in the second round because the break step deleted it in
             // the first.
             gConnection.execute("INSERT INTO tblPartGroup (GroupID, Description) VALUES ('BP', 'Brakes')");
             frmPGroupList& w = Forms::get<frmPGroupList>();
             Forms::show(w);
             // The row has to be selected before the click handler is called directly, as the
             // handler has only the list to go by.
             w.lstPGroupList->selectRow(0);
             w.lstPGroupList_Click();
             QTest::keyClicks(w.txtDesc, " typed");
             return &w;
         },
         [] { gConnection.execute("DELETE FROM tblPartGroup"); },
         [&] { dialogs_.expectMsgBox("This part group no longer exists in the database."); },
         [] { return rows("SELECT COUNT(*) FROM tblPartGroup") > 0; }},
        {"supplier",
         [&] {
             // Only the phone is filled in. The missing company name is itself the reason for
             // refusal, so the break step stays empty.
             frmVendorDetail& w = ShowVendorDetail();
             w.txtPhone->setText("555");
             return &w;
         },
         [] {}, [&] { dialogs_.expectMsgBox("You must at least enter a company name."); },
         [] { return rows("SELECT COUNT(*) FROM tblVendors") > 0; }},
        {"labour code",
         [&] {
             frmLaborCode& w = ShowLaborCode();
             w.txtLaborCode->setText("OIL");
             return &w;
         },
         [&] { makeReadOnly(); }, [&] { expectReadOnlyBox(); },
         [] { return rows("SELECT COUNT(*) FROM tblLaborTypes") > 0; }},
        {"report designer",
         [&] {
             // The break step removes this folder, so the second round has to create it again.
             QDir().mkpath(layoutFolder);
             // QFile::copy does not overwrite, so a layout already there would make the copy fail.
             QFile::remove(layout);
             EXPECT_TRUE(QFile::copy(programfolder::file("New Reports/rptInvoice.rpx"), layout));
             // A copy takes over the permissions of its source; setting them here keeps the layout
             // writable whatever those were.
             QFile::setPermissions(layout, QFile::ReadOwner | QFile::WriteOwner);
             frmReportDesigner& w = Forms::get<frmReportDesigner>();
             w.LoadReport(layout);
             Forms::show(w);
             QWidget* area = w.ard->sectionArea("Detail");
             // A drag from (10, 5) to (20, 15) makes the change. The check after it matters, since
             // without unsaved changes the close would have nothing to write.
             QTest::mousePress(area, Qt::LeftButton, {}, {10, 5});
             QTest::mouseMove(area, {20, 15});
             QTest::mouseRelease(area, Qt::LeftButton, {}, {20, 15});
             EXPECT_TRUE(w.hasChanges());
             return &w;
         },
         [&] {
             // The folder goes, so the layout cannot be written back.
             QDir(layoutFolder).removeRecursively();
         },
         [&] {
             dialogs_.expectMsgBox(layoutMessage, mb::OK, "Error Saving Report - " + layout,
                                   mb::OKOnly | mb::Critical);
         },
         [&] { return QFile::exists(layout); }},
    };

    for (const Case& c : cases) {
        for (const int answer : {mb::No, mb::Yes}) {
            SCOPED_TRACE(std::string(c.window) + (answer == mb::Yes ? ", Yes" : ", No"));
            QWidget* w = c.openAndEdit();
            c.breakSave();
            c.expectWhy();
            dialogs_.expectMsgBox(kCloseWithoutSaving, answer, "", mb::YesNo | mb::Question);
            Forms::close(*w);
            settle();
            // Nothing pending means that both the reason and the question were shown.
            EXPECT_EQ(dialogs_.pending(), 0);
            EXPECT_FALSE(c.stored());
            // The pointer is only looked up, not followed, because after Yes the window may be
            // gone.
            const bool open = Forms::loaded().contains(w);
            EXPECT_EQ(open, answer == mb::No);
            // After No the window still holds its edits, and an ordinary close would try the same
            // save again.
            if (open) Forms::discard(w);
            settle();
            Forms::unloadAll();
            // Write access has to be back before the deletes below can run.
            if (readOnly_) reopen(Connection::Access::ReadWrite);
            gConnection.execute("DELETE FROM tblInvoices");
            gConnection.execute("DELETE FROM tblInvCustomers");
            gConnection.execute("DELETE FROM tblInvEquipment");
        }
    }
}
