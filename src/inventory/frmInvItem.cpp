/*
 * Runs the window in which one product is shown, edited and stored, together with the suppliers
 * linked to it. The constructor builds the pages, connects the handlers and fills table_, which
 * says how a column reaches its box and comes back; loading and saving both go through it, and
 * edits_ tells whether the boxes hold unsaved changes. Rows come in through LoadPart() and
 * showProduct() and go out through SavePart(), shared by the save button, a click on the tab bar
 * and closing. sPartNum, the number the shown row was read under, decides whether a save adds or
 * updates. Supplier links are written to their own table at once, without waiting for a save.
 */
#include "inventory/frmInvItem.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/modPics.h"
#include "common/programfolder.h"
#include "common/session.h"
#include "inventory/modProductPicture.h"
#include "lists/modListActions.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "workorder_data/products.h"

namespace {

const QString kPlace = "frmInvItem";
const char* kBlue = "#000080";
// Captions and patterns alternate between the bars. The last pair lets through files of other
// kinds, so the choice is still put to PictureSourceRefusal() before it is used.
const char* kPictureFilter =
    "JPEG (*.jpg; *.jpeg)|*.jpg; *.jpeg|GIF (*.gif)|*.gif|BMP (*.bmp)|*.bmp|All Files (*.*)|*.*|";

using kit::named;

// A locked, grey box of the supplier details.
QLineEdit* detailBox(const char* name) {
    QLineEdit* box = kit::textBox(name);
    box->setReadOnly(true);
    box->setStyleSheet("QLineEdit { background: #c0c0c0; }");
    return box;
}

// The band across the top of a tab page.
QWidget* pageBand(const QString& title) {
    return kit::band(title, {.colour = QColor(kBlue), .pointSize = 14, .centred = true}).widget;
}

QLabel* boldLabel(const QString& text) {
    auto* label = new QLabel(text);
    QFont font("Arial");
    font.setPointSizeF(9.75);
    font.setBold(true);
    label->setFont(font);
    return label;
}

// The plain box of the product window's own errors: the number, a blank and the text.
void showPlainError(const Failure& f) {
    MsgBox(QString::number(f.number()) + " " + f.description(), mb::OKOnly);
}

// A quantity as it is stored: a whole number, halves rounded to the even one ("2.5" gives 2,
// "3.5" gives 4); an empty box stores 0; a text that is not a number fails with 13 naming the box.
qint32 quantityOf(const QLineEdit* box) {
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return 0;
    return num::toInt32(BoxNumber(box));
}

}  // namespace

// The window deletes itself when it closes, so the reference returned is good only until then.
frmInvItem& ShowProductWindow() {
    frmInvItem& window = Forms::get<frmInvItem>();
    Forms::show(window);
    window.setFocus();
    return window;
}

// Asks for the row first, so a number that is gone opens no window. True means that the row was
// there when asked; LoadPart() looks it up again and reports its own failures.
bool OpenProduct(const QString& number) {
    if (!RecordStillStored("tblProducts", "PartID", number, "This product no longer exists in the database."))
        return false;
    Forms::get<frmInvItem>().LoadPart(number);
    return true;
}

