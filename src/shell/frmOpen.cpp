#include "shell/frmOpen.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "common/artwork.h"
#include "common/formats.h"
#include "common/notices.h"
#include "common/session.h"
#include "customers/frmCustomer.h"
#include "help/frmHelp.h"
#include "inventory/frmInvItem.h"
#include "labour/frmLaborCode.h"
#include "lists/modListFill.h"
#include "platform/core/errors.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "shell/frmErr.h"
#include "workorders/modWorkOrder.h"

namespace {
const QString kPlace = "frmOpen";

// The work orders not yet finished, with their customer copy, in the list's order: by number,
// compared by character codes. The work orders are read through the index in that order ("+"
// keeps the status index out and makes the work orders the outer table of the join), so the
// first rows come at once instead of after a sort of them all.
const char* kOpenInvoices =
    "SELECT tblInvoices.WorkorderID, DateReceived, datefinished, Status, InvoiceType, FirstBill, LastBill, "
    "CompBill FROM tblInvoices INNER JOIN tblInvCustomers ON +tblInvoices.WorkorderID = "
    "tblInvCustomers.WorkorderID WHERE +Status IN ('Open', 'In Work', 'On Hold') OR +Status IS NULL OR "
    "+Status = '' ORDER BY tblInvoices.WorkorderID COLLATE BINARY";
// One of them, by its number.
const char* kOpenInvoice =
    "SELECT tblInvoices.WorkorderID, DateReceived, datefinished, Status, InvoiceType, FirstBill, LastBill, "
    "CompBill FROM tblInvoices INNER JOIN tblInvCustomers ON +tblInvoices.WorkorderID = "
    "tblInvCustomers.WorkorderID WHERE (+Status IN ('Open', 'In Work', 'On Hold') OR +Status IS NULL OR "
    "+Status = '') AND tblInvoices.WorkorderID = ?";

// The positions of the list's columns in those queries, found once for all their rows.
struct OpenColumns {
    explicit OpenColumns(const Recordset& rs)
        : id(rs.columnIndex("WorkorderID")),
          last(rs.columnIndex("LastBill")),
          first(rs.columnIndex("FirstBill")),
          company(rs.columnIndex("CompBill")),
          received(rs.columnIndex("DateReceived")),
          finished(rs.columnIndex("datefinished")),
          status(rs.columnIndex("Status")),
          type(rs.columnIndex("InvoiceType")) {}
    int id, last, first, company, received, finished, status, type;
};

QStringList openRow(const Recordset& row, const OpenColumns& c) {
    return {row.textAt(c.id),
            CustomerNameText(row.valueAt(c.last), row.valueAt(c.first)),
            row.textAt(c.company),
            FormatDateValue(row.valueAt(c.received), gDateFormat),
            FormatDateValue(row.valueAt(c.finished), gDateFormat),
            row.textAt(c.status),
            row.textAt(c.type)};
}

QFont tahomaBold() {
    QFont f("Tahoma");
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

}  // namespace

frmOpen::frmOpen() {
    setObjectName("frmOpen");
    setWindowTitle("Billara Opening  Screen");
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);
    setFocusPolicy(Qt::ClickFocus);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    const QFont tahoma = tahomaBold();
    const kit::Band banner =
        kit::band("Billara Workshop Edition - Home Page", {.colour = QColor(0, 102, 51),
                                                           .picture = ProgramIconPixmap(32),
                                                           .pointSize = tahoma.pointSizeF(),
                                                           .fontFamily = tahoma.family(),
                                                           .margin = 4});
    picBanner = banner.widget;
    Image1 = banner.picture;
    lblBanner = banner.title;
    cmdHelp = new QToolButton;
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    cmdHelp->setIconSize(QSize(24, 24));
    cmdHelp->setAutoRaise(true);
    cmdHelp->setToolTip("Billara Help");
    banner.row->addWidget(cmdHelp);
    page->addWidget(picBanner);

    lblRecNames = new QLabel(" Open Invoices ");
    lblRecNames->setFont(tahomaBold());
    lblRecNames->setContentsMargins(4, 3, 4, 3);
    kit::fillBackground(lblRecNames, QColor(190, 206, 183));
    page->addWidget(lblRecNames);

    lvInvoices = new ListView;
    lvInvoices->setObjectName("lvInvoices");
    lvInvoices->setColumns({"Invoice Number", "Customer Name", "Company Name", "Date Recieved",
                            "Date Finished", "Status", "Invoice Type"},
                           {110, 190, 190, 110, 110, 90, 100});
    page->addWidget(lvInvoices, 1);

    Frame1 = new QGroupBox("Quick Clicks");
    auto* quick = new QHBoxLayout(Frame1);
    kit::addCommands<frmOpen>(this, quick,
                              {{&cmdInvAdd, "cmdInvAdd", "Add New Invoice", &frmOpen::cmdInvAdd_Click},
                               {&cmdCustAdd, "cmdCustAdd", "Add New Customer", &frmOpen::cmdCustAdd_Click},
                               {&cmdProdAdd, "cmdProdAdd", "Add New Product", &frmOpen::cmdProdAdd_Click},
                               {&SSCommand1, "SSCommand1", "Add New Labor Code", &frmOpen::SSCommand1_Click}},
                              QSize(140, 30));
    quick->addStretch(1);
    auto* frameRow = new QHBoxLayout;
    frameRow->setContentsMargins(6, 6, 6, 6);
    frameRow->addWidget(Frame1);
    page->addLayout(frameRow);

