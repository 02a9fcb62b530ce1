#include "shell/wiring.h"

#include "common/seams.h"
#include "customers/frmCustSearch.h"
#include "customers/frmCustomer.h"
#include "shell/frmErr.h"

void WireProgram() {
    InstallErrorWindow();
    seams::loadCustomer = [](qint32 customerId) { OpenCustomer(customerId); };
    seams::attachCustomer = [](const QString& workOrderId) { AttachCustomerToWorkOrder(workOrderId); };
}
