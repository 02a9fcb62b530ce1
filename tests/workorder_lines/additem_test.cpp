#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "lines_fixture.h"
#include "lists/modRecordSave.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "workorder_lines/frmInvAddItem.h"
#include "workorder_lines/frmInvAddLabor.h"
#include "workorders/frmInvoice.h"

class AddItem : public LinesTest {
  protected:
    void SetUp() override {
        LinesTest::SetUp();
        addWorkOrder("A");
        addWorkOrder("B");
    }
    static frmInvAddItem& dialog(const QString& woid = "A") {
        frmInvAddItem& d = Forms::get<frmInvAddItem>();
        d.GetInvoice(woid);
        return d;
    }
    static void type(frmInvAddItem& d, const QString& number, const QString& description,
                     const QString& quantity) {
        d.txtPartID->setText(number);
        d.txtPartDescription->setPlainText(description);
        d.txtQuan->setText(quantity);
    }
};

TEST_F(AddItem, StockOfTheProductNamedAtTheSave) {
    struct Case {
        const char* typed;
        const char* product;  // nullptr: no such product
        int stock;
        QVariant onHand;
        const char* quantity;
        QVariant left;
        const char* message;  // the stock notice, or nullptr
        bool saved;
    } cases[] = {
        {"P2", "P2", -1, 5, "2", 3, nullptr, true},
        {"P1", "P1", -1, 1, "1", 0, "After adding part number P1 your current stock level will be 0.", true},
        {"P3", "P3", 0, 5, "2", 5, nullptr, true},
        {"P4", "P4", -1, QVariant(), "2", QVariant(), nullptr, true},  // an empty count stays empty
        {"NEW", nullptr, 0, QVariant(), "2", QVariant(), nullptr, true},
        {"P5", "P5", -1, 0, "0", 0, "After adding part number P5 your current stock level will be 0.", true},
        {"p7", "P7", -1, 5, "1", 4, nullptr, true},    // numbers match without regard to case
        {"P6", "P6", -1, 5, "2.5", 2, nullptr, true},  // a whole-number count: 2.5 is kept as 2
        {"P8", "P8", -1, 5, ".", 5, nullptr, false},
        {"P9", "P9", 0, 5, ".", 5, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.product) addProduct(c.product, c.stock, c.onHand);
        const qlonglong before = lineCount("tblInvProducts", "A");
        frmInvAddItem& d = dialog();
        type(d, c.typed, "desc", c.quantity);
        if (c.message) dialogs_.expectMsgBox(c.message, mb::OK, "", mb::OKOnly | mb::Information);
        QStringList* seen = c.saved ? nullptr : expectError();
        d.cmdSaveClose->click();
        settle();
        EXPECT_EQ(lineCount("tblInvProducts", "A"), before + (c.saved ? 1 : 0));
        if (c.product) {
            EXPECT_EQ(onHand(c.product), c.left);
        }
        EXPECT_EQ(Forms::isLoaded<frmInvAddItem>(), !c.saved);  // a failed save keeps the dialog open
        if (seen) {
            EXPECT_EQ(seen->value(0), "frmInvAddItem Save Close");
            EXPECT_EQ(seen->value(1), "13");
            EXPECT_EQ(seen->value(2), "Type mismatch: Quantity");
        }
        EXPECT_EQ(dialogs_.pending(), 0);
        Forms::unload<frmInvAddItem>();
    }
    EXPECT_EQ(lastLine("tblInvProducts", "A", "PartID").toString(), "P6");
    EXPECT_DOUBLE_EQ(lastLine("tblInvProducts", "A", "Quantity").toDouble(), 2.5);
}

