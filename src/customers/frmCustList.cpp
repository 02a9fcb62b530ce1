/*
 * Shows the customers in a list with a detail pane below, and starts the work on the selected one.
 * FillCustomerList loads rows that carry hidden cells for the pane, and detailPairs ties each box
 * to a cell by its position. The columns in the constructor, the names in FillCustomerList and the
 * numbers in detailPairs must therefore change together. Each row's key is the customer number,
 * from which the commands find the record. After a deletion, or when a record proves to be gone,
 * the list is filled again in the order chosen in cboSortBy.
 */
#include "customers/frmCustList.h"

#include <QComboBox>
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
#include "customers/custListPrint.h"
#include "customers/frmCustomer.h"
#include "customers/modCustomers.h"
#include "lists/listTable.h"
#include "lists/modListActions.h"
#include "lists/modListExport.h"
#include "lists/modListFill.h"
#include "platform/core/errors.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"

namespace {

const QString kName = "frmCustList";

using kit::px;

}  // namespace

frmCustList::frmCustList() {
    setObjectName(kName);
    setWindowTitle("Customer List");
    // The window is deleted when it closes, so no pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowState(Qt::WindowMaximized);

    cboSortBy = new QComboBox;
    cboSortBy->setObjectName("cboSortBy");
    cboSortBy->setMinimumWidth(px(2175));

    // Positions count from 0 with the hidden columns included: Customer Name is 1, FirstName 6 and
    // CellPhone 13.
    lstItems = NewListTable("lstItems", {{HiddenColumn("CustID"),
                                          {"Customer Name", px(2300)},
                                          {"Company Name", px(2300)},
                                          {"Address", px(2500)},
                                          {"Phone Number", px(1500), Qt::AlignRight},
                                          {"Fax Number", px(1500), Qt::AlignRight},
                                          HiddenColumn("FirstName"),
                                          HiddenColumn("LastName"),
                                          HiddenColumn("SpouseName"),
                                          HiddenColumn("WorkPhone"),
                                          HiddenColumn("Postal"),
                                          HiddenColumn("State"),
                                          HiddenColumn("City"),
                                          HiddenColumn("CellPhone")}});

    // The pane's pointers are copied into the members because the struct itself ends with the
    // constructor. Its third box serves as the spouse's name here.
    const custui::DetailPane pane = custui::detailPane("txtSpouseName", "Spouse Name");
    Frame1 = pane.frame;
    txtFirstName = pane.txtFirstName;
    txtLastName = pane.txtLastName;
    txtSpouseName = pane.txtThird;
    txtCompanyName = pane.txtCompanyName;
    txtHomeNumber = pane.txtHomeNumber;
    txtWorkNumber = pane.txtWorkNumber;
    txtBillingAddress = pane.txtBillingAddress;
    txtZip = pane.txtZip;
    txtState = pane.txtState;
    txtCity = pane.txtCity;
    txtFaxNumber = pane.txtFaxNumber;
    txtCellNumber = pane.txtCellNumber;

    cmdAdd = custui::button("cmdAdd", "Add New Customer");
    cmdCustDetail = custui::button("cmdCustDetail", "View Customer Detail");
    cmdDelete = custui::button("cmdDelete", "Delete Customer");
    cmdPrint = custui::button("cmdPrint", "Print Customer List");
    cmdInvoice = custui::button("cmdInvoice", "Create New Invoice");
    cmdExcel = custui::button("cmdExcel", "Export List To Microsft Excel");
    cmdExit = custui::button("cmdExit", "Close Customer List");

    auto* listColumn = new QVBoxLayout;
    listColumn->addLayout(kit::choiceRow(new QLabel("Sort By:"), cboSortBy));
    // The stretch of 1 gives spare height to the list and leaves the pane at its own.
    listColumn->addWidget(lstItems, 1);
    listColumn->addWidget(Frame1);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addLayout(listColumn, 1);
    body->addWidget(kit::commandColumn(
        {.groups = {{cmdAdd, cmdCustDetail, cmdDelete, cmdPrint, cmdInvoice, cmdExcel}}, .foot = cmdExit}));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(custui::banner("Complete Customer List").widget);
    page->addLayout(body, 1);

    connect(lstItems, &ListView::clicked, this, &frmCustList::lstItems_Click);
    connect(lstItems, &ListView::dblClick, this, &frmCustList::lstItems_DblClick);
    connect(cmdAdd, &QPushButton::clicked, this, &frmCustList::cmdAdd_Click);
    connect(cmdCustDetail, &QPushButton::clicked, this, &frmCustList::cmdCustDetail_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCustList::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmCustList::cmdPrint_Click);
    connect(cmdInvoice, &QPushButton::clicked, this, &frmCustList::cmdInvoice_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &frmCustList::cmdExcel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCustList::cmdExit_Click);

    ErrorTail(kName, [&] {
        cboSortBy->addItems({"Customer Last Name", "Company Name"});
        // The first entry, the last name, agrees with the true passed to the fill below.
        cboSortBy->setCurrentIndex(0);
        FillCustomerList(true);
    });
    // activated comes only from a choice by the user, and also when the same entry is picked
    // again, which then reloads the list.
    connect(cboSortBy, &QComboBox::activated, this, &frmCustList::cboSortBy_Click);
}

