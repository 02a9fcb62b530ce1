#include "receivables/frmInvoiceList.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/notices.h"
#include "common/session.h"
#include "lists/listTable.h"
#include "lists/modListActions.h"
#include "lists/modListExport.h"
#include "lists/modListFill.h"
#include "platform/core/errors.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "receivables/listWindowParts.h"
#include "receivables/modListSort.h"
#include "workorders/frmInvoice.h"
#include "workorders/modWorkOrder.h"

using kit::px;

namespace {
const QString kPlace = "frmInvoiceList";

// The kind of each column for a header click; an empty kind ignores the click.
const QStringList kColumnKinds = {"NUMBER", "STRING", "STRING", "STRING", "", "DATE", ""};

constexpr int kNumber = 0;  // the column of the work-order number

// The work orders of the filter with their customer copy. Sorted by number (compared by character
// codes), they are read in that order through an index ("+" keeps the status index out and makes
// the work orders the outer table of the join), so the first rows come at once; otherwise by the
// date received.
QString listSelect(const StatusFilter& filter, const QString& plus) {
    QStringList marks;
    for (int i = 0; i < filter.statuses.size(); ++i) marks << "?";
    QString where = plus + "tblInvoices.Status IN (" + marks.join(", ") + ")";
    if (filter.withoutStatus) where = "(" + where + " OR " + plus + "tblInvoices.Status IS NULL)";
    return "SELECT tblInvoices.WorkorderID, tblInvoices.Status, "
           "tblInvoices.InvoiceType, tblInvoices.DateReceived, "
           "tblInvoices.WOTotal, tblInvoices.Inprogress, "
           "tblInvCustomers.FirstBill, tblInvCustomers.LastBill, "
           "tblInvCustomers.CompBill FROM tblInvoices INNER JOIN tblInvCustomers "
           "ON " +
           plus +
           "tblInvoices.WorkorderID = "
           "tblInvCustomers.WorkorderID WHERE " +
           where;
}

QString listQuery(const StatusFilter& filter, bool byNumber, bool descending) {
    return listSelect(filter, byNumber ? "+" : "") + " ORDER BY " +
           (byNumber ? QString("tblInvoices.WorkorderID COLLATE BINARY") + (descending ? " DESC" : "")
                     : QString("tblInvoices.DateReceived") + (filter.oldestFirst ? "" : " DESC"));
}

// The one work order of the filter with this number (the last of the bound values).
QString rowQuery(const StatusFilter& filter) {
    return listSelect(filter, "+") + " AND tblInvoices.WorkorderID = ?";
}

QVariantList statusValues(const StatusFilter& filter) {
    QVariantList statuses;
    for (const QString& s : filter.statuses) statuses << s;
    return statuses;
}

ListRow listRow(const Recordset& rs, const listwindow::WorkOrderColumns& columns,
                AmountsBeyondMoney& beyond) {
    return {rs.textAt(columns.id), listwindow::workOrderRow(rs, columns, true, beyond),
            listwindow::workOrderValues(rs, columns, true, beyond)};
}
}  // namespace

StatusFilter StatusFilterFor(const QString& statusText) {
    if (statusText == "Open") return {{"Open"}, true, false};
    if (statusText == "In Work") return {{"In Work"}, false, false};
    if (statusText == "On Hold") return {{"On Hold"}, false, false};
    if (statusText == "Completed") return {{"Completed"}, false, true};
    if (statusText == "VOIDED") return {{"VOID"}, false, false};
    return {{"Open", "In Work", "On Hold"}, true, false};
}

frmInvoiceList::frmInvoiceList() {
    setObjectName("frmInvoiceList");
    setWindowTitle("Open Invoices");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);
    // A click on the window itself, off its controls, gives it the focus (and
    // refills the list).
    setFocusPolicy(Qt::ClickFocus);

    Label1 = new QLabel("Invoice Status");
    cboStatus = new QComboBox;
    cboStatus->setObjectName("cboStatus");
    cboStatus->addItems({"All Open", "Open", "In Work", "On Hold", "Completed", "VOIDED"});
    cboStatus->setMinimumWidth(px(2400));

    lvInvoices = NewListTable("lvInvoices", {{{"Invoice Number", px(2000)},
                                              {"Customer Name", px(2500)},
                                              {"Company Name", px(2500)},
                                              {"Status", px(1440), Qt::AlignRight},
                                              {"Invoice Type", px(1440)},
                                              {"Date Recieved", px(1440), Qt::AlignRight},
                                              {"Invoice Total", px(1440), Qt::AlignRight}}});

    cmdAdd = kit::tallButton("cmdAdd", "Add New Invoice");
    cmdCustDetail = kit::tallButton("cmdCustDetail", "Edit Invoice");
    cmdExcel = kit::tallButton("cmdExcel", "Export List To Microsft Excel");
    cmdExit = kit::tallButton("cmdExit", "Close Invoice List");

    auto* lists = new QVBoxLayout;
    lists->setContentsMargins(8, 8, 8, 8);
    lists->addLayout(kit::choiceRow(Label1, cboStatus));
    lists->addWidget(lvInvoices, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(lists, 1);
    row->addWidget(kit::commandColumn({.groups = {{cmdAdd, cmdCustDetail, cmdExcel}},
                                       .foot = cmdExit,
                                       .margins = QMargins(8, 8, 8, 8),
                                       .leastWidth = px(2040),
                                       .panel = true}));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(kit::band("Complete Invoice List",
                              {.colour = QColor(0, 128, 0),
                               .picture = kit::standardPicture(QStyle::SP_FileDialogDetailedView, 32),
                               .height = px(735)})
                        .widget);
    root->addLayout(row, 1);

    connect(cboStatus, &QComboBox::activated, this, &frmInvoiceList::cboStatus_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmInvoiceList::cmdAdd_Click);
    connect(cmdCustDetail, &QPushButton::clicked, this, &frmInvoiceList::cmdCustDetail_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &frmInvoiceList::cmdExcel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmInvoiceList::cmdExit_Click);
    connect(lvInvoices, &ListView::columnClick, this, &frmInvoiceList::lvInvoices_ColumnClick);
    connect(lvInvoices, &ListView::dblClick, this, &frmInvoiceList::lvInvoices_DblClick);
    // Work orders created or saved anywhere in the program show without a click: their rows are
    // read again, not the list.
    RefillOnWorkOrderChanges(this, [this](const QStringList& woids) { UpdateInvoices(woids); });
    Form_Load();
}