TEST_F(AddItem, AFailedInsertLeavesTheStockAsItWas) {
    addProduct("P1", -1, 1);
    frmInvAddItem& d = dialog();
    type(d, "P1", "desc", "1");
    gConnection.failWriteAfter(2);  // the stock change is the first write, the line the second
    QStringList* seen = expectError();
    d.cmdSaveCont->click();  // no stock notice: nothing was stored
    EXPECT_EQ(seen->value(0), "frmInvAddItem Save More");
    EXPECT_EQ(onHand("P1"), 1);
    EXPECT_EQ(lineCount("tblInvProducts", "A"), 0);

    dialogs_.expectMsgBox("After adding part number P1 your current stock level will be 0.");
    d.cmdSaveCont->click();
    EXPECT_EQ(onHand("P1"), 0);
    EXPECT_EQ(lineCount("tblInvProducts", "A"), 1);
}

TEST_F(AddItem, SaveAndAddAnotherTwiceGivesTwoLinesAndTwoDecrements) {
    addProduct("P1", -1, 10);
    frmInvAddItem& d = dialog();
    type(d, "P1", "Filter", "3");
    d.cboPricing->setCurrentIndex(1);
    d.cmdSaveCont->click();
    d.cmdSaveCont->click();
    EXPECT_EQ(onHand("P1"), 4);
    EXPECT_EQ(lineCount("tblInvProducts", "A"), 2);
    ASSERT_TRUE(Forms::isLoaded<frmInvAddItem>());
    EXPECT_EQ(d.txtPartID->text(), "P1");
    EXPECT_EQ(d.txtQuan->text(), "3");
    EXPECT_EQ(d.cboPricing->currentIndex(), 1);
}

TEST_F(AddItem, NumberAndDescriptionAreRequired) {
    struct Case {
        const char* number;
        const char* description;
        const char* message;
    } cases[] = {{"", "", "Please enter a item number."},
                 {"", "desc", "Please enter a item number."},
                 {"P1", "", "Please enter the item description."},
                 {"P1", "  ", nullptr}};  // blanks count as a description
    addProduct("P1", -1, 5);
    for (const Case& c : cases) {
        frmInvAddItem& d = dialog();
        type(d, c.number, c.description, "1");
        if (c.message) dialogs_.expectMsgBox(c.message, mb::OK, "", mb::OKOnly | mb::Information);
        d.cmdSaveCont->click();
        EXPECT_EQ(lineCount("tblInvProducts", "A"), c.message ? 0 : 1) << c.number << "/" << c.description;
    }
    EXPECT_EQ(onHand("P1"), 4);
}

// A text longer than its column is said naming the box and the column; nothing is stored, stock
// included.
TEST_F(AddItem, ATextTooLongForItsColumnNamesTheBox) {
    addProduct("P1", -1, 5);
    frmInvAddItem& d = dialog();
    type(d, "P1", QString(256, 'd'), "1");
    QStringList* seen = expectError();
    d.cmdSaveClose->click();
    EXPECT_EQ(seen->value(1), "3163");
    EXPECT_EQ(
        seen->value(2).toStdString(),
        "The field is too small to accept the amount of data you attempted to add. Try inserting or pasting "
        "less data. Box: Product Description, column: PartDescription (255 characters at most)");
    EXPECT_EQ(lineCount("tblInvProducts", "A"), 0);
    EXPECT_EQ(onHand("P1"), 5);
}

