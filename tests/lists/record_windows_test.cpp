#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>

#include "customers/frmCustomer.h"
#include "inventory/frmInvItem.h"
#include "inventory/frmPGroupList.h"
#include "labour/frmLaborCode.h"
#include "lists/modRecordSave.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "suppliers/frmVendorDetail.h"
#include "workorders/workorder_fixture.h"

namespace {

// A record window over one stored row and two of its boxes, A and B, which the row's columns A
// and B hold as "a0" and "b0"; another workstation works on a second connection to the file.
struct Window {
    const char* name;
    const char* insert;  // stores the row
    std::function<QWidget*()> open;
    std::function<QLineEdit*()> boxA, boxB;
    const char* columnA;
    const char* columnB;
    const char* table;
    const char* key;  // the condition that finds the row
    QString record;   // as the question names it
    QString captionA;
    const char* stored = nullptr;    // the message of a close that stored, if it has one
    const char* vanished = nullptr;  // the message of a save of a row deleted elsewhere
};

class RecordWindows : public WorkOrderTest {
  protected:
    void SetUp() override {
        WorkOrderTest::SetUp();
        other_.open(databasePath());
    }
    void TearDown() override {
        Forms::unloadAll();
        other_.close();
        WorkOrderTest::TearDown();
    }
    static QString stored(const Window& w, const char* column) {
        return gConnection.scalar(QString("SELECT %1 FROM %2 WHERE %3").arg(column, w.table, w.key))
            .toString();
    }
    // Opens the window on a fresh copy of its row.
    QWidget* start(const Window& w) {
        Forms::unloadAll();
        other_.execute(QString("DELETE FROM %1").arg(w.table));
        other_.execute(w.insert);
        return w.open();
    }
    // The user types `text` over what the box shows.
    static void type(QLineEdit* box, const QString& text) {
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // The other workstation saves "a2" into column A.
    void theirsA(const Window& w) {
        other_.execute(QString("UPDATE %1 SET %2 = 'a2' WHERE %3").arg(w.table, w.columnA, w.key));
    }
    void close(QWidget* window) {
        Forms::close(*window);
        settle();
    }

    static QList<Window> windows() {
        return {
            {"customer",
             "INSERT INTO tblCustomers (CustomerID, ContactLastName, City, PhoneNumber) VALUES (12, 'Able', "
             "'a0', "
             "'b0')",
             [] {
                 OpenCustomer(12);
                 return &Forms::get<frmCustomer>();
             },
             [] { return Forms::get<frmCustomer>().txtCity; },
             [] { return Forms::get<frmCustomer>().txtHomeNumber; }, "City", "PhoneNumber", "tblCustomers",
             "CustomerID = 12", "Customer 12", "City", "Update Complete"},
            {"product",
             "INSERT INTO tblProducts (PartID, PartDescription, SKUNo, Location) VALUES ('P1', 'Pump', 'a0', "
             "'b0')",
             [] {
                 frmInvItem& w = ShowProductWindow();
                 w.LoadPart("P1");
                 return &w;
             },
             [] { return Forms::get<frmInvItem>().txtProdSKU; },
             [] { return Forms::get<frmInvItem>().txtLocation; }, "SKUNo", "Location", "tblProducts",
             "PartID = 'P1'", "Product P1", "Product SKU / Bar Code #", nullptr,
             "This product no longer exists in the database."},
            {"part-group list",
             "INSERT INTO tblPartGroup (GroupID, Description, Min1) VALUES ('BP', 'a0', 'b0')",
             [] {
                 frmPGroupList& w = Forms::get<frmPGroupList>();
                 Forms::show(w);
                 w.lstPGroupList->selectRow(0);
                 w.lstPGroupList_Click();
                 return &w;
             },
             [] { return Forms::get<frmPGroupList>().txtDesc; },
             [] { return Forms::get<frmPGroupList>().Min[0]; }, "Description", "Min1", "tblPartGroup",
             "GroupID = 'BP'", "Part group BP", "Description", nullptr,
             "This part group no longer exists in the database."},
            {"supplier",
             "INSERT INTO tblVendors (VendorID, CompanyName, City, Phone) VALUES (4, 'Acme', 'a0', 'b0')",
             [] {
                 frmVendorDetail& w = Forms::get<frmVendorDetail>();
                 w.LoadVendor("4");
                 return &w;
             },
             [] { return Forms::get<frmVendorDetail>().txtCity; },
             [] { return Forms::get<frmVendorDetail>().txtPhone; }, "City", "Phone", "tblVendors",
             "VendorID = 4", "Supplier Acme", "City", nullptr,
             "This supplier no longer exists in the database."},
            {"labour code",
             "INSERT INTO tblLaborTypes (LaborTypeID, LaborCode, Title) VALUES (3, 'b0', 'a0')",
             [] {
                 frmLaborCode& w = ShowLaborCode();
                 w.LoanLabor(3);
                 return &w;
             },
             [] { return Forms::get<frmLaborCode>().txtTitle; },
             [] { return Forms::get<frmLaborCode>().txtLaborCode; }, "Title", "LaborCode", "tblLaborTypes",
             "LaborTypeID = 3", "Labor code b0", "Title", nullptr,
             "This labor code no longer exists in the database."},
        };
    }

    Connection other_;
};

}  // namespace

// A close writes only the boxes this window changed: what another workstation saved meanwhile in
// other columns stays.
TEST_F(RecordWindows, AClosingWindowWritesOnlyWhatItChanged) {
    const struct {
        const char* name;
        const char* mineB;  // null: box B is left as loaded
        const char* expectB;
    } cases[] = {
        {"looked at only", nullptr, "b0"},
        {"another box changed here", "b1", "b1"},
    };
    for (const Window& w : windows()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(w.name) + ", " + c.name);
            QWidget* window = start(w);
            if (c.mineB) type(w.boxB(), c.mineB);
            theirsA(w);
            if (c.mineB && w.stored) dialogs_.expectMsgBox(w.stored);
            close(window);
            EXPECT_EQ(dialogs_.pending(), 0);
            EXPECT_FALSE(Forms::loaded().contains(window));
            EXPECT_EQ(stored(w, w.columnA), "a2");
            EXPECT_EQ(stored(w, w.columnB), c.expectB);
        }
    }
}

