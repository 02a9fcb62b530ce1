/*
 * Fills the hooks in seams with small functions that call the customer windows, so callers need
 * only the seams header.
 */
#include "shell/wiring.h"

#include "common/seams.h"
#include "customers/frmCustSearch.h"
#include "customers/frmCustomer.h"
#include "platform/ui/plainstyle.h"
#include "shell/frmErr.h"

void WireProgram() {
    UsePlainStyle();
    InstallErrorWindow();
    seams::loadCustomer = [](qint32 customerId) { OpenCustomer(customerId); };
    seams::attachCustomer = [](const QString& workOrderId) { AttachCustomerToWorkOrder(workOrderId); };
}
