/*
 * Shows who owes money and, below, what the clicked customer owes it for. LoadAR empties both
 * lists and refills the upper one a customer at a time; a click passes the row's key, the customer
 * id as text, to LoadInvoice, which fills the lower list and corrects that customer's row from the
 * same reading. Taking a payment opens frmARApply on the selected customer and runs LoadAR when it
 * ends, whatever its outcome. A balance too large for money arrives as an empty optional: the row
 * is shown with a blank balance first and the overflow is thrown afterwards.
 */
#include "receivables/frmAR.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "lists/listTable.h"
#include "lists/modListActions.h"
#include "lists/modListFill.h"
#include "platform/core/errors.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"
#include "receivables/frmARApply.h"
#include "receivables/modReceivables.h"
#include "workorders/frmInvoice.h"
#include "workorders/modWorkOrder.h"

using kit::px;

namespace {
const QString kPlace = "frmAR";
// Columns of the customer list.
constexpr int kCompany = 1, kPhone = 4;

// A customer's row: a balance beyond money is left blank (and said).
QStringList customerCells(const CustomerBalance& c) {
    // The cells follow the column headings of lstCustomers, with the hidden id first. kCompany and
    // kPhone count on this order, so a column moved here must move there as well.
    return {QString::number(c.customerId),
            c.company,
            c.contact,
            c.address,
            c.phone,
            c.balance ? FormatMoney(*c.balance, gMoneyFormat) : QString()};
}
}  // namespace

frmAR::frmAR() {
    setObjectName("frmAR");
    setWindowTitle("Accounts Recievable");
    // Qt deletes the window once it has closed, and its child widgets and dialogs with it, so no
    // pointer to it may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    Label1 = kit::listLabel("Current Customers With Balance");
    lstCustomers = NewListTable("lstCustomers", {{HiddenColumn("CustomerID"),
                                                  {"Company Name", px(1750)},
                                                  {"Contact", px(1440)},
                                                  {"Address", px(2750)},
                                                  {"Phone Number", px(1500), Qt::AlignRight},
                                                  {"Balance", px(1440), Qt::AlignRight}}});
    lstCustomers->setMinimumSize(px(9720) / 2, px(4320) / 2);
    Label2 = kit::listLabel("Customers Unpaid Invoices");
    lvInvoices = NewListTable("lvInvoices", {{{"Invoice #", px(1440)},
                                              {"Invoice Notes", px(2000)},
                                              {"Date Recieved", px(1440), Qt::AlignRight},
                                              {"Date Finished", px(1440), Qt::AlignRight},
                                              {"WO Total", px(1440), Qt::AlignRight},
                                              {"WO Balance", px(1440), Qt::AlignRight},
                                              {"Status", px(1440), Qt::AlignRight}}});

    cmdCustDetail = kit::tallButton("cmdCustDetail", "Take Payment From Customer");
    cmdExit = kit::tallButton("cmdExit", "Close AR List");

    auto* lists = new QVBoxLayout;
    lists->setContentsMargins(8, 8, 8, 8);
    lists->addWidget(Label1);
    // The two numbers are stretch factors, not heights: 4320 against 2535 gives the customers
    // about 63 percent of the height to be shared.
    lists->addWidget(lstCustomers, 4320);
    lists->addWidget(Label2);
    lists->addWidget(lvInvoices, 2535);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addLayout(lists, 1);
    row->addWidget(kit::commandColumn({.groups = {{cmdCustDetail}},
                                       .foot = cmdExit,
                                       .margins = QMargins(8, 8, 8, 8),
                                       .leastWidth = px(2040),
                                       .panel = true}));

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(kit::band("Accounts Recievable List",
                              {.colour = QColor(0, 0, 128),
                               .picture = kit::standardPicture(QStyle::SP_FileDialogListView, 32),
                               .height = px(735)})
                        .widget);
    root->addLayout(row, 1);
    resize(px(11985), px(8730));

    connect(lstCustomers, &ListView::clicked, this, &frmAR::lstCustomers_Click);
    connect(lvInvoices, &ListView::dblClick, this, &frmAR::lvInvoices_DblClick);
    connect(cmdCustDetail, &QPushButton::clicked, this, &frmAR::cmdCustDetail_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmAR::cmdExit_Click);
    // Must stay last: it fills the lists created above, whose pointers are unset until then.
    Form_Load();
}

void frmAR::Form_Load() { LoadAR(); }

