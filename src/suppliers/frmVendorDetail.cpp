/*
 * Builds a window for one supplier row and moves its values between tblVendors and the boxes.
 * Form_Load binds each box to a column in table_ and hands the same fields to edits_, which tells
 * whether and where the boxes differ from what was last loaded. showVendor fills both from a row,
 * and storeVendor writes the changes and shows the row again. The hidden txtVendorID decides
 * between updating and adding, so it has to change together with the boxes. Save, Add and closing
 * the window all store through storeVendor.
 */
#include "suppliers/frmVendorDetail.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/session.h"
#include "lists/modListActions.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/widgetkit.h"
#include "suppliers/modSuppliers.h"

namespace {

const QString kPlace = "frmVendorDetail";
const QString kSupplierGone = "This supplier no longer exists in the database.";
const QColor kTeal(0, 96, 96);

QLabel* fieldLabel(const QString& caption) {
    auto* label = new QLabel(caption);
    QFont font("Arial");
    font.setPointSizeF(9.75);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLineEdit* lineBox(const char* name) { return kit::textBox(name); }

QPushButton* panelButton(const char* name, const QString& caption) {
    QPushButton* button = kit::button(name, caption);
    button->setMinimumHeight(48);
    return button;
}

}  // namespace

// The boxes have to exist before Form_Load, which puts their pointers into table_. Closing deletes
// the window, so a later opening starts with a fresh one.
frmVendorDetail::frmVendorDetail() {
    setObjectName("frmVendorDetail");
    setWindowTitle("Supplier Information");
    MarkRecordWindow(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    Form_Load();
}

// The handlers are removed here, while boxes and members both still exist: edits_ and table_ are
// destroyed right after this body, but the child boxes only later, in the QWidget base destructor.
frmVendorDetail::~frmVendorDetail() { RemoveBoxHandlers(this); }

void frmVendorDetail::buildWindow() {
    txtVendorID = kit::hiddenBox(this, "txtVendorID");
    txtCompanyName = lineBox("txtCompanyName");
    txtFirstName = lineBox("txtFirstName");
    txtLastName = lineBox("txtLastName");
    txtAddress = new QPlainTextEdit;
    txtAddress->setObjectName("txtAddress");
    // Tab moves on to the next box, as it does in the single-line boxes, instead of being typed
    // into the address.
    txtAddress->setTabChangesFocus(true);
    txtAddress->setFixedHeight(2 * txtCompanyName->sizeHint().height());
    txtCity = lineBox("txtCity");
    txtState = lineBox("txtState");
    txtZip = lineBox("txtZip");
    txtPhone = lineBox("txtPhone");
    txtFax = lineBox("txtFax");
    txtEmail = lineBox("txtEmail");
    txtWebsite = lineBox("txtWebsite");

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        kit::band("Supplier Details", {.colour = kTeal,
                                       .picture = kit::standardPicture(QStyle::SP_FileDialogDetailedView, 32),
                                       .fontFamily = "MS Sans Serif"})
            .widget);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 0, 0);
    page->addLayout(body, 1);

    auto* grid = new QGridLayout;
    // Lays one caption and its boxes in a grid row, the boxes sharing the width equally. The
    // address is two lines high, so its caption is aligned to the top rather than centred.
    auto row = [&](int at, const QString& caption, const QList<QWidget*>& boxes) {
        const bool tall = boxes.size() == 1 && boxes.first() == txtAddress;
        grid->addWidget(fieldLabel(caption), at, 0, Qt::AlignLeft | (tall ? Qt::AlignTop : Qt::AlignVCenter));
        auto* line = new QHBoxLayout;
        for (QWidget* box : boxes) line->addWidget(box, 1);
        grid->addLayout(line, at, 1);
    };
    row(0, "Company Name", {txtCompanyName});
    row(1, "Contact", {txtFirstName, txtLastName});
    row(2, "Address", {txtAddress});
    row(3, "City, ST, Zip", {txtCity, txtState, txtZip});
    row(4, "Phone, Fax", {txtPhone, txtFax});
    row(5, "E-mail", {txtEmail});
    row(6, "Web Site", {txtWebsite});
    // The empty row 7 takes all spare height, which keeps rows 0 to 6 together at the top when the
    // window grows.
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
    body->addLayout(grid, 1);

    auto* panel = new QWidget;
    panel->setObjectName("panel");
    kit::fillBackground(panel, Qt::white);
    auto* buttons = new QVBoxLayout(panel);
    cmdSave = panelButton("cmdSave", "Save / Update Supplier Information");
    cmdAdd = panelButton("cmdAdd", "Add New Supplier Information");
    cmdCancel = panelButton("cmdCancel", "Close Supplier Information ");
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdAdd);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    body->addWidget(panel);
    // Gives 469 by 305 pixels.
    resize(7035 / 15, 4575 / 15);

    connect(cmdSave, &QPushButton::clicked, this, &frmVendorDetail::cmdSave_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmVendorDetail::cmdAdd_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmVendorDetail::cmdCancel_Click);
}