frmInvItem::frmInvItem() {
    setObjectName("frmInvItem");
    setWindowTitle("Inventory Details");
    MarkRecordWindow(*this);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(6);

    const kit::Band band = kit::band(
        "Inventory Product Details",
        {.colour = QColor(kBlue), .picture = kit::standardPicture(QStyle::SP_FileDialogDetailedView, 32)});
    cmdSaveInv = kit::button("cmdSaveInv", "Save / Update Product");
    cmdClose = kit::button("cmdClose", "Close ");
    band.row->addWidget(cmdSaveInv);
    band.row->addWidget(cmdClose);
    page->addWidget(band.widget);

    // The page builders create the boxes that the connections and table_ below point to, so they
    // have to run before both.
    ssInvTabs = named<QTabWidget>("ssInvTabs");
    ssInvTabs->addTab(buildProductPage(), "Product Information");
    ssInvTabs->addTab(buildSuppliersPage(), "Product Suppliers");
    ssInvTabs->addTab(buildProductionPage(), "Production Information");
    ssInvTabs->addTab(new QWidget, "Sales History");
    ssInvTabs->addTab(new QWidget, "Associated Products");
    auto* tabs = new QHBoxLayout;
    tabs->setContentsMargins(8, 0, 8, 8);
    tabs->addWidget(ssInvTabs);
    page->addLayout(tabs, 1);

    connect(cmdSaveInv, &QPushButton::clicked, this, &frmInvItem::cmdSaveInv_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmInvItem::cmdClose_Click);
    // tabBarClicked reports the user's clicks on the bar, also on the tab already open, and not a
    // page change made by code.
    connect(ssInvTabs, &QTabWidget::tabBarClicked, this, &frmInvItem::ssInvTabs_Click);
    connect(cmdAddSupplier, &QPushButton::clicked, this, &frmInvItem::cmdAddSupplier_Click);
    connect(cmdDeleteSupplier, &QPushButton::clicked, this, &frmInvItem::cmdDeleteSupplier_Click);
    connect(lstSuppliers, &QAbstractItemView::clicked, this, &frmInvItem::lstSuppliers_Click);
    connect(cmdSelectImage, &QPushButton::clicked, this, &frmInvItem::cmdSelectImage_Click);
    // The box pointer is captured by value, because the handler runs long after the loop variable
    // is gone. A box left blank is handed to ZeroIfBlank() when the focus leaves it.
    for (QLineEdit* box : {txtOnHand, txtOnOrder, txtBestQuan, txtMinQuan})
        OnLostFocus(box, [box] { ErrorTail(kPlace, [box] { ZeroIfBlank(box); }); });
    for (CurrencyBox* box : {txtUnitPrice, txtRetailPrice, txtRetailPriceB, txtRetailPriceC, txtRetailPriceD})
        OnLostFocus(box, [box] { ErrorTail(kPlace, [box] { ZeroIfBlank(box); }); });
    // These boxes just mirror the chosen row of the supplier list, so the focus is sent on to the
    // supplier choice. The place name is captured by value, as the handler outlives this turn of
    // the loop.
    for (QLineEdit* box : {txtCompanyName, txtFirstName, txtAddress, txtCity, txtState, txtZip, txtPhone,
                           txtFax, txtEmail, txtWebsite}) {
        const QString place = box->objectName() + "_GotFocus";
        OnGotFocus(box, [this, place] { ErrorTail(place, [this] { RedirectFocus(cboSuppliers); }); });
    }
    // The picture is drawn at the box's size whenever the box is laid out anew.
    imgProduct->installEventFilter(this);

    // An empty text, price or picture leaves its column as it is; an empty quantity stores 0.
    using recordbox::money;
    using recordbox::text;
    // The three functions show a column value, read the box as text and read it as the value to
    // store. A null column shows as "0". Text and stored value can differ: "3.5" is read as text
    // just so, but is stored as 4. The box is captured by value because the functions outlive this
    // call.
    const auto quantity = [](const char* column, const char* caption, QLineEdit* box) {
        return RecordBox{column,
                         caption,
                         [box](const QVariant& v) { box->setText(v.isNull() ? "0" : v.toString()); },
                         [box] { return box->text(); },
                         [box] { return QVariant(quantityOf(box)); },
                         false,
                         box};
    };
    table_ = {
        text("PartID", "Product ID", txtProdID, false),
        text("PartDescription", "Product Description", txtProdDesc, true),
        text("SKUNo", "Product SKU / Bar Code #", txtProdSKU, true),
        recordbox::yesNo("PartTaxable", "Product Taxable ?", cboTaxable),
        {"Location", "In Store Location", [this](const QVariant& v) { txtLocation->setText(v.toString()); },
         [this] { return txtLocation->text(); }, [this] { return QVariant(txtLocation->text()); }, false,
         txtLocation},
        {"ImgName", "Product Image",
         [this](const QVariant& v) {
             // A picture whose file is gone is no picture.
             sImgName = v.toString();
             // Returning without drawing is enough for a row without a picture, because
             // showProduct() runs clearProduct(), which empties imgProduct, before table_.show().
             // When the file is gone, clearing the name does not wipe the stored one: an empty
             // picture leaves its column as it is.
             if (sImgName.isEmpty()) return;
             if (QFileInfo::exists(QDir(ProductPicturesFolder()).filePath(sImgName)))
                 drawPicture();
             else
                 sImgName.clear();
         },
         [this] { return sImgName; }, [this] { return QVariant(sImgName); }, true},
        recordbox::yesNo("Stock", "Stock Product ?", cboStock),
        money("UnitPrice", "Product Cost", txtUnitPrice, true),
        money("RetailPrice", "Retail Price", txtRetailPrice, true),
        money("RetailPriceB", "Retail Price B", txtRetailPriceB, true),
        money("RetailPriceC", "Retail Price C", txtRetailPriceC, true),
        money("RetailPriceD", "Retail Price D", txtRetailPriceD, true),
        quantity("OnHand", "Qty On Hand", txtOnHand),
        quantity("OnOrder", "Qty On Order", txtOnOrder),
        quantity("BestQuan", "Best Quantity", txtBestQuan),
        quantity("MinQuan", "Minimun Quantity", txtMinQuan)};
    // edits_ has to know the fields before Form_Load() runs, since that ends in clearProduct(),
    // which calls edits_.rememberNew().
    edits_.setFields(table_.fields());

    resize(780, 500);
    Form_Load();
}