void frmCustList::ShowWindow() {
    Forms::show(*this);
    activateWindow();
    setFocus();
}

// Compares the text shown, so a new wording in the constructor has to be repeated here; otherwise
// the order falls back to the company name.
bool frmCustList::sortedByLastName() const { return cboSortBy->currentText() == "Customer Last Name"; }

void frmCustList::FillCustomerList(bool byLastName) {
    // The columns the list shows, and no more: the list holds every customer.
    const QString columns =
        "SELECT CustomerID, ContactLastName, ContactFirstName, CompanyName, Address, PhoneNumber, FaxNumber, "
        "ContactSpouse, WorkPhone, PostalCode, State, City, CellPhone From tblCustomers ";
    // The record set is shared and the row function below captures by value, so neither depends on
    // this method's locals once it has returned.
    auto rs = std::make_shared<Recordset>(gConnection,
                                          columns + (byLastName ? "ORDER BY tblCustomers.ContactLastName"
                                                                : "ORDER BY tblCustomers.CompanyName"),
                                          QVariantList(), OpenMode::Lazy);
    lstItems->clear();
    // The rows are to keep the order of the query.
    lstItems->setSorted(false);
    // Each cell by its column's position, in the order the list shows them.
    QList<int> at;
    // Thirteen names for fourteen columns: the customer name is put together for each row below.
    // The positions are looked up once here rather than for every row.
    for (const char* name :
         {"CustomerID", "CompanyName", "Address", "PhoneNumber", "FaxNumber", "ContactFirstName",
          "ContactLastName", "ContactSpouse", "WorkPhone", "PostalCode", "State", "City", "CellPhone"})
        at.append(rs->columnIndex(name));
    const int last = rs->columnIndex("ContactLastName"), first = rs->columnIndex("ContactFirstName");
    ListView* list = lstItems;
    FillListLazily(
        *list, rs,
        [list, at, last, first](const Recordset& row) {
            QStringList cells;
            cells.reserve(at.size() + 1);
            for (int i : at) cells.append(row.textAt(i));
            // Inserted after the loop, which moves the later cells up by one: CompanyName goes
            // from 1 to 2 and CellPhone from 12 to 13, where the columns and detailPairs expect
            // them.
            cells.insert(1, CustomerNameText(row.valueAt(last), row.valueAt(first)));
            // The key repeats the first cell, CustomerID; opening, deleting and invoicing turn it
            // back into a number.
            list->addRow(cells.first(), cells);
        },
        {}, kName);
}

void frmCustList::cboSortBy_Click() {
    ErrorTail(kName, [&] { FillCustomerList(sortedByLastName()); });
}

// The numbers are cell positions with the customer name already inserted. Cells 0 and 1 have no
// box: the number stays hidden, and the name is shown by its parts, 6 and 7.
QList<DetailPair> frmCustList::detailPairs() const {
    return {{txtCompanyName, 2}, {txtBillingAddress, 3}, {txtHomeNumber, 4}, {txtFaxNumber, 5},
            {txtFirstName, 6},   {txtLastName, 7},       {txtSpouseName, 8}, {txtWorkNumber, 9},
            {txtZip, 10},        {txtState, 11},         {txtCity, 12},      {txtCellNumber, 13}};
}

void frmCustList::lstItems_Click() {
    ShowListDetail(*lstItems, detailPairs(), false, ListFailureMode::report(kName));
}

