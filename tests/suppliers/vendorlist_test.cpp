/*
 * Exercises the supplier list: its filling and order, deleting, opening a record, exporting and
 * closing. The list is read when the window opens and keeps those rows until a delete confirmed
 * with Yes reads the table again. The selected row, keyed by its VendorID, ties the list to the
 * rest: deleting, the detail button and a double click act on that supplier, and the record window
 * then shows it.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "common/programfolder.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "suppliers/frmVendorDetail.h"
#include "suppliers/frmVendorList.h"
#include "suppliers_fixture.h"

// Adds helpers that read one column from top to bottom and select a row by its supplier id, so
// that the tests do not depend on row positions.
class VendorList : public SuppliersTest {
  protected:
    static QStringList column(const ListView* list, int c) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->text(i, c);
        return out;
    }
    static void select(ListView* list, const QString& key) {
        const int row = list->rows().findKey(key);
        // A key that no row has fails here and returns before selectRow() is given a negative row.
        ASSERT_GE(row, 0);
        list->selectRow(row);
    }
};

TEST_F(VendorList, ListsEverySupplierByCompanyName) {
    // Added as Coil, Acme, Bolt, so that the order by company name differs from the order of
    // adding.
    const QString c = addVendor({{"CompanyName", "Coil"}, {"FirstName", "Cid"}, {"Phone", "3"}});
    const QString a = addVendor({{"CompanyName", "Acme"},
                                 {"LastName", "Ames"},
                                 {"FirstName", "Ann"},
                                 {"Address", "1 Road"},
                                 {"Phone", "1"},
                                 {"Fax", "11"}});
    const QString b = addVendor({{"CompanyName", "Bolt"}, {"LastName", "Berg"}});
    frmVendorList& w = ShowVendorList();
    EXPECT_EQ(w.windowTitle(), "Supplier List");
    EXPECT_EQ(w.cboSortBy->currentText(), "Company Name");
    EXPECT_EQ(w.cboSortBy->count(), 3);
    EXPECT_EQ(w.lstVendors->rows().headers(),
              (QStringList{"VendorID", "Contact", "Company Name", "Address", "Phone Number", "Fax Number"}));
    EXPECT_EQ(column(w.lstVendors, 0), (QStringList{a, b, c}));
    // The contact is last name, comma, first name. Bolt has no first name and keeps the comma and
    // blank, "Berg, "; Coil has no last name and shows nothing, although its first name is Cid.
    EXPECT_EQ(column(w.lstVendors, 1), (QStringList{"Ames, Ann", "Berg, ", ""}));
    EXPECT_EQ(column(w.lstVendors, 2), (QStringList{"Acme", "Bolt", "Coil"}));
    EXPECT_EQ(column(w.lstVendors, 3), (QStringList{"1 Road", "", ""}));
    EXPECT_EQ(column(w.lstVendors, 4), (QStringList{"1", "", "3"}));
    EXPECT_EQ(column(w.lstVendors, 5), (QStringList{"11", "", ""}));
}

// The list is a snapshot: showing it again does not refill it; a delete does.
TEST_F(VendorList, DeleteAsksAndRefillsOnlyAfterYes) {
    const QString a = addVendor({{"CompanyName", "Acme"}});
    const QString b = addVendor({{"CompanyName", "Bolt"}});
    frmVendorList& w = ShowVendorList();
    // Zinc enters the table while the list is open, which makes a refill visible: the list holds
    // two rows until it is read again.
    const QString late = addVendor({{"CompanyName", "Zinc"}});
    ShowVendorList();
    EXPECT_EQ(w.lstVendors->count(), 2);

    select(w.lstVendors, a);
    dialogs_.expectMsgBox("Are you sure that you want to delete this supplier?", mb::No, "Delete Supplier",
                          mb::YesNo | mb::Question);
    w.cmdDelete->click();
    EXPECT_EQ(count("tblVendors"), 3);
    // After No the table has three rows and the list still two, so the refusal neither deletes nor
    // refills.
    EXPECT_EQ(w.lstVendors->count(), 2);

    dialogs_.expectMsgBox("Are you sure that you want to delete this supplier?", mb::Yes);
    w.cmdDelete->click();
    EXPECT_EQ(count("tblVendors"), 2);
    // Acme is gone and Zinc appears for the first time, which shows a fresh read and not just the
    // removal of one row.
    EXPECT_EQ(column(w.lstVendors, 0), (QStringList{b, late}));

    // Yes with no row selected deletes nothing.
    w.lstVendors->clearSelection();
    // The question is asked even with no row selected, so an answer has to be scripted for it.
    dialogs_.expectMsgBox("Are you sure that you want to delete this supplier?", mb::Yes);
    w.cmdDelete->click();
    EXPECT_EQ(count("tblVendors"), 2);
}

TEST_F(VendorList, DetailsAndDoubleClickOpenTheSelectedSupplier) {
    const QString a = addVendor({{"CompanyName", "Acme"}});
    const QString b = addVendor({{"CompanyName", "Bolt"}});
    frmVendorList& w = ShowVendorList();
    w.cmdCustDetail->click();  // nothing selected: nothing opens
    EXPECT_FALSE(Forms::isLoaded<frmVendorDetail>());

    select(w.lstVendors, a);
    w.cmdCustDetail->click();
    ASSERT_TRUE(Forms::isLoaded<frmVendorDetail>());
    EXPECT_EQ(Forms::get<frmVendorDetail>().txtCompanyName->text(), "Acme");

    select(w.lstVendors, b);
    // The bare signal carries no mouse position: the selected row alone decides which supplier
    // opens.
    emit w.lstVendors->dblClick();
    // The record window was already open with Acme; it is loaded anew with Bolt.
    EXPECT_EQ(Forms::get<frmVendorDetail>().txtVendorID->text(), b);

    // Add shows the record window as it is.
    w.cmdAdd->click();
    EXPECT_EQ(Forms::get<frmVendorDetail>().txtVendorID->text(), b);
}

TEST_F(VendorList, ExportWritesTheSupplierFile) {
    addVendor({{"CompanyName", "Acme"}});
    frmVendorList& w = ShowVendorList();
    // The message shows the path with the platform's own separators, so the expected one is
    // converted the same way before the two are compared.
    const QString path = QDir::toNativeSeparators(programfolder::file("Billara Suppliers.xls"));
    dialogs_.expectMsgBox("Excel Spreadsheet File Created.\r\nFilename: " + path, mb::OK, "Excel Class");
    w.cmdExcel->click();
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(VendorList, CloseDiscardsTheWindow) {
    frmVendorList& w = ShowVendorList();
    w.cmdExit->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmVendorList>());
}
