#include "workorders/modWorkOrder.h"

#include "common/errorreport.h"
#include "common/session.h"
#include "lists/modListActions.h"
#include "lists/recordEdits.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "workorder_data/modRefresh.h"
#include "workorders/frmInvoice.h"

namespace {

// Stores the new work order's three rows and raises the company's next number, all in one
// immediate transaction, so that two workstations never take one number and a failure leaves
// nothing behind. Returns the number used.
QString storeNewWorkOrder(bool skipUsedNumbers, const CustomerCopy& customer) {
    Transaction transaction(gConnection);
    // A work order for a customer deleted at another workstation is not made.
    for (const auto& [column, value] : customer)
        if (column.compare("CustomerID", Qt::CaseInsensitive) == 0 &&
            gConnection.scalar("SELECT 1 FROM tblCustomers WHERE CustomerID = ?", {value}).isNull())
            throw Failure(err::NoCurrentRecord, "No current record.");
    Recordset company = OpenCompanyRow();
    const QVariant next = company.value("invoicenumber");
    if (next.isNull()) throw Failure(err::InvalidUseOfNull, "Invalid use of Null");
    const qlonglong n = next.toLongLong();
    QString candidate = QString::number(n);
    int16_t k = 1;
    if (skipUsedNumbers) {
        // Candidates run n, n + 1, n + 2 ... and are compared with the stored numbers as text.
        while (!gConnection.scalar("SELECT 1 FROM tblInvoices WHERE WorkorderID = ?", {candidate}).isNull()) {
            if (k == INT16_MAX) throw Failure(err::Overflow, "Overflow");
            ++k;
            candidate = QString::number(n + (k - 1));
        }
    }

    Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {candidate});
    header.addNew();
    header.setValue("WorkorderID", candidate);
    header.setValue("DateReceived", Clock::today());
    header.setValue("SalesTaxRate", company.value("SalesTaxRate"));
    header.setValue("SalesTaxRate2", company.value("SalesTaxRate2"));
    header.setValue("Inprogress", -1);
    header.setValue("Status", "Open");
    header.setValue("InvoiceType", "Invoice");
    header.update();

    for (const char* table : {"tblInvCustomers", "tblInvEquipment"}) {
        Recordset row(gConnection, QString("SELECT * FROM %1 WHERE WorkorderID = ?").arg(table), {candidate});
        row.addNew();
        row.setValue("WorkorderID", candidate);
        if (QString(table) == "tblInvCustomers") {
            for (const auto& [column, value] : customer) row.setValue(column, value);
        }
        row.update();
    }

    company.setValue("invoicenumber", n + k);
    company.update();
    transaction.commit();
    return candidate;
}

}  // namespace

bool CreateWorkOrder(const QString& place, bool skipUsedNumbers, const CustomerCopy& customer) {
    static bool creating = false;
    if (creating) return false;
    struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(creating);
    // The work order shown is saved first; when the user keeps it, nothing is created.
    if (frmInvoice* shown = Forms::find<frmInvoice>(); shown && !shown->leaveShownWorkOrder()) return false;
    QString number;
    const bool forCustomer = !customer.isEmpty();
    // The customer deleted at another workstation is said, and nothing is stored.
    const bool stored = RecordSaveTail(
        place, [&] { number = storeNewWorkOrder(skipUsedNumbers, customer); },
        [&](const Failure& f) {
            return forCustomer && f.number() == err::NoCurrentRecord
                       ? QString("This customer no longer exists in the database.")
                       : QString();
        });
    if (stored) {
        WorkOrderHeaderChanged(number);
        frmInvoice& w = Forms::get<frmInvoice>();
        w.NewInvoice(number);
        w.ShowWindow();
    }
    return stored;
}

bool OpenWorkOrder(const QString& workOrderId) {
    frmInvoice& w = Forms::get<frmInvoice>();
    if (!w.LoadInvoice(workOrderId)) return false;
    w.ShowWindow();
    return true;
}

void OpenSelectedWorkOrder(ListView& list, bool ignoreEmptyKey, const QString& place,
                           const std::function<void()>& refill) {
    OpenListedRecord(
        list, OpenWorkOrder, [] { return static_cast<QWidget*>(Forms::find<frmInvoice>()); }, ignoreEmptyKey,
        place, refill);
}