// The focus handlers set in the constructor hold pointers to the boxes and, for the supplier
// details, to the window. They must not run once these are destroyed.
frmInvItem::~frmInvItem() { RemoveBoxHandlers(this); }

QWidget* frmInvItem::buildProductPage() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(pageBand("Product Information"));

    txtProdID = kit::textBox("txtProdID");
    txtProdDesc = kit::descriptionBox("txtProdDesc");
    txtProdDesc->setMinimumHeight(90);
    txtProdSKU = kit::textBox("txtProdSKU");
    cboTaxable = kit::choiceBox("cboTaxable");
    cboProdCat = kit::choiceBox("cboProdCat", {}, false);
    cmdCatDetail = kit::button("cmdCatDetail", QString());
    auto* catLabel = new QLabel("Product Catagory");
    // Hidden widgets take no room in a Qt layout, so the category controls can keep their cells in
    // the grid below without leaving a gap.
    cboProdCat->hide();
    cmdCatDetail->hide();
    catLabel->hide();

    auto* fmDetails = named<QGroupBox>("fmDetails");
    fmDetails->setTitle("Product Details");
    auto* details = new QGridLayout(fmDetails);
    details->addWidget(new QLabel("Product ID"), 0, 0);
    details->addWidget(txtProdID, 1, 0);
    details->addWidget(new QLabel("Product Description"), 2, 0);
    // Spans rows 3 to 5, beside the taxable choice and the two category rows in the next column.
    details->addWidget(txtProdDesc, 3, 0, 3, 1);
    details->addWidget(new QLabel("Product SKU / Bar Code #"), 0, 1);
    details->addWidget(txtProdSKU, 1, 1);
    details->addWidget(new QLabel("Product Taxable ?"), 2, 1);
    details->addWidget(cboTaxable, 3, 1);
    details->addWidget(catLabel, 4, 1);
    details->addWidget(cboProdCat, 5, 1);
    details->addWidget(cmdCatDetail, 5, 2);
    details->setColumnStretch(0, 3);
    details->setColumnStretch(1, 2);

    txtLocation = kit::textBox("txtLocation");
    auto* fmLocation = new QGroupBox("In Store Location");
    (new QVBoxLayout(fmLocation))->addWidget(txtLocation);

    imgProduct = named<QLabel>("imgProduct");
    imgProduct->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The picture never sizes the box: the box sizes the picture.
    imgProduct->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // An ignored size policy disregards the label's size hint, so this minimum is what keeps the
    // box open when space is short. Were the hint followed, a drawn picture could enlarge the box,
    // and the resize would draw it larger again.
    imgProduct->setMinimumSize(200, 160);
    imgProduct->setAlignment(Qt::AlignCenter);
    imgProduct->setStyleSheet("QLabel#imgProduct { background: white; }");
    cmdSelectImage = kit::button("cmdSelectImage", "Select Product Image");
    auto* fmImage = named<QGroupBox>("fmImage");
    fmImage->setTitle("Product Image");
    auto* image = new QVBoxLayout(fmImage);
    image->addWidget(imgProduct, 1);
    image->addWidget(cmdSelectImage);

    txtUnitPrice = named<CurrencyBox>("txtUnitPrice");
    txtRetailPrice = named<CurrencyBox>("txtRetailPrice");
    txtRetailPriceB = named<CurrencyBox>("txtRetailPriceB");
    txtRetailPriceC = named<CurrencyBox>("txtRetailPriceC");
    txtRetailPriceD = named<CurrencyBox>("txtRetailPriceD");
    QGroupBox* fmPricing = kit::labelledFrame("Pricing Information ", {{"Product Cost", txtUnitPrice},
                                                                       {"Retail Price", txtRetailPrice},
                                                                       {"Retail Price B", txtRetailPriceB},
                                                                       {"Retail Price C", txtRetailPriceC},
                                                                       {"Retail Price D", txtRetailPriceD}});
    fmPricing->setObjectName("fmPricing");

    cboStock = kit::choiceBox("cboStock");
    txtOnHand = kit::numberBox("txtOnHand");
    txtOnOrder = kit::numberBox("txtOnOrder");
    txtBestQuan = kit::numberBox("txtBestQuan");
    txtMinQuan = kit::numberBox("txtMinQuan");
    QGroupBox* fmStocking = kit::labelledFrame("Stocking Information", {{"Stock Product ?", cboStock},
                                                                        {"Qty On Hand", txtOnHand},
                                                                        {"Qty On Order", txtOnOrder},
                                                                        {"Best Quantity", txtBestQuan},
                                                                        {"Minimun Quantity", txtMinQuan}});
    fmStocking->setObjectName("fmStocking");

    auto* grid = new QGridLayout;
    grid->addWidget(fmDetails, 0, 0, 1, 2);
    grid->addWidget(fmPricing, 1, 0);
    grid->addWidget(fmStocking, 1, 1);
    grid->addWidget(fmLocation, 0, 2);
    grid->addWidget(fmImage, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid, 1);
    return tab;
}

