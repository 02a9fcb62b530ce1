#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

#include "help/frmHelp.h"
#include "platform/print/printers.h"
#include "platform/ui/datebox.h"
#include "platform/ui/dialogs.h"
#include "support/fixture.h"

namespace {

// The boxes as the program shows them, not the scripted ones; Qt's own settings (the file
// pickers keep theirs) go to the test's folder.
class BoxOverAClosingWindow : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        qputenv("XDG_CONFIG_HOME", QDir(temp_.path()).filePath("config").toUtf8());
        Dialogs::install(nullptr);
    }
};

}  // namespace

// A window of its own that deletes itself on close is closed while a box over it is up (as a
// timer, a refill or a notice may close it): the box goes with the window, the call returns as
// if the box were cancelled, and nothing is freed twice.
TEST_F(BoxOverAClosingWindow, TheBoxEndsCancelledAndNothingIsFreedTwice) {
    const struct {
        const char* name;
        std::function<QVariant(QWidget* window)> show;
        QVariant cancelled;
    } cases[] = {
        {"message box", [](QWidget*) { return QVariant(MsgBox("Save the changes?", mb::YesNoCancel)); },
         mb::Cancel},
        {"question", [](QWidget*) { return QVariant(MsgBox("Delete it?", mb::YesNo | mb::Question)); },
         mb::No},
        {"notice", [](QWidget*) { return QVariant(MsgBox("Stored.")); }, mb::OK},
        {"input box", [](QWidget*) { return QVariant(InputBox("Name?", {}, "typed")); }, QString()},
        {"open file", [](QWidget*) { return QVariant(Dialogs::current().openFile("Open", "All (*.*)|*.*")); },
         QString()},
        {"save file", [](QWidget*) { return QVariant(Dialogs::current().saveFile("Save", "All (*.*)|*.*")); },
         QString()},
        {"folder", [](QWidget* window) { return Dialogs::current().browseForFolder(window, "Folder"); },
         QVariant()},
        {"help",
         [](QWidget* window) {
             ShowHelp(window);
             return QVariant();
         },
         QVariant()},
        {"print set-up",
         [](QWidget* window) {
             QtPrinters printers(QtPrinters::PdfWriterOnly);
             PrintSetupChoice choice;
             choice.device = QtPrinters::pdfWriterName();
             return QVariant(printers.runSetupDialog(choice, false, window));
         },
         false},
        {"date calendar",
         [](QWidget* window) {
             auto* box = new DateBox(window);
             box->actions().first()->trigger();
             return QVariant();
         },
         QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = new QWidget;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        const QPointer<QWidget> alive(window);
        // Once the box is up, the window closes; whatever is still up then is cancelled.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&alive] {
            QWidget* up = QApplication::activeModalWidget();
            if (!up) up = QApplication::activePopupWidget();
            if (!up) return;
            if (alive)
                alive->close();
            else
                up->close();
        });
        closer.start(20);
        const QVariant answer = c.show(window);
        closer.stop();
        EXPECT_TRUE(alive.isNull());
        EXPECT_EQ(answer, c.cancelled);
        delete alive.data();
    }
}
