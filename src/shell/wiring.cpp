#include "shell/wiring.h"

#include "common/seams.h"
#include "labour/frmLaborCode.h"
#include "platform/ui/forms.h"
#include "shell/frmErr.h"
#include "shell/frmHelp.h"

void WireProgram() {
    InstallErrorWindow();
    seams::showHelp = [](QWidget* owner) { ShowHelp(owner); };
    seams::loanLabor = [](qint32 id) { Forms::get<frmLaborCode>().LoanLabor(id); };
}