QWidget* frmInvItem::buildSuppliersPage() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(pageBand("Product Suppliers"));

    cboSuppliers = kit::choiceBox("cboSuppliers");
    // A name typed into the box is not added to the list. It counts as a supplier only if the
    // look-up in cmdAddSupplier_Click() finds it.
    cboSuppliers->setInsertPolicy(QComboBox::NoInsert);
    pvSupplierCost = named<CurrencyBox>("pvSupplierCost");
    cmdAddSupplier = kit::button("cmdAddSupplier", "Add Supplier to list");
    cmdDeleteSupplier = kit::button("cmdDeleteSupplier", "Remove Supplier");
    // The order of the columns below is shared with LoadVendors(), which fills them by position,
    // and supplierPairs(), which names them by number counted from 0. A column put in between has
    // to be carried through all three places.
    lstSuppliers = named<ListView>("lstSuppliers");
    // Widths in pixels at 15 twips a pixel; the hidden columns carry the detail pane's values.
    lstSuppliers->setColumnLayout({{"LineNo", 0},
                                   {"Supplier Name", 167},
                                   {"Contact", 167},
                                   {"Phone Number", 100, Qt::AlignRight},
                                   {"Fax Number", 100, Qt::AlignRight},
                                   {"Address", 0},
                                   {"City", 0},
                                   {"State", 0},
                                   {"Postal", 0},
                                   {"email", 0},
                                   {"WebSite", 0},
                                   {"Cost", 96, Qt::AlignRight}});

    auto* top = new QGridLayout;
    top->addWidget(new QLabel("Available Suppliers"), 0, 0);
    top->addWidget(cboSuppliers, 1, 0);
    top->addWidget(new QLabel("Cost"), 0, 1);
    top->addWidget(pvSupplierCost, 1, 1);
    top->addWidget(cmdAddSupplier, 0, 2, 2, 1);
    top->addWidget(cmdDeleteSupplier, 0, 3, 2, 1);
    top->setColumnStretch(0, 2);
    top->setColumnStretch(1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(lstSuppliers, 1);

    txtCompanyName = detailBox("txtCompanyName");
    txtFirstName = detailBox("txtFirstName");
    txtAddress = detailBox("txtAddress");
    txtCity = detailBox("txtCity");
    txtState = detailBox("txtState");
    txtZip = detailBox("txtZip");
    txtPhone = detailBox("txtPhone");
    txtFax = detailBox("txtFax");
    txtEmail = detailBox("txtEmail");
    txtWebsite = detailBox("txtWebsite");
    auto* frame = new QGroupBox("Supplier Details");
    auto* details = new QGridLayout(frame);
    details->addWidget(boldLabel("Company Name"), 0, 0, 1, 3);
    details->addWidget(txtCompanyName, 1, 0, 1, 3);
    details->addWidget(boldLabel("Contact"), 2, 0, 1, 3);
    details->addWidget(txtFirstName, 3, 0, 1, 3);
    details->addWidget(boldLabel("Address"), 4, 0, 1, 3);
    details->addWidget(txtAddress, 5, 0, 1, 3);
    details->addWidget(boldLabel("City, ST, Zip"), 6, 0, 1, 3);
    details->addWidget(txtCity, 7, 0);
    details->addWidget(txtState, 7, 1);
    details->addWidget(txtZip, 7, 2);
    details->addWidget(boldLabel("Phone, Fax"), 8, 0, 1, 3);
    auto* phones = new QHBoxLayout;
    phones->addWidget(txtPhone);
    phones->addWidget(txtFax);
    details->addLayout(phones, 9, 0, 1, 3);
    details->addWidget(boldLabel("E-mail"), 10, 0, 1, 3);
    details->addWidget(txtEmail, 11, 0, 1, 3);
    details->addWidget(boldLabel("Web Site"), 12, 0, 1, 3);
    details->addWidget(txtWebsite, 13, 0, 1, 3);
    details->setRowStretch(14, 1);
    details->setColumnStretch(0, 3);
    details->setColumnStretch(1, 1);
    details->setColumnStretch(2, 2);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addWidget(frame, 1);
    layout->addLayout(body, 1);
    return tab;
}

