/*
 * Shows the rows of tblLaborTypes in a list, with a panel beneath that repeats the clicked row and
 * buttons that act on the selected one. Rows enter the list through fill alone: once in key order
 * while the window is being built, and later through ReloadSortedList, which serves the sort box
 * and is handed to the detail and delete actions as their refill. The panel takes its values from
 * the list's own cells, hidden rate columns included, so a click runs no query of this window.
 * Records are opened and added in the frmLaborCode window.
 */
#include "labour/frmLaborList.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "labour/frmLaborCode.h"
#include "lists/listTable.h"
#include "lists/modListActions.h"
#include "lists/modListExport.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"

namespace {

const QString kName = "frmLaborList";

using kit::px;

}  // namespace

frmLaborList::frmLaborList() {
    setObjectName(kName);
    setWindowTitle("Labor Code List");
    // Closing destroys the window, so a reference obtained from ShowLaborList must not be used
    // after the window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(px(12150), px(8775));

    cboSortBy = new QComboBox;
    cboSortBy->setObjectName("cboSortBy");
    cboSortBy->setEditable(true);
    cboSortBy->setMinimumWidth(px(2175));
    lstItems = NewListTable("lstItems", labourui::listColumns());

    // The public members below are second pointers to the widgets that panel_ holds, not separate
    // boxes. Whoever replaces panel_ must set them again, or they would point at the old panel.
    panel_ = labourui::detailPanel(QString());
    Frame2 = panel_.frame;
    txtLaborCode = panel_.txtLaborCode;
    txtLaborTitle = panel_.txtLaborTitle;
    txtLaborDesc = panel_.txtLaborDesc;
    txtRetailPrice = panel_.txtRetailPrice;
    txtHrs = panel_.txtHrs;
    txtRetailPriceB = panel_.txtRetailPriceB;
    txtRetailPriceC = panel_.txtRetailPriceC;
    txtRetailPriceD = panel_.txtRetailPriceD;

    auto* listColumn = new QVBoxLayout;
    listColumn->addLayout(kit::choiceRow(new QLabel("Sort By:"), cboSortBy));
    listColumn->addWidget(lstItems, 1);
    listColumn->addWidget(Frame2);

    // This call also fills the five button members through their addresses, so it has to come
    // before cmdExcel and cmdExit are placed below. The first three buttons of the result (add,
    // detail, delete) form one group and the export button another.
    const QList<QPushButton*> upper = kit::commands<frmLaborList>(
        this,
        {{&cmdAdd, "cmdAdd", "Add New Labor Code", &frmLaborList::cmdAdd_Click},
         {&cmdCustDetail, "cmdCustDetail", "View Labor Code Detail", &frmLaborList::cmdCustDetail_Click},
         {&cmdDelete, "cmdDelete", "Delete Labor Code", &frmLaborList::cmdDelete_Click},
         {&cmdExcel, "cmdExcel", "Export List To Microsft Excel", &frmLaborList::cmdExcel_Click},
         {&cmdExit, "cmdExit", "Close Labor Code List", &frmLaborList::cmdExit_Click}});

    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addLayout(listColumn, 1);
    body->addWidget(kit::commandColumn({.groups = {upper.mid(0, 3), {cmdExcel}},
                                        .foot = cmdExit,
                                        .least = QSize(px(1815), px(735)),
                                        .gap = px(705),
                                        .spacing = 0}));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(
        kit::band("Complete Labor Code List", {.colour = QColor(0, 0, 255),
                                               .picture = kit::standardPicture(QStyle::SP_DirIcon, 32),
                                               .fontFamily = "MS Sans Serif"})
            .widget);
    page->addLayout(body, 1);

    // Qt emits activated only when the user picks an entry, so the setCurrentText in Form_Load
    // does not start a second fill.
    connect(cboSortBy, &QComboBox::activated, this, &frmLaborList::cboSortBy_Click);
    connect(lstItems, &ListView::clicked, this, &frmLaborList::lstItems_Click);
    connect(lstItems, &ListView::dblClick, this, &frmLaborList::lstItems_DblClick);
    // Comes last because it fills cboSortBy and lstItems, which must exist by then.
    Form_Load();
}

