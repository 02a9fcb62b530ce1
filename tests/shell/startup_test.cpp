#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <functional>

#include "common/programfolder.h"
#include "common/session.h"
#include "platform/db/connection.h"
#include "platform/ui/forms.h"
#include "shell/frmErr.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "shell/frmStatup.h"
#include "shell/modEditCompany.h"
#include "support/file_limit.h"
#include "support/fixture.h"

namespace {
const char* kNetworkMessage =
    "Your network is not currently available and the system will be connected locally until it is and you "
    "restart Billara.";

class Startup : public ProgramFolderTest {
  protected:
    QString copyDatabase(const QString& name) {
        const QString to = QDir(folder()).filePath(name);
        EXPECT_TRUE(QFile::copy(databasePath(), to));
        return to;
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Runs the start-up sequence as the start-up window's timer does.
    void start() {
        gConnection.close();
        gFirstRun = false;
        Forms::get<frmStatup>().Timer1_Timer();
    }
    // Expects the set-up wizard, closed from its title bar.
    void expectWizard() {
        dialogs_.expectModal("frmSetupBillara", [](QDialog&) { return int(QDialog::Rejected); });
    }
    // Expects the error window with this place and number, and presses Continue.
    void expectError(const QString& place, const QString& number) {
        dialogs_.expectModal("frmErr", [=](QDialog& d) {
            auto& w = static_cast<frmErr&>(d);
            EXPECT_EQ(w.txtError0->text(), place);
            EXPECT_EQ(w.txtError1->text(), number);
            w.cmdContinue->click();
            return 1;
        });
    }
};

// The fixture's scripted boxes, with an action of the other workstation before each message box
// is answered.
class ActingDialogs : public Dialogs {
  public:
    ActingDialogs(ScriptedDialogs& script, std::function<void(int)> beforeAnswer)
        : script_(script), beforeAnswer_(std::move(beforeAnswer)) {
        Dialogs::install(this);
    }
    ~ActingDialogs() override { Dialogs::install(&script_); }
    int msgBox(const QString& prompt, int style, const QString& title) override {
        beforeAnswer_(++shown_);
        return script_.msgBox(prompt, style, title);
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override {
        return script_.inputBox(prompt, title, defaultText);
    }
    QString openFile(const QString& title, const QString& filter, const QString& folder) override {
        return script_.openFile(title, filter, folder);
    }
    QString saveFile(const QString& title, const QString& filter, const QString& suggested) override {
        return script_.saveFile(title, filter, suggested);
    }
    QVariant browseForFolder(QWidget* owner, const QString& title) override {
        return script_.browseForFolder(owner, title);
    }
    int runModal(QDialog& dialog) override { return script_.runModal(dialog); }

  private:
    ScriptedDialogs& script_;
    std::function<void(int)> beforeAnswer_;
    int shown_ = 0;
};

QByteArray lines(int n, const QByteArray& line) {
    QByteArray out;
    for (int i = 0; i < n; ++i) out += line + "\r\n";
    return out;
}
}  // namespace

TEST_F(Startup, LocationFileLines) {
    const QByteArray def = databasePath().toLocal8Bit();
    const QByteArray other = copyDatabase("other.mdb").toLocal8Bit();
    const QByteArray second = copyDatabase("second.mdb").toLocal8Bit();
    const QByteArray missing = QDir(folder()).filePath("gone/billara.mdb").toLocal8Bit();
    // 250 characters that hold the path and blanks, then more that must not count.
    const QByteArray longValue = other + QByteArray(250 - other.size(), ' ') + QByteArray(50, 'x');
    struct Case {
        const char* what;
        QByteArray file;
        QByteArray path;
        bool message;
    } cases[] = {
        {"only the key", "Location=\r\n", def, false},
        {"key and blanks", "Location=     \r\n", def, false},
        {"lower-case key", "location=" + other + "\r\n", def, false},
        {"no location line", "Server=" + other + "\r\n", def, false},
        {"two lines", "Location=" + other + "\r\nLocation=" + second + "\r\n", second, false},
        {"blanks around the value", "Location=  " + other + "  \r\n", other, false},
        {"line feeds alone", "Location=" + other + "\n", other, false},
        {"missing target", "Location=" + missing + "\r\n", def, true},
        {"300 characters", "Location=" + longValue + "\r\n", other, false},
        {"1000 lines", lines(999, "Remark") + "Location=" + other + "\r\n", other, false},
        {"1000 lines, missing target", lines(999, "Remark") + "Location=" + missing + "\r\n", def, true},
        {"1001 lines", lines(999, "Remark") + "Location=" + missing + "\r\nRemark\r\n", def, false},
        {"1001 lines, all naming a file", lines(1001, "Location=" + other), def, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(LocationFilePath(), c.file);
        gDatabasePath = DefaultDatabasePath();
        if (c.message) dialogs_.expectMsgBox(kNetworkMessage, mb::OK, "", mb::OKOnly | mb::Information);
        GetLocation();
        EXPECT_EQ(gDatabasePath.toLocal8Bit(), c.path);
        EXPECT_EQ(gConnection.path().toLocal8Bit(), c.path);
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}

// A database in the program folder is named relative to the folder, one elsewhere by its full path.
TEST_F(Startup, MissingLocationFileIsCreatedAndNetLocationRewritesIt) {
    ASSERT_FALSE(QFile::exists(LocationFilePath()));
    GetLocation();
    EXPECT_EQ(readFile(LocationFilePath()), "Location=billara.mdb\r\n");
    EXPECT_EQ(gDatabasePath, databasePath());

    const QString other = copyDatabase("other.mdb");
    NetLocation(other);
    EXPECT_EQ(readFile(LocationFilePath()), "Location=other.mdb\r\n");
    EXPECT_EQ(gDatabasePath, other);
    EXPECT_EQ(gConnection.path(), databasePath());  // the caller reconnects
    GetLocation();
    EXPECT_EQ(gConnection.path(), other);

    const QString shared = QDir(temp_.path()).filePath("share/billara.mdb");
    QDir().mkpath(QFileInfo(shared).path());
    ASSERT_TRUE(QFile::copy(databasePath(), shared));
    NetLocation(shared);
    EXPECT_EQ(readFile(LocationFilePath()), "Location=" + shared.toLocal8Bit() + "\r\n");
    GetLocation();
    EXPECT_EQ(gConnection.path(), shared);
}

// Moving the database on a disk that fills at the location file's last bytes leaves the old
// location in the file, whole, and no other file beside it; the user is told the file and the
// reason, the database in use stays, and the next start opens it. With room, the new location is
// written whole.
TEST_F(Startup, TheLocationFileHoldsTheOldLocationOrTheNew) {
    const QString shared = QDir(temp_.path()).filePath("share/billara.mdb");
    QDir().mkpath(QFileInfo(shared).path());
    ASSERT_TRUE(QFile::copy(databasePath(), shared));
    ASSERT_TRUE(NetLocation(databasePath()));
    const QByteArray old = "Location=billara.mdb\r\n";
    ASSERT_EQ(readFile(LocationFilePath()), old);
    const QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray next = "Location=" + shared.toLocal8Bit() + "\r\n";

    dialogs_.expectModal("frmErr", [&](QDialog& d) {
        auto& w = static_cast<frmErr&>(d);
        EXPECT_EQ(w.txtError0->text(), "NetLocation");
        EXPECT_EQ(w.txtError1->text(), "75");
        EXPECT_EQ(w.txtError2->toPlainText(),
                  "Cannot write to " + QDir::toNativeSeparators(LocationFilePath()) + ": File too large");
        w.cmdContinue->click();
        return 1;
    });
    {
        FileSizeLimit limit(next.size() - 1);
        EXPECT_FALSE(NetLocation(shared));
    }
    EXPECT_EQ(dialogs_.pending(), 0);
    EXPECT_EQ(readFile(LocationFilePath()), old);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), files);
    EXPECT_EQ(gDatabasePath, databasePath());
    GetLocation();
    EXPECT_EQ(gConnection.path(), databasePath());

    EXPECT_TRUE(NetLocation(shared));
    EXPECT_EQ(readFile(LocationFilePath()), next);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), files);
    GetLocation();
    EXPECT_EQ(gConnection.path(), shared);
}

