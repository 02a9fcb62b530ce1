/*
 * Checks which products the search window finds, in what order it lists them, and what its pane,
 * column headers and buttons do. A search uses the box whose text changed last, so a test sets a
 * text, presses cmdPNSearch and reads the keys back with found(). Header clicks rearrange the rows
 * already listed, until the next search restores the order of its query. Double-clicking a row
 * leads on to the product window.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "inventory/frmInvItem.h"
#include "inventory/frmProductSearch.h"
#include "inventory_fixture.h"
#include "platform/ui/currencybox.h"

class ProductSearch : public InventoryTest {
  protected:
    void SetUp() override {
        InventoryTest::SetUp();
        // The rows are chosen to separate the searches: ABC stands at the start of one number and
        // inside another, P22 has no description, and the SKUs of P1 and P22 sort the other way
        // round than their numbers.
        addProduct("ABC-100", {{"PartDescription", "Pump"},
                               {"SKUNo", "111"},
                               {"UnitPrice", money("100")},
                               {"RetailPrice", money("150")},
                               {"RetailPriceB", money("12.5")},
                               {"OnHand", 10},
                               {"OnOrder", 2},
                               {"BestQuan", 3},
                               {"MinQuan", 1}});
        addProduct("XABCX",
                   {{"PartDescription", "O'Brien's valve"}, {"UnitPrice", money("20")}, {"OnHand", 9}});
        addProduct("P1", {{"PartDescription", "Filter 100%"}, {"SKUNo", "222"}});
        addProduct("P22", {{"SKUNo", "123"}});  // no description
    }
    static frmProductSearch& search() { return ShowProductSearch(); }
    static QStringList found(frmProductSearch& w) { return keys(w.lvwResults); }
    // The section position is relative to the viewport of the header, so the click goes to that
    // viewport and not to the header itself.
    static void clickHeader(ListView* view, int column) {
        QHeaderView* header = view->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
};

TEST_F(ProductSearch, FindsTheTypedTextAnywhereInTheBoxChangedLast) {
    frmProductSearch& w = search();
    w.cmdPNSearch->click();  // nothing typed: every product, by number
    EXPECT_EQ(found(w), QStringList({"ABC-100", "P1", "P22", "XABCX"}));

    const struct {
        QLineEdit* box;
        const char* typed;
        QStringList keys;
    } cases[] = {
        {w.txtPNum, "abc", {"ABC-100", "XABCX"}},  // letter case ignored, anywhere in the number
        {w.txtPNum, "P_", {"P1", "P22"}},          // "_" stands for any one character
        {w.txtPNum, "P__", {"P22"}},
        {w.txtPNum, "A%X", {"XABCX"}},      // "%" for any run of characters
        {w.txtDesc, "O'Brien", {"XABCX"}},  // an apostrophe is a character like any other
        {w.txtDesc, "100%", {"P1"}},
        {w.txtDesc, "", {"P1", "XABCX", "ABC-100"}},  // every product with a description, by it
        {w.txtSKU, "2", {"P22", "P1"}},               // by SKU: "123", then "222"
        {w.txtPNum, "nothing", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->objectName().toStdString() + " " + c.typed);
        // A line edit reports no change when it is given the text it already holds. Without the
        // detour the window could go on searching by the box used before.
        c.box->setText("#");  // the text changes, whatever the box held
        c.box->setText(c.typed);
        w.cmdPNSearch->click();
        EXPECT_EQ(found(w), c.keys);
    }
    // Only the box changed last counts; Enter in a box searches as the button does.
    w.txtPNum->setText("XABCX");
    w.txtDesc->setText("Pump");
    QTest::keyClick(w.txtDesc, Qt::Key_Return);
    // Kind 2 stands for the description box; the number box is kind 1.
    EXPECT_EQ(w.searchKind(), 2);
    EXPECT_EQ(found(w), QStringList({"ABC-100"}));
}

TEST_F(ProductSearch, ShowsTheColumnsAndThePaneOfTheClickedRow) {
    frmProductSearch& w = search();
    w.txtPNum->setText("ABC");
    w.cmdPNSearch->click();
    ASSERT_EQ(found(w), QStringList({"ABC-100", "XABCX"}));
    // Cells without a stored value stay empty, as for prices C and D, and do not show a zero.
    EXPECT_EQ(row(w.lvwResults, 0), QStringList({"ABC-100", "", "Pump", "$100.00", "$150.00", "10", "2", "3",
                                                 "1", "12.5", "", ""}));
    clickRow(w.lvwResults, "ABC-100");
    EXPECT_EQ(w.txtProdID->text(), "ABC-100");
    EXPECT_EQ(w.txtProdDesc->text(), "Pump");
    EXPECT_EQ(w.txtUnitPrice->value(), money("100"));
    EXPECT_EQ(w.txtRetailPriceB->value(), money("12.5"));
    EXPECT_EQ(w.txtOnOrder->text(), "2");
    EXPECT_EQ(w.txtMinQuan->text(), "1");
    EXPECT_EQ(w.txtProdTitle->text(), "");
    EXPECT_FALSE(w.fmDetails->isEnabled());

    // A search without result leaves the pane as it was.
    w.txtPNum->setText("none");
    w.cmdPNSearch->click();
    EXPECT_EQ(w.lvwResults->count(), 0);
    EXPECT_EQ(w.txtProdID->text(), "ABC-100");
}

TEST_F(ProductSearch, HeaderClicksSortByTheShownTextAndFlipTheOrder) {
    frmProductSearch& w = search();
    w.txtPNum->setText("X");  // a change: the kind stays 1
    w.txtPNum->clear();
    w.cmdPNSearch->click();
    clickHeader(w.lvwResults, 3);  // Unit Price, as text: "$100.00" before "$20.00"
    // The test does not assume which direction the first click gives. It keeps this column and
    // asks for its exact reverse after the second click; the two products without a price show
    // equal texts, so their order does not matter.
    const QStringList first = column(w.lvwResults, 3);
    clickHeader(w.lvwResults, 3);
    QStringList reversed = column(w.lvwResults, 3);
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(reversed, first);
    const int at100 = int(first.indexOf("$100.00")), at20 = int(first.indexOf("$20.00"));
    ASSERT_GE(at100, 0);
    ASSERT_GE(at20, 0);
    // As text "$100.00" is less than "$20.00", because "1" comes before "2". If the order is
    // descending now, the first click was ascending and had 100 ahead of 20; by value it would be
    // the other way round.
    EXPECT_EQ(at100 < at20, w.lvwResults->rows().sortOrder() == Qt::DescendingOrder);
    // Another column reverses the order once more, now by that column.
    const Qt::SortOrder before = w.lvwResults->rows().sortOrder();
    clickHeader(w.lvwResults, 0);
    EXPECT_NE(w.lvwResults->rows().sortOrder(), before);
    QStringList byNumber = {"ABC-100", "P1", "P22", "XABCX"};
    // The click flips the direction, so if it was ascending before, the numbers must now run from
    // XABCX down to ABC-100.
    if (before == Qt::AscendingOrder) std::reverse(byNumber.begin(), byNumber.end());
    EXPECT_EQ(found(w), byNumber);
    // A later search lists in the order of its query again.
    w.cmdPNSearch->click();
    EXPECT_EQ(found(w), QStringList({"ABC-100", "P1", "P22", "XABCX"}));
}

TEST_F(ProductSearch, DoubleClickOpensTheProductAndReopeningStartsAfresh) {
    frmProductSearch& w = search();
    w.txtSKU->setText("222");
    w.cmdPNSearch->click();
    // The selection is cleared first, so that the double click really meets a list without a
    // selected row.
    w.lvwResults->selectRow(-1);
    emit w.lvwResults->dblClick();  // nothing selected: nothing happens
    EXPECT_FALSE(Forms::isLoaded<frmInvItem>());
    w.lvwResults->selectRow(0);
    emit w.lvwResults->dblClick();
    ASSERT_TRUE(Forms::isLoaded<frmInvItem>());
    EXPECT_EQ(Forms::get<frmInvItem>().txtProdDesc->toPlainText(), "Filter 100%");
    Forms::unload<frmInvItem>();

    // The product window was unloaded just before, so the empty number shows that this button
    // opens a blank window and not the one for P1.
    w.cboAddPart->click();
    ASSERT_TRUE(Forms::isLoaded<frmInvItem>());
    EXPECT_EQ(Forms::get<frmInvItem>().txtProdID->text(), "");

    w.cmdCancel->click();
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmProductSearch>());
    // The closed window had searched by SKU. Kind 1, an empty box and an empty list show that
    // nothing of that is carried over.
    frmProductSearch& again = search();
    EXPECT_EQ(again.searchKind(), 1);
    EXPECT_EQ(again.txtSKU->text(), "");
    EXPECT_EQ(again.lvwResults->count(), 0);
}
