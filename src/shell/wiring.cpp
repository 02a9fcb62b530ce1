#include "shell/wiring.h"

#include "common/seams.h"
#include "inventory/frmInvItem.h"
#include "platform/ui/forms.h"
#include "shell/frmErr.h"
#include "shell/frmHelp.h"

void WireProgram() {
    InstallErrorWindow();
    seams::showHelp = [](QWidget* owner) { ShowHelp(owner); };
    seams::loadPart = [](const QString& partNumber) { Forms::get<frmInvItem>().LoadPart(partNumber); };
}
