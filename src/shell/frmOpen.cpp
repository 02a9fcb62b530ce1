#include "shell/frmOpen.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/formats.h"
#include "common/session.h"
#include "customers/frmCustomer.h"
#include "labour/frmLaborCode.h"
#include "platform/core/errors.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "shell/artwork.h"
#include "shell/frmErr.h"
#include "shell/frmHelp.h"
#include "workorders/modWorkOrder.h"

namespace {
const QString kPlace = "frmOpen";

// The work orders not yet finished, with their customer copy.
const char* kOpenInvoices =
    "SELECT tblInvoices.WorkorderID, DateReceived, datefinished, Status, InvoiceType, FirstBill, LastBill, "
    "CompBill FROM tblInvoices INNER JOIN tblInvCustomers ON tblInvoices.WorkorderID = "
    "tblInvCustomers.WorkorderID WHERE Status IN ('Open', 'In Work', 'On Hold') OR Status IS NULL OR "
    "Status = ''";

QFont tahomaBold() {
    QFont f("Tahoma");
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

void fill(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}
}  // namespace

frmOpen::frmOpen() {
    setObjectName("frmOpen");
    setWindowTitle("Billara Opening  Screen");
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);
    // A click on the page itself, off its controls, gives the page the focus (and refills it).
    setFocusPolicy(Qt::ClickFocus);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    picBanner = new QWidget;
    fill(picBanner, QColor(0, 102, 51));
    auto* banner = new QHBoxLayout(picBanner);
    banner->setContentsMargins(8, 4, 8, 4);
    Image1 = new QLabel;
    Image1->setPixmap(ProgramIconPixmap(32));
    lblBanner = new QLabel("Billara Workshop Edition - Home Page");
    lblBanner->setFont(tahomaBold());
    QPalette whiteText = lblBanner->palette();
    whiteText.setColor(QPalette::WindowText, Qt::white);
    lblBanner->setPalette(whiteText);
    cmdHelp = new QToolButton;
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    cmdHelp->setIconSize(QSize(24, 24));
    cmdHelp->setAutoRaise(true);
    cmdHelp->setToolTip("Billara Help");
    banner->addWidget(Image1);
    banner->addSpacing(6);
    banner->addWidget(lblBanner);
    banner->addStretch(1);
    banner->addWidget(cmdHelp);
    page->addWidget(picBanner);

    lblRecNames = new QLabel(" Open Invoices ");
    lblRecNames->setFont(tahomaBold());
    lblRecNames->setContentsMargins(4, 3, 4, 3);
    fill(lblRecNames, QColor(190, 206, 183));
    page->addWidget(lblRecNames);

    lvInvoices = new ListView;
    lvInvoices->setObjectName("lvInvoices");
    lvInvoices->setColumns({"Invoice Number", "Customer Name", "Company Name", "Date Recieved",
                            "Date Finished", "Status", "Invoice Type"},
                           {110, 190, 190, 110, 110, 90, 100});
    page->addWidget(lvInvoices, 1);

    Frame1 = new QGroupBox("Quick Clicks");
    auto* quick = new QHBoxLayout(Frame1);
    const struct {
        QPushButton** button;
        const char* name;
        const char* caption;
        void (frmOpen::*click)();
    } buttons[] = {
        {&cmdInvAdd, "cmdInvAdd", "Add New Invoice", &frmOpen::cmdInvAdd_Click},
        {&cmdCustAdd, "cmdCustAdd", "Add New Customer", &frmOpen::cmdCustAdd_Click},
        {&cmdProdAdd, "cmdProdAdd", "Add New Product", &frmOpen::cmdProdAdd_Click},
        {&SSCommand1, "SSCommand1", "Add New Labor Code", &frmOpen::SSCommand1_Click},
    };
    for (const auto& b : buttons) {
        *b.button = new QPushButton(b.caption);
        (*b.button)->setObjectName(b.name);
        (*b.button)->setMinimumSize(140, 30);
        quick->addWidget(*b.button);
        connect(*b.button, &QPushButton::clicked, this, b.click);
    }
    quick->addStretch(1);
    auto* frameRow = new QHBoxLayout;
    frameRow->setContentsMargins(6, 6, 6, 6);
    frameRow->addWidget(Frame1);
    page->addLayout(frameRow);

    connect(cmdHelp, &QToolButton::clicked, this, &frmOpen::cmdHelp_Click);
    connect(lvInvoices, &ListView::dblClick, this, &frmOpen::lvInvoices_DblClick);

    // The list is the control that takes the focus whenever the page becomes the active window.
    lvInvoices->setFocus();
    Form_Load();
}

void frmOpen::LoadInvoices() {
    ErrorTail(kPlace, [this] {
        Recordset rs(gConnection, kOpenInvoices, {}, OpenMode::Forward);
        lvInvoices->setSorted(false);
        lvInvoices->clear();
        for (; !rs.eof(); rs.moveNext()) {
            const QString id = rs.text("WorkorderID");
            const QVariant last = rs.value("LastBill");
            lvInvoices->addRow(id,
                               {id, last.isNull() ? QString() : last.toString() + ", " + rs.text("FirstBill"),
                                rs.text("CompBill"), FormatDateValue(rs.value("DateReceived"), gDateFormat),
                                FormatDateValue(rs.value("datefinished"), gDateFormat), rs.text("Status"),
                                rs.text("InvoiceType")});
        }
        rs.close();
        lvInvoices->setSorted(true);
    });
}

void frmOpen::Form_Load() {
    ErrorTail(kPlace + " FormLoad", [this] { LoadInvoices(); }, {err::OutOfMemory});
}

void frmOpen::Form_GotFocus() {
    ErrorTail(kPlace, [this] { LoadInvoices(); });
}

void frmOpen::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    Form_GotFocus();
}

void frmOpen::lvInvoices_DblClick() {
    ErrorTail(kPlace, [this] { openWorkOrder(lvInvoices->selectedKey()); }, {err::ObjectNotSet});
}

void frmOpen::cmdInvAdd_Click() { newWorkOrder(); }

void frmOpen::cmdHelp_Click() {
    ErrorTail("cmdHelp_Click", [this] { showHelp(); });
}

// Buttons of windows that the program does not have yet; each opens its window once it exists.
void frmOpen::cmdCustAdd_Click() {
    ErrorTail(kPlace, [] { Forms::get<frmCustomer>().ShowWindow(); });
}
void frmOpen::cmdProdAdd_Click() {}  // frmInvItem, then the focus
void frmOpen::SSCommand1_Click() {
    ErrorTail(kPlace, [] { ShowLaborCode(); });
}

// A new work order under the lowest free number from the company's next one upward.
void frmOpen::newWorkOrder() { CreateWorkOrder(kPlace, true); }
// Opens a work order in the work-order window and gives that window the focus:
// frmInvoice.LoadInvoice(workorderId).
void frmOpen::openWorkOrder(const QString& workorderId) { OpenWorkOrder(workorderId); }
void frmOpen::showHelp() { ShowHelp(this); }
