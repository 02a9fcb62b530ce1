#include "shell/frmCompany.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/artwork.h"
#include "common/formats.h"
#include "common/modPics.h"
#include "common/programfolder.h"
#include "common/session.h"
#include "designer/frmReportDesigner.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/widgetkit.h"
#include "shell/frmErr.h"
#include "shell/modEditCompany.h"
#include "workorder_data/totals.h"

namespace {
const QString kPlace = "frmCompany";
const QColor kPurple(0x80, 0x00, 0x80);

// Opens a database file on a connection of its own and reads its company row; false, with the
// reason, when the file is not a database that holds one.
bool readsCompanyRow(const QString& path, QString* why) {
    try {
        Connection probe;
        probe.open(path);
        Recordset company = OpenCompanyRow(probe, OpenMode::Forward);
        company.value("CompanyName");
        return true;
    } catch (const Failure& f) {
        *why = f.description();
        return false;
    }
}
}  // namespace

frmCompany::frmCompany() {
    setObjectName("frmCompany");
    setWindowTitle("My Company Information");
    setWindowIcon(ProgramIcon());
    setAttribute(Qt::WA_DeleteOnClose);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    const kit::Band banner =
        kit::band("Your Company Setup",
                  {.colour = kPurple, .picture = ProgramIconPixmap(36), .fontFamily = "MS Sans Serif"});
    picBanner = banner.widget;
    Label23 = banner.title;
    Label23->setObjectName("Label23");
    page->addWidget(picBanner);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 0, 8);
    body->setSpacing(8);
    page->addLayout(body, 1);

    // The tabs.
    SSActiveTabs1 = new QTabWidget;
    SSActiveTabs1->setObjectName("SSActiveTabs1");
    body->addWidget(SSActiveTabs1, 1);

    auto* mainTab = new QWidget;
    auto* mainLayout = new QVBoxLayout(mainTab);
    Frame1 = BuildCompanyFrame(*this, CurrencyFormatChoices(), true);
    Frame1->setObjectName("Frame1");
    mainLayout->addWidget(Frame1);
    SSActiveTabs1->addTab(mainTab, "Main Company Options");

    auto* taxTab = new QWidget;
    auto* taxLayout = new QVBoxLayout(taxTab);
    taxLayout->addWidget(BuildTaxFrames(*this));
    SSActiveTabs1->addTab(taxTab, "Tax Options");

    // Nothing of the printed invoice is set here yet; the empty tab is not shown.
    const int printedTab = SSActiveTabs1->addTab(new QWidget, "Printed Invoice Options");
    SSActiveTabs1->setTabVisible(printedTab, false);

    auto* logoTab = new QWidget;
    auto* logoLayout = new QVBoxLayout(logoTab);
    Frame5 = new QGroupBox("Company Logo and Invoice Comments");
    Frame5->setObjectName("Frame5");
    auto* logoGrid = new QGridLayout(Frame5);
    imgProduct = new QLabel;
    imgProduct->setObjectName("imgProduct");
    imgProduct->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The picture never sizes the box: the box sizes the picture. Logos are wide, so is the box.
    imgProduct->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    imgProduct->setMinimumWidth(240);
    imgProduct->setFixedHeight(170);
    imgProduct->setAlignment(Qt::AlignCenter);
    kit::fillBackground(imgProduct, Qt::white);
    cmdSelectImage = kit::button("cmdSelectImage", "Select Company Logo / Image");
    cmdRemoveLogo = new QToolButton;
    cmdRemoveLogo->setObjectName("cmdRemoveLogo");
    cmdRemoveLogo->setIcon(QIcon(RemovePicture(20)));
    cmdRemoveLogo->setIconSize(QSize(20, 20));
    cmdRemoveLogo->setToolTip("Remove Company Logo");
    txtInvoiceComments = new QPlainTextEdit;
    txtInvoiceComments->setObjectName("txtInvoiceComments");
    auto* logoButtons = new QHBoxLayout;
    logoButtons->addWidget(cmdSelectImage, 1);
    logoButtons->addWidget(cmdRemoveLogo);
    logoGrid->addWidget(new QLabel("Company Logo"), 0, 0);
    logoGrid->addWidget(new QLabel("Invoice Comments"), 0, 1);
    logoGrid->addWidget(imgProduct, 1, 0);
    logoGrid->addLayout(logoButtons, 2, 0);
    logoGrid->addWidget(txtInvoiceComments, 1, 1, 3, 1);
    logoGrid->setColumnStretch(0, 1);
    logoGrid->setColumnStretch(1, 1);
    logoGrid->setRowStretch(3, 1);
    logoLayout->addWidget(Frame5);
    SSActiveTabs1->addTab(logoTab, "Company Logo / Invoice Message");

    // The white column of buttons.
    Picture1 = new QWidget;
    Picture1->setObjectName("Picture1");
    kit::fillBackground(Picture1, Qt::white);
    auto* buttons = new QVBoxLayout(Picture1);
    buttons->setContentsMargins(10, 10, 10, 10);
    buttons->setSpacing(8);
    kit::addCommands<frmCompany>(
        this, buttons,
        {{&cmdSaveComp, "cmdSaveComp", "Save Company Information", &frmCompany::cmdSaveComp_Click},
         {&cmdNetwork, "cmdNetwork", "Network Setup", &frmCompany::cmdNetwork_Click},
         {&cmdSetupInvoice, "cmdSetupInvoice", "Customize The Printed Invoice",
          &frmCompany::cmdSetupInvoice_Click},
         {&cmdExit, "cmdExit", "Close Company Information", &frmCompany::cmdExit_Click}},
        QSize(0, 34));
    cmdSetupInvoice->hide();
    buttons->addStretch(1);
    Picture1->setFixedWidth(qMax(190, Picture1->sizeHint().width()));
    body->addWidget(Picture1);

    connect(cboHowManyTaxes, &QComboBox::currentTextChanged, this, &frmCompany::cboHowManyTaxes_Change);
    connect(cmdSelectImage, &QPushButton::clicked, this, &frmCompany::cmdSelectImage_Click);
    connect(cmdRemoveLogo, &QToolButton::clicked, this, &frmCompany::cmdRemoveLogo_Click);
    for (QLineEdit* box : {txtTax1Rate, txtTax2Rate})
        OnKeyPress(box, [](int& key) { DecimalKeyFilter(key); });
    // The logo is drawn at the box's size whenever the box is laid out anew.
    imgProduct->installEventFilter(this);

    resize(820, 540);
    Form_Load();
}