// A copied (or restored) program folder works on its own database, not on the one it was copied
// from; a location file that names a database by its full path is still followed.
TEST_F(Startup, ACopiedProgramFolderWorksOnItsOwnDatabase) {
    const QString shop = copyDatabase("shop.mdb");
    NetLocation(shop);
    const QString copy = QDir(temp_.path()).filePath("copy");
    ASSERT_TRUE(QDir().mkpath(copy));
    for (const char* name : {"billara.mdb", "shop.mdb", "dovra.txt"})
        ASSERT_TRUE(QFile::copy(QDir(folder()).filePath(name), QDir(copy).filePath(name))) << name;
    programfolder::setPath(copy);
    gDatabasePath = DefaultDatabasePath();
    GetLocation();
    EXPECT_EQ(gConnection.path(), QDir(copy).filePath("shop.mdb"));

    writeFile(LocationFilePath(), "Location=" + shop.toLocal8Bit() + "\r\n");
    GetLocation();
    EXPECT_EQ(gConnection.path(), shop);
}

TEST_F(Startup, FormerLocationFileName) {
    const QByteArray other = copyDatabase("other.mdb").toLocal8Bit();
    const QByteArray second = copyDatabase("second.mdb").toLocal8Bit();
    // Only the former name: it is renamed and followed. Both names: the current one counts and
    // the former one is left as it is.
    struct Case {
        QByteArray former;
        QByteArray current;
        QByteArray path;
    } cases[] = {{"Location=" + other + "\r\n", "", other},
                 {"Location=" + other + "\r\n", "Location=" + second + "\r\n", second}};
    for (const Case& c : cases) {
        QFile::remove(LocationFilePath());
        writeFile(FormerLocationFilePath(), c.former);
        if (!c.current.isEmpty()) writeFile(LocationFilePath(), c.current);
        Forms::unloadAll();
        if (&c == &cases[0]) expectWizard();  // the first start on this file is its first run
        start();
        EXPECT_EQ(gConnection.path().toLocal8Bit(), c.path);
        EXPECT_EQ(QFile::exists(FormerLocationFilePath()), !c.current.isEmpty());
        EXPECT_TRUE(frmMain::isShown());
    }
}

