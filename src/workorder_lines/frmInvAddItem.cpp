#include "workorder_lines/frmInvAddItem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/formats.h"
#include "platform/core/errors.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "shell/frmErr.h"
#include "shell/globals.h"
#include "workorder_lines/lineDialogParts.h"
#include "workorders/modRefresh.h"

namespace {

const char* const kName = "frmInvAddItem";

QString moneyText(const QVariant& v) {
    return v.isNull() ? QString() : FormatMoney(v.value<Currency>(), gMoneyFormat);
}

// A money column as plain number text (12.5, not $12.50).
QString plainMoney(const QVariant& v) { return v.value<Currency>().toPlainText(); }

}  // namespace

const QStringList& PriceLevelChoices() {
    static const QStringList levels = {"A - Retail", "B - Pricing Level B", "C - Pricing Level C",
                                       "D - Pricing Level D"};
    return levels;
}

frmInvAddItem::frmInvAddItem() {
    setObjectName(kName);
    setWindowTitle("Add Item to Invoice");
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    buildWindow();
    Form_Load();
}

frmInvAddItem::~frmInvAddItem() { RemoveBoxHandlers(this); }

void frmInvAddItem::buildWindow() {
    using namespace linedialog;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 8);
    root->addWidget(titleBand("Add Product To Invoice", "#1f7a3a"));

    txtPartID = new QLineEdit;
    txtPartID->setObjectName("txtPartID");
    txtPartDescription = new QPlainTextEdit;
    txtPartDescription->setObjectName("txtPartDescription");
    txtPartDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPartDescription->setTabChangesFocus(true);
    txtPartDescription->setFixedHeight(64);
    txtUnitPrice = new CurrencyBox;
    txtUnitPrice->setObjectName("txtUnitPrice");
    chkPartTaxable = new QCheckBox("Item Taxable");
    chkPartTaxable->setObjectName("chkPartTaxable");
    txtQuan = new QLineEdit;
    txtQuan->setObjectName("txtQuan");
    txtQuan->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtRetailPrice = new CurrencyBox;
    txtRetailPrice->setObjectName("txtRetailPrice");
    cboPricing = new QComboBox;
    cboPricing->setObjectName("cboPricing");
    cboPricing->addItems(PriceLevelChoices());
    cboPricing->setCurrentIndex(-1);
    txtA = levelBox("txtA");
    txtB = levelBox("txtB");
    txtC = levelBox("txtC");
    txtD = levelBox("txtD");

    auto* details = new QGroupBox("Product Details");
    auto* dg = new QGridLayout(details);
    auto label = [](const QString& text) {
        auto* l = new QLabel(text);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    dg->addWidget(label("Product Number"), 0, 0);
    dg->addWidget(txtPartID, 0, 1, 1, 3);
    dg->addWidget(label("Product Description"), 1, 0, Qt::AlignRight | Qt::AlignTop);
    dg->addWidget(txtPartDescription, 1, 1, 1, 3);
    dg->addWidget(label("Item Cost"), 2, 0);
    dg->addWidget(txtUnitPrice, 2, 1);
    dg->addWidget(chkPartTaxable, 2, 3);
    dg->addWidget(label("Quantity"), 3, 0);
    dg->addWidget(txtQuan, 3, 1);
    dg->addWidget(label("Retail Price"), 3, 2);
    dg->addWidget(txtRetailPrice, 3, 3);
    dg->addWidget(label("Pricing Level"), 4, 0);
    dg->addWidget(cboPricing, 4, 1, 1, 3);
    dg->setColumnStretch(1, 1);
    dg->setColumnStretch(3, 1);

    cmdSaveCont = plainButton("cmdSaveCont", "Save and Add Another");
    cmdSaveClose = plainButton("cmdSaveClose", "Save and Close");
    cmdCancel = plainButton("cmdCancel", "Cancel");
    auto* options = new QGroupBox("Options");
    auto* ov = new QVBoxLayout(options);
    for (QPushButton* b : {cmdSaveCont, cmdSaveClose, cmdCancel}) ov->addWidget(b);
    ov->addStretch(1);

    auto* upper = new QHBoxLayout;
    upper->setContentsMargins(8, 0, 8, 0);
    upper->addWidget(details, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(levelFrame(txtA, txtB, txtC, txtD));
    side->addWidget(options);
    upper->addLayout(side);
    root->addLayout(upper);

    txtPNum = new QLineEdit;
    txtPNum->setObjectName("txtPNum");
    txtDescSearch = new QLineEdit;
    txtDescSearch->setObjectName("txtDescSearch");
    cmdFindNumber = findButton("cmdFindNumber", "Find by Product Number");
    cmdFindDesc = findButton("cmdFindDesc", "Find by Product Description");
    cmdClear = plainButton("cmdClear", "Clear Search");
    lvItems = new ListView;
    lvItems->setObjectName("lvItems");
    lvItems->setColumnLayout({{"Item Number", 100},
                              {"Item Description", 167, Qt::AlignLeft, true},
                              {"On Hand", 80, Qt::AlignRight},
                              {"Item Cost", 80, Qt::AlignRight},
                              {"Retail Price", 80, Qt::AlignRight}});
    lvItems->setMinimumHeight(200);

    auto* search = new QGroupBox("Product Search");
    auto* sg = new QGridLayout(search);
    sg->addWidget(new QLabel("Product Number"), 0, 0, 1, 2);
    sg->addWidget(new QLabel("Product Description"), 0, 2, 1, 2);
    sg->addWidget(txtPNum, 1, 0);
    sg->addWidget(cmdFindNumber, 1, 1);
    sg->addWidget(txtDescSearch, 1, 2);
    sg->addWidget(cmdFindDesc, 1, 3);
    sg->addWidget(cmdClear, 1, 4);
    sg->addWidget(lvItems, 2, 0, 1, 5);
    sg->setColumnStretch(0, 1);
    sg->setColumnStretch(2, 2);
    auto* lower = new QHBoxLayout;
    lower->setContentsMargins(8, 0, 8, 0);
    lower->addWidget(search);
    root->addLayout(lower, 1);
    resize(600, 640);

    connect(cboPricing, &QComboBox::currentTextChanged, this, &frmInvAddItem::cboPricing_Change);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInvAddItem::cmdCancel_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmInvAddItem::cmdClear_Click);
    connect(cmdFindDesc, &QPushButton::clicked, this, &frmInvAddItem::cmdFindDesc_Click);
    connect(cmdFindNumber, &QPushButton::clicked, this, &frmInvAddItem::cmdFindNumber_Click);
    connect(cmdSaveClose, &QPushButton::clicked, this, &frmInvAddItem::cmdSaveClose_Click);
    connect(cmdSaveCont, &QPushButton::clicked, this, &frmInvAddItem::cmdSaveCont_Click);
    connect(lvItems, &ListView::columnClick, this, &frmInvAddItem::lvItems_ColumnClick);
    connect(lvItems, &ListView::dblClick, this, &frmInvAddItem::lvItems_DblClick);
    connect(txtPartID, &QLineEdit::textChanged, this, &frmInvAddItem::txtPartID_Change);
    connect(txtPartDescription, &QPlainTextEdit::textChanged, this,
            &frmInvAddItem::txtPartDescription_Change);
    OnGotFocus(txtB, [this] { txtB_GotFocus(); });
    OnKeyDown(txtPNum, [this](int key) { txtPNum_KeyDown(key); });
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

void frmInvAddItem::GetInvoice(const QString& sInvID) {
    ErrorTail(QString(kName) + "Get Invoice", [&] { workOrder_ = sInvID; });
}

void frmInvAddItem::fillList(const QString& column, const QString& text) {
    const QString columns = "SELECT PartID, PartDescription, OnHand, UnitPrice, RetailPrice FROM tblProducts";
    Recordset rs =
        column.isEmpty()
            ? Recordset(gConnection, columns, {}, OpenMode::Forward)
            : Recordset(gConnection, columns + QString(" WHERE %1 LIKE ? ORDER BY PartID").arg(column),
                        {"%" + text + "%"}, OpenMode::Forward);
    // The whole list is sorted once, after its last row; the rows of a find take their places.
    if (column.isEmpty()) lvItems->setSorted(false);
    lvItems->clear();
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.isNull("PartID")) continue;
        lvItems->addRow(rs.text("PartID"),
                        {rs.text("PartID"), rs.text("PartDescription"), rs.text("OnHand"),
                         moneyText(rs.value("UnitPrice")), moneyText(rs.value("RetailPrice"))});
    }
    lvItems->setSorted(true);
}

