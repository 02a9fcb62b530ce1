/*
 * Edits one row of tblCustomers, adds new ones and lists the work orders that carry the customer.
 * The hidden txtCustID is the state the rest turns on: empty means a new customer, a number means
 * the stored one. table_ ties the boxes to their columns and edits_ holds what was last loaded, so
 * that save can pass on just the changed values of a stored customer. OpenCustomer and
 * LoadCustomer lead into showCustomer, which clears, loads and remembers in that order; save uses
 * it too, to show the row as stored.
 */
#include "customers/frmCustomer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "customers/custWidgets.h"
#include "customers/modCustomers.h"
#include "lists/modListActions.h"
#include "platform/db/recordset.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "platform/ui/listview.h"
#include "workorder_data/payments.h"
#include "workorders/modWorkOrder.h"

namespace {

const QString kName = "frmCustomer";
const QString kCustomerGone = "This customer no longer exists in the database.";

QComboBox* combo(const char* name, const QStringList& items) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    box->setEditable(true);
    box->addItems(items);
    // Filling an empty combo box selects its first item, so the selection is taken back. Otherwise
    // a new window would start with "A" and "Retail", and a save could store them though nobody
    // chose them.
    box->setCurrentIndex(-1);
    return box;
}

DateBox* dateBox(const char* name) {
    auto* box = new DateBox;
    box->setObjectName(name);
    box->setDisplayFormat(QtDateFormat(gDateFormat));
    return box;
}

QWidget* tabPage(const QString& bannerText, QLayout* body) {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* title = new QLabel(bannerText);
    QFont f = title->font();
    f.setPointSize(12);
    f.setBold(true);
    title->setFont(f);
    column->addWidget(title);
    column->addLayout(body, 1);
    return page;
}

}  // namespace

