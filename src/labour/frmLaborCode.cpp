/*
 * Shows one labour code of tblLaborTypes for editing, or takes the values of a new one. The hidden
 * txtLaborTypeID decides which: while it is empty a save adds a row, otherwise it holds the key of
 * the row to update. The constructor builds the boxes, ties them to columns in table_ and fills in
 * defaults; LoanLabor then loads a stored code through showCode. The save button and closeEvent
 * both lead to SaveLabor, which shows the row again as stored.
 */
#include "labour/frmLaborCode.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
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
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/widgetkit.h"
#include "workorder_data/labourcodes.h"

namespace {

const QString kPlace = "frmLaborCode";
const QColor kBlue(0, 0, 192);

// The load and save of this window show their failures in a plain box: number, blank, text.
void ShowFailure(const Failure& f) {
    MsgBox(QString::number(f.number()) + " " + f.description(), mb::OKOnly);
}

template <class Box>
Box* namedBox(const char* name) {
    return kit::named<Box>(name);
}

}  // namespace

frmLaborCode::frmLaborCode() {
    setObjectName("frmLaborCode");
    setWindowTitle("Labor Code Details");
    MarkRecordWindow(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);
    // The order of the next steps is fixed: table_ takes the box pointers made here, edits_ takes
    // its fields from table_, and Form_Load ends in edits_.rememberNew, which needs those fields.
    buildWindow();
    // An empty box leaves its column as it is: it writes nothing and is no change.
    using recordbox::money;
    using recordbox::text;
    table_ = {
        text("LaborCode", "Labor Code", txtLaborCode, true),
        text("Title", "Title", txtTitle, true),
        text("Desciption", "Printed Description", txtProdDesc, true),
        recordbox::yesNo("Taxable", "Labo Taxable ?", cboTaxable),
        {"Hours", "Default HRS",
         [this](const QVariant& v) { txtHrs->setText(v.isNull() ? "0" : num::plainText(v.toDouble())); },
         [this] { return txtHrs->text(); }, [this] { return QVariant(BoxNumber(txtHrs)); }, true},
        money("LaborRateA", "Labor Rate A", txtRetailPrice, true),
        money("LaborRateB", "Labor Rate B", txtRetailPriceB, true),
        money("LaborRateC", "Labor Rate C", txtRetailPriceC, true),
        money("LaborRateD", "Labor Rate D", txtRetailPriceD, true)};
    edits_.setFields(table_.fields());
    Form_Load();
}

// The lost-focus handlers capture this window. They are removed here, while the boxes still exist,
// because QWidget deletes its children after this body has run.
frmLaborCode::~frmLaborCode() { RemoveBoxHandlers(this); }