// A page of production operations that nothing fills or handles.
QWidget* frmInvItem::buildProductionPage() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(pageBand("Production Information"));

    auto* totals = new QGridLayout;
    const QStringList money = {"Material Cost", "Production Rate", "Total Misc Costs", "Total Product Cost"};
    for (int i = 0; i < money.size(); ++i) {
        // Two pairs of label and box share a row: item 3, "Total Product Cost", lands in row 1
        // with its label in column 2 and its box in column 3.
        totals->addWidget(kit::fieldLabel(money[i]), i / 2, (i % 2) * 2);
        totals->addWidget(new CurrencyBox, i / 2, (i % 2) * 2 + 1);
    }
    const QStringList times = {"Total Setup Time", "Total Product Time"};
    for (int i = 0; i < times.size(); ++i) {
        // The two times go side by side into row 2, under the money pairs and in the same columns:
        // the second has its label in column 2 and its box in column 3.
        totals->addWidget(kit::fieldLabel(times[i]), 2, i * 2);
        totals->addWidget(new QLineEdit("00:00:00"), 2, i * 2 + 1);
    }
    layout->addLayout(totals);

    layout->addWidget(new QLabel("Production Operations"));
    auto* operations = new ListView;
    operations->setColumns({"OPID", "Operation #", "Operation Description", "Operation Time", "Setup Time",
                            "Est Operation Cost"});
    auto* middle = new QHBoxLayout;
    middle->addWidget(operations, 2);
    auto* buttons = new QVBoxLayout;
    for (const char* caption : {"Add Operation", "Edit Operation", "Delete Operation"})
        buttons->addWidget(new QPushButton(caption));
    buttons->addStretch(1);
    middle->addLayout(buttons);
    QList<QPair<QString, QWidget*>> boxes;
    for (const char* label : {"Op #", "Op Desc", "Op Time", "Setup Time", "Est Op Cost"})
        boxes.append({label, new QLineEdit});
    // The empty label lets the button sit in the frame as one more row below the boxes.
    boxes.append({QString(), new QPushButton("Save / Update Operation")});
    middle->addWidget(kit::labelledFrame("Operation  Details", boxes), 1);
    layout->addLayout(middle, 1);
    return tab;
}

// --- set-up, loading -----------------------------------------------------------------------------

void frmInvItem::Form_Load() {
    // Fills the choices before clearProduct() runs, because that looks up "Yes" among the entries
    // of cboTaxable. A Failure is shown in the window's plain box and does not leave the
    // constructor, so the window still comes into being.
    try {
        cboTaxable->addItems({"Yes", "No"});
        cboStock->addItems({"Yes", "No"});
        FormatFields();
        {
            // The block ends the supplier row set before the boxes are cleared.
            Recordset vendors(gConnection,
                              "SELECT tblVendors.VendorID, tblVendors.CompanyName From tblVendors ORDER BY "
                              "tblVendors.CompanyName;",
                              {}, OpenMode::Forward);
            // A supplier without a name is listed as an empty entry; the rest follow.
            for (; !vendors.eof(); vendors.moveNext()) cboSuppliers->addItem(vendors.text("CompanyName"));
        }
        // Qt selects the first entry when an empty combo box is filled. Undoing that keeps the
        // first supplier from looking chosen when nobody has picked one.
        cboSuppliers->setCurrentIndex(-1);
        cboSuppliers->setEditText(QString());
        clearProduct();
    } catch (const Failure& f) {
        showPlainError(f);
    }
}

