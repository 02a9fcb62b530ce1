/*
 * Builds the product search window and runs its searches. The search button and the three watched
 * boxes lead to PartsSearch, which fills the result list by the kind held in iSearch_. A click on
 * a row shows it in the disabled pane through detailPairs, and a double-click opens the product
 * whose number stands in column 0. Rows are read by position, so the column orders of
 * ProductListColumns, PartsSearch and detailPairs have to stay in step.
 */
#include "inventory/frmProductSearch.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "inventory/frmInvItem.h"
#include "inventory/productPane.h"
#include "lists/listTable.h"
#include "lists/modListActions.h"
#include "lists/modTypedTextSearch.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"

namespace {

const QString kPlace = "frmProductSearch";

using kit::named;

}  // namespace

// The reference holds only while the window is open: the window has WA_DeleteOnClose set, so a
// caller must not keep it past a close.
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
    cboAddPart = kit::button("cboAddPart", "Add Product");
    cmdCancel = kit::button("cmdCancel", "Close Search");
    page->addWidget(kit::band("Search Product Database",
                              {.colour = QColor(0, 0, 128),
                               .picture = kit::standardPicture(QStyle::SP_FileDialogContentsView, 32)},
                              {cboAddPart, cmdCancel})
                        .widget);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 8);
    page->addLayout(body, 1);

    txtPNum = kit::textBox("txtPNum");
    txtPNum->setToolTip("Search by Part Number");
    txtDesc = kit::textBox("txtDesc");
    txtDesc->setToolTip("Search by Part Description");
    txtSKU = kit::textBox("txtSKU");
    txtSKU->setToolTip("Search by Part SKU Number");
    cmdPNSearch = kit::button("cmdPNSearch", "Search Product Database");
    body->addWidget(
        kit::detailPane({.labels = kit::PaneLabels::Above}, {{{{"Product Number", {txtPNum}}}},
                                                             {{{"Product Description", {txtDesc}}}},
                                                             {{{"Product SKU Number", {txtSKU}}}},
                                                             {{{"", {cmdPNSearch}}}}}));

    lvwResults = NewListTable("lvwResults", ProductListColumns());
    body->addWidget(lvwResults, 1);

    txtProdID = kit::textBox("txtProdID");
    txtProdDesc = kit::textBox("txtProdDesc");
    txtProdTitle = kit::textBox("txtProdTitle");
    txtUnitPrice = named<CurrencyBox>("txtUnitPrice");
    txtRetailPrice = named<CurrencyBox>("txtRetailPrice");
    txtRetailPriceB = named<CurrencyBox>("txtRetailPriceB");
    txtRetailPriceC = named<CurrencyBox>("txtRetailPriceC");
    txtRetailPriceD = named<CurrencyBox>("txtRetailPriceD");
    txtOnHand = kit::numberBox("txtOnHand");
    txtOnOrder = kit::numberBox("txtOnOrder");
    txtBestQuan = kit::numberBox("txtBestQuan");
    txtMinQuan = kit::numberBox("txtMinQuan");
    // No product has been clicked yet, so the price boxes start without a value.
    for (CurrencyBox* box : {txtUnitPrice, txtRetailPrice, txtRetailPriceB, txtRetailPriceC, txtRetailPriceD})
        box->clearValue();

    // The last list fills ProductFigureBoxes by position. Its members are all plain QWidget
    // pointers, so two boxes in the wrong order still compile and merely appear under each other's
    // label.
    fmDetails = ProductPane({{"Product ID", {txtProdID}},
                             {"Product Title", {txtProdTitle}},
                             {"Product Description", {txtProdDesc}}},
                            {txtUnitPrice, txtRetailPrice, txtRetailPriceB, txtRetailPriceC, txtRetailPriceD,
                             txtOnHand, txtOnOrder, txtBestQuan, txtMinQuan});
    body->addWidget(fmDetails);

    connect(cmdPNSearch, &QPushButton::clicked, this, &frmProductSearch::cmdPNSearch_Click);
    connect(lvwResults, &QAbstractItemView::clicked, this, &frmProductSearch::lvwResults_Click);
    connect(lvwResults, &ListView::columnClick, this, &frmProductSearch::lvwResults_ColumnClick);
    connect(lvwResults, &ListView::dblClick, this, &frmProductSearch::lvwResults_DblClick);
    connect(cboAddPart, &QPushButton::clicked, this, &frmProductSearch::cboAddPart_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmProductSearch::cmdCancel_Click);
    // Typing and the button share one path. WatchSearchBox gets the address of iSearch_, and the
    // numbers 1, 2 and 4 passed with the boxes have to match the kinds listed in PartsSearch.
    const auto runSearch = [this] { cmdPNSearch_Click(); };
    WatchSearchBox(txtPNum, 1, &iSearch_, runSearch);
    WatchSearchBox(txtDesc, 2, &iSearch_, runSearch);
    WatchSearchBox(txtSKU, 4, &iSearch_, runSearch);

    resize(860, 600);
    // Runs last, when the boxes and their handlers exist.
    Form_Load();
}

