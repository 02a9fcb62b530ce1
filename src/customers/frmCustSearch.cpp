/*
 * Looks up customers in tblCustomers by one of three typed boxes, lists the hits and shows the
 * selected one in a detail pane. The search box changed last sets gSearchKind, and
 * cmdCustSearch_Click turns that kind into a query whose result columns detailPairs later
 * addresses by position. What a double-click does hangs on attachWorkOrder_: empty opens the
 * customer, filled puts the customer on that work order. AttachCustomerToWorkOrder leads into the
 * second mode and sets the work order before it shows the window.
 */
#include "customers/frmCustSearch.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/formats.h"
#include "customers/custWidgets.h"
#include "customers/frmCustomer.h"
#include "customers/modCustomers.h"
#include "lists/listTable.h"
#include "lists/modListActions.h"
#include "lists/modTypedTextSearch.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "workorders/modWorkOrder.h"

namespace {

const QString kName = "frmCustSearch";

// The box changed last, over every opening of the window in this run.
int gSearchKind = 0;

using kit::px;

}  // namespace

// The kind lives at file level and not in the window, so it outlasts a window deleted on closing
// and can be asked for without one.
int frmCustSearch::searchKind() { return gSearchKind; }

frmCustSearch::frmCustSearch() {
    setObjectName(kName);
    setWindowTitle("Customer Search");
    setAttribute(Qt::WA_DeleteOnClose);

    txtLast = custui::textBox("txtLast");
    txtComp = custui::textBox("txtComp");
    txtPhone = custui::textBox("txtPhone");
    cmdCustSearch = custui::button("cmdCustSearch", "Search Customer Database");
    cboAddCust = custui::button("cboAddCust", "Add Customer");
    cmdCancel = custui::button("cmdCancel", "Close Search");

    // Fourteen columns: the key in column 0, five visible ones in 1 to 5, and eight hidden ones in
    // 6 to 13 that carry values for the detail pane. The order has to match s.columns in
    // cmdCustSearch_Click, whose first entry belongs to column 1, and the numbers in detailPairs.
    lstItems = NewListTable("lstItems", {{HiddenColumn("CustID"),
                                          {"Customer Name", px(2300)},
                                          {"Company Name", px(2300)},
                                          {"Address", px(2500)},
                                          {"Phone Number", px(1500), Qt::AlignRight},
                                          {"Fax Number", px(1500), Qt::AlignRight},
                                          HiddenColumn(""),
                                          HiddenColumn(""),
                                          HiddenColumn(""),
                                          HiddenColumn(""),
                                          HiddenColumn(""),
                                          HiddenColumn(""),
                                          HiddenColumn(""),
                                          HiddenColumn("")}});

    const custui::DetailPane pane = custui::detailPane("txtEmailAddress", "Email Addr");
    Frame1 = pane.frame;
    txtFirstName = pane.txtFirstName;
    txtLastName = pane.txtLastName;
    txtEmailAddress = pane.txtThird;
    txtCompanyName = pane.txtCompanyName;
    txtHomeNumber = pane.txtHomeNumber;
    txtWorkNumber = pane.txtWorkNumber;
    txtBillingAddress = pane.txtBillingAddress;
    txtZip = pane.txtZip;
    txtState = pane.txtState;
    txtCity = pane.txtCity;
    txtFaxNumber = pane.txtFaxNumber;
    txtCellNumber = pane.txtCellNumber;

    QWidget* band = custui::banner("Search Customer Database", {cboAddCust, cmdCancel}).widget;

    QGroupBox* search = kit::detailPane({.labels = kit::PaneLabels::Plain},
                                        {{{{"Last Name", {txtLast}}}, 1},
                                         {{{"Company Name", {txtComp}}}, 1},
                                         {{{"Phone Number", {txtPhone}}}, 1}},
                                        {cmdCustSearch});

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(band);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(search);
    body->addWidget(lstItems, 1);
    body->addWidget(Frame1);
    page->addLayout(body, 1);

    auto run = [this] { cmdCustSearch_Click(); };
    // The numbers 1, 2 and 3 are the kinds that cmdCustSearch_Click lists in s.kinds; changing one
    // here but not there would search the wrong column.
    WatchSearchBox(txtLast, 1, &gSearchKind, run);
    WatchSearchBox(txtComp, 2, &gSearchKind, run);
    WatchSearchBox(txtPhone, 3, &gSearchKind, run);
    connect(cmdCustSearch, &QPushButton::clicked, this, &frmCustSearch::cmdCustSearch_Click);
    connect(cboAddCust, &QPushButton::clicked, this, &frmCustSearch::cboAddCust_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCustSearch::cmdCancel_Click);
    connect(lstItems, &ListView::clicked, this, &frmCustSearch::lstItems_Click);
    connect(lstItems, &ListView::dblClick, this, &frmCustSearch::lstItems_DblClick);
}

