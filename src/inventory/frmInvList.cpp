/*
 * Builds the product list window and keeps it filled from tblProducts. The constructor lays out
 * the widgets, connects their signals and ends in Form_Load, which does the first fill; a sort
 * choice, and the refresh callbacks handed to the open and delete helpers, then go through
 * fillList again, which queries the table afresh. Each row is keyed by its PartID, and its cells
 * have fixed positions that fillList writes and detailPairs maps to the boxes, so these two must
 * change together.
 */
#include "inventory/frmInvList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "inventory/frmInvItem.h"
#include "inventory/productPane.h"
#include "lists/listTable.h"
#include "lists/modListActions.h"
#include "lists/modListExport.h"
#include "lists/modListFill.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"

namespace {

// The place name this window passes to the error and list helpers.
const QString kPlace = "frmInvList";

// The query of each sort text; any other text orders by the product number.
QString orderQuery(const QString& sortText) {
    // The left-hand texts must match the items Form_Load puts in the combo letter for letter, or
    // the choice falls back to the product number.
    static const QList<QPair<QString, QString>> orders = {
        {"Product Number", "PartID"},
        {"Catagory", "GroupID"},
        {"Product Description", "PartDescription"},
        {"Unit Price", "UnitPrice"},
        {"Retail Price", "RetailPrice"},
        {"On Hand", "OnHand"},
    };
    // The fallback: "Part Number", which Form_Load writes into the sort box, matches no entry and
    // so orders by PartID.
    QString column = "PartID";
    for (const auto& [text, field] : orders)
        if (text == sortText) column = field;
    // Only a column name from the table above gets into the SQL, not the text of the box: "On
    // Hand" ends in ORDER BY tblProducts.OnHand.
    return QString("SELECT * FROM tblProducts ORDER BY tblProducts.%1;").arg(column);
}

}  // namespace

frmInvList& ShowProductList() {
    frmInvList& window = Forms::get<frmInvList>();
    Forms::show(window);
    window.setFocus();
    return window;
}

frmInvList::frmInvList() {
    setObjectName("frmInvList");
    setWindowTitle("Complete Product List");
    // Closing deletes the window, so a reference from ShowProductList must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(kit::band("Complete Product List",
                              {.colour = QColor(0, 0, 128),
                               .picture = kit::standardPicture(QStyle::SP_FileDialogListView, 32),
                               .fontFamily = "MS Sans Serif"})
                        .widget);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 0, 0, 8);
    page->addLayout(body, 1);

    auto* left = new QVBoxLayout;
    cboSortBy = kit::choiceBox("cboSortBy");
    // Without this, Enter in an editable combo would add the typed text to the choices.
    cboSortBy->setInsertPolicy(QComboBox::NoInsert);
    cboSortBy->setMinimumWidth(145);
    left->addLayout(kit::choiceRow(new QLabel("Sort By:"), cboSortBy));

    lstItems = NewListTable("lstItems", ProductListColumns());
    left->addWidget(lstItems, 1);

    txtProdID = kit::textBox("txtProdID");
    txtProdDesc = kit::descriptionBox("txtProdDesc");
    // Makes a number box with its starting text: the prices show 0.00 and the stock counts nothing
    // until a product is shown.
    auto rightBox = [](const char* name, const QString& text) {
        QLineEdit* box = kit::numberBox(name);
        box->setText(text);
        return box;
    };
    txtUnitPrice = rightBox("txtUnitPrice", "0.00");
    txtRetailPrice = rightBox("txtRetailPrice", "0.00");
    txtRetailPriceB = rightBox("txtRetailPriceB", "0.00");
    txtRetailPriceC = rightBox("txtRetailPriceC", "0.00");
    txtRetailPriceD = rightBox("txtRetailPriceD", "0.00");
    txtOnHand = rightBox("txtOnHand", "");
    txtOnOrder = rightBox("txtOnOrder", "");
    txtBestQuan = rightBox("txtBestQuan", "");
    txtMinQuan = rightBox("txtMinQuan", "");
    fmDetails = ProductPane({{"Product ID", {txtProdID}}, {"Product Description", {txtProdDesc}}},
                            {txtUnitPrice, txtRetailPrice, txtRetailPriceB, txtRetailPriceC, txtRetailPriceD,
                             txtOnHand, txtOnOrder, txtBestQuan, txtMinQuan});
    left->addWidget(fmDetails);
    body->addLayout(left, 1);

    // The order of this list matters: mid(0, 3) below takes the first three buttons as the upper
    // group, so a button inserted among them changes the grouping.
    const QList<QPushButton*> upper = kit::commands<frmInvList>(
        this, {{&cmdAdd, "cmdAdd", "Add New Product", &frmInvList::cmdAdd_Click},
               {&cmdCustDetail, "cmdCustDetail", "View Product Detail", &frmInvList::cmdCustDetail_Click},
               {&cmdDelete, "cmdDelete", "Delete Product", &frmInvList::cmdDelete_Click},
               {&cmdExcel, "cmdExcel", "Export List To Microsft Excel", &frmInvList::cmdExcel_Click},
               {&cmdExit, "cmdExit", "Close Product List", &frmInvList::cmdExit_Click}});
    body->addWidget(kit::commandColumn({.groups = {upper.mid(0, 3), {cmdExcel}},
                                        .foot = cmdExit,
                                        .least = QSize(190, 48),
                                        .gap = 40,
                                        .margins = std::nullopt,
                                        .width = 210}));

    // activated is sent for a choice by the user, not for setCurrentIndex, so Form_Load can set up
    // the combo without causing a second fill.
    connect(cboSortBy, &QComboBox::activated, this, &frmInvList::cboSortBy_Click);
    connect(lstItems, &QAbstractItemView::clicked, this, &frmInvList::lstItems_Click);
    connect(lstItems, &ListView::dblClick, this, &frmInvList::lstItems_DblClick);

    resize(800, 587);
    // Comes last because it fills the combo and the list made above.
    Form_Load();
}