// The body of a destructor runs before QWidget deletes the child widgets, so the boxes still exist
// here. The search handlers capture this window and must not outlive it.
frmProductSearch::~frmProductSearch() { RemoveBoxHandlers(this); }

void frmProductSearch::Form_Load() {
    ErrorTail(kPlace, [this] { iSearch_ = 1; });
}

// The key field fills list column 0 and search.columns follows from column 1 on. PartDescription,
// the second entry, therefore lands in column 2, which is where detailPairs looks for it.
void frmProductSearch::PartsSearch() {
    TypedSearch search;
    search.source = "SELECT * FROM tblProducts";
    search.kinds = {{1, "PartID", txtPNum->text(), {}},
                    {2, "PartDescription", txtDesc->text(), {}},
                    {4, "SKUNo", txtSKU->text(), {}}};
    // A kind other than 1, 2 or 4 is searched as a product number.
    search.otherKinds = {1, "PartID", txtPNum->text(), {}};
    search.orderBySearched = true;
    search.keyField = "PartID";
    search.rowName = "Product";
    // Puts an empty text in list column 1. Without this entry each later value would move one
    // column to the left, and the description box of the pane would show the unit price.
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

// The numbers are list columns, not positions in search.columns, which are one lower. Columns 6 to
// 11 have no width in the list, yet they hold the values shown here.
QList<DetailPair> frmProductSearch::detailPairs() const {
    return {{txtProdID, 0},       {txtProdDesc, 2},      {txtUnitPrice, 3},    {txtRetailPrice, 4},
            {txtOnHand, 5},       {txtOnOrder, 6},       {txtBestQuan, 7},     {txtMinQuan, 8},
            {txtRetailPriceB, 9}, {txtRetailPriceC, 10}, {txtRetailPriceD, 11}};
}

void frmProductSearch::lvwResults_Click() {
    ShowListDetail(*lvwResults, detailPairs(), false, ListFailureMode::silent());
}

void frmProductSearch::lvwResults_ColumnClick(int column) {
    ErrorTail(kPlace, [&] { ToggleColumnSort(*lvwResults, column, false); });
}

// Opens the product of the selected row by the text of its column 0. No selected row, or a row
// without a number, does nothing.
void frmProductSearch::lvwResults_DblClick() {
    try {
        const int row = lvwResults->selectedRow();
        if (row < 0) return;
        const QString number = lvwResults->text(row, 0);
        if (number.isEmpty()) return;
        // A product deleted at another workstation is said, and the search is run again.
        if (!OpenProduct(number))
            RefillWithoutGoneRecord(
                *lvwResults, [this] { PartsSearch(); }, detailPairs(), ListFailureMode::silent());
    } catch (const Failure& f) {
        // An ObjectNotSet failure ends the double-click without a word; other failures are shown
        // as number and text.
        if (f.number() != err::ObjectNotSet)
            MsgBox(QString::number(f.number()) + " " + f.description(), mb::OKOnly);
    }
}

void frmProductSearch::cboAddPart_Click() {
    ErrorTail(kPlace, [] { ShowProductWindow(); });
}

void frmProductSearch::cmdCancel_Click() {
    ErrorTail(kPlace, [this] { Forms::close(*this); });
}
