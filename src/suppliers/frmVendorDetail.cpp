#include "suppliers/frmVendorDetail.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <tuple>

#include "common/errorreport.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/widgetkit.h"

namespace {

const QString kPlace = "frmVendorDetail";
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

frmVendorDetail::frmVendorDetail() {
    setObjectName("frmVendorDetail");
    setWindowTitle("Supplier Information");
    MarkRecordWindow(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    buildWindow();
    Form_Load();
}

frmVendorDetail::~frmVendorDetail() { RemoveBoxHandlers(this); }

void frmVendorDetail::buildWindow() {
    txtVendorID = kit::hiddenBox(this, "txtVendorID");
    txtCompanyName = lineBox("txtCompanyName");
    txtFirstName = lineBox("txtFirstName");
    txtLastName = lineBox("txtLastName");
    txtAddress = new QPlainTextEdit;
    txtAddress->setObjectName("txtAddress");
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
    resize(7035 / 15, 4575 / 15);

    connect(cmdSave, &QPushButton::clicked, this, &frmVendorDetail::cmdSave_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmVendorDetail::cmdAdd_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmVendorDetail::cmdCancel_Click);
}

void frmVendorDetail::Form_Load() {
    ErrorTail(kPlace + " FormLoad", [&] {
        QList<RecordField> fields;
        const QList<std::tuple<const char*, const char*, QLineEdit*>> boxes = {
            {"CompanyName", "Company Name", txtCompanyName},
            {"FirstName", "Contact first name", txtFirstName},
            {"LastName", "Contact last name", txtLastName},
            {"City", "City", txtCity},
            {"State", "ST", txtState},
            {"Zip", "Zip", txtZip},
            {"Phone", "Phone", txtPhone},
            {"Fax", "Fax", txtFax},
            {"email", "E-mail", txtEmail},
            {"website", "Web Site", txtWebsite}};
        for (const auto& [column, caption, box] : boxes)
            fields.append({column, caption, [box = box] { return box->text(); }});
        fields.append({"Address", "Address", [this] { return txtAddress->toPlainText(); }});
        edits_.setFields(fields);
    });
}

void frmVendorDetail::LoadVendor(const QString& sVendorID) {
    ErrorTail(kPlace + " Load Vendor", [&] {
        Forms::show(*this);
        setFocus();
        showVendor(sVendorID);
    });
}

bool frmVendorDetail::showVendor(const QString& id) {
    Recordset rs(gConnection, "SELECT * FROM tblVendors WHERE VendorID = ?", {id}, OpenMode::Forward);
    if (rs.eof()) return false;
    txtVendorID->setText(id);
    txtCompanyName->setText(rs.text("CompanyName"));
    txtFirstName->setText(rs.text("FirstName"));
    txtLastName->setText(rs.text("LastName"));
    txtAddress->setPlainText(rs.text("Address"));
    txtCity->setText(rs.text("City"));
    txtState->setText(rs.text("State"));
    txtZip->setText(rs.text("Zip"));
    txtPhone->setText(rs.text("Phone"));
    txtFax->setText(rs.text("Fax"));
    txtEmail->setText(rs.text("email"));
    txtWebsite->setText(rs.text("website"));
    edits_.remember(rs);
    shownName_ = rs.text("CompanyName");
    return true;
}

SaveOutcome frmVendorDetail::storeVendor(const QString& place) {
    if (txtCompanyName->text().isEmpty()) {
        MsgBox("You must at least enter a company name.", mb::OKOnly | mb::Information);
        return SaveOutcome::Failed;
    }
    SaveOutcome outcome = SaveOutcome::Failed;
    bool vanished = false;
    ErrorTail(
        place,
        [&] {
            const bool adding = txtVendorID->text().isEmpty() || txtVendorID->text() == "0";
            QString id = adding ? "0" : txtVendorID->text();
            auto write = [&](const QStringList& changed) {
                Recordset rs(gConnection, "SELECT * FROM tblVendors WHERE VendorID = ?", {id});
                if (adding) {
                    rs.addNew();
                } else {
                    if (rs.eof()) throw Failure(err::NoCurrentRecord, "No current record.");
                    rs.writeOnly(changed);
                }
                // An empty box leaves its column as it is.
                const QList<QPair<const char*, QString>> columns = {{"CompanyName", txtCompanyName->text()},
                                                                    {"FirstName", txtFirstName->text()},
                                                                    {"LastName", txtLastName->text()},
                                                                    {"Address", txtAddress->toPlainText()},
                                                                    {"City", txtCity->text()},
                                                                    {"State", txtState->text()},
                                                                    {"Zip", txtZip->text()},
                                                                    {"email", txtEmail->text()},
                                                                    {"website", txtWebsite->text()},
                                                                    {"Phone", txtPhone->text()},
                                                                    {"Fax", txtFax->text()}};
                for (const auto& [column, text] : columns)
                    if (!text.isEmpty()) rs.setValue(column, text);
                rs.update();
                if (adding) id = QString::number(rs.integer("VendorID"));
            };
            if (adding) {
                write({});
            } else {
                outcome = SaveRecordEdits(
                    edits_, "Supplier " + shownName_,
                    [&] {
                        return Recordset(gConnection, "SELECT * FROM tblVendors WHERE VendorID = ?", {id});
                    },
                    write, [&] { showVendor(id); });
                if (outcome == SaveOutcome::Declined) return;
            }
            // The window shows the supplier as stored, with what other workstations saved.
            if (!showVendor(id)) throw Failure(err::NoCurrentRecord, "No current record.");
            outcome = SaveOutcome::Stored;
        },
        {err::NoCurrentRecord}, [&](long) { vanished = true; });
    if (vanished) {
        MsgBox("This supplier no longer exists in the database.", mb::OKOnly | mb::Information);
        return SaveOutcome::Failed;
    }
    return outcome;
}

void frmVendorDetail::cmdSave_Click() {
    if (storeVendor(kPlace + "cmdSave") == SaveOutcome::Stored) MsgBox("Update Complete", mb::OKOnly);
}

void frmVendorDetail::cmdAdd_Click() {
    if (edits_.holdsEdits()) {
        if (storeVendor(kPlace + " cmdAdd") != SaveOutcome::Stored) return;
        MsgBox("Update Complete", mb::OKOnly);
    }
    for (QLineEdit* box : {txtVendorID, txtCompanyName, txtFirstName, txtLastName, txtCity, txtState, txtZip,
                           txtPhone, txtFax, txtEmail, txtWebsite})
        box->clear();
    txtAddress->clear();
    edits_.rememberNew();
    txtCompanyName->setFocus();
}

void frmVendorDetail::cmdCancel_Click() {
    ErrorTail(kPlace + " cmdCancel", [&] { Forms::close(*this); });
}

void frmVendorDetail::closeEvent(QCloseEvent* event) {
    CloseRecordWindow(*event, edits_.holdsEdits(), [this] { return storeVendor(kPlace + " cmdCancel"); });
}

frmVendorDetail& ShowVendorDetail() {
    frmVendorDetail& w = Forms::get<frmVendorDetail>();
    Forms::show(w);
    return w;
}
