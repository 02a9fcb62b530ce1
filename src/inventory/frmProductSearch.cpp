#include "inventory/frmProductSearch.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "inventory/frmInvItem.h"
#include "lists/modListActions.h"
#include "lists/modTypedTextSearch.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "workorder_lines/lineDialogParts.h"

namespace {

const QString kPlace = "frmProductSearch";

template <class Box>
Box* named(const char* name) {
    auto* box = new Box;
    box->setObjectName(name);
    return box;
}

// Widths in pixels at 15 twips a pixel; the hidden columns carry the detail pane's values.
const QList<ListColumn>& resultColumns() {
    static const QList<ListColumn> columns = {
        {"Product Number", 133},
        {"Product Catagoy", 117},
        {"Product Description", 183},
        {"Unit Price", 100, Qt::AlignRight},
        {"Retail Price", 100, Qt::AlignRight},
        {"On Hand", 100, Qt::AlignRight},
        {"On Order", 0},
        {"Best Quantity", 0},
        {"Min Quantity", 0},
        {"PriceB", 0},
        {"PriceC", 0},
        {"PriceD", 0},
    };
    return columns;
}

}  // namespace

frmProductSearch& ShowProductSearch() {
    frmProductSearch& window = Forms::get<frmProductSearch>();
    Forms::show(window);
    window.setFocus();
    return window;
}

frmProductSearch::frmProductSearch() {
    setObjectName("frmProductSearch");
    setWindowTitle("Product Search");
    setAttribute(Qt::WA_DeleteOnClose);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    QWidget* band =
        linedialog::iconBand("Search Product Database", "#000080", QStyle::SP_FileDialogContentsView);
    cboAddPart = named<QPushButton>("cboAddPart");
    cboAddPart->setText("Add Product");
    cmdCancel = named<QPushButton>("cmdCancel");
    cmdCancel->setText("Close Search");
    auto* bandRow = static_cast<QHBoxLayout*>(band->layout());
    bandRow->addWidget(cboAddPart);
    bandRow->addWidget(cmdCancel);
    page->addWidget(band);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 8);
    page->addLayout(body, 1);

    txtPNum = named<QLineEdit>("txtPNum");
    txtPNum->setToolTip("Search by Part Number");
    txtDesc = named<QLineEdit>("txtDesc");
    txtDesc->setToolTip("Search by Part Description");
    txtSKU = named<QLineEdit>("txtSKU");
    txtSKU->setToolTip("Search by Part SKU Number");
    cmdPNSearch = named<QPushButton>("cmdPNSearch");
    cmdPNSearch->setText("Search Product Database");
    auto* searchFrame = new QGroupBox;
    auto* search = new QGridLayout(searchFrame);
    search->addWidget(new QLabel("Product Number"), 0, 0);
    search->addWidget(txtPNum, 1, 0);
    search->addWidget(new QLabel("Product Description"), 0, 1);
    search->addWidget(txtDesc, 1, 1);
    search->addWidget(new QLabel("Product SKU Number"), 0, 2);
    search->addWidget(txtSKU, 1, 2);
    search->addWidget(cmdPNSearch, 1, 3);
    body->addWidget(searchFrame);

    lvwResults = named<ListView>("lvwResults");
    lvwResults->setColumnLayout(resultColumns());
    body->addWidget(lvwResults, 1);

    fmDetails = named<QGroupBox>("fmDetails");
    fmDetails->setTitle("Product Information ");
    fmDetails->setEnabled(false);
    txtProdID = named<QLineEdit>("txtProdID");
    txtProdDesc = named<QLineEdit>("txtProdDesc");
    txtProdTitle = named<QLineEdit>("txtProdTitle");
    txtUnitPrice = named<CurrencyBox>("txtUnitPrice");
    txtRetailPrice = named<CurrencyBox>("txtRetailPrice");
    txtRetailPriceB = named<CurrencyBox>("txtRetailPriceB");
    txtRetailPriceC = named<CurrencyBox>("txtRetailPriceC");
    txtRetailPriceD = named<CurrencyBox>("txtRetailPriceD");
    txtOnHand = named<QLineEdit>("txtOnHand");
    txtOnOrder = named<QLineEdit>("txtOnOrder");
    txtBestQuan = named<QLineEdit>("txtBestQuan");
    txtMinQuan = named<QLineEdit>("txtMinQuan");
    for (CurrencyBox* box : {txtUnitPrice, txtRetailPrice, txtRetailPriceB, txtRetailPriceC, txtRetailPriceD})
        box->clearValue();
    for (QLineEdit* box : {txtOnHand, txtOnOrder, txtBestQuan, txtMinQuan})
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* details = new QGridLayout(fmDetails);
    details->addWidget(new QLabel("Product ID"), 0, 0);
    details->addWidget(txtProdID, 1, 0);
    details->addWidget(new QLabel("Product Title"), 2, 0);
    details->addWidget(txtProdTitle, 3, 0);
    details->addWidget(new QLabel("Product Description"), 4, 0);
    details->addWidget(txtProdDesc, 5, 0);
    auto* pricingFrame = new QGroupBox("Pricing Information ");
    auto* pricing = new QGridLayout(pricingFrame);
    const QList<QPair<QString, QWidget*>> prices = {{"Product Cost", txtUnitPrice},
                                                    {"Retail Price", txtRetailPrice},
                                                    {"Retail Price B", txtRetailPriceB},
                                                    {"Retail Price C", txtRetailPriceC},
                                                    {"Retail Price D", txtRetailPriceD}};
    for (int i = 0; i < prices.size(); ++i) {
        pricing->addWidget(linedialog::rightLabel(prices[i].first), i, 0);
        pricing->addWidget(prices[i].second, i, 1);
    }
    auto* stockingFrame = new QGroupBox("Stocking Information");
    auto* stocking = new QGridLayout(stockingFrame);
    const QList<QPair<QString, QWidget*>> stock = {{"Qty On Hand", txtOnHand},
                                                   {"Qty On Order", txtOnOrder},
                                                   {"Best Quantity", txtBestQuan},
                                                   {"Minimun Quantity", txtMinQuan}};
    for (int i = 0; i < stock.size(); ++i) {
        stocking->addWidget(linedialog::rightLabel(stock[i].first), i, 0);
        stocking->addWidget(stock[i].second, i, 1);
    }
    details->addWidget(pricingFrame, 0, 1, 6, 1);
    details->addWidget(stockingFrame, 0, 2, 6, 1);
    body->addWidget(fmDetails);

    connect(cmdPNSearch, &QPushButton::clicked, this, &frmProductSearch::cmdPNSearch_Click);
    connect(lvwResults, &QAbstractItemView::clicked, this, &frmProductSearch::lvwResults_Click);
    connect(lvwResults, &ListView::columnClick, this, &frmProductSearch::lvwResults_ColumnClick);
    connect(lvwResults, &ListView::dblClick, this, &frmProductSearch::lvwResults_DblClick);
    connect(cboAddPart, &QPushButton::clicked, this, &frmProductSearch::cboAddPart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProductSearch::cmdCancel_Click);
    const auto runSearch = [this] { cmdPNSearch_Click(); };
    WatchSearchBox(txtPNum, 1, &iSearch_, runSearch);
    WatchSearchBox(txtDesc, 2, &iSearch_, runSearch);
    WatchSearchBox(txtSKU, 4, &iSearch_, runSearch);

    resize(860, 600);
    Form_Load();
}

