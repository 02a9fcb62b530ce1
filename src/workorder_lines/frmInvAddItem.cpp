/*
 * Lets the user pick a product, adjust its details and add it as a line to a work order. The
 * constructor builds the boxes and lists the products; a double click on a row reads that product
 * again and copies it into the boxes, where it can still be edited. Typing a product number or
 * description only moves the selection in the list. On saving, the boxes are taken as they stand
 * and handed to StoreProductLine together with the work order, which is inherited through
 * LineDialog like the list and the pricing box.
 */
#include "workorder_lines/frmInvAddItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "workorder_data/stock.h"
#include "workorder_lines/lineDialogParts.h"
#include "workorder_lines/productLine.h"

namespace {

const char* const kName = "frmInvAddItem";

// A money column as plain number text (12.5, not $12.50).
QString plainMoney(const QVariant& v) { return v.value<Currency>().toPlainText(); }

// numberColumn and descColumn have to name real columns of tblProducts, because fillList puts the
// column it is given straight into its SQL.
const LineDialogLook kLook = {
    .name = kName,
    .windowTitle = "Add Item to Invoice",
    .band = "Add Product To Invoice",
    .bandColour = "#1f7a3a",
    .search = "Product Search",
    .numberLabel = "Product Number",
    .descLabel = "Product Description",
    .findNumberTip = "Find by Product Number",
    .findDescTip = "Find by Product Description",
    .numberColumn = "PartID",
    .descColumn = "PartDescription",
    .refreshed = WorkOrderList::Items,
    .height = 640,
};

}  // namespace

frmInvAddItem::frmInvAddItem() : LineDialog(kLook) {
    buildWindow();
    Form_Load();
    // Comes last, so that the defaults set by Form_Load, quantity 1 and a ticked tax box, belong
    // to the unchanged state.
    markUnchanged();
}

void frmInvAddItem::buildWindow() {
    using namespace linedialog;
    txtPartID = kit::textBox("txtPartID");
    txtPartDescription = descriptionBox("txtPartDescription");
    txtUnitPrice = kit::named<CurrencyBox>("txtUnitPrice");
    chkPartTaxable = kit::named<QCheckBox>("chkPartTaxable");
    chkPartTaxable->setText("Item Taxable");
    txtQuan = kit::numberBox("txtQuan");
    txtRetailPrice = kit::named<CurrencyBox>("txtRetailPrice");

    auto* details = new QGroupBox("Product Details");
    auto* dg = new QGridLayout(details);
    dg->addWidget(kit::fieldLabel("Product Number"), 0, 0);
    dg->addWidget(txtPartID, 0, 1, 1, 3);
    dg->addWidget(kit::fieldLabel("Product Description"), 1, 0, Qt::AlignRight | Qt::AlignTop);
    dg->addWidget(txtPartDescription, 1, 1, 1, 3);
    dg->addWidget(kit::fieldLabel("Item Cost"), 2, 0);
    dg->addWidget(txtUnitPrice, 2, 1);
    dg->addWidget(chkPartTaxable, 2, 3);
    dg->addWidget(kit::fieldLabel("Quantity"), 3, 0);
    dg->addWidget(txtQuan, 3, 1);
    dg->addWidget(kit::fieldLabel("Retail Price"), 3, 2);
    dg->addWidget(txtRetailPrice, 3, 3);
    dg->addWidget(kit::fieldLabel("Pricing Level"), 4, 0);
    // The pricing box is inherited, not created here; this grid only gives it its place.
    dg->addWidget(cboPricing, 4, 1, 1, 3);
    dg->setColumnStretch(1, 1);
    dg->setColumnStretch(3, 1);

    // fillList adds its cells in this same order, so a column moved here has to move there too.
    lvItems->setColumnLayout({{"Item Number", 100},
                              {"Item Description", 167, Qt::AlignLeft, true},
                              {"On Hand", 80, Qt::AlignRight},
                              {"Item Cost", 80, Qt::AlignRight},
                              {"Retail Price", 80, Qt::AlignRight}});
    layOut(details, txtRetailPrice);

    connect(lvItems, &ListView::dblClick, this, &frmInvAddItem::lvItems_DblClick);
    // Qt emits textChanged for setText as well as for typing, so the double click that fills this
    // box also runs txtPartID_Change.
    connect(txtPartID, &QLineEdit::textChanged, this, &frmInvAddItem::txtPartID_Change);
    connect(txtPartDescription, &QPlainTextEdit::textChanged, this,
            &frmInvAddItem::txtPartDescription_Change);
    OnGotFocus(txtB, [this] { txtB_GotFocus(); });
    OnKeyPress(txtQuan, [this](int& key) { txtQuan_KeyPress(key); });
    OnLostFocus(txtQuan, [this] { txtQuan_LostFocus(); });
}