// Also serves the View Customer Detail button. The refill passed along reads the sort order when
// it runs, not when the record is opened.
void frmCustList::lstItems_DblClick() {
    OpenListedRecord(
        *lstItems, [](const QString& key) { return OpenCustomer(ListKeyNumber(key)); }, {}, true, kName,
        [this] { ErrorTail(kName, [&] { FillCustomerList(sortedByLastName()); }); }, detailPairs());
}

void frmCustList::cmdCustDetail_Click() { lstItems_DblClick(); }

void frmCustList::cmdAdd_Click() {
    ErrorTail(kName, [&] { Forms::get<frmCustomer>().ShowWindow(); });
}

void frmCustList::cmdDelete_Click() {
    // A customer who still owes is kept: the receivables list shows balances by customer.
    QString refusal;
    // When the balance cannot be read, the method stops here, so no customer is deleted while the
    // debt is unknown.
    if (!ErrorTail(kName, [&] {
            // Leaves only the lambda: with no row selected the refusal stays empty and
            // DeleteSelectedRow is still called.
            if (lstItems->selectedRow() < 0) return;
            const QString key = lstItems->selectedKey();
            if (!key.isEmpty()) refusal = CustomerDeleteRefusal(CustomerBalanceOwed(key.toInt()));
        }))
        return;
    if (!refusal.isEmpty()) {
        MsgBox(refusal, mb::OKOnly | mb::Exclamation);
        return;
    }
    // Reached only without a refusal. The table and key column given here decide which record the
    // row's key stands for.
    DeleteSelectedRow(
        *lstItems,
        {"Are you sure that you want to delete this customer?", "Delete invoice item", "tblCustomers",
         "CustomerID", kName},
        [this] { ErrorTail(kName, [&] { FillCustomerList(sortedByLastName()); }); }, {}, detailPairs());
}

void frmCustList::cmdPrint_Click() {
    // Only the sort order is taken from this window; the printout runs its own query, so it can
    // show customers changed since the list was filled.
    ErrorTail(kName, [&] { PrintCustomerList(this, sortedByLastName()); });
}

// Reads the selected customer's record and makes a work order from it. The row may be out of date,
// so a record that no longer exists is expected here and answered with a message and a refill.
void frmCustList::cmdInvoice_Click() {
    // Set in the failure handler but acted on after ErrorTail has returned, so the refill, which
    // has an ErrorTail of its own, does not run inside the handling of the first failure.
    bool gone = false;
    ErrorTail(
        kName,
        [&] {
            const QString key = lstItems->selectedKey();
            if (key.isEmpty()) return;
            // Everything comes from the selected customer's record.
            const qint32 id = key.toInt();
            const CustomerCopy copy = CustomerCopyOf(id, false);
            // Searches the copied columns by name and takes the first match. A column that is not
            // in the copy gives an empty text and no failure, so a misspelt name would go
            // unnoticed.
            auto valueOf = [&](const char* column) {
                for (const auto& [c, v] : copy)
                    if (c == column) return v.toString();
                return QString();
            };
            CreateWorkOrderForCustomer(kName, id, valueOf("FirstBill"), valueOf("LastBill"), copy);
        },
        {err::ObjectNotSet, err::NoCurrentRecord},
        [&](long number) {
            // Deleted at another workstation since the list was filled.
            if (number != err::NoCurrentRecord) return;
            // Only NoCurrentRecord gets this far; ObjectNotSet, listed beside it, ends without a
            // message or refill.
            MsgBox("This customer no longer exists in the database.", mb::OKOnly | mb::Information);
            gone = true;
        });
    if (gone)
        RefillWithoutGoneRecord(
            *lstItems, [this] { ErrorTail(kName, [&] { FillCustomerList(sortedByLastName()); }); },
            detailPairs(), ListFailureMode::report(kName));
}

void frmCustList::cmdExcel_Click() {
    // Works from the list itself and not from a new query, unlike printing.
    ExportListToSpreadsheet(
        *lstItems, {"Billara Customers.xls", "Billara Complete Customer List", "cmdExcel_Click", 14});
}

void frmCustList::cmdExit_Click() {
    // Closing deletes the window, so nothing that uses its members may follow.
    ErrorTail(kName, [&] { Forms::close(*this); });
}