frmCustomer::frmCustomer() {
    using namespace custui;
    setObjectName(kName);
    setWindowTitle("Add / Edit Customers");
    MarkRecordWindow(*this);
    setAttribute(Qt::WA_DeleteOnClose);

    txtCustID = textBox("txtCustID");
    txtCustID->hide();
    txtFirstName = textBox("txtFirstName");
    txtLastName = textBox("txtLastName");
    txtSpouseName = textBox("txtSpouseName");
    txtCompanyName = textBox("txtCompanyName");
    txtBillingAddress = addressBox("txtBillingAddress");
    txtZip = textBox("txtZip");
    txtState = textBox("txtState");
    txtCity = textBox("txtCity");
    txtHomeNumber = textBox("txtHomeNumber");
    txtWorkNumber = textBox("txtWorkNumber");
    txtCellNumber = textBox("txtCellNumber");
    txtFaxNumber = textBox("txtFaxNumber");
    txtEmailAddress = textBox("txtEmailAddress");
    txtResaleNumber = textBox("txtResaleNumber");
    txtCreditLimit = textBox("txtCreditLimit");
    chkAcceptChecks = new QCheckBox("Accept Checks");
    chkAcceptCharge = new QCheckBox("Accept Charge");
    chkTaxExempt = new QCheckBox("Tax Exempt");
    cboPricing = combo("cboPricing", {"A", "B", "C", "D"});
    cboCustomerType = combo("cboCustomerType", {"Retail", "Wholesale", "Commercial"});
    txtCustomerSince = dateBox("txtCustomerSince");
    txtCustBDay = dateBox("txtCustBDay");
    txtSpouseBDay = dateBox("txtSpouseBDay");

    auto* personal = new QHBoxLayout;
    auto* left = new QGridLayout;
    int r = 0;
    // Puts one captioned line at row r of the grid and moves r on, so the calls below lay out the
    // form from top to bottom. An empty label leaves column 0 free; a second box shares column 1
    // with the first and takes the spare width.
    auto row = [&](QGridLayout* grid, const QString& label, QWidget* box, QWidget* second = nullptr) {
        if (!label.isEmpty()) {
            auto* caption = new QLabel(label);
            // The label names its box to screen readers; a pair of boxes shares it, naming neither.
            if (!second) caption->setBuddy(box);
            grid->addWidget(caption, r, 0);
        }
        if (second) {
            auto* pair = new QHBoxLayout;
            pair->addWidget(box);
            pair->addWidget(second, 1);
            grid->addLayout(pair, r, 1);
        } else {
            grid->addWidget(box, r, 1);
        }
        ++r;
    };
    row(left, "First Name", txtFirstName);
    row(left, "Last Name", txtLastName);
    row(left, "Spouse Name", txtSpouseName);
    row(left, "Company Name", txtCompanyName);
    row(left, "Billing Address", txtBillingAddress);
    row(left, "Postal, State", txtZip, txtState);
    row(left, "City", txtCity);
    row(left, "Home Number", txtHomeNumber);
    row(left, "Work Number", txtWorkNumber);
    row(left, "Cell Number", txtCellNumber);
    row(left, "Fax Number", txtFaxNumber);
    row(left, "E-mail Address", txtEmailAddress);
    // After twelve calls r is 12, the first unused row; giving it the stretch keeps the boxes
    // together at the top.
    left->setRowStretch(r, 1);
    // Both grids share r through the capture, so it has to start again at 0, or the right column
    // would begin at row 12.
    r = 0;
    auto* right = new QGridLayout;
    row(right, "Resale Number", txtResaleNumber);
    row(right, "Credit Limit", txtCreditLimit);
    row(right, {}, chkAcceptChecks);
    row(right, {}, chkAcceptCharge);
    row(right, "Default Pricing", cboPricing);
    row(right, "Type", cboCustomerType);
    row(right, "Customer Since", txtCustomerSince);
    row(right, "Cust B-day", txtCustBDay);
    row(right, "Spouse B-day", txtSpouseBDay);
    row(right, {}, chkTaxExempt);
    right->setRowStretch(r, 1);
    personal->addLayout(left, 3);
    personal->addSpacing(20);
    personal->addLayout(right, 2);

    lstEquipment = new ListView;
    lstEquipment->setObjectName("lstEquipment");
    lstEquipment->setColumns({"Year", "Make", "Model", "State ID #", "Serial Number"},
                             {80, 120, 120, 100, 140});
    auto* equipment = new QVBoxLayout;
    equipment->addWidget(lstEquipment);

    lvInvoices = new ListView;
    lvInvoices->setObjectName("lvInvoices");
    // The seven columns take the values in the order in which LoadInvoice passes them to addRow,
    // so a column moved here has to move there too.
    lvInvoices->setColumnLayout({{"Invoice #", 90},
                                 {"Invoice Notes", 220, Qt::AlignLeft, true},
                                 {"Date Recieved", 100},
                                 {"Date Finished", 100},
                                 {"WO Total", 100, Qt::AlignRight},
                                 {"WO Balance", 100, Qt::AlignRight},
                                 {"Status", 90}});
    auto* history = new QVBoxLayout;
    history->addWidget(lvInvoices);

    SSActiveTabs1 = new QTabWidget;
    SSActiveTabs1->setObjectName("SSActiveTabs1");
    SSActiveTabs1->addTab(tabPage("Personal Information", personal), "Personal Information");
    SSActiveTabs1->addTab(tabPage("Equipment List", equipment), "Customer Equipment");
    SSActiveTabs1->addTab(tabPage("Customer Invoices", history), "Customer Invoices");

    cmdCustDetail = custui::button("cmdCustDetail", "Save Customer Information");
    cmdAdd = custui::button("cmdAdd", "Add New Customer");
    cmdPrint = custui::button("cmdPrint", "Print Customer Detail");
    cmdPrint->hide();
    cmdInvoice = custui::button("cmdInvoice", "Create New Invoice");
    cmdExit = custui::button("cmdExit", "Close Customer Information");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdCustDetail, cmdAdd, cmdPrint, cmdInvoice}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(custui::banner("Add / Edit Customer Information").widget);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->addWidget(SSActiveTabs1, 1);
    body->addLayout(buttons);
    page->addLayout(body, 1);
    page->addWidget(txtCustID);

    connect(cmdCustDetail, &QPushButton::clicked, this, &frmCustomer::cmdCustDetail_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmCustomer::cmdAdd_Click);
    connect(cmdInvoice, &QPushButton::clicked, this, &frmCustomer::cmdInvoice_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCustomer::cmdExit_Click);
    connect(lvInvoices, &ListView::dblClick, this, &frmCustomer::lvInvoices_DblClick);
    // The tab bar also reports a click on the tab already in front, which currentChanged would
    // not, so a click can refresh the history without a change of tab.
    connect(SSActiveTabs1->tabBar(), &QTabBar::tabBarClicked, this, &frmCustomer::SSActiveTabs1_Click);
    OnKeyPress(txtCreditLimit, [](int& key) { DecimalKeyFilter(key); });
    OnKeyPress(txtCustomerSince,
               [](int& key) { ErrorTail("txtCustomerSince_KeyPress", [&] { DecimalKeyFilter(key, '/'); }); });

    // An empty box leaves its column as it is: it writes nothing and is no change.
    using recordbox::text;
    table_ = {text("ContactFirstName", "First Name", txtFirstName, true),
              text("ContactLastName", "Last Name", txtLastName, true),
              text("ContactSpouse", "Spouse Name", txtSpouseName, true),
              text("CompanyName", "Company Name", txtCompanyName, true),
              text("Address", "Billing Address", txtBillingAddress, true),
              text("PostalCode", "Postal", txtZip, true),
              text("State", "State", txtState, true),
              text("City", "City", txtCity, true),
              text("PhoneNumber", "Home Number", txtHomeNumber, true),
              text("WorkPhone", "Work Number", txtWorkNumber, true),
              text("CellPhone", "Cell Number", txtCellNumber, true),
              text("FaxNumber", "Fax Number", txtFaxNumber, true),
              text("EmailAddr", "E-mail Address", txtEmailAddress, true),
              text("ResaleNo", "Resale Number", txtResaleNumber, true)};
    RecordBox credit = text("CreditLim", "Credit Limit", txtCreditLimit, true);
    // The credit limit is shown as plain text without the money format, so that the box holds
    // something that can also be typed through its decimal key filter. A null limit leaves the box
    // empty, which keeps it apart from a limit of zero.
    credit.show = [box = txtCreditLimit](const QVariant& v) {
        box->setText(v.isNull() ? QString() : v.value<Currency>().toPlainText());
    };
    table_.append(credit);
    table_.append(recordbox::choice("DefaultPricing", "Default Pricing", cboPricing, true));
    table_.append(recordbox::choice("TypeID", "Type", cboCustomerType, true));
    table_.append(recordbox::date("CustSince", "Customer Since", txtCustomerSince, true));
    table_.append(recordbox::date("CustBDay", "Cust B-day", txtCustBDay, true));
    table_.append(recordbox::date("SpouseBDay", "Spouse B-day", txtSpouseBDay, true));
    // The field list is handed over once the last box has been appended; a box added to table_
    // after this line would be missing from the list edits_ was given.
    edits_.setFields(table_.fields());
}