// Puts the boxes into the state of a new product. The empty sPartNum makes the next save with a
// number an addition. The supplier list is left alone here; LoadVendors() refills it when a
// product is shown.
void frmInvItem::clearProduct() {
    sPartNum.clear();
    sImgName.clear();
    for (QLineEdit* box : {txtProdID, txtProdSKU, txtLocation}) box->clear();
    txtProdDesc->clear();
    for (QLineEdit* box : {txtBestQuan, txtMinQuan, txtOnOrder, txtOnHand}) box->setText("0");
    for (CurrencyBox* box : {txtUnitPrice, txtRetailPrice, txtRetailPriceB, txtRetailPriceC, txtRetailPriceD})
        box->setValue(Currency());
    // A new product starts as taxable, while the stock choice below starts with nothing chosen.
    cboTaxable->setCurrentIndex(cboTaxable->findText("Yes"));
    cboStock->setCurrentIndex(-1);
    cboStock->setEditText(QString());
    imgProduct->clear();
    // Has to stay last: from here on edits_ judges whether the window holds edits, and the
    // starting values set above should not count as such.
    edits_.rememberNew();
}

void frmInvItem::FormatFields() {
    ErrorTail(kPlace, [this] {
        const QString symbol = MoneySymbol(gMoneyFormat);
        // The supplier cost is included although it is not part of table_, so that its symbol
        // matches the prices.
        for (CurrencyBox* box : {txtRetailPrice, txtRetailPriceB, txtRetailPriceC, txtRetailPriceD,
                                 txtUnitPrice, pvSupplierCost})
            box->setSymbol(symbol);
    });
}

// Shows the window, then reads the row. A number without a row brings a message and closes the
// window again, while a failed read reports the error and leaves it open.
void frmInvItem::LoadPart(const QString& PartNum) {
    Forms::show(*this);
    setFocus();
    bool found = false;
    try {
        clearProduct();
        sPartNum = PartNum;
        found = showProduct(PartNum);
    } catch (const Failure& f) {
        showPlainError(f);
        return;
    }
    if (!found) {
        MsgBox("The part you have selected is not within the system.", mb::OKOnly | mb::Information);
        // Tells closeEvent() not to treat the boxes as edits, so a product that was not found does
        // not lead to a save on the way out.
        discard_ = true;
        closeWindow();
    }
}

// Also serves SavePart() to read a stored row back. The missing row is noticed before anything is
// cleared, so a false result leaves the boxes as they were.
bool frmInvItem::showProduct(const QString& number) {
    Recordset rs(gConnection, "SELECT * FROM tblProducts WHERE PartID = ?", {number}, OpenMode::Forward);
    if (rs.eof()) return false;
    clearProduct();
    // Set after clearProduct(), which empties it. The boxes must be filled before the supplier
    // query below, because it takes the number from txtProdID.
    sPartNum = number;
    table_.show(rs);
    edits_.remember(rs);
    LoadVendors(txtProdID->text());
    return true;
}

// --- saving ----------------------------------------------------------------------------------------

frmInvItem::SaveResult frmInvItem::SavePart() {
    const QString number = txtProdID->text();
    // With no product number there is nothing to save under. This ends quietly, so clicking
    // through the tabs of an empty window brings no message.
    if (number.isEmpty()) return SaveResult::Nothing;
    // A new product, or the one shown saved under a new number, which keeps its picture to itself.
    const bool adding = number != sPartNum;
    try {
        // Asked before the shared save, so that an addition does not meet a product already
        // stored. On refusal the box gets back the number last loaded, or becomes empty for a new
        // product.
        if (adding && ProductExists(number)) {
            MsgBox(
                "The part number you entered is already in the system please enter another part number "
                "or press cancel.",
                mb::OKOnly | mb::Information);
            txtProdID->setText(sPartNum);
            return SaveResult::Refused;
        }
    } catch (const Failure& f) {
        showPlainError(f);
        return SaveResult::Failed;
    }
    // The functions passed here capture number and adding by reference, so they may run only
    // during this call. Reading the row back through showProduct() also sets sPartNum to the saved
    // number; after that, a further save of a product just added is an update.
    const SaveOutcome outcome = SaveShownRecord(
        edits_,
        {.record = "Product " + number,
         .vanished = "This product no longer exists in the database.",
         .open =
             [&] { return Recordset(gConnection, "SELECT * FROM tblProducts WHERE PartID = ?", {number}); },
         .write =
             [&](const QStringList& changed) {
                 // An addition passes a picture step, which settles the picture name for the new
                 // number and makes it the window's own in one go. An update passes an empty step
                 // and hands over the list of changed columns as well.
                 if (adding)
                     StoreProduct(number, table_.values(changed),
                                  [&] { return sImgName = PictureForNewProduct(sImgName, number); });
                 else
                     StoreProduct(number, table_.values(changed), {}, changed);
             },
         .show = [&] { return showProduct(number); },
         .report = showPlainError,
         .adding = adding});
    // Nothing and Refused have been settled above; just the outcomes of the shared save are left
    // to translate.
    switch (outcome) {
        case SaveOutcome::Stored:
            return SaveResult::Saved;
        case SaveOutcome::Declined:
            return SaveResult::Declined;
        case SaveOutcome::Failed:
            break;
    }
    return SaveResult::Failed;
}