frmProductSearch::~frmProductSearch() { RemoveBoxHandlers(this); }

void frmProductSearch::Form_Load() {
    ErrorTail(kPlace, [this] { iSearch_ = 1; });
}

void frmProductSearch::PartsSearch() {
    TypedSearch search;
    search.source = "SELECT * FROM tblProducts";
    search.kinds = {{1, "PartID", txtPNum->text(), {}},
                    {2, "PartDescription", txtDesc->text(), {}},
                    {4, "SKUNo", txtSKU->text(), {}}};
    search.otherKinds = {1, "PartID", txtPNum->text(), {}};
    search.orderBySearched = true;
    search.keyField = "PartID";
    search.columns = {ResultColumn::custom([](const Recordset&) { return QString(); }),
                      ResultColumn::plain("PartDescription"),
                      ResultColumn::money("UnitPrice"),
                      ResultColumn::money("RetailPrice"),
                      ResultColumn::plain("OnHand"),
                      ResultColumn::plain("OnOrder"),
                      ResultColumn::plain("BestQuan"),
                      ResultColumn::plain("MinQuan"),
                      ResultColumn::plain("RetailPriceB"),
                      ResultColumn::plain("RetailPriceC"),
                      ResultColumn::plain("RetailPriceD")};
    search.mode = ListFailureMode::silent();
    TypedTextSearch(search, iSearch_, *lvwResults);
}

void frmProductSearch::cmdPNSearch_Click() {
    ErrorTail(kPlace, [this] { PartsSearch(); });
}

void frmProductSearch::lvwResults_Click() {
    ShowListDetail(*lvwResults,
                   {{txtProdID, 0},
                    {txtProdDesc, 2},
                    {txtUnitPrice, 3},
                    {txtRetailPrice, 4},
                    {txtOnHand, 5},
                    {txtOnOrder, 6},
                    {txtBestQuan, 7},
                    {txtMinQuan, 8},
                    {txtRetailPriceB, 9},
                    {txtRetailPriceC, 10},
                    {txtRetailPriceD, 11}},
                   false, ListFailureMode::silent());
}

void frmProductSearch::lvwResults_ColumnClick(int column) {
    ErrorTail(kPlace, [&] { ToggleColumnSort(*lvwResults, column, false); });
}

void frmProductSearch::lvwResults_DblClick() {
    try {
        const int row = lvwResults->selectedRow();
        if (row < 0) return;
        const QString number = lvwResults->text(row, 0);
        if (number.isEmpty()) return;
        frmInvItem& window = Forms::get<frmInvItem>();
        window.LoadPart(number);
    } catch (const Failure& f) {
        if (f.number() != err::ObjectNotSet)
            MsgBox(QString::number(f.number()) + " " + f.description(), mb::OKOnly);
    }
}

void frmProductSearch::cboAddPart_Click() {
    ErrorTail(kPlace, [] { ShowProductWindow(); });
}

void frmProductSearch::cmdCancel_Click() {
    ErrorTail(kPlace, [this] {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
    });
}