void frmLaborCode::buildWindow() {
    using kit::fieldLabel;
    // Holds the LaborTypeID of the code shown. It is not part of table_, so it is neither compared
    // nor written as a column.
    txtLaborTypeID = kit::hiddenBox(this, "txtLaborTypeID");
    txtLaborCode = namedBox<QLineEdit>("txtLaborCode");
    txtTitle = namedBox<QLineEdit>("txtTitle");
    txtProdDesc = kit::descriptionBox("txtProdDesc");
    cboTaxable = namedBox<QComboBox>("cboTaxable");
    cboTaxable->setEditable(true);
    txtHrs = kit::numberBox("txtHrs");
    txtRetailPrice = namedBox<CurrencyBox>("txtRetailPrice");
    txtRetailPriceB = namedBox<CurrencyBox>("txtRetailPriceB");
    txtRetailPriceC = namedBox<CurrencyBox>("txtRetailPriceC");
    txtRetailPriceD = namedBox<CurrencyBox>("txtRetailPriceD");
    cmdSaveInv = kit::button("cmdSaveInv", "Save / Update Labor Code");
    cmdClose = kit::button("cmdClose", "Close ");

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    const kit::Band band = kit::band("Labor Code Details",
                                     {.colour = kBlue,
                                      .picture = kit::standardPicture(QStyle::SP_FileDialogContentsView, 32),
                                      .fontFamily = "MS Sans Serif"});
    Label12 = band.title;
    Label12->setObjectName("Label12");
    band.row->addWidget(cmdSaveInv);
    band.row->addWidget(cmdClose);
    page->addWidget(band.widget);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 8);
    page->addLayout(body, 1);
    const kit::Band banner = kit::band("Labor Code Information",
                                       {.colour = QColor(80, 112, 176), .pointSize = 14, .centred = true});
    banner.widget->setObjectName("PVText3D1");
    body->addWidget(banner.widget);

    fmDetails = new QGroupBox("Labor Code Details");
    fmDetails->setObjectName("fmDetails");
    auto* details = new QGridLayout(fmDetails);
    details->addWidget(fieldLabel("Labor Code"), 0, 0);
    details->addWidget(txtLaborCode, 0, 1);
    details->addWidget(fieldLabel("Title"), 1, 0);
    details->addWidget(txtTitle, 1, 1);
    details->addWidget(fieldLabel("Printed Description"), 2, 0, Qt::AlignRight | Qt::AlignTop);
    details->addWidget(txtProdDesc, 2, 1);
    details->setRowStretch(3, 1);

    fmPricing = new QGroupBox("Pricing Information ");
    fmPricing->setObjectName("fmPricing");
    auto* pricing = new QGridLayout(fmPricing);
    const QList<QPair<QString, QWidget*>> rows = {
        {"Labo Taxable ?", cboTaxable},    {"Default HRS", txtHrs},
        {"Labor Rate A", txtRetailPrice},  {"Labor Rate B", txtRetailPriceB},
        {"Labor Rate C", txtRetailPriceC}, {"Labor Rate D", txtRetailPriceD}};
    // The position in the list gives the grid row, so a new pair can be put in anywhere without
    // renumbering.
    for (int i = 0; i < rows.size(); ++i) {
        pricing->addWidget(fieldLabel(rows[i].first), i, 0);
        pricing->addWidget(rows[i].second, i, 1);
    }
    // The row below the last pair takes the spare height and keeps the boxes together at the top.
    pricing->setRowStretch(int(rows.size()), 1);

    auto* frames = new QHBoxLayout;
    frames->addWidget(fmDetails, 3);
    frames->addWidget(fmPricing, 2);
    body->addLayout(frames, 1);

    connect(cmdSaveInv, &QPushButton::clicked, this, &frmLaborCode::cmdSaveInv_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmLaborCode::cmdClose_Click);
    OnLostFocus(txtRetailPrice, [this] { txtRetailPrice_LostFocus(); });
    OnLostFocus(txtRetailPriceB, [this] { txtRetailPriceB_LostFocus(); });
    OnLostFocus(txtRetailPriceC, [this] { txtRetailPriceC_LostFocus(); });
    OnLostFocus(txtRetailPriceD, [this] { txtRetailPriceD_LostFocus(); });
}

void frmLaborCode::Form_Load() {
    try {
        // The items go in before freshValues: adding them to an empty combo box selects the first,
        // "Yes", and freshValues then sets the default "No".
        cboTaxable->addItems({"Yes", "No"});
        FormatFields();
        freshValues();
    } catch (const Failure& f) {
        ShowFailure(f);
    }
}

void frmLaborCode::FormatFields() {
    ErrorTail(kPlace, [&] {
        const QString symbol = MoneySymbol(gMoneyFormat);
        for (CurrencyBox* box : {txtRetailPrice, txtRetailPriceB, txtRetailPriceC, txtRetailPriceD})
            box->setSymbol(symbol);
    });
}

// Serves a new code and also clears the boxes before showCode fills them. Emptying txtLaborTypeID
// turns the next save into an added row, so a caller showing a stored code has to set it again
// afterwards.
void frmLaborCode::freshValues() {
    txtLaborTypeID->clear();
    txtLaborCode->clear();
    txtTitle->clear();
    txtProdDesc->clear();
    cboTaxable->setCurrentText("No");
    txtHrs->setText("0");
    for (CurrencyBox* box : {txtRetailPrice, txtRetailPriceB, txtRetailPriceC, txtRetailPriceD})
        box->setValue(Currency());
    // Comes after the defaults, which are the starting point for telling what the user has
    // entered.
    edits_.rememberNew();
}

// Loads the code with this LaborTypeID into the window. When there is none, the user is told, the
// window closes and the result is false; the caller must then not use the window again, as closing
// deletes it. A failure is shown and leaves the window open.
bool frmLaborCode::LoanLabor(qint32 LaborCode) {
    try {
        Forms::show(*this);
        setFocus();
        if (!showCode(LaborCode)) {
            MsgBox("The labor code you have selected is not within the system.",
                   mb::OKOnly | mb::Information);
            // Set before closing, so that closeEvent reports no edits and nothing is saved on the
            // way out.
            discardOnClose_ = true;
            closeWindow();
            return false;
        }
    } catch (const Failure& f) {
        ShowFailure(f);
    }
    return true;
}