void frmAR::LoadAR() {
    ErrorTail("LoadAR", [this] {
        lvInvoices->setSorted(false);
        lvInvoices->clear();
        lstCustomers->clear();
        lstCustomers->setSorted(false);
        // The reader and the overflow list are held by shared pointers copied into the lambdas, so
        // they live as long as the lambdas do, even if those are still in use after LoadAR has
        // returned.
        const auto customers = std::make_shared<CustomersWithBalanceReader>(OpenMode::Lazy);
        const auto beyondMoney = std::make_shared<QList<CustomerBalance>>();
        FillListLazily(
            *lstCustomers,
            [this, customers, beyondMoney] {
                // One call adds at most one customer, and its result says whether the reader has
                // more. An empty result from next() adds no row.
                if (const std::optional<CustomerBalance> c = customers->next()) {
                    lstCustomers->addRow(QString::number(c->customerId), customerCells(*c));
                    if (!c->balance) beyondMoney->append(*c);
                }
                return !customers->atEnd();
            },
            // Said once the list is read, so that no message waits on a reading of the file.
            [beyondMoney] {
                // Every overflow is thrown in an ErrorTail call of its own, because a throw ends
                // the body it happens in and one call around the loop would stop at the first
                // customer.
                for (const CustomerBalance& c : std::as_const(*beyondMoney))
                    ErrorTail("LoadAR", [&] { throw BalanceOverflow(c); });
            },
            "LoadAR");
    });
}

void frmAR::LoadInvoice(qint32 lCustID) {
    ErrorTail(kPlace + " LoadInvoice", [&] {
        lvInvoices->setSorted(false);
        lvInvoices->clear();
        // Read after the list was emptied: if the reading fails, no invoices of the customer
        // clicked before remain under the new selection.
        const CustomerInvoices read = ReadCustomerInvoices(lCustID);
        // The same text LoadAR uses as row key, so the row replaced or removed below is this
        // customer's. No customer in the reading means that nothing is owed any more, and the row
        // goes.
        const QString key = QString::number(lCustID);
        if (read.customer)
            lstCustomers->rows().putRow(key, customerCells(*read.customer));
        else
            lstCustomers->rows().removeKey(key);
        for (const UnpaidInvoice& i : read.invoices)
            lvInvoices->addRow(i.workOrderId,
                               {i.workOrderId, i.notes, FormatDateValue(i.received, gDateFormat),
                                FormatDateValue(i.finished, gDateFormat), FormatMoney(i.total, gMoneyFormat),
                                FormatMoney(i.balance, gMoneyFormat), i.status});
        // Thrown last, when the invoices and the row with its blank balance are already in place.
        if (read.customer && !read.customer->balance) throw BalanceOverflow(*read.customer);
    });
}

void frmAR::lstCustomers_Click() {
    // Keys were written with QString::number, so toInt() gives the customer id back.
    ErrorTail("lstCustomers_Click", [this] { LoadInvoice(lstCustomers->selectedKey().toInt()); },
              {err::ObjectNotSet});
}

void frmAR::lvInvoices_DblClick() {
    // The callback repeats the click on the selected customer, which reads both the invoices and
    // the customer's balance again.
    OpenSelectedWorkOrder(*lvInvoices, true, kPlace, [this] { lstCustomers_Click(); });
}

void frmAR::cmdCustDetail_Click() {
    ErrorTail("cmdCustDetail_Click",
              [this] {
                  // Id and row are taken before the dialog runs, as LoadAR rebuilds the list
                  // afterwards and a row number means nothing then.
                  const qint32 id = lstCustomers->selectedKey().toInt();
                  const int row = lstCustomers->selectedRow();
                  const ModalChild dialog(new frmARApply(this));
                  // Filled before it is shown. Company and phone come from the list row, while the
                  // dialog reads the invoices itself.
                  dialog->LoadInvoice(id, lstCustomers->text(row, kCompany), lstCustomers->text(row, kPhone));
                  Dialogs::current().runModal(*dialog);
                  // The dialog is a child of this window; if both were deleted while it ran,
                  // LoadAR would work on a destroyed object.
                  if (!dialog) return;  // gone with this window
                  // Whatever the dialog stored, another workstation may have paid meanwhile: the
                  // lists show the balances as stored now.
                  LoadAR();
              },
              {err::ObjectNotSet});
}

void frmAR::cmdExit_Click() {
    ErrorTail("cmdExit_Click", [this] { Forms::close(*this); });
}