void frmInvAddItem::cmdFindNumber_Click() {
    ErrorTail(QString(kName) + " Find Number", [&] { fillList("PartID", txtPNum->text()); });
}

void frmInvAddItem::cmdFindDesc_Click() {
    ErrorTail(QString(kName) + " Find Desc", [&] { fillList("PartDescription", txtDescSearch->text()); });
}

// Lists every product again; the search boxes keep their texts.
void frmInvAddItem::cmdClear_Click() {
    ErrorTail(QString(kName) + " Clear Search", [&] { fillList({}, {}); });
}

void frmInvAddItem::txtPNum_KeyDown(int keyCode) {
    if (keyCode == 13) cmdFindNumber_Click();
}

void frmInvAddItem::lvItems_ColumnClick(int column) {
    ErrorTail(QString(kName) + " list Click", [&] { ToggleColumnSort(*lvItems, column, true); });
}

void frmInvAddItem::txtPartID_Change() {
    ErrorTail(kName, [&] { linedialog::selectFirstRowStartingWith(*lvItems, txtPartID->text(), {0}); });
}

void frmInvAddItem::txtPartDescription_Change() {
    ErrorTail(kName, [&] {
        if (!txtPartID->text().isEmpty()) return;
        linedialog::selectFirstRowStartingWith(*lvItems, txtPartDescription->toPlainText(), {1, 2, 3, 4});
    });
}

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
                  if (!rs.eof() && !rs.isNull("PartID")) {
                      txtPartID->setText(rs.text("PartID"));
                      if (!rs.isNull("PartDescription"))
                          txtPartDescription->setPlainText(rs.text("PartDescription"));
                      if (!rs.isNull("UnitPrice")) txtUnitPrice->setValue(rs.money("UnitPrice"));
                      if (!rs.isNull("RetailPrice")) txtRetailPrice->setValue(rs.money("RetailPrice"));
                      chkPartTaxable->setChecked(rs.integer("PartTaxable") == -1);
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

void frmInvAddItem::cboPricing_Change() {
    ErrorTail("cboPricing_Change",
              [&] {
                  const int level = PriceLevelChoices().indexOf(cboPricing->currentText());
                  if (level < 0) return;
                  const QLineEdit* box = QList<QLineEdit*>{txtA, txtB, txtC, txtD}[level];
                  txtRetailPrice->setValue(Currency::fromText(box->text()));
              },
              {err::TypeMismatch});
}

void frmInvAddItem::txtB_GotFocus() {
    ErrorTail("txtB_GotFocus", [&] { RedirectFocus(cboPricing); });
}

void frmInvAddItem::txtQuan_KeyPress(int& KeyAscii) {
    ErrorTail("txtQuan_KeyPress", [&] { DecimalKeyFilter(KeyAscii); });
}

void frmInvAddItem::txtQuan_LostFocus() {
    ErrorTail("txtQuan_LostFocus", [&] { ZeroIfBlank(txtQuan); });
}

// The product's stock and the line are written in one transaction: a failure at any step leaves
// both as they were. The low-stock notice is shown once the transaction has ended.
bool frmInvAddItem::saveLine(const QString& place) {
    bool stored = false;
    const bool ran = ErrorTail(place, [&] {
        if (txtPartID->text().isEmpty()) {
            MsgBox("Please enter a item number.", mb::OKOnly | mb::Information);
            return;
        }
        if (txtPartDescription->toPlainText().isEmpty()) {
            MsgBox("Please enter the item description.", mb::OKOnly | mb::Information);
            return;
        }
        QVariant stockLeft;
        {
            Transaction transaction(gConnection);
            Recordset product(gConnection, "SELECT * FROM tblProducts WHERE PartID = ?", {txtPartID->text()});
            if (!product.eof() && product.integer("Stock") == -1) {
                const double quantity = num::parse(txtQuan->text());
                if (!product.isNull("OnHand")) {
                    // The count is a whole number: a fractional result is stored rounded to the
                    // nearest, halves to the even neighbour.
                    product.setValue("OnHand", product.number("OnHand") - quantity);
                    product.update();
                    if (product.number("OnHand") <= 0) stockLeft = product.value("OnHand");
                }
            }
            Recordset line(gConnection, "SELECT * FROM tblInvProducts WHERE 1 = 0");
            line.addNew();
            line.setValue("WorkorderID", workOrder_);
            line.setValue("PartID", txtPartID->text());
            line.setValue("PartDescription", txtPartDescription->toPlainText());
            line.setValue("Quantity", txtQuan->text());
            line.setValue("Price", txtRetailPrice->value());
            line.setValue("cost", txtUnitPrice->value());
            line.setValue("PartTaxable", chkPartTaxable->isChecked() ? -1 : 0);
            line.update();
            transaction.commit();
        }
        stored = true;
        if (!stockLeft.isNull())
            MsgBox("After adding part number " + txtPartID->text() + " your current stock level will be " +
                       num::plainText(stockLeft.toDouble()) + ".",
                   mb::OKOnly | mb::Information);
    });
    if (ran && stored) RefreshWorkOrderWindow(workOrder_, WorkOrderList::Items);
    return ran && stored;
}

void frmInvAddItem::cmdSaveClose_Click() {
    if (saveLine(QString(kName) + " Save Close")) close();
}

void frmInvAddItem::cmdSaveCont_Click() { saveLine(QString(kName) + " Save More"); }

void frmInvAddItem::cmdCancel_Click() {
    ErrorTail(kName, [&] { close(); });
}