bool frmCompany::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgProduct && event->type() == QEvent::Resize) SSResizer1_Resize();
    return QWidget::eventFilter(watched, event);
}

void frmCompany::Form_Load() {
    ErrorTail(kPlace, [this] {
        table_ = CompanyTable(*this);
        table_.append(
            RecordBox{"Logolocation", "Company Logo",
                      [this](const QVariant& v) { logoName_ = v.isNull() ? QString() : v.toString(); },
                      [this] { return logoName_; },
                      [this] { return logoName_.isEmpty() ? QVariant() : QVariant(logoName_); }});
        table_.append(recordbox::text("Invoice", "Invoice Comments", txtInvoiceComments, true));
        edits_.setFields(table_.fields());
        showCompany();
    });
}

bool frmCompany::showCompany() {
    // Putting the stored tax mode into its box is no choice of the user's: the rule stays out.
    loading_ = true;
    const auto done = qScopeGuard([this] { loading_ = false; });
    Recordset company = OpenCompanyRow(OpenMode::Forward);
    table_.show(company);
    edits_.remember(company);
    return true;
}

void frmCompany::cboHowManyTaxes_Change(const QString& text) {
    if (loading_) return;
    ErrorTail("cboHowManyTaxes_Change", [&] {
        const TaxMode mode = TaxModeOf(text);
        if (mode == TaxMode::OneRate) {
            txtTax2Rate->setText("0");
        } else if (mode == TaxMode::NoTax) {
            txtTax1Rate->setText("0");
            txtTax2Rate->setText("0");
        }
    });
}

void frmCompany::cmdSaveComp_Click() {
    // Only the boxes changed since the load are written: what another workstation saved in the
    // others (a tax rate, the next work-order number) stays.
    const SaveOutcome outcome =
        SaveShownRecord(edits_, {.record = "The company settings were",
                                 .vanished = "The company settings no longer exist in the database.",
                                 .open = [] { return OpenCompanyRow(); },
                                 .write =
                                     [this](const QStringList& changed) {
                                         Recordset company = OpenCompanyRow();
                                         WriteRecordRow(company, table_.values(changed), changed);
                                     },
                                 .show = [this] { return showCompany(); },
                                 .place = kPlace});
    if (outcome == SaveOutcome::Failed) return;
    // Declined, the boxes show the settings as stored, with what the question did not name.
    gMoneyFormat = MoneyFormatFor(cboCurrency->currentText());
    gDateFormat = DateFormatFor(cboDateFormat->currentText());
    if (outcome == SaveOutcome::Stored) MsgBox("Update Complete", mb::OKOnly);
}

void frmCompany::cmdSelectImage_Click() {
    ErrorTail(kPlace, [this] {
        QString name;
        if (SelectPictureFile("Select Company Logo", programfolder::path(), *imgProduct, name))
            logoName_ = name;
    });
}

void frmCompany::cmdRemoveLogo_Click() {
    ErrorTail("cmdRemoveLogo_Click", [this] {
        logoName_.clear();
        imgProduct->clear();
    });
}

void frmCompany::SSResizer1_Resize() {
    ErrorTail(kPlace, [this] { RedrawPictureOnResize(logoName_, programfolder::path(), *imgProduct); },
              {err::FileNotFound});
}

void frmCompany::cmdNetwork_Click() {
    ErrorTail(kPlace, [this] {
        const QString chosen = Dialogs::current().openFile(
            "Select network location", "Billara Database (billara.mdb)|billara.mdb", programfolder::path());
        if (chosen.isEmpty()) return;
        // Nothing changes unless the chosen file opens and holds the company row: a location
        // file naming an unusable database would lock every later start out.
        QString why;
        if (!readsCompanyRow(chosen, &why)) {
            MsgBox("The file " + chosen +
                       " cannot be used as the Billara database, so the database in use has not been "
                       "changed.\n\n" +
                       why,
                   mb::OKOnly | mb::Exclamation);
            return;
        }
        const QString before = gConnection.path();
        if (!NetLocation(chosen)) return;  // it has reported why the location file was not written
        MsgBox("This form will now close to complete the connection.", mb::OKOnly | mb::Information);
        try {
            gConnection.close();
            gConnection.open(gDatabasePath);
        } catch (const Failure&) {
            // Back to the database in use before, and the location file with it.
            NetLocation(before);
            gConnection.open(before);
            throw;
        }
        closeWindow();
    });
}

void frmCompany::cmdExit_Click() {
    ErrorTail(kPlace, [this] { closeWindow(); });
}

// The report designer on the invoice layout of the program folder; the button stays hidden.
void frmCompany::cmdSetupInvoice_Click() {
    ErrorTail(kPlace, [] {
        frmReportDesigner& w = Forms::get<frmReportDesigner>();
        w.LoadReport(programfolder::file("New Reports/rptInvoice.rpx"));
        Forms::show(w);
    });
}

void frmCompany::closeWindow() { Forms::close(*this); }
