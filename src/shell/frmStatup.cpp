#include "shell/frmStatup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "common/artwork.h"
#include "common/programfolder.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "platform/ui/widgetkit.h"
#include "shell/frmErr.h"
#include "shell/frmMain.h"
#include "shell/modEditCompany.h"

namespace {
// Gives a location file under its former name the current name. When a file of the current
// name is there already, that one counts and the former one is left alone.
void renameFormerLocationFile() {
    if (!QFile::exists(FormerLocationFilePath()) || QFile::exists(LocationFilePath())) return;
    QFile former(FormerLocationFilePath());
    if (!former.rename(LocationFilePath()))
        throw Failure(
            err::PathFileAccessError,
            "Cannot write to " + QDir::toNativeSeparators(LocationFilePath()) + ": " + former.errorString());
}
}  // namespace

void OpenDatabaseAtStart(const QString& path) {
    for (;;) {
        try {
            gConnection.close();
            gConnection.open(path);
            return;
        } catch (const Failure& f) {
            if (f.number() != err::DatabaseBusy) throw;
        }
        const QString question = QString("The database %1 is in use at another workstation. Try again?")
                                     .arg(QDir::toNativeSeparators(path));
        if (MsgBox(question, mb::RetryCancel | mb::Exclamation) != mb::Retry) Desktop::current().terminate(1);
    }
}

frmStatup::frmStatup() {
    setObjectName("frmStatup");
    setWindowTitle("Loading Billara");
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    Picture1 = new QLabel(this);
    Picture1->setPixmap(StartupPicture());
    Picture1->move(0, 0);
    Picture1->adjustSize();
    setFixedSize(Picture1->size());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmStatup::Timer1_Timer);
    Timer1->start();
}

void frmStatup::closeWindow() {
    Timer1->stop();
    hide();
    deleteLater();  // not at once: this window's own timer event is still running
}

void frmStatup::Timer1_Timer() {
    kit::BusyPointer busy;
    ErrorTail("frmStatup", [this] {
        Timer1->stop();
        gDatabasePath = DefaultDatabasePath();
        gConnectionPrefix = "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=";
        // A program folder or database that cannot be written is named now, with the reason,
        // rather than at the first save.
        programfolder::requireWritable(programfolder::path(), programfolder::PathKind::Folder);
        programfolder::requireWritable(gDatabasePath, programfolder::PathKind::File);
        renameFormerLocationFile();
        ConnectDatabase();
    });
    // A start that did not reach the main window ends here, once the user has read why: the
    // start-up window alone offers no way out.
    if (!frmMain::isShown()) Desktop::current().terminate(1);
}
