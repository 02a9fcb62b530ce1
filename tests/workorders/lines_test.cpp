/*
 * Drives the product and labour line lists and panels of the work-order window through their
 * widgets, then checks what the window shows against what the tables hold. The fixture's helpers
 * write line rows straight into the database, and a test then opens the work order so that the
 * window reads them; rows must be in place before that. A click or a new selection runs its
 * handler at once, so each message box or error a step will raise has to be announced before the
 * step. The two panels behave alike in much of this, and a table of member pointers lets one test
 * body run over both.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "common/formats.h"
#include "platform/ui/currencybox.h"
#include "workorder_data/totals.h"
#include "workorder_lines/frmInvAddItem.h"
#include "workorder_lines/frmInvAddLabor.h"
#include "workorder_lines/lines_fixture.h"
#include "workorders/frmInvoice.h"

// The two line panels, each with its list, the button that opens the selected line, the boxes of
// its number and quantity (hours), and that quantity's column.
struct PanelParts {
    // Goes into the trace of a failing case, to tell the panels apart.
    const char* name;
    // These three are pasted into SQL text as identifiers, so they must be plain table and column
    // names.
    const char* table;
    const char* keyColumn;
    const char* quantityColumn;
    // Pointers to members belong to no window: they are applied to the one at hand, as in
    // (w.*p.open)->click(). The parentheses are needed there because -> binds tighter than .*.
    ListView* frmInvoice::*list;
    QPushButton* frmInvoice::*open;
    QGroupBox* frmInvoice::*panel;
    QLineEdit* frmInvoice::*number;
    QLineEdit* frmInvoice::*quantity;
    // The panel's title as the window quotes it when it asks whether to lose typing that could not
    // be saved.
    const char* caption;
};
// The order counts: OpeningALineStoresThePanelsTypingFirst picks entries by index, 0 for product
// and 1 for labour.
const PanelParts kPanels[] = {
    {"product", "tblInvProducts", "WorkOrderPartID", "Quantity", &frmInvoice::lstItems,
     &frmInvoice::cmdEditPart, &frmInvoice::fmItemDetails, &frmInvoice::txtPartID, &frmInvoice::txtQuan,
     "Item Details"},
    {"labour", "tblInvLabor", "LaborID", "EstTime", &frmInvoice::lstLaborItems, &frmInvoice::cmdEditLabor,
     &frmInvoice::fmLabor, &frmInvoice::txtLaborCode, &frmInvoice::txtLaborBilled, "Labor Details"},
};

// Gives each test two work orders without lines, and helpers to add lines, read a stored column
// back and load a line into its panel.
class LinePanels : public LinesTest {
  protected:
    void SetUp() override {
        // A carries the lines of nearly every test; B is there to switch to, and to show that
        // nothing leaks from one work order into the other.
        LinesTest::SetUp();
        addWorkOrder("A");
        addWorkOrder("B");
    }
    // A product line of work order A; returns its key.
    static QString addItemLine(const QString& part, const QVariant& quantity, Columns more = {}) {
        // The condition matches no row, so the recordset opens empty and serves just to add one.
        Recordset rs(gConnection, "SELECT * FROM tblInvProducts WHERE 1 = 0");
        rs.addNew();
        rs.setValue("WorkorderID", "A");
        rs.setValue("PartID", part);
        rs.setValue("PartDescription", "Line " + part);
        rs.setValue("Quantity", quantity);
        rs.setValue("Price", Currency::fromText("10"));
        // Set last, so a column named in `more` replaces the default given above, the price of 10
        // for example.
        for (const auto& [column, value] : more) rs.setValue(column, value);
        rs.update();
        // No key was set, so it can be read only once update() has stored the row.
        return rs.text("WorkOrderPartID");
    }
    // A labour line of work order A; returns its key. Nothing but the work order is filled in by
    // default, so columns left out stay without a value, which LoadingALineShowsItsPanel uses for
    // its bare line.
    static QString addLaborLine(Columns columns) {
        Recordset rs(gConnection, "SELECT * FROM tblInvLabor WHERE 1 = 0");
        rs.addNew();
        rs.setValue("WorkorderID", "A");
        for (const auto& [column, value] : columns) rs.setValue(column, value);
        rs.update();
        return rs.text("LaborID");
    }
    // One stored column of one line. Identifiers cannot be bound as parameters and are put into
    // the text, while the key is bound. A deleted line gives a null value, and the delete test
    // tells by that whether the line is gone.
    static QVariant line(const char* table, const char* keyColumn, const QString& key, const char* column) {
        return gConnection.scalar(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, keyColumn),
                                  {key});
    }
    // The window with a work order loaded. LoadInvoice runs on each call, so lines written since
    // the last call are read too.
    frmInvoice& opened(const QString& woid = "A") {
        frmInvoice& w = Forms::get<frmInvoice>();
        w.LoadInvoice(woid);
        return w;
    }
    // Loads a product line into its panel as a user would: the button opens the row that is
    // selected, so the selection has to come first.
    void loadItem(frmInvoice& w, const QString& key) {
        select(w.lstItems, key);
        w.cmdEditPart->click();
    }
    // A line of 1 numbered `number` on a panel's list; returns its key.
    static QString addLine(const PanelParts& p, const QString& number) {
        // The list's member pointer tells which panel is meant. Either way the line starts at
        // quantity 1, the value the tests below expect wherever a save did not take place.
        if (p.list == &frmInvoice::lstItems) return addItemLine(number, 1.0);
        return addLaborLine({{"LaborCode", number}, {"Description", "Pads"}, {"EstTime", 1.0}});
    }
    // The stored quantity or hours. A missing row reads as 0, which matches neither the 1 a line
    // starts with nor the 3 a test types.
    static double quantity(const PanelParts& p, const QString& key) {
        return line(p.table, p.keyColumn, key, p.quantityColumn).toDouble();
    }
};

TEST_F(LinePanels, ListsShowTheLinesInKeyTextOrder) {
    // The keys are given by hand so that they differ in length: as numbers 9 comes before 10, as
    // text "10" comes before "9".
    addRow("tblInvProducts", {{"WorkOrderPartID", 9},
                              {"WorkorderID", "A"},
                              {"PartID", "P9"},
                              {"Quantity", 2.5},
                              {"Price", money("4")}});
    addRow("tblInvProducts", {{"WorkOrderPartID", 10}, {"WorkorderID", "A"}, {"PartID", "P10"}});
    // A line of the other work order, which must not turn up in A's list.
    addRow("tblInvProducts", {{"WorkOrderPartID", 11}, {"WorkorderID", "B"}, {"PartID", "PB"}});
    addLaborLine({{"LaborCode", "L1"}, {"Title", "Brakes"}, {"EstTime", 1.5}, {"LaborRate", money("40")}});
    frmInvoice& w = opened();
    EXPECT_EQ(keys(w.lstItems), (QStringList{"10", "9"}));
    EXPECT_EQ(w.lstItems->rows().headers(),
              (QStringList{"Item Number", "Item Description", "Quantity", "Retail Price", "Line Total"}));
    EXPECT_EQ(w.lstItems->text(1, 2), "2.5");
    EXPECT_EQ(w.lstItems->text(1, 3), "$4.00");
    // 2.5 x 4.00.
    EXPECT_EQ(w.lstItems->text(1, 4), "$10.00");
    EXPECT_EQ(w.lstItems->text(0, 2), "");  // empty quantity and price: empty cells
    EXPECT_EQ(w.lstItems->text(0, 4), "");
    EXPECT_EQ(column(w.lstLaborItems, 1), (QStringList{"Brakes"}));
    EXPECT_EQ(w.lstLaborItems->text(0, 2), "1.5");
    EXPECT_EQ(w.lstLaborItems->text(0, 4), "$60.00");
}

// Each line shows the amount the totals add: rounded to cents on its own, halves away from zero.
TEST_F(LinePanels, LineAmountsShownAddUpToTheStoredTotals) {
    // The first three amounts lie just under half a cent, to catch rounding in two steps. 1.0033 x
    // 1.5 = 1.50495 gives 1.50 when rounded straight to cents; rounded to four decimals first it
    // becomes 1.5050, and then 1.51.
    const struct {
        const char* price;
        double quantity;
        const char* shown;
    } cases[] = {
        {"1.0033", 1.5, "$1.50"},  // 1.50495
        {"2.0099", 0.5, "$1.00"},  // 1.00495
        {"1.0011", 4.5, "$4.50"},  // 4.50495
        {"12.50", 3, "$37.50"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // n serves as the key, and the lists sort keys as text. With single digits that is also
        // the order of the cases, so row r below is case r; a tenth case would break this, as "10"
        // sorts before "2".
        ++n;
        addRow("tblInvProducts", {{"WorkOrderPartID", n},
                                  {"WorkorderID", "A"},
                                  {"PartID", QString("P%1").arg(n)},
                                  {"Quantity", c.quantity},
                                  {"Price", money(c.price)}});
        addRow(
            "tblInvLabor",
            {{"LaborID", n}, {"WorkorderID", "A"}, {"EstTime", c.quantity}, {"LaborRate", money(c.price)}});
    }
    frmInvoice& w = opened();
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(cases[r].price);
        // The shared LineAmount is held to the fixed text first, then both lists are held to
        // LineAmount, so a failure shows which of them is off.
        const QString amount =
            FormatMoney(LineAmount(money(cases[r].price), cases[r].quantity), gMoneyFormat);
        EXPECT_EQ(amount, cases[r].shown);
        EXPECT_EQ(w.lstItems->text(r, 4), amount);
        EXPECT_EQ(w.lstLaborItems->text(r, 4), amount);
    }
    // The rounded lines add up to 1.50 + 1.00 + 4.50 + 37.50 = 44.50. Adding first and rounding
    // once would give 44.51485, hence 44.51. The rows were written directly, so it is opening the
    // work order that works out and stores these totals.
    EXPECT_EQ(storedMoney("A", "WOPartsTotal"), money("44.50"));
    EXPECT_EQ(storedMoney("A", "WOLaborTotal"), money("44.50"));
    EXPECT_EQ(w.txtItemTotal->text(), "$44.50");
    EXPECT_EQ(w.txtWOLaborTotal->text(), "$44.50");

    // The labour panel's total is the same amount, loaded and as typed.
    select(w.lstLaborItems, "1");
    w.cmdEditLabor->click();
    EXPECT_EQ(w.txtLaborTotal->text(), "$1.50");
    w.txtLaborBilled->setText("0.5");
    w.txtLaborRate->setText("2.0099");
    // setText moves no focus, so the handler is called directly to have the total worked out
    // again: 0.5 x 2.0099 = 1.00495.
    w.txtLaborRate_LostFocus();
    EXPECT_EQ(w.txtLaborTotal->text(), "$1.00");
}

TEST_F(LinePanels, LoadingALineShowsItsPanel) {
    const QString item = addItemLine("P1", 2.5, {{"cost", money("6")}, {"PartTaxable", -1}});
    const QString labour = addLaborLine({{"LaborCode", "L1"},
                                         {"Title", "Brakes"},
                                         {"Description", "Pads"},
                                         {"EstTime", 1.5},
                                         {"LaborRate", money("40")},
                                         {"LaborTypeID", 7}});
    // A line with neither hours, rate nor type, loaded last to show that nothing of the line
    // before it stays in the boxes.
    const QString bare = addLaborLine({{"LaborCode", "L2"}});
    frmInvoice& w = opened();
    // isHidden() asks for the panel's own state. isVisible() would also depend on the window and
    // the tab being shown, which this test does not arrange.
    EXPECT_TRUE(w.fmItemDetails->isHidden());
    loadItem(w, item);
    EXPECT_FALSE(w.fmItemDetails->isHidden());
    EXPECT_TRUE(w.fmLabor->isHidden());
    EXPECT_EQ(w.txtPartID->text(), "P1");
    EXPECT_EQ(w.txtPartDescription->toPlainText(), "Line P1");
    EXPECT_EQ(w.txtQuan->text(), "2.5");
    EXPECT_EQ(w.txtRetailPrice->text(), "$10.00");
    EXPECT_EQ(w.txtUnitPrice->text(), "$6.00");
    EXPECT_TRUE(w.PartTaxable->isChecked());

    select(w.lstLaborItems, labour);
    // The double-click handler is the second way to open a line, and it must also put away the
    // product panel that is still open.
    w.lstLaborItems_DblClick();
    EXPECT_TRUE(w.fmItemDetails->isHidden());
    EXPECT_FALSE(w.fmLabor->isHidden());
    EXPECT_EQ(w.txtLaborCode->text(), "L1");
    EXPECT_EQ(w.txtLaborTitle->text(), "Brakes");
    EXPECT_EQ(w.txtLaborDesc->toPlainText(), "Pads");
    EXPECT_EQ(w.txtLaborBilled->text(), "1.5");
    EXPECT_EQ(w.txtLaborRate->text(), "$40.00");
    EXPECT_EQ(w.txtLaborTotal->text(), "$60.00");
    EXPECT_EQ(w.txtLaborTypeID->text(), "7");
    select(w.lstLaborItems, bare);
    w.cmdEditLabor->click();
    // The boxes held 7 and $60.00 from the previous line, so empty text proves that missing values
    // are written over them.
    EXPECT_EQ(w.txtLaborTypeID->text(), "");
    EXPECT_EQ(w.txtLaborTotal->text(), "");
}

TEST_F(LinePanels, WithNoLineSelectedTheButtonsDoNothing) {
    frmInvoice& w = opened();
    w.lstItems_DblClick();
    w.cmdEditPart->click();
    w.cmdEditLabor->click();
    w.cmdSaveItmCh->click();
    // The product delete asks its question even with no line selected. The answer is Yes so that
    // the code behind the question runs and has to cope with having no line.
    dialogs_.expectMsgBox("Are you sure that you want to delete this item?", mb::Yes, "Delete invoice item",
                          mb::YesNo | mb::Question);
    w.cmdDeletePart->click();
    EXPECT_TRUE(w.fmItemDetails->isHidden());
    EXPECT_TRUE(w.fmLabor->isHidden());
}

// The product panel's save, with the stock of the products the line names kept right.
TEST_F(LinePanels, SavingAProductLineCorrectsTheStock) {
    // Stock moves by the difference between the old and the new quantity: left = onHand + stored -
    // typed. For "more" that is 10 + 3 - 5 = 8, for "fewer" 10 + 4 - 1 = 13, and for "below zero"
    // 1 + 1 - 3 = -1, which is saved all the same but announced.
    struct Case {
        const char* name;
        // -1 for a product whose stock is counted, 0 for one whose stock is left alone.
        int stock;
        int onHand;
        double stored;      // the line's quantity before
        const char* typed;  // the quantity box at the save
        int left;
        const char* message;
    } cases[] = {
        {"more", -1, 10, 3, "5", 8, nullptr},
        {"below zero", -1, 1, 1, "3", -1, "After adding part number P1 your current stock level will be -1."},
        {"unchanged fraction", -1, 10, 2.5, "2.5", 10, nullptr},
        {"fewer", -1, 10, 4, "1", 13, nullptr},
        {"kept quantity", -1, 10, 3, "", 10, nullptr},
        {"not counted", 0, 10, 3, "5", 10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs P1 with its own stock, so the product of the case before has to go. The
        // old lines stay on A; the new one is found by its key.
        gConnection.execute("DELETE FROM tblProducts");
        addProduct("P1", c.stock, c.onHand);
        const QString key = addItemLine("P1", c.stored);
        frmInvoice& w = opened();
        loadItem(w, key);
        w.txtQuan->setText(c.typed);
        if (c.message) dialogs_.expectMsgBox(c.message, mb::OK, "", mb::OKOnly | mb::Information);
        w.cmdSaveItmCh->click();
        EXPECT_EQ(onHand("P1").toInt(), c.left);
        // An empty quantity box means the stored quantity is kept, so the line is expected to hold
        // its old value then.
        const double quantity = *c.typed ? QString(c.typed).toDouble() : c.stored;
        EXPECT_DOUBLE_EQ(line("tblInvProducts", "WorkOrderPartID", key, "Quantity").toDouble(), quantity);
        EXPECT_TRUE(w.fmItemDetails->isHidden());
        // Cleared for the quantity box means "1", not empty text.
        EXPECT_EQ(w.txtQuan->text(), "1");  // the boxes are cleared
        // A message that was announced but never shown would still be waiting here.
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

TEST_F(LinePanels, SavingTheSameLineAgainAndAgainKeepsTheStock) {
    addProduct("P1", -1, 10);
    const QString key = addItemLine("P1", 2.5);
    frmInvoice& w = opened();
    // Each save should move the stock by 2.5 - 2.5 = 0. The fraction matters: if one side of the
    // difference were rounded, the error would add up over the three saves. The line is loaded
    // anew each time because a save closes the panel and clears its boxes.
    for (int i = 0; i < 3; ++i) {
        loadItem(w, key);
        w.cmdSaveItmCh->click();
    }
    EXPECT_EQ(onHand("P1").toInt(), 10);
}

TEST_F(LinePanels, AnotherProductNumberCorrectsBothProducts) {
    addProduct("P1", -1, 10);
    addProduct("P2", -1, 10);
    addProduct("U", 0, 10);
    // Written straight to the table, so the stock is not touched: P1 still has 10 when the window
    // opens.
    const QString key = addItemLine("P1", 2);
    frmInvoice& w = opened();
    loadItem(w, key);
    w.txtPartID->setText("P2");
    w.txtQuan->setText("3");
    w.cmdSaveItmCh->click();
    // The old product gets its 2 back, 10 + 2 = 12, and the new one gives up the 3 now typed, 10 -
    // 3 = 7.
    EXPECT_EQ(onHand("P1").toInt(), 12);
    EXPECT_EQ(onHand("P2").toInt(), 7);
    EXPECT_EQ(line("tblInvProducts", "WorkOrderPartID", key, "PartID").toString(), "P2");

    // To a product whose stock is not counted, and to a number no product has.
    for (const char* part : {"U", "NONE"}) {
        loadItem(w, key);
        w.txtPartID->setText(part);
        w.cmdSaveItmCh->click();
        EXPECT_EQ(onHand("U").toInt(), 10) << part;
    }
    // The move to U gave P2 its 3 back, 7 + 3 = 10. The move from U to NONE then had no counted
    // product on either side and changed no stock.
    EXPECT_EQ(onHand("P2").toInt(), 10);
    EXPECT_EQ(line("tblInvProducts", "WorkOrderPartID", key, "PartID").toString(), "NONE");
}

TEST_F(LinePanels, AFailedProductSaveChangesNothing) {
    addProduct("P1", -1, 10);
    const QString key = addItemLine("P1", 2);
    frmInvoice& w = opened();
    // The first two cases fail on text that is no number. In the third the input is good and the
    // second write fails, so whatever the first one wrote must be undone: a save carried out would
    // leave P1 at 10 + 2 - 5 = 7 and the description changed.
    struct Case {
        const char* quantity;
        const char* price;
        int failAt;  // the write that fails, or 0
        const char* number;
    } cases[] = {{"abc", "$10.00", 0, "13"}, {"5", "ten", 0, "13"}, {"5", "$10.00", 2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        loadItem(w, key);
        w.txtQuan->setText(c.quantity);
        w.txtRetailPrice->setText(c.price);
        w.txtPartDescription->setPlainText("changed");
        gConnection.failWriteAfter(c.failAt);
        // Must come before the click. The list it returns is read afterwards: entry 0 is compared
        // with the window's name and entry 1 with the error number.
        QStringList* seen = expectError();
        w.cmdSaveItmCh->click();
        // value() returns an empty string for an entry that is not there, so an error that was not
        // reported fails the comparison instead of stopping the program.
        EXPECT_EQ(seen->value(0), "frmInvoice");
        if (c.number) {
            EXPECT_EQ(seen->value(1), c.number);
        }
        EXPECT_EQ(onHand("P1").toInt(), 10);
        EXPECT_EQ(line("tblInvProducts", "WorkOrderPartID", key, "PartDescription").toString(), "Line P1");
        EXPECT_FALSE(w.fmItemDetails->isHidden());  // what was typed stays to be corrected
        EXPECT_EQ(w.txtPartDescription->toPlainText(), "changed");
    }
    // gConnection is shared, so the failure is switched off before anything else writes through
    // it.
    gConnection.failWriteAfter(0);
}

TEST_F(LinePanels, ThePanelSavesTheLineLoadedIntoIt) {
    const QString first = addItemLine("P1", 1);
    const QString second = addItemLine("P2", 1);
    frmInvoice& w = opened();
    loadItem(w, first);
    w.txtPartDescription->setPlainText("edited");
    select(w.lstItems, second);  // another row highlighted: the panel's line is saved
    EXPECT_EQ(line("tblInvProducts", "WorkOrderPartID", first, "PartDescription").toString(), "edited");
    EXPECT_EQ(line("tblInvProducts", "WorkOrderPartID", second, "PartDescription").toString(), "Line P2");

    // Opening another work order stores the panel's typing to its own line and hides the panel; its
    // save then writes nothing.
    loadItem(w, first);
    w.txtPartDescription->setPlainText("not for B");
    w.LoadInvoice("B");
    EXPECT_TRUE(w.fmItemDetails->isHidden());
    EXPECT_EQ(line("tblInvProducts", "WorkOrderPartID", first, "PartDescription").toString(), "not for B");
    // Code can still fill a box and click a button on a hidden panel. That shows the panel has let
    // go of its line, and is not merely out of sight.
    w.txtPartDescription->setPlainText("nor this");
    w.cmdSaveItmCh->click();
    EXPECT_EQ(line("tblInvProducts", "WorkOrderPartID", first, "PartDescription").toString(), "not for B");
    EXPECT_EQ(lineCount("tblInvProducts", "B"), 0);

    // An emptied description writes nothing but closes the panel and refills the list.
    w.LoadInvoice("A");
    loadItem(w, first);
    w.txtPartDescription->clear();
    // A changed quantity goes along with the empty description, so that the 1 still stored below
    // proves the whole save was skipped and not just the description.
    w.txtQuan->setText("9");
    w.cmdSaveItmCh->click();
    EXPECT_DOUBLE_EQ(line("tblInvProducts", "WorkOrderPartID", first, "Quantity").toDouble(), 1);
    EXPECT_TRUE(w.fmItemDetails->isHidden());
    EXPECT_EQ(w.lstItems->count(), 2);
}

// A panel shows line A with typing and the user highlights line B: A is stored with the typing
// as "Save Changes" stores it and the panel is hidden. A save refused is said and the user asked
// whether to lose the typing: Yes hides the panel, A as it was; No keeps the panel on A with its
// typing, and A highlighted.
TEST_F(LinePanels, HighlightingAnotherLineLeavesThePanel) {
    const struct {
        const char* name;
        const char* typed;
        int answer;  // to the question, 0 when none is asked
    } cases[] = {{"stored", "3", 0}, {"refused, lost", "abc", mb::Yes}, {"refused, kept", "abc", mb::No}};
    for (const PanelParts& p : kPanels) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(p.name) + ", " + c.name);
            // Leaves the list with just the two lines of this case. Their item or labour numbers
            // are "A" and "B", not to be confused with the work orders; both belong to work order
            // A.
            gConnection.execute(QString("DELETE FROM %1").arg(p.table));
            const QString a = addLine(p, "A");
            const QString b = addLine(p, "B");
            frmInvoice& w = opened();
            select(w.*p.list, a);
            (w.*p.open)->click();
            // Remembered so that the case that ends with "abc" in an open panel can put back text
            // that is a number before the next case loads the work order.
            const QString loaded = (w.*p.quantity)->text();
            (w.*p.quantity)->setText(c.typed);
            // Announced before the selection below, since the selection itself sets off the save.
            QStringList* seen = c.answer ? expectError() : nullptr;
            if (c.answer)
                dialogs_.expectMsgBox(
                    QString("The changes to this line could not be saved. Lose them and close %1?")
                        .arg(p.caption),
                    c.answer, "", mb::YesNo | mb::Question);
            select(w.*p.list, b);
            EXPECT_EQ(dialogs_.pending(), 0);
            if (seen) {
                EXPECT_EQ(seen->value(1), "13");
            }
            // A question is asked just when the save was refused, so its answer also tells what is
            // stored: the 1 from before, or the typed 3.
            EXPECT_DOUBLE_EQ(quantity(p, a), c.answer ? 1 : 3);
            EXPECT_DOUBLE_EQ(quantity(p, b), 1);
            const bool kept = c.answer == mb::No;
            EXPECT_EQ((w.*p.panel)->isHidden(), !kept);
            // After No the highlight has to go back to A although B was selected, so that list and
            // panel agree on the line.
            EXPECT_EQ((w.*p.list)->selectedKey(), kept ? a : b);
            if (kept) {
                EXPECT_EQ((w.*p.number)->text(), "A");
                EXPECT_EQ((w.*p.quantity)->text(), "abc");
                (w.*p.quantity)->setText(loaded);  // the typing given up, for the next case
            }
        }
    }
}

// The work-order window left (Exit Invoice, another work order opened) while a panel holds typing:
// the typing is stored first as "Save Changes" stores it; a save refused is said and the user asked
// whether to lose it (No: the window stays on its work order, the panel on its line).
TEST_F(LinePanels, LeavingTheWorkOrderStoresThePanelsTypingFirst) {
    const struct {
        const char* name;
        bool close;  // Exit Invoice, else work order B opened
        const char* typed;
        int answer;  // to the question, 0 when none is asked
    } cases[] = {
        {"Exit Invoice, stored", true, "3", 0},
        {"B opened, stored", false, "3", 0},
        {"Exit Invoice, refused, lost", true, "abc", mb::Yes},
        {"B opened, refused, kept", false, "abc", mb::No},
    };
    for (const PanelParts& p : kPanels) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(p.name) + ", " + c.name);
            gConnection.execute(QString("DELETE FROM %1").arg(p.table));
            const QString a = addLine(p, "A");
            frmInvoice& w = opened();
            // Shown for real, because Exit Invoice closes a window and the end of the loop asks
            // whether it is still visible.
            w.ShowWindow();
            select(w.*p.list, a);
            (w.*p.open)->click();
            const QString loaded = (w.*p.quantity)->text();
            (w.*p.quantity)->setText(c.typed);
            if (c.answer) {
                expectError();
                dialogs_.expectMsgBox(
                    QString("The changes to this line could not be saved. Lose them and %1?")
                        .arg(c.close ? "close the window" : "open work order B"),
                    c.answer, "", mb::YesNo | mb::Question);
            }
            if (c.close)
                w.cmdClose->click();
            else
                w.LoadInvoice("B");
            EXPECT_EQ(dialogs_.pending(), 0);
            EXPECT_DOUBLE_EQ(quantity(p, a), c.answer ? 1 : 3);
            const bool kept = c.answer == mb::No;
            // Kept, the window still shows A; closed, its number box is empty; otherwise it shows
            // B. The window is read here after Exit Invoice, so closing must not destroy it.
            EXPECT_EQ(w.txtWOID->text(), kept ? "A" : c.close ? "" : "B");
            if (kept) {
                EXPECT_FALSE((w.*p.panel)->isHidden());
                EXPECT_EQ((w.*p.quantity)->text(), "abc");
                (w.*p.quantity)->setText(loaded);  // as stored, for the next case
            }
            // Cases that did not close the window leave it open. It is closed here so that the
            // next case starts alike, after the refused text has been put back, as closing would
            // otherwise ask again.
            if (w.isVisible()) Forms::close(w);
        }
    }
}

// A line opened by double-click while a panel holds typing: the typing is stored first as
// "Save Changes" stores it; a save refused is said and the user asked whether to lose it and open
// the line (No: the panel stays on its line with its typing).
TEST_F(LinePanels, OpeningALineStoresThePanelsTypingFirst) {
    const struct {
        const char* name;
        // Indexes of the panel that holds the typing and of the panel whose line is opened; equal
        // for another line of the same list.
        int from, to;  // kPanels
        const char* typed;
        int answer;  // to the question, 0 when none is asked
    } cases[] = {
        {"another product line", 0, 0, "3", 0},
        {"another labour line", 1, 1, "3", 0},
        {"a labour line from the product panel", 0, 1, "3", 0},
        {"a product line from the labour panel", 1, 0, "3", 0},
        {"refused, lost", 0, 1, "abc", mb::Yes},
        {"refused, kept", 1, 0, "abc", mb::No},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelParts& from = kPanels[c.from];
        const PanelParts& to = kPanels[c.to];
        // The keys of lines A and B of each list, found by the address of the panel's entry.
        QHash<const PanelParts*, QStringList> lines;
        for (const PanelParts& p : kPanels) {
            gConnection.execute(QString("DELETE FROM %1").arg(p.table));
            lines[&p] = {addLine(p, "A"), addLine(p, "B")};
        }
        // Within one list the line opened must differ from the one loaded, hence B. Across lists A
        // will do, as it is a different line anyway.
        const int target = c.from == c.to ? 1 : 0;  // B of the same list, else A
        frmInvoice& w = opened();
        select(w.*from.list, lines[&from][0]);
        (w.*from.open)->click();
        (w.*from.quantity)->setText(c.typed);
        if (c.answer) {
            expectError();
            dialogs_.expectMsgBox(
                "The changes to this line could not be saved. Lose them and open the line selected?",
                c.answer, "", mb::YesNo | mb::Question);
        }
        // Within one list this selection already leaves the loaded line and stores its typing.
        // Both refused cases go across lists, so their question is the one about opening a line,
        // not the one about highlighting.
        select(w.*to.list, lines[&to][target]);
        // The list's own signal is sent, so its connection to the handler is tested too. emit
        // expands to nothing; the parentheses belong to the member access.
        emit(w.*to.list)->dblClick();
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_DOUBLE_EQ(quantity(from, lines[&from][0]), c.answer ? 1 : 3);
        const bool kept = c.answer == mb::No;
        const PanelParts& shown = kept ? from : to;
        EXPECT_FALSE((w.*shown.panel)->isHidden());
        // When the panel was kept its line is A. Otherwise it shows the target, B for "another
        // product line" and A for "a labour line from the product panel".
        EXPECT_EQ((w.*shown.number)->text(), kept || target == 0 ? "A" : "B");
        // With a single panel involved, there is no other one that should be hidden.
        if (c.from != c.to) {
            EXPECT_TRUE((w.*(kept ? to : from).panel)->isHidden());
        }
        if (kept) {
            EXPECT_EQ((w.*from.quantity)->text(), "abc");
        }
    }
}

TEST_F(LinePanels, LabourPanelTotalAndSave) {
    const QString key = addLaborLine({{"LaborCode", "L1"},
                                      {"Title", "Brakes"},
                                      {"Description", "Pads"},
                                      {"EstTime", 1.5},
                                      {"LaborRate", money("40")},
                                      {"LaborTypeID", 7}});
    frmInvoice& w = opened();
    select(w.lstLaborItems, key);
    w.cmdEditLabor->click();
    w.txtLaborBilled->setText("2");
    w.txtLaborBilled_LostFocus();
    // 2 x 40. The list and the work-order total stay at the stored 1.5 x 40 = 60 until the save.
    EXPECT_EQ(w.txtLaborTotal->text(), "$80.00");
    EXPECT_EQ(w.lstLaborItems->text(0, 4), "$60.00");  // nothing saved yet
    EXPECT_EQ(w.txtWOLaborTotal->text(), "$60.00");
    w.txtLaborRate->setText("45");
    w.txtLaborRate_LostFocus();
    EXPECT_EQ(w.txtLaborTotal->text(), "$90.00");
    w.txtLaborBilled->setText("abc");  // no number: no total, and the window goes on
    w.txtLaborBilled_LostFocus();
    EXPECT_EQ(w.txtLaborTotal->text(), "");

    // The handler above took "abc" quietly, but a save must refuse it and leave the stored hours
    // alone.
    QStringList* seen = expectError();
    w.cmdSaveLabor->click();
    EXPECT_EQ(seen->value(0), "frmInvoice");
    EXPECT_DOUBLE_EQ(line("tblInvLabor", "LaborID", key, "EstTime").toDouble(), 1.5);

    // The refused save left the rate of 45 in its box, so this one stores 2 x 45 = 90.
    w.txtLaborBilled->setText("2");
    w.txtLaborTitle->clear();  // an empty title keeps the stored one
    w.chkLaborTaxable->setChecked(true);
    w.cmdSaveLabor->click();
    EXPECT_TRUE(w.fmLabor->isHidden());
    EXPECT_EQ(w.lstLaborItems->text(0, 4), "$90.00");
    EXPECT_EQ(w.txtWOLaborTotal->text(), "$90.00");
    EXPECT_EQ(line("tblInvLabor", "LaborID", key, "Title").toString(), "Brakes");
    // A ticked box is stored as -1, not 1.
    EXPECT_EQ(line("tblInvLabor", "LaborID", key, "LaborTaxable").toInt(), -1);
    // The type number was loaded with the line and must survive a save that did not change it.
    EXPECT_EQ(line("tblInvLabor", "LaborID", key, "LaborTypeID").toInt(), 7);
    EXPECT_EQ(w.txtLaborCode->text(), "");
}

TEST_F(LinePanels, DeletingALineAsksFirstAndRemovesOnlyIt) {
    addProduct("P1", -1, 10);
    struct Case {
        bool labour;
        int answer;
        bool removed;
    } cases[] = {
        {false, mb::No, false}, {false, mb::Yes, true}, {true, mb::No, false}, {true, mb::Yes, true}};
    for (const Case& c : cases) {
        // Each pass adds one line of each kind, and lines that were not deleted stay, so the
        // checks below count rows instead of expecting fixed numbers. A product line comes to 2 x
        // 10.00 = 20.00, which is 200000 in Currency's raw units of a ten-thousandth.
        const QString item = addItemLine("P1", 2);
        const QString labour =
            addLaborLine({{"LaborCode", "L"}, {"EstTime", 1.0}, {"LaborRate", money("5")}});
        frmInvoice& w = opened();
        const QString question = c.labour ? "Are you sure that you want to delete this labor line?"
                                          : "Are you sure that you want to delete this item?";
        dialogs_.expectMsgBox(question, c.answer, "Delete invoice item", mb::YesNo | mb::Question);
        if (c.labour) {
            select(w.lstLaborItems, labour);
            w.cmdDeleteLabor->click();
        } else {
            loadItem(w, item);
            w.cmdDeletePart->click();
        }
        const bool itemGone = line("tblInvProducts", "WorkOrderPartID", item, "PartID").isNull();
        const bool labourGone = line("tblInvLabor", "LaborID", labour, "LaborCode").isNull();
        // Both kinds are checked on each pass: deleting one must leave the other, as well as when
        // the answer is No.
        EXPECT_EQ(itemGone, c.removed && !c.labour);
        EXPECT_EQ(labourGone, c.removed && c.labour);
        EXPECT_EQ(onHand("P1").toInt(), 10);  // a deleted line's quantity is not given back
        if (c.removed) {
            EXPECT_TRUE(w.fmItemDetails->isHidden());
            // The lists must have been refilled after the delete, so together they show as many
            // rows as the tables hold for A.
            EXPECT_EQ(w.lstItems->count() + w.lstLaborItems->count(),
                      lineCount("tblInvProducts", "A") + lineCount("tblInvLabor", "A"));
        }
        // Each product line is 2 x 10.
        EXPECT_EQ(storedMoney("A", "WOPartsTotal"),
                  Currency::fromRaw(200000 * lineCount("tblInvProducts", "A")));
    }
}

TEST_F(LinePanels, NumericBoxesTakeDigitsAndThePointOnly) {
    frmInvoice& w = opened();
    for (QLineEdit* box : {w.txtDisc, w.txtTax1, w.txtTax2, w.txtQuan}) {
        box->clear();
        // Key presses go through the box's filter: "a", "-" and "%" are dropped from the input and
        // "12.5" is left. setText goes round that filter, which is how other tests get "abc" into
        // the quantity box.
        QTest::keyClicks(box, "1a2.-5%");
        EXPECT_EQ(box->text(), "12.5") << box->objectName().toStdString();
    }
    w.txtLaborBilled->clear();
    QTest::keyClicks(w.txtLaborBilled, "1a");  // the hours box takes any key
    EXPECT_EQ(w.txtLaborBilled->text(), "1a");
}

TEST_F(LinePanels, TheAddButtonsOpenTheDialogsOnTheWorkOrderShown) {
    // Opened on B, so a dialog that fell back on the first work order would be noticed.
    frmInvoice& w = opened("B");
    w.SSCommand2->click();
    // Asked before get, which hands out a window even when none has been opened, as opened()
    // relies on.
    ASSERT_TRUE(Forms::isLoaded<frmInvAddItem>());
    EXPECT_EQ(Forms::get<frmInvAddItem>().workOrder(), "B");
    EXPECT_TRUE(Forms::get<frmInvAddItem>().isVisible());
    w.SSCommand3->click();
    ASSERT_TRUE(Forms::isLoaded<frmInvAddLabor>());
    EXPECT_EQ(Forms::get<frmInvAddLabor>().workOrder(), "B");

    // Pressed again while the dialog is open: what was typed stays.
    Forms::get<frmInvAddItem>().txtPartID->setText("typed");
    // A different button for the same dialog as SSCommand2: it must bring up the one already open
    // without setting it up afresh.
    w.cmdAddPart->click();
    EXPECT_EQ(Forms::get<frmInvAddItem>().workOrder(), "B");
    EXPECT_EQ(Forms::get<frmInvAddItem>().txtPartID->text(), "typed");
}

TEST_F(LinePanels, ClosingTheWindowWhileAPanelBoxHasTheFocus) {
    const QString key = addLaborLine({{"LaborCode", "L1"}, {"EstTime", 1.0}, {"LaborRate", money("5")}});
    frmInvoice& w = opened();
    w.ShowWindow();
    // The labour panel's tab has to be in front, since a box on a hidden page cannot take the
    // focus.
    w.ssInvTabs->setCurrentIndex(1);
    select(w.lstLaborItems, key);
    w.cmdEditLabor->click();
    // A box gets the focus only in the active window, and the change may need the event loop to
    // run before hasFocus() reports it.
    QApplication::setActiveWindow(&w);
    w.txtLaborBilled->setFocus();
    QApplication::processEvents();
    if (!w.txtLaborBilled->hasFocus()) GTEST_SKIP() << "no keyboard focus on this platform";
    Forms::unload<frmInvoice>();  // the focus leaves the box while the window is taken down
    // Getting here without a crash is half the test. The window is asked for by type, as w may no
    // longer refer to a live object.
    EXPECT_FALSE(Forms::isLoaded<frmInvoice>());
}
