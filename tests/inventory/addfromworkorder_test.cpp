/*
 * Puts a product line on a work order, presses the details button of the product panel and checks
 * what reaches tblProducts and whether the product window opens. A stored number opens at once. An
 * unknown number brings a question, and a Yes first adds a product from what the panel's boxes
 * hold at that moment, then opens it. Each expected question or error is registered before the
 * click that raises it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "inventory/frmInvItem.h"
#include "inventory_fixture.h"
#include "platform/ui/currencybox.h"
#include "workorders/frmInvoice.h"

// The work-order window's product details button with a line whose product is or is not stored.
class AddFromWorkOrder : public InventoryTest {
  protected:
    void SetUp() override {
        InventoryTest::SetUp();
        addWorkOrder("A");
    }
    // Work order A with one product line, loaded into the product panel.
    frmInvoice& panelWith(const QString& part, const QString& description = "Line part") {
        // The condition is never true, so the recordset comes back empty and serves only to insert
        // a row.
        Recordset rs(gConnection, "SELECT * FROM tblInvProducts WHERE 1 = 0");
        rs.addNew();
        rs.setValue("WorkorderID", "A");
        rs.setValue("PartID", part);
        rs.setValue("PartDescription", description);
        rs.setValue("Quantity", 2.0);
        rs.update();
        // Read after the update because nothing here sets this column. It is also the key by which
        // the list finds the line.
        const QString key = rs.text("WorkOrderPartID");
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("A");
        select(w.lstItems, key);
        w.cmdEditPart_Click();
        return w;
    }
    // One call covers one question, so a test that presses the button twice registers it twice.
    // The answer is what the code under test receives as the user's choice.
    void expectQuestion(int answer) {
        dialogs_.expectMsgBox("This item is not currently in the system would you like to add it?", answer,
                              "", mb::YesNo | mb::Question);
    }
    // Looks for the window without opening it. An empty result means that no window is loaded or
    // that its number box is empty.
    static QString shownProduct() {
        frmInvItem* item = Forms::find<frmInvItem>();
        return item ? item->txtProdID->text() : QString();
    }
};

TEST_F(AddFromWorkOrder, AStoredProductOpensWithoutAQuestion) {
    addProduct("P1", {{"PartDescription", "Pump"}});
    frmInvoice& w = panelWith("p1");  // the numbers match without regard to case
    w.cmdViewInvDet->click();
    EXPECT_EQ(shownProduct(), "P1");
    EXPECT_EQ(count("tblProducts"), 1);
}

TEST_F(AddFromWorkOrder, AnUnknownProductIsAddedFromThePanelWhenTheUserSaysYes) {
    frmInvoice& w = panelWith("NEW1", "Pump seal");
    expectQuestion(mb::No);
    w.cmdViewInvDet->click();
    EXPECT_EQ(gMsgAnswer, mb::No);
    EXPECT_EQ(count("tblProducts"), 0);
    EXPECT_FALSE(Forms::isLoaded<frmInvItem>());

    w.PartTaxable->setChecked(true);
    // Both amounts lie exactly halfway between two cents and must go up: 6.125 becomes 6.13 and
    // 1,000.005 becomes 1000.01. Rounding halves to the even cent would give 6.12 and 1000.00.
    w.txtUnitPrice->setText("6.125");
    w.txtRetailPrice->setText("$1,000.005");
    expectQuestion(mb::Yes);
    w.cmdViewInvDet->click();
    EXPECT_EQ(product("NEW1", "PartDescription").toString(), "Pump seal");
    // A ticked box is stored as -1, not 1; an unticked one is stored as 0.
    EXPECT_EQ(product("NEW1", "PartTaxable").toInt(), -1);
    EXPECT_EQ(product("NEW1", "UnitPrice").value<Currency>(), money("6.13"));  // rounded to cents
    EXPECT_EQ(product("NEW1", "RetailPrice").value<Currency>(), money("1000.01"));
    EXPECT_TRUE(product("NEW1", "OnHand").isNull());  // no stock column is set
    EXPECT_TRUE(product("NEW1", "RetailPriceB").isNull());
    EXPECT_EQ(shownProduct(), "NEW1");
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(AddFromWorkOrder, EmptyBoxesAreLeftUnsetAndNothingIsOfferedWithoutANumber) {
    frmInvoice& w = panelWith("NEW2", "");
    w.txtPartDescription->clear();
    w.txtUnitPrice->clear();
    w.txtRetailPrice->clear();
    expectQuestion(mb::Yes);
    w.cmdViewInvDet->click();
    EXPECT_TRUE(hasProduct("NEW2"));
    EXPECT_TRUE(product("NEW2", "PartDescription").isNull());
    EXPECT_TRUE(product("NEW2", "UnitPrice").isNull());
    EXPECT_EQ(product("NEW2", "PartTaxable").toInt(), 0);
    // Closed here so that the later check for no loaded window tests the second click and not what
    // the first one left open.
    Forms::unload<frmInvItem>();

    w.txtPartID->clear();  // no number: no question, nothing added, nothing opened
    w.cmdViewInvDet->click();
    EXPECT_EQ(count("tblProducts"), 1);
    EXPECT_FALSE(Forms::isLoaded<frmInvItem>());
    EXPECT_EQ(dialogs_.pending(), 0);
}

TEST_F(AddFromWorkOrder, AnAmountThatIsNotOneIsReportedAndAddsNothing) {
    frmInvoice& w = panelWith("NEW3");
    w.txtUnitPrice->setText("six");
    expectQuestion(mb::Yes);
    // The list is filled when the error is reported, so it is read only after the click. Entry 0
    // is the source and entry 1 the number; value() gives an empty text if nothing arrived.
    QStringList* seen = expectError();
    w.cmdViewInvDet->click();
    EXPECT_EQ(seen->value(0), "frmInvoice");
    EXPECT_EQ(seen->value(1), "13");
    // The amount fails after the user has said Yes, and even then no partly filled product may
    // remain.
    EXPECT_FALSE(hasProduct("NEW3"));
    EXPECT_FALSE(Forms::isLoaded<frmInvItem>());
}
