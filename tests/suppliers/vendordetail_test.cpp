/*
 * Drives the supplier record window through its boxes and buttons and checks the outcome in
 * tblVendors, read back with the fixture's vendor() and count(). An empty txtVendorID goes with a
 * supplier not stored yet, whose save adds a row and shows its id; with an id shown, a save
 * changes that row. Messages are scripted, so each expected one is queued on dialogs_ before the
 * click that raises it. Saving, closing and Add share one rule: typed text is stored or kept in
 * the window.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "lists/modRecordSave.h"
#include "platform/ui/forms.h"
#include "suppliers/frmVendorDetail.h"
#include "suppliers_fixture.h"

using VendorDetail = SuppliersTest;

TEST_F(VendorDetail, ANewSupplierWithOnlyACompanyNameStoresThatAlone) {
    frmVendorDetail& w = ShowVendorDetail();
    w.txtCompanyName->setText("Acme");
    dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly);
    w.cmdSave->click();

    ASSERT_EQ(count("tblVendors"), 1);
    // The save shows the new row's id in the window, and the second save below has to land on that
    // same row.
    const QString id = w.txtVendorID->text();
    EXPECT_EQ(vendor(id, "CompanyName").toString(), "Acme");
    // isNull() tells a column that was never written from one holding an empty string; toString()
    // would show both alike.
    for (const char* column :
         {"FirstName", "LastName", "Address", "City", "State", "Zip", "Phone", "Fax", "email", "website"})
        EXPECT_TRUE(vendor(id, column).isNull()) << column;

    // A second save changes the same row, and a box typed with blanks is stored as typed.
    w.txtFax->setText("  ");
    dialogs_.expectMsgBox("Update Complete");
    w.cmdSave->click();
    EXPECT_EQ(count("tblVendors"), 1);
    EXPECT_EQ(w.txtVendorID->text(), id);
    EXPECT_EQ(vendor(id, "Fax").toString(), "  ");
}

// The company name is the one box a save insists on. A refused save leaves the typed text and the
// empty id in place, so the name can be added and the save tried again.
TEST_F(VendorDetail, WithoutACompanyNameNothingIsStored) {
    frmVendorDetail& w = ShowVendorDetail();
    w.txtFirstName->setText("Ann");
    w.txtPhone->setText("555");
    dialogs_.expectMsgBox("You must at least enter a company name.", mb::OK, "",
                          mb::OKOnly | mb::Information);
    w.cmdSave->click();
    EXPECT_EQ(count("tblVendors"), 0);
    EXPECT_EQ(w.txtVendorID->text(), "");
    EXPECT_EQ(w.txtPhone->text(), "555");
}

TEST_F(VendorDetail, LoadingFillsEveryBoxAndAnEmptiedBoxKeepsItsColumn) {
    const QString a = addVendor({{"CompanyName", "Acme"},
                                 {"FirstName", "Ann"},
                                 {"LastName", "Ames"},
                                 {"Address", "1 Road"},
                                 {"City", "Oslo"},
                                 {"State", "OS"},
                                 {"Zip", "0150"},
                                 {"Phone", "555-1"},
                                 {"Fax", "555-2"},
                                 {"email", "a@acme.test"},
                                 {"website", "acme.test"}});
    const QString b = addVendor({{"CompanyName", "Bolt"}});

    frmVendorDetail& w = Forms::get<frmVendorDetail>();
    w.LoadVendor(a);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtVendorID->text(), a);
    EXPECT_EQ(
        QStringList({w.txtCompanyName->text(), w.txtFirstName->text(), w.txtLastName->text(),
                     w.txtAddress->toPlainText(), w.txtCity->text(), w.txtState->text(), w.txtZip->text(),
                     w.txtPhone->text(), w.txtFax->text(), w.txtEmail->text(), w.txtWebsite->text()}),
        (QStringList{"Acme", "Ann", "Ames", "1 Road", "Oslo", "OS", "0150", "555-1", "555-2", "a@acme.test",
                     "acme.test"}));

    w.txtFax->clear();
    w.txtCity->setText("Bergen");
    dialogs_.expectMsgBox("Update Complete");
    w.cmdSave->click();
    // The fax box was emptied, yet its column keeps 555-2, while the city typed for the same save
    // goes through: an empty box is skipped on its own and does not hold back the others.
    EXPECT_EQ(vendor(a, "Fax").toString(), "555-2");
    EXPECT_EQ(vendor(a, "City").toString(), "Bergen");

    // Another supplier replaces every box; its null columns leave them empty.
    w.LoadVendor(b);
    EXPECT_EQ(w.txtVendorID->text(), b);
    EXPECT_EQ(w.txtCompanyName->text(), "Bolt");
    EXPECT_EQ(w.txtFax->text(), "");
    EXPECT_EQ(w.txtAddress->toPlainText(), "");

    // An id that no row has leaves the window as it was, and a save changes that supplier.
    w.LoadVendor("999");
    EXPECT_EQ(w.txtVendorID->text(), b);
    w.txtPhone->setText("777");
    dialogs_.expectMsgBox("Update Complete");
    w.cmdSave->click();
    EXPECT_EQ(vendor(b, "Phone").toString(), "777");
    // Still two rows: the phone went to Bolt, and nothing was added for the id 999.
    EXPECT_EQ(count("tblVendors"), 2);
}

// An emptied box writes nothing, so it is no change either: the save asks no question about it
// when another workstation changed its column, and their value stays.
TEST_F(VendorDetail, AnEmptiedBoxIsNoChangeWhenAnotherWorkstationChangedItsColumn) {
    const QString a = addVendor({{"CompanyName", "Acme"}, {"Fax", "555-2"}, {"City", "Oslo"}});
    frmVendorDetail& w = Forms::get<frmVendorDetail>();
    w.LoadVendor(a);
    w.txtFax->clear();
    w.txtCity->setText("Bergen");
    // A second connection to the same file plays the other workstation. Its update comes after
    // LoadVendor() has read 555-2, so the row and the window differ by the time of the save.
    Connection other;
    other.open(databasePath());
    other.execute("UPDATE tblVendors SET Fax = '555-9' WHERE VendorID = ?", {a});
    other.close();
    dialogs_.expectMsgBox("Update Complete");
    w.cmdSave->click();
    // The script is used up by Update Complete alone, so the changed fax raised no question.
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(vendor(a, "Fax").toString(), "555-9");
    EXPECT_EQ(vendor(a, "City").toString(), "Bergen");
    // The box emptied before the save now shows 555-9: after a save the window displays what the
    // row holds, including values written elsewhere.
    EXPECT_EQ(w.txtFax->text(), "555-9");
}

TEST_F(VendorDetail, ASupplierDeletedMeanwhileIsNotAddedAgain) {
    const QString a = addVendor({{"CompanyName", "Acme"}});
    frmVendorDetail& w = Forms::get<frmVendorDetail>();
    w.LoadVendor(a);
    // The row goes while the window still shows its id, so the save has an id to change but no row
    // under it.
    gConnection.execute("DELETE FROM tblVendors");
    dialogs_.expectMsgBox("This supplier no longer exists in the database.", mb::OK, "",
                          mb::OKOnly | mb::Information);
    w.cmdSave->click();
    // A save whose row is gone must not fall back to adding one; the window keeps the id and the
    // text it had.
    EXPECT_EQ(count("tblVendors"), 0);
    EXPECT_EQ(w.txtVendorID->text(), a);
    EXPECT_EQ(w.txtCompanyName->text(), "Acme");
}

// The message names the box and its column, as the message for a mistyped number does.
TEST_F(VendorDetail, AFailedSaveIsReportedNamingTheBoxAndStoresNothing) {
    {
        frmVendorDetail& w = ShowVendorDetail();
        w.txtCompanyName->setText("Acme");
        w.txtZip->setText(QString(21, '9'));  // longer than its column
        // The list has to be asked for before the click, since the report is read from it
        // afterwards: entry 0 names the place, entry 1 the error number and entry 2 the text.
        QStringList* error = expectError();
        w.cmdSave->click();
        // The company name alone would have been accepted, so a count of 0 shows that one column
        // that does not fit stops the whole record.
        EXPECT_EQ(count("tblVendors"), 0);
        ASSERT_EQ(error->size(), 3);
        EXPECT_EQ(error->at(0), "frmVendorDetailcmdSave");
        EXPECT_EQ(error->at(1), "3163");
        EXPECT_EQ(
            error->at(2),
            "The field is too small to accept the amount of data you attempted to add. Try inserting or "
            "pasting less data. Box: Zip, column: Zip (20 characters at most)");
        // The window stays loaded past this block and ShowVendorDetail() below brings the same one
        // forward with what it holds, so the boxes are emptied by hand.
        w.txtZip->clear();
        w.txtCompanyName->clear();
    }
    // A file that lacks a column the window writes (one of an older program, say).
    gConnection.execute("ALTER TABLE tblVendors DROP COLUMN Fax");
    frmVendorDetail& w = ShowVendorDetail();
    w.txtCompanyName->setText("Acme");
    w.txtFax->setText("555-0100");
    QStringList* error = expectError();
    w.cmdSave->click();
    EXPECT_EQ(count("tblVendors"), 0);
    // value() gives an empty string when the entry is absent, so a report that never came fails
    // the comparison instead of reading out of range.
    EXPECT_EQ(error->value(1), "3265");
    EXPECT_EQ(
        error->value(2),
        "Item cannot be found in the collection corresponding to the requested name or ordinal. Box: Fax, "
        "column: Fax");
}

// Closing keeps what was typed: the window stores it first, and stays open when it cannot.
TEST_F(VendorDetail, ClosingStoresEditsOrStaysOpen) {
    {
        frmVendorDetail& w = ShowVendorDetail();
        w.cmdCancel->click();  // nothing typed: closes at once
        settle();
        EXPECT_FALSE(Forms::isLoaded<frmVendorDetail>());
    }
    {
        frmVendorDetail& w = ShowVendorDetail();
        w.txtPhone->setText("555");
        // The order matters: the window first tries to store and is refused for want of a company
        // name, then asks whether to close without saving. The answer No keeps it open.
        dialogs_.expectMsgBox("You must at least enter a company name.")
            .expectMsgBox(kCloseWithoutSaving, mb::No);
        w.cmdCancel->click();
        settle();
        ASSERT_TRUE(Forms::isLoaded<frmVendorDetail>());
        EXPECT_EQ(count("tblVendors"), 0);

        w.txtCompanyName->setText("Acme");
        w.close();  // the title bar's close
        settle();
        EXPECT_FALSE(Forms::isLoaded<frmVendorDetail>());
        // With the company name filled in, closing stores the record by itself; no Update Complete
        // is scripted for it, unlike for a click on cmdSave.
        EXPECT_EQ(count("tblVendors"), 1);
    }
    {
        const QString a = addVendor({{"CompanyName", "Bolt"}});
        frmVendorDetail& w = Forms::get<frmVendorDetail>();
        w.LoadVendor(a);
        w.cmdCancel->click();  // loaded and untouched: nothing to store
        settle();
        EXPECT_FALSE(Forms::isLoaded<frmVendorDetail>());
        // One row is Acme, stored by the close above, and the other is Bolt from addVendor();
        // closing the untouched window added none.
        EXPECT_EQ(count("tblVendors"), 2);
    }
}

TEST_F(VendorDetail, AnAddCommandBringsTheOpenWindowForwardWithWhatItHolds) {
    const QString a = addVendor({{"CompanyName", "Acme"}});
    Forms::get<frmVendorDetail>().LoadVendor(a);
    // Showing a window that is already loaded keeps its record. Starting an empty one is the work
    // of the window's own cmdAdd, tested next.
    frmVendorDetail& w = ShowVendorDetail();
    EXPECT_EQ(w.txtVendorID->text(), a);
    EXPECT_EQ(w.txtCompanyName->text(), "Acme");
}

TEST_F(VendorDetail, AddStoresTheShownSupplierThenStartsANewOne) {
    const QString a = addVendor({{"CompanyName", "Acme"}, {"City", "Springfield"}, {"Phone", "555-1"}});
    frmVendorDetail& w = ShowVendorDetail();
    w.LoadVendor(a);
    w.txtPhone->setText("555-9");  // an edit of the shown supplier
    dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly);
    // Add saves first and empties the boxes after; the other way round, the edited phone 555-9
    // would be lost.
    w.cmdAdd->click();
    EXPECT_EQ(vendor(a, "Phone").toString(), "555-9");
    EXPECT_EQ(w.txtVendorID->text(), "");
    for (QLineEdit* box : {w.txtCompanyName, w.txtCity, w.txtPhone})
        EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    EXPECT_EQ(w.txtAddress->toPlainText(), "");

    w.txtCompanyName->setText("Bolt Supply");
    w.txtAddress->setPlainText("2 Dock Rd");
    dialogs_.expectMsgBox("Update Complete");
    w.cmdSave->click();
    ASSERT_EQ(count("tblVendors"), 2);
    const QString b = w.txtVendorID->text();
    EXPECT_NE(b, a);
    EXPECT_EQ(vendor(b, "CompanyName").toString(), "Bolt Supply");
    EXPECT_EQ(vendor(b, "Address").toString(), "2 Dock Rd");
    // Springfield stood in the city box before Add, so a null city here shows that nothing of Acme
    // leaked into Bolt's row.
    EXPECT_TRUE(vendor(b, "City").isNull());
    EXPECT_EQ(vendor(a, "CompanyName").toString(), "Acme");
    EXPECT_EQ(vendor(a, "City").toString(), "Springfield");
    // The reverse check: the address typed for Bolt did not reach Acme's row, so Add let go of the
    // old id.
    EXPECT_TRUE(vendor(a, "Address").isNull());

    // Nothing typed since the save: Add empties the window without a word.
    w.cmdAdd->click();
    EXPECT_EQ(w.txtVendorID->text(), "");
    EXPECT_EQ(w.txtCompanyName->text(), "");
    EXPECT_EQ(count("tblVendors"), 2);
}

// A refused save stops Add before it empties anything, otherwise the typed first name would be
// gone without having been stored.
TEST_F(VendorDetail, AddKeepsTheWindowWhenTheShownSupplierCannotBeStored) {
    frmVendorDetail& w = ShowVendorDetail();
    w.txtFirstName->setText("Ann");
    dialogs_.expectMsgBox("You must at least enter a company name.");
    w.cmdAdd->click();
    EXPECT_EQ(w.txtFirstName->text(), "Ann");
    EXPECT_EQ(count("tblVendors"), 0);
}
