#include "shell/wiring.h"

#include "common/seams.h"
#include "customers/frmCustSearch.h"
#include "customers/frmCustomer.h"
#include "inventory/frmInvItem.h"
#include "labour/frmLaborCode.h"
#include "platform/ui/forms.h"
#include "shell/frmErr.h"
#include "shell/frmHelp.h"

void WireProgram() {
    InstallErrorWindow();
    seams::showHelp = [](QWidget* owner) { ShowHelp(owner); };
    seams::loadCustomer = [](qint32 customerId) { OpenCustomer(customerId); };
    seams::attachCustomer = [](const QString& workOrderId) { AttachCustomerToWorkOrder(workOrderId); };
    seams::loadPart = [](const QString& partNumber) { Forms::get<frmInvItem>().LoadPart(partNumber); };
    seams::loanLabor = [](qint32 id) { Forms::get<frmLaborCode>().LoanLabor(id); };
}