TEST_F(AddItem, PickingAProductAndAPriceLevel) {
    addProduct("P1", -1, 9,
               {{"PartDescription", "Oil filter"},
                {"UnitPrice", money("4")},
                {"RetailPrice", money("12.5")},
                {"RetailPriceB", money("11")},
                {"RetailPriceC", money("10.25")},
                {"PartTaxable", 0}});
    addProduct("P2", 0, 1, {{"RetailPrice", money("3")}, {"PartDescription", QVariant()}});
    frmInvAddItem& d = dialog();
    EXPECT_EQ(d.windowTitle(), "Add Item to Invoice - Work Order A");
    EXPECT_EQ(d.txtQuan->text(), "1");
    EXPECT_TRUE(d.chkPartTaxable->isChecked());
    EXPECT_EQ(d.cboPricing->currentText(), "");
    EXPECT_EQ(column(d.lvItems, 0), (QStringList{"P1", "P2"}));
    EXPECT_EQ(column(d.lvItems, 2), (QStringList{"9", "1"}));
    EXPECT_EQ(column(d.lvItems, 4), (QStringList{"$12.50", "$3.00"}));

    d.txtQuan->setText("4");
    select(d.lvItems, "P1");
    d.lvItems_DblClick();
    EXPECT_EQ(d.txtPartID->text(), "P1");
    EXPECT_EQ(d.txtPartDescription->toPlainText(), "Oil filter");
    EXPECT_EQ(d.txtUnitPrice->text(), "$4.00");
    EXPECT_EQ(d.txtRetailPrice->text(), "$12.50");
    EXPECT_FALSE(d.chkPartTaxable->isChecked());
    EXPECT_EQ(QStringList({d.txtA->text(), d.txtB->text(), d.txtC->text(), d.txtD->text()}),
              (QStringList{"12.5", "11", "10.25", ""}));
    EXPECT_EQ(d.txtQuan->text(), "1");

    d.cboPricing->setCurrentText("C - Pricing Level C");
    EXPECT_EQ(d.txtRetailPrice->value(), money("10.25"));
    d.cboPricing->setCurrentText("D - Pricing Level D");  // no price D: the price stays
    EXPECT_EQ(d.txtRetailPrice->value(), money("10.25"));

    // A product without a description or price C leaves the earlier ones in their boxes.
    select(d.lvItems, "P2");
    d.lvItems_DblClick();
    EXPECT_EQ(d.txtPartDescription->toPlainText(), "Oil filter");
    EXPECT_EQ(d.txtRetailPrice->value(), money("3"));  // level A, whatever the combo box shows
    EXPECT_EQ(d.txtC->text(), "10.25");

    select(d.lvItems, "P1");
    d.lvItems_DblClick();
    d.cboPricing->setCurrentText("B - Pricing Level B");
    d.txtQuan->setText("2");
    d.cmdSaveClose->click();
    settle();
    EXPECT_EQ(lastLine("tblInvProducts", "A", "Price").value<Currency>(), money("11"));
    EXPECT_EQ(lastLine("tblInvProducts", "A", "cost").value<Currency>(), money("4"));
    EXPECT_EQ(lastLine("tblInvProducts", "A", "PartTaxable").toLongLong(), 0);
    EXPECT_EQ(lastLine("tblInvProducts", "A", "PartDescription").toString(), "Oil filter");
    EXPECT_EQ(onHand("P1"), 7);

    // A double-click with nothing selected does nothing.
    frmInvAddItem& again = dialog();
    again.lvItems->selectRow(-1);
    again.lvItems_DblClick();
    EXPECT_EQ(again.txtPartID->text(), "");
}

TEST_F(AddItem, FindsByNumberOrDescriptionWithTheTextAsTyped) {
    addProduct("A-1", 0, 1, {{"PartDescription", "O'Brien bolt"}});
    addProduct("B-2", 0, 1, {{"PartDescription", "washer"}});
    addProduct("C-3", 0, 1, {{"PartDescription", QVariant()}});
    addProduct("AB", 0, 1, {{"PartDescription", "bolt 100%"}});
    frmInvAddItem& d = dialog();
    struct Case {
        bool byNumber;
        const char* text;
        QStringList found;
    } cases[] = {
        {false, "o'brien", {"A-1"}},
        {false, "bolt", {"A-1", "AB"}},
        {false, "", {"A-1", "AB", "B-2"}},  // a product without a description is never found by it
        {true, "-", {"A-1", "B-2", "C-3"}},
        {true, "' OR 1=1 --", {}},
        {true, "_-_", {"A-1", "B-2", "C-3"}},  // "_" stands for any one character
        {false, "100%", {"AB"}},
    };
    for (const Case& c : cases) {
        if (c.byNumber) {
            d.txtPNum->setText(c.text);
            d.cmdFindNumber->click();
        } else {
            d.txtDescSearch->setText(c.text);
            d.cmdFindDesc->click();
        }
        EXPECT_EQ(keys(d.lvItems), c.found) << c.text;
    }

    // Enter in the number box finds; Enter in the description box does not.
    d.txtPNum->setText("B");
    QTest::keyClick(d.txtPNum, Qt::Key_Return);
    EXPECT_EQ(keys(d.lvItems), (QStringList{"AB", "B-2"}));
    d.txtDescSearch->setText("washer");
    QTest::keyClick(d.txtDescSearch, Qt::Key_Return);
    EXPECT_EQ(keys(d.lvItems), (QStringList{"AB", "B-2"}));
    EXPECT_TRUE(Forms::isLoaded<frmInvAddItem>());

    d.cmdClear->click();
    EXPECT_EQ(keys(d.lvItems).size(), 4);
    EXPECT_EQ(d.txtPNum->text(), "B");

    // A click on a column sorts by it, descending first; later finds keep that order.
    d.lvItems_ColumnClick(0);
    EXPECT_EQ(keys(d.lvItems), (QStringList{"C-3", "B-2", "AB", "A-1"}));
    d.txtDescSearch->setText("bolt");
    d.cmdFindDesc->click();
    EXPECT_EQ(keys(d.lvItems), (QStringList{"AB", "A-1"}));
}