    connect(cmdHelp, &QToolButton::clicked, this, &frmOpen::cmdHelp_Click);
    connect(lvInvoices, &ListView::dblClick, this, &frmOpen::lvInvoices_DblClick);

    // The list is the control that takes the focus whenever the page becomes the active window.
    lvInvoices->setFocus();
    // A click anywhere on the page, its controls included, refills the list first.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    // Work orders created or saved anywhere in the program show without a click: their rows are
    // read again, not the list.
    RefillOnWorkOrderChanges(this, [this](const QStringList& woids) { UpdateInvoices(woids); });
    Form_Load();
}

bool frmOpen::eventFilter(QObject* watched, QEvent* event) {
    const bool onRows = watched == lvInvoices->viewport();
    // A press that a control passes on to its parent arrives again with the same time: one refill.
    if (event->type() == QEvent::MouseButtonPress && !qobject_cast<QScrollBar*>(watched)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->timestamp() != lastClick_) {
            lastClick_ = mouse->timestamp();
            // The row pressed is selected before the refill moves the rows, and stays selected;
            // the view, which would select the row under the pointer after the refill, does not
            // see the press.
            pressedKey_.clear();
            const QModelIndex pressed =
                onRows ? lvInvoices->indexAt(mouse->position().toPoint()) : QModelIndex();
            if (pressed.isValid()) {
                pressedKey_ = pressed.siblingAtColumn(lvInvoices->rows().keyColumn()).data().toString();
                pressedAt_ = mouse->timestamp();
                lvInvoices->selectionModel()->setCurrentIndex(
                    pressed, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            }
            Form_Click();
            if (pressed.isValid()) return true;
        }
    }
    // The second press of a double-click on the rows opens the work order of its first press.
    if (event->type() == QEvent::MouseButtonDblClick && onRows && !pressedKey_.isEmpty()) {
        const quint64 at = static_cast<QMouseEvent*>(event)->timestamp();
        const bool secondPress =
            at >= pressedAt_ &&
            at - pressedAt_ < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        if (secondPress) {
            const QString key = std::exchange(pressedKey_, QString());
            if (!OpenWorkOrder(key)) LoadInvoices();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmOpen::LoadInvoices() {
    ErrorTail(kPlace, [this] {
        auto rs = std::make_shared<Recordset>(gConnection, kOpenInvoices, QVariantList(), OpenMode::Lazy);
        lvInvoices->setSorted(false);
        const OpenColumns c(*rs);
        ListView* list = lvInvoices;
        FillListLazily(
            *list, rs, [list, c](const Recordset& row) { list->addRow(row.textAt(c.id), openRow(row, c)); },
            [list] { list->setSorted(true); }, kPlace);
    });
}

void frmOpen::UpdateInvoices(const QStringList& woids) {
    UpdateListRows(
        *lvInvoices, woids,
        [](const QString& woid) -> std::optional<ListRow> {
            Recordset rs(gConnection, kOpenInvoice, {woid}, OpenMode::Forward);
            if (rs.eof()) return std::nullopt;
            return ListRow{woid, openRow(rs, OpenColumns(rs)), {}};
        },
        kPlace);
}

void frmOpen::Form_Load() {
    ErrorTail(kPlace + " FormLoad", [this] { LoadInvoices(); }, {err::OutOfMemory});
}

void frmOpen::Form_Click() {
    ErrorTail(kPlace, [this] { LoadInvoices(); });
}

void frmOpen::lvInvoices_DblClick() {
    OpenSelectedWorkOrder(*lvInvoices, false, kPlace, [this] { LoadInvoices(); });
}

void frmOpen::cmdInvAdd_Click() { newWorkOrder(); }

void frmOpen::cmdHelp_Click() {
    ErrorTail("cmdHelp_Click", [this] { showHelp(); });
}

// Buttons of windows that the program does not have yet; each opens its window once it exists.
void frmOpen::cmdCustAdd_Click() {
    ErrorTail(kPlace, [] { Forms::get<frmCustomer>().ShowWindow(); });
}
void frmOpen::SSCommand1_Click() {
    ErrorTail(kPlace, [] { ShowLaborCode(); });
}

void frmOpen::cmdProdAdd_Click() {
    ErrorTail(kPlace, [] { ShowProductWindow(); });
}

// A new work order under the lowest free number from the company's next one upward.
void frmOpen::newWorkOrder() { CreateWorkOrder(kPlace, true); }
// Opens a work order in the work-order window and gives that window the focus:
// frmInvoice.LoadInvoice(workorderId).
void frmOpen::openWorkOrder(const QString& workorderId) { OpenWorkOrder(workorderId); }
void frmOpen::showHelp() { ShowHelp(this); }