void frmInvoiceList::LoadInvoices() {
    ErrorTail(kPlace, [this] {
        const StatusFilter filter = StatusFilterFor(cboStatus->currentText());
        const QVariantList statuses = statusValues(filter);
        // The rows are sorted at the end by the list's sort column, direction and kind; sorted
        // by the number's text, they come in that order already.
        const ListModel& rows = lvInvoices->rows();
        const bool byNumber = rows.sortKey() == kNumber && !rows.sortsByValue(kNumber);
        auto rs = std::make_shared<Recordset>(
            gConnection, listQuery(filter, byNumber, rows.sortOrder() == Qt::DescendingOrder), statuses,
            OpenMode::Lazy);
        lvInvoices->setSorted(false);
        const listwindow::WorkOrderColumns columns(*rs);
        ListView* list = lvInvoices;
        const auto beyond = std::make_shared<AmountsBeyondMoney>();
        FillListLazily(
            *list, rs,
            [list, columns, beyond](const Recordset& row) {
                const ListRow r = listRow(row, columns, *beyond);
                list->addRow(r.key, r.cells, r.values);
            },
            // Said once the list is read, so that no message waits on a reading of the file.
            [list, beyond] {
                list->setSorted(true);
                beyond->say(kPlace);
            },
            kPlace);
        // Rows in another order would change places once all are in: they are all read now.
        if (!byNumber) list->rows().finishFill();
    });
}

void frmInvoiceList::UpdateInvoices(const QStringList& woids) {
    const StatusFilter filter = StatusFilterFor(cboStatus->currentText());
    const QString sql = rowQuery(filter);
    const QVariantList statuses = statusValues(filter);
    AmountsBeyondMoney beyond;
    UpdateListRows(
        *lvInvoices, woids,
        [&](const QString& woid) -> std::optional<ListRow> {
            QVariantList values = statuses;
            values << woid;
            Recordset rs(gConnection, sql, values, OpenMode::Forward);
            if (rs.eof()) return std::nullopt;
            return listRow(rs, listwindow::WorkOrderColumns(rs), beyond);
        },
        kPlace);
    beyond.say(kPlace);
}

void frmInvoiceList::Form_Load() {
    ErrorTail(kPlace, [this] {
        cboStatus->setCurrentIndex(0);
        LoadInvoices();
    });
}

void frmInvoiceList::Form_GotFocus() { LoadInvoices(); }

// Only a click on the window itself reads the work orders again: coming forward from the main
// window's button, or as another window opens or closes over it, shows the list as it stands.
void frmInvoiceList::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason) Form_GotFocus();
}

void frmInvoiceList::cboStatus_Click() { LoadInvoices(); }

void frmInvoiceList::cmdAdd_Click() { CreateWorkOrder(kPlace, false); }

void frmInvoiceList::cmdCustDetail_Click() {
    OpenSelectedWorkOrder(*lvInvoices, false, kPlace, [this] { LoadInvoices(); });
}

void frmInvoiceList::lvInvoices_DblClick() {
    OpenSelectedWorkOrder(*lvInvoices, true, kPlace, [this] { LoadInvoices(); });
}

void frmInvoiceList::cmdExcel_Click() {
    ExportListToSpreadsheet(*lvInvoices,
                            {"Billara Invoices.xls", "Billara Complete Invoice List", "cmdExcel_Click"});
}

void frmInvoiceList::cmdExit_Click() {
    ErrorTail(kPlace, [this] { Forms::close(*this); });
}

void frmInvoiceList::lvInvoices_ColumnClick(int column) {
    const QString kind = kColumnKinds.value(column);
    if (kind.isEmpty()) return;
    SortListByType(*lvInvoices, column + 1, kind);
}
