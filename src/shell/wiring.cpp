#include "shell/wiring.h"

#include "common/seams.h"
#include "customers/frmCustSearch.h"
#include "customers/frmCustomer.h"
#include "documents/modInvoicePrint.h"
#include "documents/modPackingSlip.h"
#include "shell/frmErr.h"
#include "workorders/frmInvoice.h"

void WireProgram() {
    InstallErrorWindow();
    seams::printInvoice = [](QWidget* window) {
        if (auto* w = qobject_cast<frmInvoice*>(window)) ExportInvoicePdf(*w, InvoiceMode::Print);
    };
    seams::mailInvoice = [](QWidget* window, const QString& place) {
        if (auto* w = qobject_cast<frmInvoice*>(window)) MailInvoice(*w, place);
    };
    seams::loadCustomer = [](qint32 customerId) { OpenCustomer(customerId); };
    seams::attachCustomer = [](const QString& workOrderId) { AttachCustomerToWorkOrder(workOrderId); };
    seams::printPackingSlip = [](QWidget* window) {
        if (auto* w = qobject_cast<frmInvoice*>(window)) PrintPackingSlip(*w);
    };
}