void frmVendorDetail::Form_Load() {
    ErrorTail(kPlace + " FormLoad", [&] {
        // An empty box leaves its column as it is: it writes nothing and is no change.
        using recordbox::text;
        table_ = {text("CompanyName", "Company Name", txtCompanyName, true),
                  text("FirstName", "Contact first name", txtFirstName, true),
                  text("LastName", "Contact last name", txtLastName, true),
                  text("Address", "Address", txtAddress, true),
                  text("City", "City", txtCity, true),
                  text("State", "ST", txtState, true),
                  text("Zip", "Zip", txtZip, true),
                  text("Phone", "Phone", txtPhone, true),
                  text("Fax", "Fax", txtFax, true),
                  text("email", "E-mail", txtEmail, true),
                  text("website", "Web Site", txtWebsite, true)};
        edits_.setFields(table_.fields());
    });
}

// The row is looked up before Forms::get, so a supplier that is gone neither creates the window
// nor disturbs one that is open.
bool OpenSupplier(const QString& vendorId) {
    if (!RecordStillStored("tblVendors", "VendorID", vendorId, kSupplierGone)) return false;
    Forms::get<frmVendorDetail>().LoadVendor(vendorId);
    return true;
}

void frmVendorDetail::LoadVendor(const QString& sVendorID) {
    ErrorTail(kPlace + " Load Vendor", [&] {
        Forms::show(*this);
        setFocus();
        showVendor(sVendorID);
    });
}

// The end-of-data test comes before any assignment, which is what leaves the window untouched for
// an unknown id. After it, the id, the boxes and the remembered values all come from the same row,
// so edits_ compares later typing with exactly what was shown.
bool frmVendorDetail::showVendor(const QString& id) {
    Recordset rs(gConnection, "SELECT * FROM tblVendors WHERE VendorID = ?", {id}, OpenMode::Forward);
    if (rs.eof()) return false;
    txtVendorID->setText(id);
    table_.show(rs);
    edits_.remember(rs);
    shownName_ = rs.text("CompanyName");
    return true;
}

SaveOutcome frmVendorDetail::storeVendor(const QString& place) {
    if (txtCompanyName->text().isEmpty()) {
        MsgBox("You must at least enter a company name.", mb::OKOnly | mb::Information);
        return SaveOutcome::Failed;
    }
    // "0" stands for a supplier without a row yet. The functions below capture this variable by
    // reference, so they have to run before storeVendor returns. For a new supplier, write
    // replaces "0" with the id that StoreSupplier returns, say "57"; show then loads row 57 and
    // puts "57" into the hidden box, so that the next save updates that row instead of adding
    // another.
    QString id = txtVendorID->text().isEmpty() ? "0" : txtVendorID->text();
    return SaveShownRecord(
        edits_,
        {.record = "Supplier " + shownName_,
         .vanished = kSupplierGone,
         .open = [&] { return Recordset(gConnection, "SELECT * FROM tblVendors WHERE VendorID = ?", {id}); },
         .write =
             [&](const QStringList& changed) { id = StoreSupplier(id, table_.values(changed), changed); },
         .show = [&] { return showVendor(id); },
         .place = place,
         .adding = id == "0"});
}

void frmVendorDetail::cmdSave_Click() {
    if (storeVendor(kPlace + "cmdSave") == SaveOutcome::Stored) MsgBox("Update Complete", mb::OKOnly);
}

void frmVendorDetail::cmdAdd_Click() {
    // Without edits nothing is stored and the boxes are emptied at once. With edits, any outcome
    // but Stored, a declined overwrite included, returns before the first box is cleared, so
    // nothing typed is lost.
    if (edits_.holdsEdits()) {
        if (storeVendor(kPlace + " cmdAdd") != SaveOutcome::Stored) return;
        MsgBox("Update Complete", mb::OKOnly);
    }
    // The hidden id is cleared along with the visible boxes; if it were left, the next save would
    // write the new supplier over the old one's row. The address is a different widget class and
    // is cleared on its own below.
    for (QLineEdit* box : {txtVendorID, txtCompanyName, txtFirstName, txtLastName, txtCity, txtState, txtZip,
                           txtPhone, txtFax, txtEmail, txtWebsite})
        box->clear();
    txtAddress->clear();
    // Has to follow the clearing, so that the empty boxes are the starting point and only later
    // typing counts as an edit.
    edits_.rememberNew();
    txtCompanyName->setFocus();
}

void frmVendorDetail::cmdCancel_Click() {
    // Stores nothing itself; edits are dealt with in closeEvent, which serves the other ways of
    // closing too.
    ErrorTail(kPlace + " cmdCancel", [&] { Forms::close(*this); });
}

void frmVendorDetail::closeEvent(QCloseEvent* event) {
    // The store step is handed over as a function, and the event with it, so that the outcome of
    // the save can decide whether the window closes.
    CloseRecordWindow(*event, edits_.holdsEdits(), [this] { return storeVendor(kPlace + " cmdCancel"); });
}

// Loads no supplier, so edits in an open window are not overwritten.
frmVendorDetail& ShowVendorDetail() {
    frmVendorDetail& w = Forms::get<frmVendorDetail>();
    Forms::show(w);
    return w;
}