TEST_F(AddItem, TypingSelectsARowWithoutLoadingIt) {
    addProduct("AB1", 0, 1, {{"PartDescription", "Zed"}});
    addProduct("AC1", 0, 1, {{"PartDescription", "Belt"}});
    frmInvAddItem& d = dialog();
    d.txtPartID->setText("ac");
    EXPECT_EQ(d.lvItems->selectedKey(), "AC1");
    EXPECT_EQ(d.txtPartDescription->toPlainText(), "");
    d.txtPartID->setText("x");  // no match: the selection stays
    EXPECT_EQ(d.lvItems->selectedKey(), "AC1");
    d.txtPartDescription->setPlainText("z");  // the number box holds text: no search
    EXPECT_EQ(d.lvItems->selectedKey(), "AC1");
    d.txtPartID->clear();
    d.txtPartDescription->setPlainText("zed");
    EXPECT_EQ(d.lvItems->selectedKey(), "AB1");
}

TEST_F(AddItem, QuantityBoxTakesNumbersAndReadsZeroWhenLeftEmpty) {
    frmInvAddItem& d = dialog();
    d.txtQuan->clear();
    QTest::keyClicks(d.txtQuan, "2a.5-");
    EXPECT_EQ(d.txtQuan->text(), "2.5");
    d.txtQuan->clear();
    d.txtQuan_LostFocus();
    EXPECT_EQ(d.txtQuan->text(), "0");
}

// A click into the quantity selects it: typing 5 over 1 stores 5.
TEST_F(AddItem, ClickingIntoTheQuantityAndTypingReplacesIt) {
    frmInvAddItem& d = dialog();
    type(d, "NEW", "desc", "1");
    ClickAndType(d.txtQuan, "5");
    d.cmdSaveClose->click();
    settle();
    EXPECT_DOUBLE_EQ(lastLine("tblInvProducts", "A", "Quantity").toDouble(), 5.0);
}

// The dialog saves into the work order it was given. The window going on to another work order
// finishes it first: its typed line is stored on its own work order, and the window then shows the
// other work order's lines only.
TEST_F(AddItem, IsFinishedWhenTheWindowGoesOnToAnotherWorkOrder) {
    addRow("tblInvProducts",
           {{"WorkorderID", "B"}, {"PartID", "X"}, {"Price", money("7")}, {"Quantity", 1.0}});
    frmInvoice& w = Forms::get<frmInvoice>();
    w.LoadInvoice("A");
    w.cmdAddPart->click();
    frmInvAddItem& d = Forms::get<frmInvAddItem>();
    EXPECT_EQ(d.workOrder(), "A");
    EXPECT_TRUE(d.isVisible());
    type(d, "NEW", "desc", "2");
    d.txtRetailPrice->setValue(money("10"));

    w.LoadInvoice("B");
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmInvAddItem>());
    EXPECT_EQ(lineCount("tblInvProducts", "A"), 1);
    EXPECT_EQ(lineCount("tblInvProducts", "B"), 1);
    EXPECT_EQ(storedMoney("A", "WOPartsTotal"), money("20"));
    EXPECT_EQ(w.currentWorkOrder(), "B");
    EXPECT_EQ(keys(w.lstItems).size(), 1);
    EXPECT_EQ(w.lstItems->text(0, 0), "X");
    EXPECT_EQ(w.txtItemTotal->text(), "$7.00");

    // What it saved is not saved again.
    w.LoadInvoice("A");
    EXPECT_EQ(w.lstItems->count(), 1);
    EXPECT_EQ(w.txtItemTotal->text(), "$20.00");
    w.cmdClose->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
    EXPECT_EQ(lineCount("tblInvProducts", "A"), 1);
}