// The key is a variant because LoanLabor passes a number, while SaveLabor passes the text of the
// hidden box or the key that StoreLabourCode returned.
bool frmLaborCode::showCode(const QVariant& key) {
    Recordset rs(gConnection, "SELECT * FROM tblLaborTypes WHERE LaborTypeID = ?", {key}, OpenMode::Forward);
    // Leaves before the boxes are cleared, so a missing row changes nothing in the window.
    if (rs.eof()) return false;
    // Has to precede the two calls on edits_ and the hidden box below: it empties that box and
    // marks the window as holding a new code.
    freshValues();
    txtLaborTypeID->setText(QString::number(rs.integer("LaborTypeID")));
    table_.show(rs);
    edits_.remember(rs);
    // Keeps the code as stored for the messages of a save, whatever is typed over it in
    // txtLaborCode.
    shownCode_ = rs.text("LaborCode");
    return true;
}

// With an empty labour code nothing is written and the outcome is Stored; the save button asks for
// the code through ValidateAndSave.
SaveOutcome frmLaborCode::SaveLabor() {
    if (txtLaborCode->text().isEmpty()) return SaveOutcome::Stored;
    // A null key stands for a new labour code.
    QVariant key = txtLaborTypeID->text().isEmpty() ? QVariant() : QVariant(txtLaborTypeID->text());
    return SaveShownRecord(edits_, {.record = "Labor code " + shownCode_,
                                    .vanished = "This labor code no longer exists in the database.",
                                    .open =
                                        [&] {
                                            return Recordset(
                                                gConnection,
                                                "SELECT * FROM tblLaborTypes WHERE LaborTypeID = ?", {key});
                                        },
                                    .write =
                                        [&](const QStringList& changed) {
                                            // A new row takes all columns; an existing one takes
                                            // the changed columns, so values saved elsewhere in
                                            // the others are kept.
                                            const std::optional<QStringList> columns =
                                                key.isNull() ? std::nullopt : std::optional(changed);
                                            // The key is captured by reference, so the closure for
                                            // showing sees the new value. For an added code it
                                            // starts as null; if 57 comes back, showCode reads row
                                            // 57 and puts 57 in txtLaborTypeID, and the next save
                                            // updates that row instead of adding a second one.
                                            key = StoreLabourCode(key, table_.values(changed), columns);
                                        },
                                    .show = [&] { return showCode(key); },
                                    .report = ShowFailure,
                                    .adding = key.isNull()});
}

void frmLaborCode::cmdSaveInv_Click() {
    // Failed and Declined both count as not saved here.
    ValidateAndSave(
        txtLaborCode->text(), "Please enter a labor code.", txtProdDesc->toPlainText(),
        "Please enter the printed description.", [this] { return SaveLabor() == SaveOutcome::Stored; },
        kPlace);
}

void frmLaborCode::cmdClose_Click() {
    ErrorTail(kPlace, [&] { closeWindow(); });
}

void frmLaborCode::closeWindow() { Forms::close(*this); }

void frmLaborCode::closeEvent(QCloseEvent* event) {
    // The window counts as unedited once discardOnClose_ is set, whatever the boxes hold.
    CloseRecordWindow(*event, !discardOnClose_ && edits_.holdsEdits(), [this] { return SaveLabor(); });
}

// An empty box would leave its column untouched at a save. Turning blank into zero when the box is
// left makes a cleared rate a real value that is stored; the three handlers below do the same for
// rates B to D.
void frmLaborCode::txtRetailPrice_LostFocus() {
    ErrorTail(kPlace, [&] { ZeroIfBlank(txtRetailPrice); });
}
void frmLaborCode::txtRetailPriceB_LostFocus() {
    ErrorTail(kPlace, [&] { ZeroIfBlank(txtRetailPriceB); });
}
void frmLaborCode::txtRetailPriceC_LostFocus() {
    ErrorTail(kPlace, [&] { ZeroIfBlank(txtRetailPriceC); });
}
void frmLaborCode::txtRetailPriceD_LostFocus() {
    ErrorTail(kPlace, [&] { ZeroIfBlank(txtRetailPriceD); });
}

// Loads no code itself: a newly made window shows the defaults, and the caller uses LoanLabor on
// the returned window to show a stored one.
frmLaborCode& ShowLaborCode() {
    frmLaborCode& w = Forms::get<frmLaborCode>();
    Forms::show(w);
    return w;
}
