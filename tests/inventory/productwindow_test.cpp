/*
 * Checks how the product window reads its boxes, when it refuses to save, and what loading a
 * product does to it. A test types into the window, leaves or saves it by a button, a tab or the
 * title bar, and reads the stored row back with product(). Expected message boxes are queued
 * before the action, in the order in which they appear. After a close, settle() comes before the
 * question whether the window is still loaded, and a new window is fetched with fresh() instead of
 * using the old reference.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "inventory/frmInvItem.h"
#include "inventory_fixture.h"
#include "lists/modRecordSave.h"
#include "platform/ui/currencybox.h"

class ProductWindow : public InventoryTest {
  protected:
    // The loops below unload the window at the end of each pass, so that the next call here starts
    // with a blank one and not with the texts of the case before.
    static frmInvItem& fresh() { return ShowProductWindow(); }
    // Fills the two boxes that the save button insists on; the other boxes keep what they hold.
    static void type(frmInvItem& w, const QString& number, const QString& description) {
        w.txtProdID->setText(number);
        w.txtProdDesc->setPlainText(description);
    }
    void expectPlainError(const QString& text) { dialogs_.expectMsgBox(text, mb::OK, "", mb::OKOnly); }
    void expectUpdateComplete() {
        dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly | mb::Information);
    }
    void expectDuplicate() {
        dialogs_.expectMsgBox(
            "The part number you entered is already in the system please enter another part number or press "
            "cancel.",
            mb::OK, "", mb::OKOnly | mb::Information);
    }
    // A real mouse click is sent to the middle of the tab, so the window reacts as it does to a
    // user. tabRect is in the coordinates of the bar, hence the bar is the target.
    static void clickTab(frmInvItem& w, int index) {
        QTabBar* bar = w.ssInvTabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
};

TEST_F(ProductWindow, SaveButtonRequiresNumberAndDescriptionThenInsertsOnceAndUpdates) {
    frmInvItem& w = fresh();
    // The number is checked before the description, and each refused save shows one box and stores
    // nothing. That is why the first try leaves out the number and the second the description.
    dialogs_.expectMsgBox("Please enter a item number.", mb::OK, "", mb::OKOnly | mb::Information);
    type(w, "", "Pump");
    w.cmdSaveInv->click();
    dialogs_.expectMsgBox("Please enter the item description.", mb::OK, "", mb::OKOnly | mb::Information);
    type(w, "P1", "");
    w.cmdSaveInv->click();
    EXPECT_EQ(count("tblProducts"), 0);

    type(w, "P1", "Pump");
    w.txtProdSKU->setText("SKU-1");
    w.txtLocation->setText("Shelf 4");
    w.txtRetailPrice->setText("12.50");
    // The amount is typed with symbol and thousands separator and must be stored as plain 1000.25.
    w.txtRetailPriceD->setText("$1,000.25");
    w.txtOnHand->setText("7");
    w.cboStock->setEditText("Yes");
    expectUpdateComplete();
    w.cmdSaveInv->click();
    EXPECT_EQ(count("tblProducts"), 1);
    EXPECT_EQ(product("P1", "PartDescription").toString(), "Pump");
    EXPECT_EQ(product("P1", "SKUNo").toString(), "SKU-1");
    EXPECT_EQ(product("P1", "Location").toString(), "Shelf 4");
    EXPECT_EQ(product("P1", "RetailPrice").value<Currency>(), money("12.50"));
    EXPECT_EQ(product("P1", "RetailPriceD").value<Currency>(), money("1000.25"));
    // Boxes that were never touched store zero, here for the unit price and further down for the
    // quantity on order.
    EXPECT_EQ(product("P1", "UnitPrice").value<Currency>(), money("0"));
    EXPECT_EQ(product("P1", "OnHand").toLongLong(), 7);
    EXPECT_EQ(product("P1", "OnOrder").toLongLong(), 0);
    // A Yes is stored as -1 and a No as 0, so comparing with 1 would fail.
    EXPECT_EQ(product("P1", "Stock").toLongLong(), -1);
    EXPECT_EQ(product("P1", "PartTaxable").toLongLong(), -1);  // a new product starts taxable

    // The second save updates; an empty location is written, empty description, SKU and price
    // boxes leave their fields as they are.
    w.txtProdDesc->clear();
    w.txtProdDesc->setPlainText("Pump, large");
    w.txtProdSKU->clear();
    w.txtLocation->clear();
    w.txtRetailPrice->clear();
    w.txtOnHand->setText("6");
    expectUpdateComplete();
    w.cmdSaveInv->click();
    // Still one row: after the first save the window knows its product, so the second save updates
    // it and does not insert P1 again.
    EXPECT_EQ(count("tblProducts"), 1);
    EXPECT_EQ(product("P1", "PartDescription").toString(), "Pump, large");
    EXPECT_EQ(product("P1", "SKUNo").toString(), "SKU-1");
    EXPECT_EQ(product("P1", "Location").toString(), "");
    EXPECT_EQ(product("P1", "RetailPrice").value<Currency>(), money("12.50"));
    EXPECT_EQ(product("P1", "OnHand").toLongLong(), 6);
    EXPECT_EQ(w.partNumber(), "P1");
    EXPECT_EQ(dialogs_.pending(), 0);
}

// The quantity rule is the same on insert and on update: whole numbers, halves to the even one.
// A text that is not a number or an amount shows the plain error box and stores nothing, and
// "Update Complete" does not follow.
TEST_F(ProductWindow, QuantitiesAndPricesAreReadOrRefused) {
    struct Case {
        const char* quantity;
        const char* price;
        QVariant stored;         // OnHand after the save; null: nothing stored
        const char* error = "";  // the plain error box naming the box, when nothing is stored
    } cases[] = {
        {"2.5", "1", 2},
        {"3.5", "1", 4},
        {" 12 ", "1", 12},
        {"-1", "1", -1},
        {"abc", "1", QVariant(), "13 Type mismatch: Qty On Hand"},
        {"1", "xyz", QVariant(), "13 Type mismatch: Retail Price"},
        {"", "1", 0},
    };
    // Each case runs twice, first as an insert into an empty table, then as an update of a stored
    // product. The stored 99 differs from the quantities in the table, so a refused update can be
    // told from a carried out one.
    for (bool update : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.quantity) + " / " + c.price + (update ? " update" : " insert"));
            gConnection.execute("DELETE FROM tblProducts");
            if (update)
                addProduct("Q", {{"PartDescription", "Old"}, {"OnHand", 99}, {"RetailPrice", money("5")}});
            frmInvItem& w = fresh();
            // Loading Q first is what turns the save into an update. Without it, typing the number
            // of a stored product would run into the duplicate check.
            if (update) w.LoadPart("Q");
            type(w, "Q", "New");
            w.txtOnHand->setText(c.quantity);
            w.txtRetailPrice->setText(c.price);
            if (c.stored.isNull())
                expectPlainError(c.error);
            else
                expectUpdateComplete();
            w.cmdSaveInv->click();
            if (c.stored.isNull()) {
                // After a refused insert there is no row, and product() is expected to give a null
                // value; after a refused update the old 99 must still be there.
                EXPECT_EQ(product("Q", "OnHand"), update ? QVariant(99) : QVariant());
                // The description was valid, yet it must not be stored either: one unreadable box
                // stops the whole save, not just its own field.
                EXPECT_EQ(product("Q", "PartDescription"), update ? QVariant("Old") : QVariant());
                // Close after a failed save offers to leave without it; No keeps the window open.
                expectPlainError(c.error);
                dialogs_.expectMsgBox(kCloseWithoutSaving, mb::No);
                w.cmdClose->click();
                settle();
                EXPECT_TRUE(Forms::isLoaded<frmInvItem>());
            } else {
                EXPECT_EQ(product("Q", "OnHand").toLongLong(), c.stored.toLongLong());
            }
            EXPECT_EQ(dialogs_.pending(), 0);
            Forms::unload<frmInvItem>();
        }
    }
}

// A click into a stock box selects it: typing 5 over 1 stores 5.
TEST_F(ProductWindow, ClickingIntoAStockBoxAndTypingReplacesIt) {
    frmInvItem& w = fresh();
    type(w, "Q", "Pump");
    // Without the selection the typed 5 would join the 1 and give "15" or "51" instead of 5.
    for (QLineEdit* box : {w.txtOnHand, w.txtMinQuan}) {
        box->setText("1");
        ClickAndType(box, "5");
    }
    expectUpdateComplete();
    w.cmdSaveInv->click();
    EXPECT_EQ(product("Q", "OnHand").toLongLong(), 5);
    EXPECT_EQ(product("Q", "MinQuan").toLongLong(), 5);
}

TEST_F(ProductWindow, YesNoChoicesSaveYesOnlyForExactlyYes) {
    // The match is exact, letter case included: "yes" stores 0 just as "No" does. A new product
    // starts taxable, so the empty text also shows that the starting value does not come back when
    // the box is emptied.
    const struct {
        const char* text;
        int stored;
    } cases[] = {{"Yes", -1}, {"No", 0}, {"yes", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        gConnection.execute("DELETE FROM tblProducts");
        frmInvItem& w = fresh();
        type(w, "T", "Taxed");
        w.cboTaxable->setEditText(c.text);
        w.cboStock->setEditText(c.text);
        expectUpdateComplete();
        w.cmdSaveInv->click();
        EXPECT_EQ(product("T", "PartTaxable").toInt(), c.stored);
        EXPECT_EQ(product("T", "Stock").toInt(), c.stored);
        Forms::unload<frmInvItem>();
    }
}

TEST_F(ProductWindow, DuplicateNumberIsRefusedAndKeepsTheWindowOpen) {
    addProduct("P1", {{"PartDescription", "One"}});
    addProduct("P2", {{"PartDescription", "Two"}});
    frmInvItem& w = fresh();
    // Loading P1 ties the window to that product. The number typed next belongs to another row, so
    // saving is refused instead of overwriting P2.
    w.LoadPart("P1");
    w.txtProdID->setText("p2");  // the numbers match without regard to case
    w.txtProdDesc->setPlainText("Changed");
    expectDuplicate();
    w.cmdSaveInv->click();  // no "Update Complete" after the refusal
    // The refusal puts the number of the loaded product back in the box, but the changed
    // description stays in the window and is saved later under P3.
    EXPECT_EQ(w.txtProdID->text(), "P1");
    EXPECT_EQ(product("P1", "PartDescription").toString(), "One");
    EXPECT_EQ(product("P2", "PartDescription").toString(), "Two");

    // Close and the title bar refuse in the same way; keeping the edits keeps the window open.
    w.txtProdID->setText("P2");
    expectDuplicate();
    // Two boxes come up in turn, the refusal and then the question; with No the window stays.
    dialogs_.expectMsgBox(kCloseWithoutSaving, mb::No);
    w.cmdClose->click();
    settle();
    ASSERT_TRUE(Forms::isLoaded<frmInvItem>());
    w.txtProdID->setText("P2");
    expectDuplicate();
    dialogs_.expectMsgBox(kCloseWithoutSaving, mb::No);
    // close() returns false when the window declines to close, which is how the title bar route
    // reports the refusal.
    EXPECT_FALSE(w.close());
    settle();
    ASSERT_TRUE(Forms::isLoaded<frmInvItem>());

    // A free number saves a second product; the first stays as it was.
    w.txtProdID->setText("P3");
    expectUpdateComplete();
    w.cmdSaveInv->click();
    EXPECT_EQ(product("P3", "PartDescription").toString(), "Changed");
    EXPECT_EQ(product("P1", "PartDescription").toString(), "One");
    EXPECT_EQ(w.partNumber(), "P3");
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(ProductWindow, EveryWayOutSavesAndAnEmptyNumberJustCloses) {
    // The Close button, a tab click and the title bar all save.
    frmInvItem& w = fresh();
    type(w, "C1", "By Close");
    // Unlike the save button, these ways out save without "Update Complete", so no box is queued
    // for them.
    w.cmdClose->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmInvItem>());
    EXPECT_EQ(product("C1", "PartDescription").toString(), "By Close");

    frmInvItem& t = fresh();
    type(t, "C2", "By Tab");
    // The tab click inserts C2 while the window stays open. The title bar close then has to update
    // that row; the count of 2 at the end covers C1 and C2 and leaves no room for a second insert.
    clickTab(t, 1);
    EXPECT_EQ(product("C2", "PartDescription").toString(), "By Tab");
    t.txtProdDesc->setPlainText("By Title Bar");
    EXPECT_TRUE(t.close());
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmInvItem>());
    EXPECT_EQ(product("C2", "PartDescription").toString(), "By Title Bar");

    frmInvItem& e = fresh();
    // Without a number the typed description is dropped with no question and no message, where the
    // save button would ask for a number.
    type(e, "", "No number");
    e.cmdClose->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmInvItem>());
    EXPECT_EQ(count("tblProducts"), 2);
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(ProductWindow, LoadPartFillsTheBoxesAndClearsWhatTheProductBeforeLeft) {
    // The quantities 5 to 8 and the prices all differ, so a box filled from the wrong field shows
    // up. Taxable is 0 because a new window starts with Yes: the "No" below can then only come
    // from the stored row.
    addProduct("A", {{"PartDescription", "Alpha"},
                     {"SKUNo", "SKU-A"},
                     {"Location", "Back"},
                     {"PartTaxable", 0},
                     {"Stock", -1},
                     {"OnHand", 5},
                     {"OnOrder", 6},
                     {"BestQuan", 7},
                     {"MinQuan", 8},
                     {"UnitPrice", money("1.5")},
                     {"RetailPrice", money("2")},
                     {"RetailPriceB", money("3")},
                     {"RetailPriceC", money("4")},
                     {"RetailPriceD", money("1234.5")}});
    addProduct("B");  // every field but the number is Null
    ShowProductWindow().LoadPart("A");
    frmInvItem& w = Forms::get<frmInvItem>();
    EXPECT_EQ(w.txtProdID->text(), "A");
    EXPECT_EQ(w.txtProdDesc->toPlainText(), "Alpha");
    EXPECT_EQ(w.txtProdSKU->text(), "SKU-A");
    EXPECT_EQ(w.txtLocation->text(), "Back");
    EXPECT_EQ(w.cboTaxable->currentText(), "No");
    EXPECT_EQ(w.cboStock->currentText(), "Yes");
    EXPECT_EQ(
        QStringList({w.txtOnHand->text(), w.txtOnOrder->text(), w.txtBestQuan->text(), w.txtMinQuan->text()}),
        QStringList({"5", "6", "7", "8"}));
    EXPECT_EQ(w.txtUnitPrice->text(), "$1.50");
    EXPECT_EQ(w.txtRetailPriceD->text(), "$1,234.50");

    // B is loaded over A in the same window. Its fields are Null, so each box has to be emptied or
    // set to zero; otherwise it would go on showing the value of A.
    w.LoadPart("B");
    EXPECT_EQ(w.txtProdID->text(), "B");
    EXPECT_EQ(w.txtProdDesc->toPlainText(), "");
    EXPECT_EQ(w.txtProdSKU->text(), "");
    EXPECT_EQ(w.txtLocation->text(), "");
    EXPECT_EQ(w.cboTaxable->currentText(), "No");  // a Null taxable flag reads No
    EXPECT_EQ(w.cboStock->currentText(), "No");
    EXPECT_EQ(w.txtOnHand->text(), "0");
    EXPECT_EQ(w.txtRetailPriceD->value(), money("0"));
    // Saving B stores nothing of A.
    w.cmdClose->click();
    settle();
    EXPECT_TRUE(product("B", "SKUNo").isNull());
    EXPECT_TRUE(product("B", "PartDescription").isNull());
    EXPECT_NE(product("B", "RetailPriceD").value<Currency>(), money("1234.5"));
    EXPECT_EQ(product("A", "SKUNo").toString(), "SKU-A");
}

TEST_F(ProductWindow, LoadPartOfAnUnknownNumberSaysSoAndCloses) {
    addProduct("A", {{"PartDescription", "Alpha"}});
    frmInvItem& w = fresh();
    // Other ways of closing save what was typed. The count of 1 at the end shows that this one
    // stores no "NEW" product.
    type(w, "NEW", "typed");
    dialogs_.expectMsgBox("The part you have selected is not within the system.", mb::OK, "",
                          mb::OKOnly | mb::Information);
    w.LoadPart("NOPE");
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmInvItem>());
    EXPECT_EQ(count("tblProducts"), 1);
}

TEST_F(ProductWindow, EmptiedBoxesShowZeroWhenLeftAndTheSymbolFollowsTheMoneyFormat) {
    frmInvItem& w = fresh();
    // Keyboard focus goes to the active window, and the zero is filled in when a box loses focus.
    // The window is therefore activated and the events are processed before the test relies on
    // focus.
    QApplication::setActiveWindow(&w);
    w.txtOnOrder->clear();
    w.txtOnOrder->setFocus();
    QApplication::processEvents();
    if (!w.txtOnOrder->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
    w.txtRetailPriceB->setFocus();
    EXPECT_EQ(w.txtOnOrder->text(), "0");
    w.txtRetailPriceB->clear();
    w.txtOnOrder->setFocus();
    EXPECT_EQ(w.txtRetailPriceB->text(), "$0.00");
    // The window has to go before the loop, so that fresh() opens a new one under each money
    // format.
    Forms::unload<frmInvItem>();

    const struct {
        const char* format;
        // "AU$" is kept whole, while "NOK " gives just "N". In the last format the part after the
        // semicolon, with its bracket, adds nothing to the symbol.
        const char* symbol;
    } cases[] = {{"AU$#,##0.00", "AU$"}, {"NOK #,##0.00", "N"}, {"$#,##0.00;($#,##0.00)", "$"}};
    for (const auto& c : cases) {
        // The format is set before the window opens, and both a price box and the supplier cost
        // box must take their symbol from it.
        gMoneyFormat = c.format;
        frmInvItem& f = fresh();
        EXPECT_EQ(f.txtRetailPrice->symbol(), c.symbol);
        EXPECT_EQ(f.pvSupplierCost->symbol(), c.symbol);
        Forms::unload<frmInvItem>();
    }
}