void frmInvItem::cmdSaveInv_Click() {
    // The number and the description are checked for this button. A tab click and closing call
    // SavePart() directly, where just an empty number is held back. Anything but Saved counts as
    // not saved here.
    ValidateAndSave(
        txtProdID->text(), "Please enter a item number.", txtProdDesc->toPlainText(),
        "Please enter the item description.", [this] { return SavePart() == SaveResult::Saved; }, kPlace);
}

void frmInvItem::cmdClose_Click() {
    ErrorTail(kPlace, [this] { closeWindow(); });
}

void frmInvItem::ssInvTabs_Click(int) {
    // The tab index is not used, and the result is dropped: a refused or failed save has shown its
    // message and does not hold back the change of page.
    ErrorTail(kPlace, [this] { SavePart(); });
}

void frmInvItem::closeWindow() { Forms::close(*this); }

// Saving is in question only when edits_ holds edits and the window was not marked to be
// discarded. The function passed along turns SavePart()'s five results into the three that
// CloseRecordWindow() takes.
void frmInvItem::closeEvent(QCloseEvent* event) {
    CloseRecordWindow(*event, !discard_ && edits_.holdsEdits(), [this] {
        switch (SavePart()) {
            // A refused number counts as a failure here, because the record has not been stored.
            case SaveResult::Refused:
            case SaveResult::Failed:
                return SaveOutcome::Failed;
            case SaveResult::Declined:
                return SaveOutcome::Declined;
            // Saved and Nothing end up here. Without a product number there is nothing to store,
            // so that case does not count as a failure.
            default:
                return SaveOutcome::Stored;
        }
    });
}

// --- suppliers -------------------------------------------------------------------------------------

void frmInvItem::LoadVendors(const QString& sPartID) {
    ErrorTail("LoadVendors", [&] {
        // The inner join leaves out a link whose supplier is no longer in tblVendors.
        Recordset rs(
            gConnection,
            "SELECT tblPartsAltVendors.LineNo, tblPartsAltVendors.cost, tblVendors.CompanyName, "
            "tblVendors.FirstName, tblVendors.LastName, tblVendors.Address, tblVendors.City, "
            "tblVendors.State, tblVendors.Zip, tblVendors.Phone, tblVendors.Fax, tblVendors.email, "
            "tblVendors.website FROM tblPartsAltVendors INNER JOIN tblVendors ON "
            "tblPartsAltVendors.VendorID = tblVendors.VendorID WHERE tblPartsAltVendors.PartNumber = ? "
            "ORDER BY tblPartsAltVendors.LineNo",
            {sPartID}, OpenMode::Forward);
        // Cleared only after the query has opened, so a query that fails leaves the old rows in
        // the list.
        lstSuppliers->clear();
        for (; !rs.eof(); rs.moveNext()) {
            // The line number is both the key of the list row and its hidden first column.
            // Deleting a supplier names the same LineNo column to find the link.
            const QString line = rs.text("LineNo");
            const QString contact = CustomerNameText(rs.value("LastName"), rs.value("FirstName"));
            lstSuppliers->addRow(line, {line, rs.text("CompanyName"), contact, rs.text("Phone"),
                                        rs.text("Fax"), rs.text("Address"), rs.text("City"), rs.text("State"),
                                        rs.text("Zip"), rs.text("email"), rs.text("website"),
                                        FormatMoneyValue(rs.value("cost"), gMoneyFormat)});
        }
    });
}

