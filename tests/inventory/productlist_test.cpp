/*
 * Drives the product list window through its widgets, on top of three seeded products, and checks
 * what it lists, opens, deletes and exports. A test gets the window from list(), picks an order
 * with sortBy, clicks, and then reads back either the rows or the database. Message boxes must be
 * announced to dialogs_ before the click that raises them; a final pending() of 0 shows that the
 * announced boxes came up. The last test reaches the product windows from the main window and the
 * home page instead.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "common/programfolder.h"
#include "inventory/frmInvItem.h"
#include "inventory/frmInvList.h"
#include "inventory/frmProductSearch.h"
#include "inventory_fixture.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "support/xls_reader.h"

class ProductList : public InventoryTest {
  protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // The products go in as B2, A1, C3, an order that none of the sort choices below produces,
        // so rows left in insertion order fail the checks. B2 has a distinct text for each numeric
        // column, which exposes two swapped columns.
        addProduct("B2", {{"PartDescription", "Belt"},
                          {"GroupID", "Z"},
                          {"UnitPrice", money("20")},
                          {"RetailPrice", money("5")},
                          {"OnHand", 3},
                          {"OnOrder", 4},
                          {"BestQuan", 5},
                          {"MinQuan", 6},
                          {"RetailPriceB", money("12.5")},
                          {"RetailPriceC", money("13")},
                          {"RetailPriceD", money("14.25")}});
        addProduct(
            "A1",
            {{"PartDescription", "Chain"}, {"GroupID", "Y"}, {"UnitPrice", money("100")}, {"OnHand", 10}});
        addProduct("C3", {{"PartDescription", "Axle"}, {"RetailPrice", money("7")}, {"OnHand", 9}});
    }
    static frmInvList& list() { return ShowProductList(); }
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand. The ASSERT ends just this helper on an unknown text;
    // the calling test runs on.
    static void sortBy(frmInvList& w, const QString& text) {
        const int index = w.cboSortBy->findText(text);
        ASSERT_GE(index, 0);
        w.cboSortBy->setCurrentIndex(index);
        emit w.cboSortBy->activated(index);
    }
    // The path is compared inside a message text, so its separators must be those of the platform.
    QString exportPath() const {
        return QDir::toNativeSeparators(programfolder::file("Billara Products.xls"));
    }
    void expectExported() {
        dialogs_.expectMsgBox("Excel Spreadsheet File Created.\r\nFilename: " + exportPath(), mb::OK,
                              "Excel Class", mb::OKOnly | mb::Information);
    }
};

TEST_F(ProductList, SixOrdersAndTheColumnsOfEveryFill) {
    frmInvList& w = list();
    EXPECT_EQ(w.cboSortBy->currentText(), "Part Number");
    EXPECT_EQ(keys(w.lstItems), QStringList({"A1", "B2", "C3"}));
    // The numeric cases tell a sort by value from one by text. On Hand holds 3, 9 and 10: by value
    // that gives B2, C3, A1, while as text "10" would come first and give A1, B2, C3. A product
    // without the value comes before the others, as C3 does for Unit Price.
    const struct {
        const char* sort;
        QStringList keys;
    } cases[] = {
        {"Catagory", {"C3", "A1", "B2"}},             // by category: none, Y, Z
        {"Product Description", {"C3", "B2", "A1"}},  // Axle, Belt, Chain
        {"Unit Price", {"C3", "B2", "A1"}},           // none, 20, 100: by value
        {"Retail Price", {"A1", "B2", "C3"}},
        {"On Hand", {"B2", "C3", "A1"}},
        {"Product Number", {"A1", "B2", "C3"}},
    };
    for (const auto& c : cases) {
        sortBy(w, c.sort);
        EXPECT_EQ(keys(w.lstItems), c.keys) << c.sort;
    }
    // By category B2 is last, at index 2. Its unit and retail price are shown as money, but prices
    // B to D as bare numbers: 12.5 reads "12.5", not "$12.50".
    sortBy(w, "Catagory");
    EXPECT_EQ(row(w.lstItems, 2),
              QStringList({"B2", "", "Belt", "$20.00", "$5.00", "3", "4", "5", "6", "12.5", "13", "14.25"}));
    clickRow(w.lstItems, "B2");
    EXPECT_EQ(w.txtProdID->text(), "B2");
    EXPECT_EQ(w.txtProdDesc->toPlainText(), "Belt");
    EXPECT_EQ(QStringList({w.txtUnitPrice->text(), w.txtRetailPrice->text(), w.txtRetailPriceB->text(),
                           w.txtRetailPriceC->text(), w.txtRetailPriceD->text()}),
              QStringList({"$20.00", "$5.00", "12.5", "13", "14.25"}));
    EXPECT_EQ(
        QStringList({w.txtOnHand->text(), w.txtOnOrder->text(), w.txtBestQuan->text(), w.txtMinQuan->text()}),
        QStringList({"3", "4", "5", "6"}));
    // The pane shows the clicked row but takes no input; editing is done in the product window.
    EXPECT_FALSE(w.fmDetails->isEnabled());
}

TEST_F(ProductList, OpensAddsAndDeletesProducts) {
    frmInvList& w = list();
    w.lstItems->selectRow(-1);
    w.cmdCustDetail->click();  // nothing selected: nothing opens
    EXPECT_FALSE(Forms::isLoaded<frmInvItem>());
    // selectRow takes a row index, which depends on the current order, so the index is looked up
    // from the key.
    w.lstItems->selectRow(w.lstItems->rows().findKey("C3"));
    w.cmdCustDetail->click();
    ASSERT_TRUE(Forms::isLoaded<frmInvItem>());
    EXPECT_EQ(Forms::get<frmInvItem>().txtProdDesc->toPlainText(), "Axle");
    w.cmdAdd->click();  // the open product window comes forward as it is
    EXPECT_EQ(Forms::get<frmInvItem>().txtProdID->text(), "C3");
    Forms::unload<frmInvItem>();

    // This link is planted so that the count after the delete can show that removing B2 leaves it
    // in place.
    gConnection.execute("INSERT INTO tblPartsAltVendors (PartNumber, VendorID) VALUES ('B2', 1)");
    // The order matters for the check after the delete. By description the rows are Axle, Belt,
    // Chain, so without Belt C3 comes before A1; a refill by number would give A1, C3.
    sortBy(w, "Product Description");
    w.lstItems->selectRow(w.lstItems->rows().findKey("B2"));
    const QString question = "Are you sure that you want to delete this product?";
    dialogs_.expectMsgBox(question, mb::No, "Delete invoice item", mb::YesNo | mb::Question);
    w.cmdDelete->click();
    EXPECT_TRUE(hasProduct("B2"));
    dialogs_.expectMsgBox(question, mb::Yes, "Delete invoice item");
    w.cmdDelete->click();
    EXPECT_FALSE(hasProduct("B2"));
    EXPECT_EQ(keys(w.lstItems), QStringList({"C3", "A1"}));  // refilled in the chosen order
    EXPECT_EQ(count("tblPartsAltVendors"), 1);               // its supplier links stay
    // With no row selected the question still comes up, and a Yes removes nothing: the two
    // remaining products stay.
    w.lstItems->selectRow(-1);
    dialogs_.expectMsgBox(question, mb::Yes, "Delete invoice item");
    w.cmdDelete->click();
    EXPECT_EQ(count("tblProducts"), 2);
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(ProductList, ExportWritesTheListAsShown) {
    // The sheet is read back through Python, so without xlrd the test is skipped rather than
    // failed.
    if (pythonWithXlrd().isEmpty()) GTEST_SKIP() << "python3 with xlrd is not installed";
    frmInvList& w = list();
    // On hand 3, 9 and 10 give B2, C3, A1. As this differs from the order by number, the sheet
    // rows below prove that the export follows the list.
    sortBy(w, "On Hand");
    expectExported();
    w.cmdExcel->click();
    const QList<QStringList> sheet = readRows(exportPath());
    ASSERT_EQ(sheet.size(), 4);
    EXPECT_EQ(sheet[0], QStringList({"Product Number", "Product Catagoy", "Product Description", "Unit Price",
                                     "Retail Price", "On Hand", "On Order", "Best Quantity", "Min Quantity",
                                     "PriceB", "PriceC", "PriceD"}));
    EXPECT_EQ(sheet[1],
              QStringList({"B2", "", "Belt", "$20.00", "$5.00", "3", "4", "5", "6", "12.5", "13", "14.25"}));
    EXPECT_EQ(sheet[2].value(0), "C3");
    EXPECT_EQ(sheet[3].value(0), "A1");
    EXPECT_EQ(w.lstItems->selectedRow(), 2);  // the last row written stays selected

    // A second export replaces the first.
    gConnection.execute("DELETE FROM tblProducts");
    // The rows were deleted behind the window's back. Choosing an order fills the list again, now
    // from an empty table, before the export writes it.
    sortBy(w, "Product Number");
    expectExported();
    w.cmdExcel->click();
    EXPECT_EQ(readRows(exportPath()).size(), 1);  // the header row alone
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(ProductList, MainWindowAndHomePageButtonsOpenTheProductWindows) {
    frmMain::showAtStart();
    frmMain& main = *Forms::find<frmMain>();
    main.cmdProdList->click();
    ASSERT_TRUE(Forms::isLoaded<frmInvList>());
    // The MDI area returns the frame around a form, so the form itself is compared through
    // widget().
    EXPECT_EQ(main.mdiArea->activeSubWindow()->widget(), Forms::find<frmInvList>());
    main.cmdProdSearch->click();
    ASSERT_TRUE(Forms::isLoaded<frmProductSearch>());
    EXPECT_EQ(main.mdiArea->activeSubWindow()->widget(), Forms::find<frmProductSearch>());

    main.cmdProdAdd->click();
    ASSERT_TRUE(Forms::isLoaded<frmInvItem>());
    frmInvItem& item = Forms::get<frmInvItem>();
    EXPECT_EQ(item.txtOnHand->text(), "0");
    // The typed texts mark this window. If a later button opened a blank one in its place, the
    // checks for "NEW" and "typed" would fail.
    item.txtProdID->setText("NEW");
    item.txtProdDesc->setPlainText("typed");
    Forms::find<frmOpen>()->cmdProdAdd->click();  // the same window, as the user left it
    EXPECT_EQ(main.mdiArea->activeSubWindow()->widget(), &item);
    EXPECT_EQ(item.txtProdID->text(), "NEW");

    // Leaving the program asks first; a No leaves the product window as it was, nothing stored.
    dialogs_.expectMsgBox("Are you sure you want to close Billara?", mb::No, "", mb::YesNo | mb::Question);
    main.cmdExit_Click();
    EXPECT_FALSE(hasProduct("NEW"));
    // Comparing addresses shows that the same window survived the No, not a new one. It is an
    // ASSERT because item is used again on the next line.
    ASSERT_EQ(Forms::find<frmInvItem>(), &item);
    EXPECT_EQ(item.txtProdDesc->toPlainText(), "typed");
    EXPECT_EQ(dialogs_.pending(), 0);
}