void frmInvAddItem::Form_Load() {
    FormatFields();
    ErrorTail(QString(kName) + " Form Load", [&] {
        fillList({}, {});
        chkPartTaxable->setChecked(true);
        txtQuan->setText("1");
    });
}

void frmInvAddItem::FormatFields() {
    ErrorTail(QString(kName) + "Format Fields", [&] {
        const QString symbol = MoneySymbol(gMoneyFormat);
        txtRetailPrice->setSymbol(symbol);
        txtUnitPrice->setSymbol(symbol);
    });
}

// The column name becomes part of the SQL text, since a name cannot be bound as a parameter; it
// must therefore come from the code and not from a box. The searched text is bound. With column
// "PartID" and text "12" the condition is PartID LIKE "%12%", which finds "A123" as well as "12".
void frmInvAddItem::fillList(const QString& column, const QString& text) {
    const QString columns = "SELECT PartID, PartDescription, OnHand, UnitPrice, RetailPrice FROM tblProducts";
    Recordset rs =
        column.isEmpty()
            ? Recordset(gConnection, columns, {}, OpenMode::Forward)
            : Recordset(gConnection, columns + QString(" WHERE %1 LIKE ? ORDER BY PartID").arg(column),
                        {"%" + text + "%"}, OpenMode::Forward);
    // The whole list is sorted once, after its last row; the rows of a find take their places.
    if (column.isEmpty()) lvItems->setSorted(false);
    // Cleared only after the query has been opened, so a query that throws leaves the rows shown
    // before.
    lvItems->clear();
    for (; !rs.eof(); rs.moveNext()) {
        // The part number is the row's key, by which lvItems_DblClick finds the product again; a
        // row without one could not be picked.
        if (rs.isNull("PartID")) continue;
        lvItems->addRow(rs.text("PartID"), {rs.text("PartID"), rs.text("PartDescription"), rs.text("OnHand"),
                                            FormatMoneyValue(rs.value("UnitPrice"), gMoneyFormat),
                                            FormatMoneyValue(rs.value("RetailPrice"), gMoneyFormat)});
    }
    lvItems->setSorted(true);
}

void frmInvAddItem::txtPartID_Change() {
    ErrorTail(kName, [&] { linedialog::selectFirstRowStartingWith(*lvItems, txtPartID->text(), {0}); });
}

void frmInvAddItem::txtPartDescription_Change() {
    ErrorTail(kName, [&] {
        // The number box has precedence: while it holds text, editing the description leaves the
        // selection alone. A double click fills the number first, so the description it sets next
        // does not move the selection either.
        if (!txtPartID->text().isEmpty()) return;
        linedialog::selectFirstRowStartingWith(*lvItems, txtPartDescription->toPlainText(), {1, 2, 3, 4});
    });
}

