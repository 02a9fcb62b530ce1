#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "common/programfolder.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "shell/frmErr.h"
#include "shell/globals.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Billara");
    QApplication::setOrganizationName("Billara");
    const QString folder = programfolder::resolve(QApplication::arguments());
    QString error;
    if (!programfolder::prepare(folder, &error)) {
        MsgBox(error, mb::Critical);
        return 1;
    }
    programfolder::setPath(folder);
    gDatabasePath = programfolder::file("billara.mdb");
    if (!ErrorTail("GetLocation", [] { gConnection.open(gDatabasePath); })) return 1;
    QMainWindow main;
    main.setWindowTitle("Billara");
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    Forms::setMdiArea(area);
    main.showMaximized();
    return app.exec();
}