void frmInvList::Form_Load() {
    ErrorTail(kPlace, [this] {
        cboSortBy->addItems(
            {"Product Number", "Catagory", "Product Description", "Unit Price", "Retail Price", "On Hand"});
        // Adding items to an empty combo selects the first one; -1 undoes that before the starting
        // text is written.
        cboSortBy->setCurrentIndex(-1);
        cboSortBy->setEditText("Part Number");
        fillList("Product Number");
    });
}

// Replaces the rows with those of a fresh query. The callbacks given to FillListLazily hold copies
// and shared pointers rather than references to locals, so they stay valid after this method has
// returned.
void frmInvList::fillList(const QString& sortText) {
    // Opened before the list is cleared, so that an exception here leaves the former rows in
    // place.
    auto rs = std::make_shared<Recordset>(gConnection, orderQuery(sortText), QVariantList(), OpenMode::Lazy);
    lstItems->clear();
    // The rows are to stand in the order of the query, not in one the list makes itself.
    lstItems->setSorted(false);
    // The column positions are looked up once here, not by name again for each row.
    const int id = rs->columnIndex("PartID"), description = rs->columnIndex("PartDescription"),
              unit = rs->columnIndex("UnitPrice"), retail = rs->columnIndex("RetailPrice");
    // The plain columns after the prices, by position.
    QList<int> tail;
    // The order here sets the cell numbers: five cells come before these, so OnHand lands in cell
    // 5 and RetailPriceD in cell 11, as detailPairs expects.
    for (const char* name :
         {"OnHand", "OnOrder", "BestQuan", "MinQuan", "RetailPriceB", "RetailPriceC", "RetailPriceD"})
        tail.append(rs->columnIndex(name));
    // A local copy of the pointer; naming the member inside the [=] lambda would capture the
    // window itself.
    ListView* list = lstItems;
    // Shared by both callbacks: the row callback passes its prices through it, and the closing one
    // lets it report what it gathered.
    const auto beyond = std::make_shared<AmountsBeyondMoney>();
    FillListLazily(
        *list, rs,
        [=](const Recordset& row) {
            // Serves as the row's key and as cell 0. Cell 1 is left empty, which is why
            // detailPairs goes from column 0 to column 2.
            const QString part = row.textAt(id);
            const auto whose = [&] { return "Product " + part; };
            QStringList cells{part, QString(), row.textAt(description),
                              beyond->moneyText(whose, [&] { return row.valueAt(unit); }),
                              beyond->moneyText(whose, [&] { return row.valueAt(retail); })};
            for (int i : tail) cells.append(row.textAt(i));
            list->addRow(part, cells);
        },
        // Said once the list is read, so that no message waits on a reading of the file.
        [beyond] { beyond->say(kPlace); }, kPlace);
}

void frmInvList::cboSortBy_Click(int) {
    ErrorTail(kPlace, [this] { fillList(cboSortBy->currentText()); });
}

// Column numbers are the cell positions of fillList. The pane's boxes follow another order than
// the cells: RetailPriceB is cell 9, after the stock counts.
QList<DetailPair> frmInvList::detailPairs() const {
    return {{txtProdID, 0},       {txtProdDesc, 2},      {txtUnitPrice, 3},    {txtRetailPrice, 4},
            {txtOnHand, 5},       {txtOnOrder, 6},       {txtBestQuan, 7},     {txtMinQuan, 8},
            {txtRetailPriceB, 9}, {txtRetailPriceC, 10}, {txtRetailPriceD, 11}};
}

void frmInvList::lstItems_Click() {
    ShowListDetail(*lstItems, detailPairs(), false, ListFailureMode::report(kPlace));
}

// Shared by the double click and the detail button. The refresh callback reads the sort box when
// it runs, so the refill follows the order chosen by then.
void frmInvList::openSelected() {
    OpenListedRecord(
        *lstItems, OpenProduct, [] { return static_cast<QWidget*>(Forms::find<frmInvItem>()); }, false,
        kPlace, [this] { ErrorTail(kPlace, [this] { fillList(cboSortBy->currentText()); }); }, detailPairs());
}

void frmInvList::lstItems_DblClick() { openSelected(); }
void frmInvList::cmdCustDetail_Click() { openSelected(); }

void frmInvList::cmdAdd_Click() {
    ErrorTail(kPlace, [] { ShowProductWindow(); });
}

// The selected row's key is a PartID, as fillList stored it, which is why PartID is named here as
// the key column of tblProducts. The refill keeps the current sort choice.
void frmInvList::cmdDelete_Click() {
    DeleteSelectedRow(
        *lstItems,
        {"Are you sure that you want to delete this product?", "Delete invoice item", "tblProducts", "PartID",
         kPlace},
        [this] { ErrorTail(kPlace, [this] { fillList(cboSortBy->currentText()); }); }, {}, detailPairs());
}

void frmInvList::cmdExcel_Click() {
    ExportListToSpreadsheet(*lstItems,
                            {"Billara Products.xls", "Billara Complete Product List", "cmdExcel_Click", 12});
}

void frmInvList::cmdExit_Click() {
    ErrorTail(kPlace, [this] { Forms::close(*this); });
}