// The same box changed on both sides is a question naming it: Yes writes this window's value, No
// keeps theirs; either way the rest of the typing is stored and the window closes, as asked.
TEST_F(RecordWindows, TheSameBoxChangedOnBothSidesAsks) {
    for (const Window& w : windows()) {
        for (const bool overwrite : {true, false}) {
            SCOPED_TRACE(std::string(w.name) + (overwrite ? ", Yes" : ", No"));
            QWidget* window = start(w);
            type(w.boxA(), "a1");
            type(w.boxB(), "b1");
            theirsA(w);
            dialogs_.expectMsgBox(w.record + " was changed at another workstation: " + w.captionA +
                                      ". Save your values over theirs?",
                                  overwrite ? mb::Yes : mb::No);
            if (overwrite && w.stored) dialogs_.expectMsgBox(w.stored);
            close(window);
            EXPECT_EQ(dialogs_.pending(), 0);
            EXPECT_EQ(stored(w, w.columnA), overwrite ? "a1" : "a2");
            EXPECT_EQ(stored(w, w.columnB), "b1");
            EXPECT_FALSE(Forms::loaded().contains(window));
        }
    }
}

// A record deleted at another workstation is not added again by the window that had it loaded:
// the save says so and the user is asked whether to close and lose the edits.
TEST_F(RecordWindows, ARecordDeletedElsewhereIsNotAddedAgain) {
    for (const Window& w : windows()) {
        if (!w.vanished) continue;
        SCOPED_TRACE(w.name);
        QWidget* window = start(w);
        type(w.boxB(), "b1");
        other_.execute(QString("DELETE FROM %1 WHERE %2").arg(w.table, w.key));
        dialogs_.expectMsgBox(w.vanished);
        dialogs_.expectMsgBox(kCloseWithoutSaving, mb::Yes, "", mb::YesNo | mb::Question);
        close(window);
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_FALSE(Forms::loaded().contains(window));
        EXPECT_EQ(gConnection.scalar(QString("SELECT COUNT(*) FROM %1").arg(w.table)).toInt(), 0);
    }
}