// The first fill is in key order, while the sort box already reads "Labor Code".
void frmLaborList::Form_Load() {
    ErrorTail(kName, [&] {
        cboSortBy->addItems({"Labor Code", "Title", "Labor Description"});
        cboSortBy->setCurrentText("Labor Code");
        fill("SELECT * FROM tblLaborTypes ORDER BY tblLaborTypes.LaborTypeID;");
    });
}

// Has no error handling of its own: both callers run it inside ErrorTail. The query is opened
// before the list is cleared, so a query that throws leaves the old rows standing.
void frmLaborList::fill(const QString& sql) {
    Recordset rs(gConnection, sql, {}, OpenMode::Forward);
    // Sorting by the list itself is switched off before rows are added, so that they stay in the
    // order of the query.
    lstItems->setSorted(false);
    lstItems->clear();
    AmountsBeyondMoney beyond;
    // Both inner functions read the record that rs stands on, so money has to be called before
    // moveNext.
    auto money = [&](const char* column) {
        return beyond.moneyText([&] { return "Labor code " + rs.text("LaborCode"); },
                                [&] { return rs.value(column); });
    };
    for (; !rs.eof(); rs.moveNext()) {
        const QString id = rs.text("LaborTypeID");
        // The order of the cells must match labourui::listColumns, and DetailPanel::pairs picks
        // them by number: rate A is cell 4, the hours are cell 5, and rates B to D are the hidden
        // cells 6 to 8. The id serves twice, as the row's key and as hidden cell 0.
        lstItems->addRow(id, {id, rs.text("LaborCode"), rs.text("Title"), rs.text("Desciption"),
                              money("LaborRateA"), labourui::hoursText(rs.value("Hours")),
                              money("LaborRateB"), money("LaborRateC"), money("LaborRateD")});
    }
    beyond.say(kName);
}

void frmLaborList::ReloadSortedList() {
    ErrorTail(kName, [&] {
        const QString sort = cboSortBy->currentText();
        // The sort box is editable, so its text only selects one of three fixed column names and
        // never becomes part of the SQL. The comparison is case-sensitive: "Title" orders by
        // Title, while "title" falls through to LaborCode.
        const QString column = sort == "Title"               ? "Title"
                               : sort == "Labor Description" ? "Desciption"
                                                             : "LaborCode";
        fill(QString("SELECT * FROM tblLaborTypes ORDER BY tblLaborTypes.%1;").arg(column));
    });
}

void frmLaborList::cboSortBy_Click() { ReloadSortedList(); }

void frmLaborList::lstItems_Click() {
    ShowListDetail(*lstItems, panel_.pairs(), false, ListFailureMode::report(kName));
}

void frmLaborList::cmdCustDetail_Click() {
    // The row's key is the LaborTypeID that fill gave it, turned from text into a number for
    // LoanLabor. The function passes on LoanLabor's answer, which is false when the code no longer
    // exists.
    OpenListedRecord(
        *lstItems,
        [](const QString& key) { return Forms::get<frmLaborCode>().LoanLabor(ListKeyNumber(key)); }, {},
        false, kName, [this] { ReloadSortedList(); }, panel_.pairs());
}

void frmLaborList::lstItems_DblClick() { cmdCustDetail_Click(); }

void frmLaborList::cmdAdd_Click() {
    ErrorTail(kName, [] { ShowLaborCode(); });
}

void frmLaborList::cmdDelete_Click() {
    DeleteSelectedRow(
        *lstItems,
        {"Are you sure that you want to delete this labor code?", QString(), "tblLaborTypes", "LaborTypeID",
         kName},
        [this] { ReloadSortedList(); }, {}, panel_.pairs());
}

void frmLaborList::cmdExcel_Click() {
    ExportListToSpreadsheet(
        *lstItems, {"Billara Labor Codes.xls", "Billara Complete Labor Code List", "cmdExcel_Click"});
}

void frmLaborList::cmdExit_Click() {
    ErrorTail(kName, [&] { Forms::close(*this); });
}

frmLaborList& ShowLaborList() {
    frmLaborList& w = Forms::get<frmLaborList>();
    Forms::show(w);
    w.lstItems->setFocus();
    return w;
}
