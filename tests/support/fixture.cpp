/*
 * Sets up and takes down what a test runs in: a copy of the template database in a temporary
 * folder, the globals the program reads, a fixed clock and settings held in memory. SetUp() makes
 * the folder before it opens the database inside it, and TearDown() puts the shared state back.
 */
#include "support/fixture.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include "common/programfolder.h"
#include "common/session.h"
#include "platform/ui/forms.h"

QString makeProgramFolder(const QString& parent) {
    const QString folder = QDir(parent).filePath("program");
    QDir().mkpath(folder);
    const QString db = QDir(folder).filePath("billara.mdb");
    if (!QFile::copy(BILLARA_TEMPLATE_DB, db)) ADD_FAILURE() << "cannot copy the template database";
    // QFile::copy() carries the template's permissions over, so a read-only template would yield a
    // database that cannot be written.
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    return folder;
}

void ProgramFolderTest::SetUp() {
    ASSERT_TRUE(temp_.isValid());
    SettingsStore::install(&settings_);
    Clock::setFixed(QDateTime(QDate(2026, 3, 14), QTime(9, 30, 0)));
    folder_ = makeProgramFolder(temp_.path());
    programfolder::setPath(folder_);
    gDatabasePath = databasePath();
    gConnection.open(gDatabasePath);
    gAppVersion = 2.39;
    gMoneyFormat = "$#,##0.00;($#,##0.00)";
    gDateFormat = "mm/dd/yyyy";
    gFirstRun = false;
}

void ProgramFolderTest::TearDown() {
    // Windows go first, while the connection is still open.
    Forms::unloadAll();
    gConnection.close();
    Clock::setFixed(QDateTime());
    // settings_ dies with the test object, so the installed pointer to it has to go.
    SettingsStore::install(nullptr);
}

void ClickAndType(QLineEdit* box, const QString& typed) {
    QWidget* window = box->window();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        ADD_FAILURE() << "the window of " << box->objectName().toStdString() << " is not active";
    // Without the focus, the box has to gain it from the click itself.
    box->clearFocus();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 3, box->height() / 2));
    if (!box->hasFocus()) ADD_FAILURE() << box->objectName().toStdString() << " did not take the focus";
    QTest::keyClicks(box, typed);
}