TEST_F(Startup, FirstRunMarkIsSetOnceAndCommitted) {
    expectWizard();
    start();
    EXPECT_TRUE(gFirstRun);
    EXPECT_EQ(gAppVersion, 2.39);
    Connection other;
    other.open(databasePath());
    EXPECT_EQ(other.scalar("SELECT FirstRunDone FROM tblMCI").toInt(), -1);

    // The second start finds the mark and writes nothing to the company row.
    other.execute("CREATE TABLE writes (n INTEGER)");
    other.execute(
        "CREATE TRIGGER count_writes AFTER UPDATE ON tblMCI BEGIN INSERT INTO writes VALUES (1); END");
    other.close();
    Forms::unloadAll();
    start();
    EXPECT_FALSE(gFirstRun);
    EXPECT_EQ(gConnection.scalar("SELECT COUNT(*) FROM writes").toInt(), 0);
}

TEST_F(Startup, MissingDatabaseEndsTheProgramFromTheErrorWindow) {
    ASSERT_TRUE(QFile::remove(databasePath()));
    gAppVersion = 0;
    expectError("GetLocation", "-2147467259");
    EXPECT_THROW(start(), ProgramEnded);
    EXPECT_EQ(desktop_.terminated, 1);
    EXPECT_EQ(gAppVersion, 0);
    EXPECT_FALSE(frmMain::isShown());
}

TEST_F(Startup, AFailedStartEndsTheProgramAfterTheErrorWindow) {
    gConnection.execute("DELETE FROM tblMCI");
    expectError("GetLocation", "3021");
    try {
        start();
        FAIL() << "the program went on without its main window";
    } catch (const ProgramEnded& e) {
        EXPECT_EQ(e.code, 1);
    }
    EXPECT_FALSE(Forms::isLoaded<frmMain>());
}

// A program folder that cannot be written (here a path under a regular file, which no user can
// write to) is named at start with the system's reason, and so is a location file that cannot be
// written; the start goes no further.
TEST_F(Startup, AFolderThatCannotBeWrittenIsNamedWithTheReason) {
    writeFile(QDir(folder()).filePath("a file"), "x");
    const QString blocked = QDir(folder()).filePath("a file/Billara");
    programfolder::setPath(blocked);
    const struct {
        const char* what;
        std::function<void()> act;
        QString place, path;
    } cases[] = {
        {"start", [this] { EXPECT_THROW(start(), ProgramEnded); }, "frmStatup", blocked},
        {"the location file", [] { NetLocation("other.mdb"); }, "NetLocation", LocationFilePath()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs_.expectModal("frmErr", [&](QDialog& d) {
            auto& w = static_cast<frmErr&>(d);
            EXPECT_EQ(w.txtError0->text(), c.place);
            EXPECT_EQ(w.txtError1->text(), "75");
            EXPECT_EQ(w.txtError2->toPlainText(),
                      "Cannot write to " + QDir::toNativeSeparators(c.path) + ": Not a directory");
            w.cmdContinue->click();
            return 1;
        });
        c.act();
        EXPECT_EQ(dialogs_.pending(), 0);
    }
    EXPECT_FALSE(frmMain::isShown());
}

TEST_F(Startup, StartsOnAnEmptyProgramFolder) {
    const QString fresh = QDir(temp_.path()).filePath("fresh");
    ASSERT_TRUE(programfolder::prepare(fresh));
    programfolder::setPath(fresh);
    expectWizard();
    start();

    ASSERT_TRUE(frmMain::isShown());
    frmMain& main = *Forms::find<frmMain>();
    EXPECT_EQ(main.windowTitle(), "Billara Workshop Edition");
    EXPECT_TRUE(main.isMaximized());
    EXPECT_FALSE(Forms::find<frmStatup>() && Forms::find<frmStatup>()->isVisible());
    frmOpen* home = Forms::find<frmOpen>();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->isVisible());
    ASSERT_EQ(main.mdiArea->subWindowList().size(), 1);
    EXPECT_EQ(main.mdiArea->subWindowList()[0]->widget(), home);
    EXPECT_TRUE(main.mdiArea->subWindowList()[0]->isMaximized());

    EXPECT_TRUE(gFirstRun);
    EXPECT_EQ(gDatabasePath, QDir(fresh).filePath("billara.mdb"));
    EXPECT_EQ(gConnectionPrefix, "Provider=Microsoft.Jet.OLEDB.4.0; Data Source=");
    EXPECT_EQ(gMoneyFormat, "$#,##0.00;($#,##0.00)");
    EXPECT_EQ(gDateFormat, "mm/dd/yyyy");
    EXPECT_EQ(readFile(QDir(fresh).filePath("dovra.txt")), "Location=billara.mdb\r\n");
}