// Reads the product from the table instead of the list cells, which hold formatted prices and lack
// the tax flag and the further price levels. A null description or price leaves its box as it was.
void frmInvAddItem::lvItems_DblClick() {
    ErrorTail(QString(kName) + " List Dbl Click",
              [&] {
                  const QString key = lvItems->selectedKey();
                  if (key.isEmpty()) return;
                  Recordset rs(
                      gConnection,
                      "SELECT PartID, PartTaxable, PartDescription, UnitPrice, RetailPrice, RetailPriceB, "
                      "RetailPriceC, RetailPriceD FROM tblProducts WHERE PartID = ?",
                      {key}, OpenMode::Forward);
                  // The product may have gone since the list was filled. Its boxes then stay as
                  // they are, and only the quantity is set back to 1.
                  if (!rs.eof() && !rs.isNull("PartID")) {
                      txtPartID->setText(rs.text("PartID"));
                      if (!rs.isNull("PartDescription"))
                          txtPartDescription->setPlainText(rs.text("PartDescription"));
                      if (!rs.isNull("UnitPrice")) txtUnitPrice->setValue(rs.money("UnitPrice"));
                      if (!rs.isNull("RetailPrice")) txtRetailPrice->setValue(rs.money("RetailPrice"));
                      // True is stored as -1 in this column, so the comparison is with -1; a
                      // stored 0 clears the tick.
                      chkPartTaxable->setChecked(rs.integer("PartTaxable") == -1);
                      // RetailPrice is used twice: as the line's price above and as the first of
                      // the four levels here.
                      const QList<QPair<const char*, QLineEdit*>> levels = {{"RetailPrice", txtA},
                                                                            {"RetailPriceB", txtB},
                                                                            {"RetailPriceC", txtC},
                                                                            {"RetailPriceD", txtD}};
                      for (const auto& [column, box] : levels)
                          if (!rs.isNull(column)) box->setText(plainMoney(rs.value(column)));
                  }
                  txtQuan->setText("1");
              },
              {err::ObjectNotSet});
}

void frmInvAddItem::txtB_GotFocus() {
    // txtB does not keep the focus: whenever it receives it, the pricing box gets it instead.
    ErrorTail("txtB_GotFocus", [&] { RedirectFocus(cboPricing); });
}

void frmInvAddItem::txtQuan_KeyPress(int& KeyAscii) {
    ErrorTail("txtQuan_KeyPress", [&] { DecimalKeyFilter(KeyAscii); });
}

void frmInvAddItem::txtQuan_LostFocus() {
    ErrorTail("txtQuan_LostFocus", [&] { ZeroIfBlank(txtQuan); });
}

// The line is stored by StoreProductLine, with its stock and the work order's totals; the
// low-stock notice is shown once its transaction has ended. A line the totals cannot hold is
// refused at the quantity box, nothing stored.
bool frmInvAddItem::storeLine() {
    if (txtPartID->text().isEmpty()) {
        MsgBox("Please enter a item number.", mb::OKOnly | mb::Information);
        return false;
    }
    if (txtPartDescription->toPlainText().isEmpty()) {
        MsgBox("Please enter the item description.", mb::OKOnly | mb::Information);
        return false;
    }
    // Taken from the boxes and not from the picked product, so a price, cost or description edited
    // after the double click is what the line stores.
    const ProductLineValues values{.part = txtPartID->text(),
                                   .description = txtPartDescription->toPlainText(),
                                   .quantity = BoxNumber(txtQuan),
                                   .price = txtRetailPrice->value(),
                                   .cost = txtUnitPrice->value(),
                                   .taxable = chkPartTaxable->isChecked()};
    // Declared outside the lambdas because the stock notice below needs the result after both
    // wrappers have returned.
    ProductLineSaved saved;
    ColumnsAtBoxes({{"PartID", txtPartID}, {"PartDescription", txtPartDescription}}, [&] {
        saved = OverflowAtBox(txtQuan, [&] { return StoreProductLine(workOrder_, QVariant(), values); });
    });
    // A null stockLeft means there is nothing to tell. The line is already stored by now, so the
    // notice cannot hold it back and the method returns true either way.
    if (!saved.stockLeft.isNull())
        MsgBox(StockLevelNotice(saved.stockPart, saved.stockLeft), mb::OKOnly | mb::Information);
    return true;
}