// The child boxes are destroyed by the QWidget base after this body has run, so their handlers,
// which lead back to this window, are removed while both still exist.
frmCustSearch::~frmCustSearch() { RemoveBoxHandlers(this); }

void frmCustSearch::loadinv(const QString& sInvoice) {
    ErrorTail(kName, [&] { attachWorkOrder_ = sInvoice; });
}

void frmCustSearch::ShowWindow() {
    Forms::show(*this);
    activateWindow();
    setFocus();
}

void frmCustSearch::cmdCustSearch_Click() {
    TypedSearch s;
    s.source = "SELECT * FROM tblCustomers";
    s.kinds = {{1, "ContactLastName", txtLast->text(), {}},
               {2, "CompanyName", txtComp->text(), {}},
               {3, "PhoneNumber", txtPhone->text(), {}}};
    // gSearchKind is 0 until a box has been changed, and none of the three kinds above has that
    // number. This entry covers such a search; as a LIKE pattern, "% %" matches a company name
    // with a space in it.
    s.otherKinds = {0, "CompanyName", {}, "% %"};
    s.orderBySearched = false;
    s.keyField = "CustomerID";
    // The visible name is put together from two fields, so the first and last name are listed
    // again further down, in columns 6 and 7, where the detail pane can show them apart.
    s.columns = {ResultColumn::custom([](const Recordset& rs) {
                     return CustomerNameText(rs.value("ContactLastName"), rs.value("ContactFirstName"));
                 }),
                 ResultColumn::plain("CompanyName"),
                 ResultColumn::plain("Address"),
                 ResultColumn::plain("PhoneNumber"),
                 ResultColumn::plain("FaxNumber"),
                 ResultColumn::plain("ContactFirstName"),
                 ResultColumn::plain("ContactLastName"),
                 ResultColumn::plain("WorkPhone"),
                 ResultColumn::plain("PostalCode"),
                 ResultColumn::plain("State"),
                 ResultColumn::plain("City"),
                 ResultColumn::plain("CellPhone"),
                 ResultColumn::plain("EmailAddr")};
    s.mode = ListFailureMode::report(kName);
    TypedTextSearch(s, gSearchKind, *lstItems);
}

QList<DetailPair> frmCustSearch::detailPairs() const {
    return {{txtCompanyName, 2}, {txtBillingAddress, 3}, {txtHomeNumber, 4},  {txtFaxNumber, 5},
            {txtFirstName, 6},   {txtLastName, 7},       {txtWorkNumber, 8},  {txtZip, 9},
            {txtState, 10},      {txtCity, 11},          {txtCellNumber, 12}, {txtEmailAddress, 13}};
}

void frmCustSearch::lstItems_Click() {
    ShowListDetail(*lstItems, detailPairs(), true, ListFailureMode::silent());
}

void frmCustSearch::lstItems_DblClick() {
    if (attachWorkOrder_.isEmpty()) {
        // A customer deleted at another workstation is said, and the search is run again.
        OpenListedRecord(
            *lstItems, [](const QString& key) { return OpenCustomer(ListKeyNumber(key)); }, {}, true, kName,
            [this] { cmdCustSearch_Click(); }, detailPairs());
        return;
    }
    // Without a selected row, or with a row that carries no key, there is no customer to attach
    // and the work order is left alone.
    const int row = lstItems->selectedRow();
    if (row < 0) return;
    const QString key = lstItems->key(row);
    if (key.isEmpty()) return;
    const qint32 id = key.toInt();
    const QString question = "Would you like to add " + txtFirstName->text() + " " + txtLastName->text() +
                             " to invoice number " + attachWorkOrder_ + "?";
    if (MsgBox(question, mb::YesNo | mb::Question, "Delete invoice item") != mb::Yes) return;
    // The copy keeps the number for the calls below independent of the member, which unloadWindow
    // clears.
    const QString workOrder = attachWorkOrder_;
    // A failed attach is reported, and the window stays in attach mode.
    if (!ErrorTail(kName + " Attach Customer", [&] { AttachCustomer(workOrder, id); })) return;
    // The work order is opened after the attach has gone through, so that it is read with the new
    // customer on it.
    OpenWorkOrder(workOrder);
    unloadWindow();
}

void frmCustSearch::cboAddCust_Click() {
    ErrorTail(kName, [&] { Forms::get<frmCustomer>().ShowWindow(); });
}

void frmCustSearch::cmdCancel_Click() {
    ErrorTail(kName, [&] { unloadWindow(); });
}

// Attach mode ends here, so both ways that lead through this method, cancelling and a finished
// attach, leave no work order behind.
void frmCustSearch::unloadWindow() {
    attachWorkOrder_.clear();
    Forms::close(*this);
}

void AttachCustomerToWorkOrder(const QString& workOrderId) {
    frmCustSearch& w = Forms::get<frmCustSearch>();
    w.loadinv(workOrderId);
    w.ShowWindow();
}
