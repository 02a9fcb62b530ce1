#include "shell/wiring.h"

#include "common/seams.h"
#include "shell/frmErr.h"
#include "shell/frmHelp.h"

void WireProgram() {
    InstallErrorWindow();
    seams::showHelp = [](QWidget* owner) { ShowHelp(owner); };
}