frmCustomer::~frmCustomer() { RemoveBoxHandlers(this); }

void frmCustomer::ShowWindow() {
    Forms::show(*this);
    activateWindow();
    setFocus();
}

// This empties txtCustID as well, so the window stands for a new customer until showCustomer puts
// a number back.
void frmCustomer::clearAll() {
    for (QLineEdit* box : {txtCustID, txtFirstName, txtLastName, txtSpouseName, txtCompanyName, txtZip,
                           txtState, txtCity, txtHomeNumber, txtWorkNumber, txtCellNumber, txtFaxNumber,
                           txtEmailAddress, txtResaleNumber, txtCreditLimit})
        box->clear();
    txtBillingAddress->clear();
    for (QComboBox* box : {cboPricing, cboCustomerType}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    for (DateBox* box : {txtCustomerSince, txtCustBDay, txtSpouseBDay}) box->setDate(QDate());
    lvInvoices->clear();
}

void frmCustomer::LoadCustomer(qint32 lCustID) {
    ErrorTail(kName, [&] { showCustomer(lCustID); });
}

bool frmCustomer::showCustomer(qint32 id) {
    // Every box starts empty, so that nothing of the customer shown before stays behind.
    clearAll();
    // Set after clearAll, which empties this box too, and before the query, so the number stands
    // even when no row is found. A save is then an update of that number and not the addition of a
    // customer.
    txtCustID->setText(QString::number(id));
    Recordset rs(gConnection, "SELECT * FROM tblCustomers WHERE CustomerID = ?", {id}, OpenMode::Forward);
    const bool found = !rs.eof();
    if (found) {
        table_.show(rs);
        // Taken from the same row that was just shown, so a later comparison starts from the
        // values the user saw.
        edits_.remember(rs);
    } else {
        // Nothing stored under the number: a save has nothing to update (and says so).
        edits_.rememberNew();
    }
    LoadInvoice(id);
    return found;
}

// The work orders are reached through tblInvCustomers, which holds the link to the customer and
// the notes; the inner join leaves out a link whose work order is not in tblInvoices.
void frmCustomer::LoadInvoice(qint32 lCustID) {
    ErrorTail(kName + " LoadInvoice", [&] {
        Recordset rs(
            gConnection,
            "SELECT tblInvoices.WorkorderID AS WorkorderID, Status, DateReceived, datefinished, WOTotal, "
            "WOPayTotal, tblInvCustomers.InvoiceNotes AS InvoiceNotes FROM tblInvCustomers INNER JOIN "
            "tblInvoices ON tblInvCustomers.WorkorderID = tblInvoices.WorkorderID WHERE "
            "tblInvCustomers.CustomerID = ?",
            {lCustID}, OpenMode::Forward);
        lvInvoices->setSorted(false);
        lvInvoices->clear();
        // Amounts beyond the range of money are gathered over the whole loop and said once after
        // it, so that they do not bring up a message for each row.
        AmountsBeyondMoney beyond;
        for (; !rs.eof(); rs.moveNext()) {
            const QString id = rs.text("WorkorderID");
            const auto whose = [&] { return "Invoice " + id; };
            const QString total = beyond.moneyText(whose, [&] { return rs.value("WOTotal"); });
            // Stays blank when Balance yields no value, which keeps an unknown balance apart from
            // a balance of zero.
            QString owed;
            beyond.keep(whose, [&] {
                const std::optional<Currency> balance = Balance(rs.value("WOTotal"), rs.value("WOPayTotal"));
                if (balance) owed = FormatMoney(*balance, gMoneyFormat);
            });
            lvInvoices->addRow(
                id, {id, rs.text("InvoiceNotes"), FormatDateValue(rs.value("DateReceived"), gDateFormat),
                     FormatDateValue(rs.value("datefinished"), gDateFormat), total, owed, rs.text("Status")});
        }
        beyond.say(kName + " LoadInvoice");
    });
}

SaveOutcome frmCustomer::save() {
    const bool adding = txtCustID->text().isEmpty();
    // Only a new customer is checked. For a stored one an emptied Last Name box writes nothing, so
    // the name in the table stays.
    if (adding && txtLastName->text().isEmpty()) {
        MsgBox("Before you can save a new customer you must at least enter a Last Name.",
               mb::OKOnly | mb::Information);
        return SaveOutcome::Failed;
    }
    const qint32 id = adding ? 0 : txtCustID->text().toInt();
    // Starts as the known number and is replaced by the one StoreCustomer returns. For a new
    // customer id stays 0 while stored becomes, say, 57; show then loads customer 57 and puts that
    // number into txtCustID, so the next save updates the row and does not add a second one.
    qint32 stored = id;
    const SaveOutcome outcome = SaveShownRecord(
        edits_,
        {.record = "Customer " + QString::number(id),
         .vanished = kCustomerGone,
         .open =
             [&] { return Recordset(gConnection, "SELECT * FROM tblCustomers WHERE CustomerID = ?", {id}); },
         .write =
             [&](const QStringList& changed) {
                 // A new record passes no column list, so nothing limits what is written. For a
                 // stored one the list restricts the update to the changed columns and leaves
                 // alone what another workstation has put into the others.
                 stored = StoreCustomer(id, table_.values(changed),
                                        edits_.isNew() ? std::nullopt : std::optional(changed));
             },
         .show = [&] { return showCustomer(stored); },
         .place = kName + " cmdCustomerDetail"});
    if (outcome == SaveOutcome::Stored) MsgBox("Update Complete", mb::OKOnly | mb::Information);
    return outcome;
}

void frmCustomer::cmdCustDetail_Click() { save(); }

void frmCustomer::cmdAdd_Click() {
    ErrorTail(kName, [&] {
        // clearAll empties the number and the boxes, and rememberNew drops the earlier row as the
        // basis for comparison; without the second call the empty boxes would be held against the
        // customer shown before.
        clearAll();
        edits_.rememberNew();
    });
}

void frmCustomer::cmdInvoice_Click() {
    ErrorTail(kName + " cmdInvoice", [&] {
        if (txtCustID->text().isEmpty()) {
            MsgBox(
                "This customer has not been saved to the database please click on save before trying to "
                "create an invoice.",
                mb::OKOnly | mb::Information);
            return;
        }
        // The copy comes from the boxes as they stand, so edits not saved yet go onto the work
        // order too. The target columns are the same eleven as in kCopyColumns of
        // modCustomers.cpp; a column added there has to be added here as well.
        const CustomerCopy copy = {
            {"LastBill", txtLastName->text()},    {"FirstBill", txtFirstName->text()},
            {"CompBill", txtCompanyName->text()}, {"Addr1Bill", txtBillingAddress->toPlainText()},
            {"CityBill", txtCity->text()},        {"StBill", txtState->text()},
            {"PostalBill", txtZip->text()},       {"PhoneBill", txtHomeNumber->text()},
            {"FaxBill", txtFaxNumber->text()},    {"WorkPhone", txtWorkNumber->text()},
            {"CellPhone", txtCellNumber->text()},
        };
        CreateWorkOrderForCustomer(kName + " cmdInvoice", txtCustID->text().toInt(), txtFirstName->text(),
                                   txtLastName->text(), copy);
    });
}

void frmCustomer::cmdExit_Click() {
    ErrorTail(kName, [&] { Forms::close(*this); });
}

void frmCustomer::closeEvent(QCloseEvent* event) {
    CloseRecordWindow(*event, edits_.holdsEdits(), [this] { return save(); });
}

void frmCustomer::lvInvoices_DblClick() {
    // The last argument refills the history of the customer shown, so that a row whose work order
    // has changed or gone can be brought up to date.
    OpenSelectedWorkOrder(*lvInvoices, true, kName, [this] { LoadInvoice(txtCustID->text().toInt()); });
}

void frmCustomer::SSActiveTabs1_Click(int index) {
    ErrorTail(kName, [&] {
        // The index is -1 for a click beside the tabs, and without a customer number there is no
        // history to read. Which tab was clicked makes no other difference.
        if (index >= 0 && !txtCustID->text().isEmpty()) LoadInvoice(txtCustID->text().toInt());
    });
}

bool OpenCustomer(qint32 customerId) {
    // The check comes before Forms::get, so that no window is fetched for a customer who cannot be
    // shown.
    if (!RecordStillStored("tblCustomers", "CustomerID", customerId, kCustomerGone)) return false;
    frmCustomer& w = Forms::get<frmCustomer>();
    w.ShowWindow();
    w.LoadCustomer(customerId);
    return true;
}