// Links the named supplier to the product at once and then reads the list again, so the new row
// appears with its stored values.
void frmInvItem::cmdAddSupplier_Click() {
    ErrorTail("cmdAddSupplier_Click", [this] {
        QVariant vendor;
        {
            // Suppliers may share a name; the order by VendorID makes the lowest one win. The
            // block ends this row set before the link table is opened.
            Recordset found(
                gConnection,
                "SELECT VendorID, CompanyName FROM tblVendors WHERE CompanyName = ? ORDER BY VendorID",
                {cboSuppliers->currentText()}, OpenMode::Forward);
            // A name that matches no supplier adds nothing and brings no message.
            if (found.eof()) return;
            vendor = found.value("VendorID");
        }
        const Currency cost = pvSupplierCost->value();
        Recordset link(gConnection, "SELECT * FROM tblPartsAltVendors;");
        link.addNew();
        // The number comes from the box, the same one LoadVendors() is given below, so the new
        // link is among the rows it reads.
        link.setValue("PartNumber", txtProdID->text());
        link.setValue("VendorID", vendor);
        link.setValue("cost", cost);
        link.update();
        link.close();
        LoadVendors(txtProdID->text());
    });
}

QList<DetailPair> frmInvItem::supplierPairs() const {
    // The numbers are list columns counted from 0: 5 is the address and 10 the web site.
    // txtFirstName takes column 2, the contact name that LoadVendors() joins from first and last
    // name. The line number (0) and the cost (11) have no box here.
    return {{txtCompanyName, 1}, {txtFirstName, 2}, {txtAddress, 5}, {txtCity, 6},  {txtState, 7},
            {txtZip, 8},         {txtPhone, 3},     {txtFax, 4},     {txtEmail, 9}, {txtWebsite, 10}};
}

void frmInvItem::cmdDeleteSupplier_Click() {
    lstSuppliers->setSorted(false);
    // What is deleted is the link in tblPartsAltVendors, found by its LineNo; the supplier itself
    // stays in tblVendors. The reload is passed as a function, and the pairs name the detail boxes
    // that belong to the list.
    DeleteSelectedRow(
        *lstSuppliers,
        {"Are you sure that you want to delete this supplier?", "Delete invoice item", "tblPartsAltVendors",
         "LineNo", "frmInvItem Delete Part"},
        [this] { LoadVendors(txtProdID->text()); }, {}, supplierPairs());
}

void frmInvItem::lstSuppliers_Click() {
    // The details come from the list's own columns, the hidden ones included, which is why
    // LoadVendors() reads the full address along with the names.
    ShowListDetail(*lstSuppliers, supplierPairs(), false, ListFailureMode::silent());
}

// --- picture ---------------------------------------------------------------------------------------

void frmInvItem::drawPicture() { DrawProductPicture(*imgProduct, sImgName); }

void frmInvItem::cmdSelectImage_Click() {
    ErrorTail(kPlace, [this] {
        const QString chosen =
            Dialogs::current().openFile("Select product image", kPictureFilter, programfolder::path());
        // An empty path means that the dialog was cancelled; the present picture stays.
        if (chosen.isEmpty()) return;
        // An empty text means that the file can be used; otherwise the text itself is the message,
        // and nothing has been changed yet.
        const QString refusal = PictureSourceRefusal(chosen);
        if (!refusal.isEmpty()) {
            MsgBox(refusal, mb::OKOnly | mb::Exclamation, "Select product image");
            return;
        }
        // The name is the window's only once the file is in the folder under it.
        // The stored product's own picture may be replaced only while the window will save into
        // that product's row; under a new number the picture goes to a new row.
        const QString owner = txtProdID->text() == sPartNum ? sPartNum : QString();
        // With "A-100" loaded and still in the box, the owner is "A-100"; once "A-200" is typed,
        // it is empty. If storing the file throws, sImgName keeps the old name. The product's row
        // gets the new name with the next save, not here.
        sImgName = StoreProductPicture(chosen, owner);
        drawPicture();
    });
}

void frmInvItem::SSResizer1_Resize() {
    ErrorTail(kPlace, [this] {
        // Without a picture name there is nothing to scale, so the empty box is left alone.
        if (!sImgName.isEmpty()) drawPicture();
    });
}

bool frmInvItem::eventFilter(QObject* watched, QEvent* event) {
    // The resize is not swallowed: the base class decides the result, so the label still handles
    // the event itself. This is what redraws the picture at the new size.
    if (watched == imgProduct && event->type() == QEvent::Resize) SSResizer1_Resize();
    return QWidget::eventFilter(watched, event);
}