TEST_F(Startup, FirstRunShowsTheWizardBeforeTheMainWindowAndTheFeedbackAtTheEnd) {
    bool mainShownDuringWizard = true;
    dialogs_.expectModal("frmSetupBillara", [&](QDialog&) {
        mainShownDuringWizard = frmMain::isShown();
        return int(QDialog::Rejected);
    });
    start();
    EXPECT_FALSE(mainShownDuringWizard);
    EXPECT_TRUE(frmMain::isShown());
    EXPECT_TRUE(Forms::isLoaded<frmOpen>());

    bool mainShownDuringFeedback = true;
    dialogs_.expectMsgBox("Are you sure you want to close Billara?", mb::Yes);
    dialogs_.expectModal("frmFirstFeed", [&](QDialog& d) {
        mainShownDuringFeedback = frmMain::isShown();
        d.reject();
        return int(QDialog::Rejected);
    });
    int cancel = 0;
    EXPECT_THROW(Forms::find<frmMain>()->MDIForm_Unload(cancel), ProgramEnded);
    EXPECT_FALSE(mainShownDuringFeedback);

    // The second start is no first run: neither window appears.
    Forms::unloadAll();
    start();
    EXPECT_FALSE(gFirstRun);
    EXPECT_TRUE(frmMain::isShown());
    dialogs_.expectMsgBox("Are you sure you want to close Billara?", mb::Yes);
    EXPECT_THROW(Forms::find<frmMain>()->MDIForm_Unload(cancel), ProgramEnded);
    EXPECT_EQ(desktop_.terminated, 2);
}

// Another workstation holds the database locked for longer than the wait: the start says so and
// offers to try again, until the lock is gone or the user gives up, which ends the program. Both
// the program folder's database and the one the location file names.
TEST_F(Startup, ADatabaseHeldAtAnotherWorkstationIsSaidAndTriedAgain) {
    // A short wait for the lock, for the connections this test opens.
    struct ShortWait {
        int was = Connection::busyWait();
        ShortWait() { Connection::setBusyWait(50); }
        ~ShortWait() { Connection::setBusyWait(was); }
    } shortWait;
    gConnection.execute("UPDATE tblMCI SET FirstRunDone = -1");
    const QString shared = copyDatabase("shared.mdb");
    const struct {
        const char* what;
        QString held;
        int releasedAtQuestion;  // 0: never, the user gives up at the second question
    } cases[] = {
        {"the program folder's database", databasePath(), 2},
        {"the database the location file names", shared, 3},
        {"given up", databasePath(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Forms::unloadAll();
        ASSERT_TRUE(NetLocation(c.held == shared ? shared : databasePath()));
        auto other = std::make_unique<Connection>();
        other->open(c.held);
        other->execute("BEGIN EXCLUSIVE");
        const QString question = "The database " + QDir::toNativeSeparators(c.held) +
                                 " is in use at another workstation. Try again?";
        const int questions = c.releasedAtQuestion ? c.releasedAtQuestion : 2;
        for (int i = 1; i <= questions; ++i)
            dialogs_.expectMsgBox(question, c.releasedAtQuestion || i < questions ? mb::Retry : mb::Cancel,
                                  "", mb::RetryCancel | mb::Exclamation);
        ActingDialogs acting(dialogs_, [&](int shown) {
            if (shown == c.releasedAtQuestion) other.reset();
        });
        if (c.releasedAtQuestion) {
            start();
            EXPECT_TRUE(frmMain::isShown());
            EXPECT_EQ(gConnection.path(), c.held);
        } else {
            EXPECT_THROW(start(), ProgramEnded);
            EXPECT_FALSE(frmMain::isShown());
            EXPECT_EQ(desktop_.terminated, 1);
        }
        EXPECT_EQ(dialogs_.pending(), 0);
    }
}