// The dialog closes with the work-order window that opened it. A typed line is stored on the
// dialog's own work order as its save stores it; when its save refuses it, the user chooses
// between losing it and keeping both windows open.
TEST_F(AddItem, ClosesWithItsWorkOrderWindow) {
    struct Case {
        const char* name;
        const char* number;         // typed with a description; nothing typed when null
        std::optional<int> answer;  // to the question whether to lose the line, when it is asked
        bool closes;
        qlonglong lines;  // stored on A
    };
    const Case cases[] = {
        {"nothing typed", nullptr, {}, true, 0},
        {"a typed line", "NEW", {}, true, 1},
        {"refused, then lost", "", mb::Yes, true, 0},
        {"refused, then kept", "", mb::No, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gConnection.execute("DELETE FROM tblInvProducts");
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice("A");
        w.cmdAddPart->click();
        frmInvAddItem& d = Forms::get<frmInvAddItem>();
        if (c.number) {
            type(d, c.number, "desc", "2");
            d.txtRetailPrice->setValue(money("10"));
        }
        if (c.answer) {
            dialogs_.expectMsgBox("Please enter a item number.");
            dialogs_.expectMsgBox(kCloseWithoutSaving, *c.answer);
        }
        w.cmdClose->click();
        settle();
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(lineCount("tblInvProducts", "A"), c.lines);
        EXPECT_EQ(storedMoney("A", "WOPartsTotal"), money(c.lines ? "20" : "0"));
        EXPECT_EQ(Forms::isLoaded<frmInvAddItem>(), !c.closes);
        EXPECT_EQ(Forms::isLoaded<frmInvoice>(), !c.closes);
        if (!c.closes) {
            EXPECT_EQ(d.txtPartDescription->toPlainText(), "desc");
            Forms::unload<frmInvAddItem>();
            w.cmdClose->click();
            settle();
        }
        // Another work order opened next gets nothing of it.
        Forms::get<frmInvoice>().LoadInvoice("B");
        EXPECT_FALSE(Forms::isLoaded<frmInvAddItem>());
        EXPECT_EQ(lineCount("tblInvProducts", "B"), 0);
        Forms::close(Forms::get<frmInvoice>());
        settle();
    }
}

// Three product lines and two labour lines added through the dialogs, as a user would, are all
// there with the right stock and totals after the work order is closed and opened again.
TEST_F(AddItem, LinesAddedThroughTheDialogsSurviveClosingAndReopening) {
    addProduct("FLT", -1, 12,
               {{"PartDescription", "Oil filter"}, {"RetailPrice", money("8.5")}, {"PartTaxable", -1}});
    addProduct("OIL5", -1, 3, {{"PartDescription", "Oil 5 l"}, {"RetailPrice", money("30")}});
    addProduct("WIPER", 0, 0, {{"PartDescription", "Wiper blade"}, {"RetailPrice", money("12")}});
    addLabourCode("SVC", {{"Title", "Service"}, {"Hours", 1.0}, {"LaborRateA", money("60")}});
    addLabourCode("WIP", {{"Title", "Fit wipers"}, {"Hours", 0.25}, {"LaborRateA", money("60")}});
    setColumns("tblInvoices", "A", {{"SalesTaxRate", 0.1}});

    frmInvoice& w = Forms::get<frmInvoice>();
    w.LoadInvoice("A");
    w.cmdAddPart->click();
    frmInvAddItem& items = Forms::get<frmInvAddItem>();
    auto pickItem = [&](const char* part, const char* quantity) {
        select(items.lvItems, part);
        items.lvItems_DblClick();
        items.txtQuan->setText(quantity);
    };
    pickItem("FLT", "2");
    items.cmdSaveCont->click();
    pickItem("OIL5", "1");
    items.cmdSaveCont->click();
    pickItem("WIPER", "2");
    items.cmdSaveClose->click();
    settle();

    w.cmdAddLabor->click();
    frmInvAddLabor& labour = Forms::get<frmInvAddLabor>();
    for (const char* code : {"SVC", "WIP"}) {
        const int row = labour.lvItems->rows().findKey(
            gConnection.scalar("SELECT LaborTypeID FROM tblLaborTypes WHERE LaborCode = ?", {code})
                .toString());
        labour.lvItems->selectRow(row);
        labour.lvItems_DblClick();
        labour.cmdSaveCont->click();
    }
    labour.cmdCancel->click();
    w.cmdClose->click();
    settle();
    ASSERT_FALSE(Forms::isLoaded<frmInvoice>());

    frmInvoice& again = Forms::get<frmInvoice>();
    again.LoadInvoice("A");
    EXPECT_EQ(column(again.lstItems, 0), (QStringList{"FLT", "OIL5", "WIPER"}));
    EXPECT_EQ(column(again.lstItems, 4), (QStringList{"$17.00", "$30.00", "$24.00"}));
    EXPECT_EQ(column(again.lstLaborItems, 1), (QStringList{"Service", "Fit wipers"}));
    EXPECT_EQ(column(again.lstLaborItems, 4), (QStringList{"$60.00", "$15.00"}));
    EXPECT_EQ(onHand("FLT"), 10);
    EXPECT_EQ(onHand("OIL5"), 2);
    EXPECT_EQ(onHand("WIPER"), 0);
    EXPECT_EQ(again.txtItemTotal->text(), "$71.00");
    EXPECT_EQ(again.txtWOLaborTotal->text(), "$75.00");
    // Only the filters are taxable: 10 % of 17.
    EXPECT_EQ(again.txtInvTot->text(), "$147.70");
}

// A click into a money box selects the amount it shows, so typing replaces it; text that is not
// an amount stays in the box and the save reports it, storing nothing.
TEST_F(AddItem, MoneyTypedAfterAClickIsStoredOrReported) {
    frmInvAddItem& d = dialog();
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    struct Case {
        CurrencyBox* box;
        const char* column;
        const char* typed;
        const char* shown;   // after the focus left the box
        const char* stored;  // nullptr: error 13, nothing stored
    } cases[] = {{d.txtRetailPrice, "Price", "45.00", "$45.00", "45"},
                 {d.txtUnitPrice, "cost", "12.5", "$12.50", "12.5"},
                 {d.txtRetailPrice, "Price", "7.99zz", "7.99zz", nullptr},
                 {d.txtUnitPrice, "cost", "3..5", "3..5", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        type(d, "NEW", "desc", "1");
        c.box->setValue(Currency());
        d.txtPartID->setFocus();
        QTest::mouseClick(c.box, Qt::LeftButton, {}, c.box->rect().center());
        QTest::keyClicks(c.box, c.typed);
        EXPECT_EQ(c.box->text(), c.typed);
        const qlonglong before = lineCount("tblInvProducts", "A");
        QStringList* seen = c.stored ? nullptr : expectError();
        QTest::mouseClick(d.cmdSaveCont, Qt::LeftButton);
        EXPECT_EQ(c.box->text(), c.shown);
        EXPECT_EQ(lineCount("tblInvProducts", "A"), before + (c.stored ? 1 : 0));
        if (c.stored) {
            EXPECT_EQ(lastLine("tblInvProducts", "A", c.column).value<Currency>(), money(c.stored));
        } else {
            EXPECT_EQ(seen->value(1), "13");
        }
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}
