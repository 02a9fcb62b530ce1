#include <QApplication>

#include "common/artwork.h"
#include "common/programfolder.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "shell/frmStatup.h"
#include "shell/wiring.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Billara");
    QApplication::setOrganizationName("Billara");
    QApplication::setWindowIcon(ProgramIcon());
    // The program ends through the main window's closing (or a failed start), not when the
    // start-up window or a message box happens to be the last window to close.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString folder = programfolder::resolve(QApplication::arguments());
    QString error;
    if (!programfolder::prepare(folder, &error)) {
        MsgBox(error, mb::OKOnly | mb::Critical);
        return 1;
    }
    programfolder::setPath(folder);

    WireProgram();
    Forms::get<frmStatup>().show();
    return app.exec();
}
