/*
 * Shows all rows of tblVendors in a list window and starts the work on them: adding, viewing,
 * deleting and exporting. LoadVendorList is the one place that fills the list; it runs on
 * construction, when the window takes the focus, and as the callback given to the view and delete
 * actions. Each list row is keyed by its VendorID, by which the supplier window and the delete
 * find the record. A double click does the same as the detail button.
 */
#include "suppliers/frmVendorList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "lists/listTable.h"
#include "lists/modListActions.h"
#include "lists/modListExport.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "suppliers/frmVendorDetail.h"

namespace {

const QString kName = "frmVendorList";

using kit::px;

}  // namespace

frmVendorList::frmVendorList() {
    setObjectName(kName);
    setWindowTitle("Supplier List");
    setAttribute(Qt::WA_DeleteOnClose);
    resize(px(11970), px(8865));

    cboSortBy = new QComboBox;
    cboSortBy->setObjectName("cboSortBy");
    cboSortBy->setMinimumWidth(px(2175));

    // The order of these columns is the order of the cells in LoadVendorList's addRow; a column
    // added or moved here has to be changed there too. VendorID comes first and is hidden.
    lstVendors = NewListTable("lstVendors", {{HiddenColumn("VendorID"),
                                              {"Contact", px(2100)},
                                              {"Company Name", px(2100)},
                                              {"Address", px(4500)},
                                              {"Phone Number", px(1750), Qt::AlignRight},
                                              {"Fax Number", px(1750), Qt::AlignRight}}});

    auto* sortLabel = new QLabel("Sort By:");
    QFont sortFont("MS Sans Serif");
    sortFont.setStyleHint(QFont::SansSerif);
    sortFont.setPointSizeF(9.75);
    sortLabel->setFont(sortFont);
    auto* listColumn = new QVBoxLayout;
    listColumn->addLayout(kit::choiceRow(sortLabel, cboSortBy));
    listColumn->addWidget(lstVendors, 1);

    // Each entry gives the address of a button member along with its name, caption and slot. The
    // call has to come before the command column below, which uses cmdExit.
    const QList<QPushButton*> upper = kit::commands<frmVendorList>(
        this, {{&cmdAdd, "cmdAdd", "Add New Supplier", &frmVendorList::cmdAdd_Click},
               {&cmdCustDetail, "cmdCustDetail", "View Supplier Detail", &frmVendorList::cmdCustDetail_Click},
               {&cmdDelete, "cmdDelete", "Delete Supplier", &frmVendorList::cmdDelete_Click},
               {&cmdExcel, "cmdExcel", "Export List To Microsft Excel", &frmVendorList::cmdExcel_Click},
               {&cmdExit, "cmdExit", "Close Supplier List", &frmVendorList::cmdExit_Click}});

    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addLayout(listColumn, 1);
    // The first four buttons, indexes 0 to 3 from Add to Excel, form the group; the fifth,
    // cmdExit, is left out of it and placed as the foot. A button inserted into the list above
    // shifts these positions, so the count here has to follow.
    body->addWidget(kit::commandColumn(
        {.groups = {upper.mid(0, 4)}, .foot = cmdExit, .least = QSize(px(1815), px(735)), .spacing = 0}));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        kit::band("Complete Suppliers List", {.colour = QColor(0, 96, 96),
                                              .picture = kit::standardPicture(QStyle::SP_DirIcon, 32),
                                              .fontFamily = "MS Sans Serif"})
            .widget);
    page->addLayout(body, 1);

    connect(lstVendors, &ListView::dblClick, this, &frmVendorList::lstVendors_DblClick);
    // Comes last because it fills the sort box and the list, which have to exist by then.
    Form_Load();
}

void frmVendorList::Form_Load() {
    ErrorTail(kName, [&] {
        cboSortBy->addItems({"Company Name", "Contact Last Name", "Contact First Name"});
        cboSortBy->setCurrentText("Company Name");
    });
    // Stands outside the block above and has its own error handling, so the suppliers are read
    // even when filling the sort box failed.
    LoadVendorList();
}

void frmVendorList::LoadVendorList() {
    ErrorTail(kName, [&] {
        // The query is opened before the list is cleared: if it fails, the rows already shown stay
        // in place.
        Recordset rs(gConnection, "SELECT * FROM tblVendors ORDER BY tblVendors.CompanyName;", {},
                     OpenMode::Forward);
        // With sorting off, the rows keep the order of the query, by company name.
        lstVendors->setSorted(false);
        lstVendors->clear();
        for (; !rs.eof(); rs.moveNext()) {
            const QString id = rs.text("VendorID");
            // The id is passed twice, first as the key of the row and then as the text of the
            // hidden column.
            lstVendors->addRow(
                id, {id, CustomerNameText(rs.value("LastName"), rs.value("FirstName")),
                     rs.text("CompanyName"), rs.text("Address"), rs.text("Phone"), rs.text("Fax")});
        }
    });
}

// Qt sends this when the window itself takes the focus, not when one of its child controls does.
// Each time, the list is read anew, which picks up suppliers stored or deleted meanwhile.
void frmVendorList::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    Form_GotFocus();
}

void frmVendorList::Form_GotFocus() { LoadVendorList(); }

void frmVendorList::cmdAdd_Click() {
    ErrorTail(kName, [] { ShowVendorDetail().setFocus(); });
}

void frmVendorList::cmdCustDetail_Click() {
    // OpenSupplier looks the row up again before showing it, because the list may be older than
    // the table, and returns false when the supplier is gone. The last argument lets the action
    // refresh the list.
    OpenListedRecord(*lstVendors, OpenSupplier, {}, false, kName, [this] { LoadVendorList(); });
}

void frmVendorList::lstVendors_DblClick() { cmdCustDetail_Click(); }

void frmVendorList::cmdDelete_Click() {
    // The table and key column are passed by name, so they have to match the ids that
    // LoadVendorList gave the rows.
    DeleteSelectedRow(*lstVendors,
                      {"Are you sure that you want to delete this supplier?", "Delete Supplier", "tblVendors",
                       "VendorID", kName},
                      [this] { LoadVendorList(); });
}

void frmVendorList::cmdExcel_Click() {
    ExportListToSpreadsheet(*lstVendors,
                            {"Billara Suppliers.xls", "Billara Complete Supplier List", "cmdExcel_Click"});
}

void frmVendorList::cmdExit_Click() {
    ErrorTail(kName, [&] { Forms::close(*this); });
}

// Loads nothing itself: a newly built window has already read the suppliers in its constructor.
frmVendorList& ShowVendorList() {
    frmVendorList& w = Forms::get<frmVendorList>();
    Forms::show(w);
    // The focus goes to the window's first control, as a form passes it on to its controls.
    w.cboSortBy->setFocus();
    return w;
}
