#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "inventory/frmInvItem.h"
#include "inventory_fixture.h"
#include "platform/ui/currencybox.h"

class ProductSuppliers : public InventoryTest {
  protected:
    static qlonglong links(const QString& part) {
        return gConnection.scalar("SELECT COUNT(*) FROM tblPartsAltVendors WHERE PartNumber = ?", {part})
            .toLongLong();
    }
    static void link(frmInvItem& w, const QString& supplier, const QString& cost) {
        w.cboSuppliers->setEditText(supplier);
        w.pvSupplierCost->setText(cost);
        w.cmdAddSupplier->click();
    }
};

TEST_F(ProductSuppliers, ASupplierWithoutANameIsListedEmptyAndTheWindowStillWorks) {
    addVendor("Zeta Parts");
    addVendor(QVariant());
    addVendor("Acme");
    frmInvItem& w = ShowProductWindow();
    QStringList offered;
    for (int i = 0; i < w.cboSuppliers->count(); ++i) offered << w.cboSuppliers->itemText(i);
    EXPECT_EQ(offered, QStringList({"", "Acme", "Zeta Parts"}));
    // The set-up ran to its end: the defaults are in place and a new product saves.
    EXPECT_EQ(w.txtOnHand->text(), "0");
    w.txtProdID->setText("N1");
    w.txtProdDesc->setPlainText("New");
    dialogs_.expectMsgBox("Update Complete");
    w.cmdSaveInv->click();
    EXPECT_TRUE(hasProduct("N1"));
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(ProductSuppliers, AreLinkedListedAndRemoved) {
    const qlonglong acme = addVendor("Acme", {{"FirstName", "Ann"},
                                              {"LastName", "Lee"},
                                              {"Phone", "555-1"},
                                              {"Fax", "555-2"},
                                              {"Address", "1 Road"},
                                              {"City", "Town"},
                                              {"State", "ST"},
                                              {"Zip", "12345"},
                                              {"email", "a@acme.test"},
                                              {"website", "acme.test"}});
    addVendor("Bolt Co", {{"LastName", "Ray"}});
    addVendor("Nobody");  // no contact at all
    addProduct("P1", {{"PartDescription", "Pump"}});
    frmInvItem& w = ShowProductWindow();
    w.LoadPart("P1");
    EXPECT_EQ(w.lstSuppliers->count(), 0);

    link(w, "Acme", "12.5");
    link(w, "Acme", "11");  // the same supplier twice: two links
    link(w, "Bolt Co", "3");
    link(w, "Nobody", "");
    link(w, "Acm", "1");  // no supplier of exactly that name: nothing happens, no message
    EXPECT_EQ(links("P1"), 4);
    ASSERT_EQ(w.lstSuppliers->count(), 4);
    EXPECT_EQ(row(w.lstSuppliers, 0),
              QStringList({w.lstSuppliers->key(0), "Acme", "Lee, Ann", "555-1", "555-2", "1 Road", "Town",
                           "ST", "12345", "a@acme.test", "acme.test", "$12.50"}));
    EXPECT_EQ(column(w.lstSuppliers, 2), QStringList({"Lee, Ann", "Lee, Ann", "Ray, ", ""}));
    EXPECT_EQ(column(w.lstSuppliers, 11), QStringList({"$12.50", "$11.00", "$3.00", "$0.00"}));
    EXPECT_EQ(gConnection.scalar("SELECT VendorID FROM tblPartsAltVendors WHERE cost = ?", {money("11")})
                  .toLongLong(),
              acme);
    // A click shows the supplier's details.
    clickRow(w.lstSuppliers, w.lstSuppliers->key(0));
    EXPECT_EQ(QStringList({w.txtCompanyName->text(), w.txtFirstName->text(), w.txtAddress->text(),
                           w.txtCity->text(), w.txtState->text(), w.txtZip->text(), w.txtPhone->text(),
                           w.txtFax->text(), w.txtEmail->text(), w.txtWebsite->text()}),
              QStringList({"Acme", "Lee, Ann", "1 Road", "Town", "ST", "12345", "555-1", "555-2",
                           "a@acme.test", "acme.test"}));
    EXPECT_TRUE(w.txtCompanyName->isReadOnly());
    // The combo and cost box keep what they held.
    EXPECT_EQ(w.cboSuppliers->currentText(), "Acm");

    // Removing asks first; No changes nothing, Yes removes exactly the selected link.
    const QString second = w.lstSuppliers->key(1);
    select(w.lstSuppliers, second);
    dialogs_.expectMsgBox("Are you sure that you want to delete this supplier?", mb::No,
                          "Delete invoice item", mb::YesNo | mb::Question);
    w.cmdDeleteSupplier->click();
    EXPECT_EQ(links("P1"), 4);
    dialogs_.expectMsgBox("Are you sure that you want to delete this supplier?", mb::Yes,
                          "Delete invoice item");
    w.cmdDeleteSupplier->click();
    EXPECT_EQ(links("P1"), 3);
    EXPECT_EQ(w.lstSuppliers->rows().findKey(second), -1);
    EXPECT_EQ(count("tblVendors"), 3);  // the supplier itself stays

    // With no row selected the question is asked and nothing is removed.
    w.lstSuppliers->selectRow(-1);
    dialogs_.expectMsgBox("Are you sure that you want to delete this supplier?", mb::Yes,
                          "Delete invoice item");
    w.cmdDeleteSupplier->click();
    EXPECT_EQ(links("P1"), 3);
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(ProductSuppliers, LinksFollowTheTypedNumberAndStayUnderTheOldOne) {
    addVendor("Acme");
    addVendor("Gone");
    frmInvItem& w = ShowProductWindow();
    w.txtProdID->setText("UNSAVED");
    link(w, "Acme", "2");
    link(w, "Gone", "2");
    EXPECT_EQ(links("UNSAVED"), 2);
    EXPECT_EQ(w.lstSuppliers->count(), 2);
    // A link whose supplier no longer exists is not listed.
    gConnection.execute("DELETE FROM tblVendors WHERE CompanyName = 'Gone'");
    w.txtProdDesc->setPlainText("Saved now");
    dialogs_.expectMsgBox("Update Complete");
    w.cmdSaveInv->click();
    w.LoadPart("UNSAVED");
    EXPECT_EQ(column(w.lstSuppliers, 1), QStringList({"Acme"}));

    // Saved under a new number, the product shows no suppliers; the links stay with the old one.
    w.txtProdID->setText("RENAMED");
    dialogs_.expectMsgBox("Update Complete");
    w.cmdSaveInv->click();
    w.LoadPart("RENAMED");
    EXPECT_EQ(w.lstSuppliers->count(), 0);
    EXPECT_EQ(links("UNSAVED"), 2);

    // A cost that is not an amount is reported and links nothing.
    QStringList* seen = expectError();
    link(w, "Acme", "lots");
    EXPECT_EQ(seen->value(0), "cmdAddSupplier_Click");
    EXPECT_EQ(seen->value(1), "13");
    EXPECT_EQ(links("RENAMED"), 0);
}
