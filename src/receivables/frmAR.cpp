#include "receivables/frmAR.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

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
}  // namespace

frmAR::frmAR() {
    setObjectName("frmAR");
    setWindowTitle("Accounts Recievable");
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
    Form_Load();
}

void frmAR::Form_Load() { LoadAR(); }

void frmAR::LoadAR() {
    ErrorTail("LoadAR", [this] {
        lvInvoices->setSorted(false);
        lvInvoices->clear();
        lstCustomers->clear();
        lstCustomers->setSorted(false);
        balances_.clear();
        const std::shared_ptr<Recordset> rs = OpenCustomersWithBalance(OpenMode::Lazy);
        const CustomerBalanceColumns columns(*rs);
        FillListLazily(
            *lstCustomers, rs,
            [this, columns](const Recordset& row) {
                const CustomerBalance c = columns.read(row);
                const QString id = QString::number(c.customerId);
                lstCustomers->addRow(
                    id, {id, c.company, c.contact, c.address, c.phone, FormatMoney(c.balance, gMoneyFormat)});
                balances_.insert(c.customerId, c.balance);
            },
            {}, "LoadAR");
    });
}

void frmAR::LoadInvoice(qint32 lCustID) {
    ErrorTail(kPlace + " LoadInvoice", [&] {
        lvInvoices->setSorted(false);
        lvInvoices->clear();
        for (const UnpaidInvoice& i : UnpaidInvoices(lCustID))
            lvInvoices->addRow(i.workOrderId,
                               {i.workOrderId, i.notes, FormatDateValue(i.received, gDateFormat),
                                FormatDateValue(i.finished, gDateFormat), FormatMoney(i.total, gMoneyFormat),
                                FormatMoney(i.balance, gMoneyFormat), i.status});
    });
}

void frmAR::lstCustomers_Click() {
    ErrorTail("lstCustomers_Click", [this] { LoadInvoice(lstCustomers->selectedKey().toInt()); },
              {err::ObjectNotSet});
}

void frmAR::lvInvoices_DblClick() {
    OpenSelectedWorkOrder(*lvInvoices, true, kPlace, [this] { lstCustomers_Click(); });
}

void frmAR::cmdCustDetail_Click() {
    ErrorTail("cmdCustDetail_Click",
              [this] {
                  const qint32 id = lstCustomers->selectedKey().toInt();
                  const int row = lstCustomers->selectedRow();
                  frmARApply dialog(this);
                  dialog.LoadInvoice(id, lstCustomers->text(row, kCompany), lstCustomers->text(row, kPhone),
                                     balances_.value(id));
                  connect(&dialog, &frmARApply::paymentsApplied, this, &frmAR::LoadAR);
                  Dialogs::current().runModal(dialog);
              },
              {err::ObjectNotSet});
}

void frmAR::cmdExit_Click() {
    ErrorTail("cmdExit_Click", [this] { Forms::close(*this); });
}
