// The printer set-up window and the print-setup wrapper.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <functional>

#include "platform/core/failure.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/forms.h"
#include "printing/clsPrintDialog.h"
#include "printing/frmPrinterSetUp.h"
#include "shell/frmErr.h"
#include "support/file_bytes.h"
#include "support/file_limit.h"
#include "support/frame_close.h"
#include "support/print_fixture.h"

namespace {

// Drives the printer set-up window and the clsPrintDialog wrapper from code and checks what
// reaches the printer list, the settings store and the print preview. A window takes its starting
// values from settings_ and printers_ as it loads, so a test prepares both before calling
// window(). Preview and Print write the choices back to those places, and gPrintSetupCancelled
// tells the caller whether to go on. The wrapper runs a print dialog, whose answer comes from
// printers_.setupDialog or a queued dialogs_ handler, and applies it to the installed printers.
// Tests that install their own settings store or printer list put the fixture's back before they
// end.
class PrinterSetUp : public PrintTest {
  protected:
    void SetUp() override {
        PrintTest::SetUp();
        // The preview is a global that keeps orientation, colour mode and print target, so a new
        // one stops an earlier test's choices from leaking in.
        gPrintPreview = std::make_shared<clsMultiPgPreview>();
    }
    // Returns the loaded window if there is one, even when hidden, and otherwise loads a new one.
    // Changed settings therefore show only after the old window has been unloaded.
    frmPrinterSetUp& window() { return Forms::get<frmPrinterSetUp>(); }
};

TEST_F(PrinterSetUp, ChoosesTheSavedPrinterOrElseTheCurrentOne) {
    struct Case {
        const char* name;
        QStringList installed;
        QString saved;  // null: no setting
        QString selected;
    };
    // Office Laser is current at the start of each case. A saved name wins only if it is installed
    // under exactly that spelling: "shop inkjet" does not match "Shop Inkjet", so the current
    // printer stays selected. The last two cases put the saved printer on either side of the
    // current one in the list.
    const Case cases[] = {
        {"no setting", {"Office Laser", "Shop Inkjet"}, QString(), "Office Laser"},
        {"None", {"Office Laser", "Shop Inkjet"}, "None", "Office Laser"},
        {"not installed", {"Office Laser", "Shop Inkjet"}, "Gone", "Office Laser"},
        {"case differs", {"Office Laser", "Shop Inkjet"}, "shop inkjet", "Office Laser"},
        {"saved after current", {"Office Laser", "Shop Inkjet"}, "Shop Inkjet", "Shop Inkjet"},
        {"saved before current", {"Shop Inkjet", "Office Laser"}, "Shop Inkjet", "Shop Inkjet"},
    };
    for (const Case& c : cases) {
        printers_.devices.clear();
        for (const QString& n : c.installed) printers_.add(n).driver = n + " PCL";
        printers_.makeCurrent("Office Laser");
        settings_.values.clear();
        // A null QString leaves the setting out altogether, which is a different case from the
        // stored text "None".
        if (!c.saved.isNull()) settings_.setValue("Options", "Printer", c.saved);
        frmPrinterSetUp& w = window();
        EXPECT_EQ(w.cboPrinter->count(), 2) << c.name;
        EXPECT_EQ(w.cboPrinter->currentText(), c.selected) << c.name;
        EXPECT_EQ(w.txtDriver->text(), c.selected + " PCL") << c.name;
        // Loading the window also changes the current printer: with "Shop Inkjet" saved, it moves
        // there from Office Laser before a button is pressed.
        EXPECT_EQ(printers_.currentName(), c.selected) << c.name;
        // Loading marks the set-up as cancelled, so leaving the window without Preview or Print
        // counts as a cancel.
        EXPECT_TRUE(gPrintSetupCancelled);
        // Without this the next case would get the same window back, still filled from the
        // previous case's settings.
        Forms::unload<frmPrinterSetUp>();
    }

    printers_.devices.clear();  // no printer at all
    frmPrinterSetUp& w = window();
    EXPECT_EQ(w.cboPrinter->count(), 0);
    EXPECT_EQ(w.cboPrinter->currentIndex(), -1);
    EXPECT_TRUE(w.txtDriver->text().isEmpty());
    EXPECT_TRUE(w.txtPort->text().isEmpty());
}

TEST_F(PrinterSetUp, CopiesBox) {
    settings_.setValue("Options", "Copies", "25");
    frmPrinterSetUp& w = window();
    EXPECT_EQ(w.txtCopies->text(), "25");
    EXPECT_EQ(w.VScroll->value(), 25);
    // Text set from code is corrected at once to the range 1 to 999: blank and 0 become 1, and
    // 1000 becomes 999.
    const std::pair<QString, QString> typed[] = {{"", "1"}, {"0", "1"}, {"1000", "999"}, {"12", "12"}};
    for (const auto& [in, out] : typed) {
        w.txtCopies->setText(in);
        EXPECT_EQ(w.txtCopies->text(), out) << in.toStdString();
    }
    // The scroll bar follows the text box, and the setValue(40) below shows the text box following
    // the scroll bar.
    EXPECT_EQ(w.VScroll->value(), 12);
    // Typed onto the 12 left by the loop, only the 3 is taken, giving 123; the letter and the
    // minus sign are dropped, and Backspace removes nothing.
    QTest::keyClicks(w.txtCopies, "a-3");
    QTest::keyClick(w.txtCopies, Qt::Key_Backspace);
    EXPECT_EQ(w.txtCopies->text(), "123");
    w.VScroll->setValue(40);
    EXPECT_EQ(w.txtCopies->text(), "40");
}

TEST_F(PrinterSetUp, TwoSidedChoiceMapsTheSameWayBothWays) {
    // Book turns on the long side, Tablet on the short side, in either orientation, so that a
    // choice read back from the printer is the choice that was written.
    struct Case {
        Duplex printer;
        int shown;
        int orientation;
    };
    // The columns are the printer's setting, the index of the option button that must show it, and
    // the orientation. Orientation counts from 1 and the optOrien buttons from 0, hence the minus
    // one below.
    const Case cases[] = {{Duplex::Simplex, 0, 1},
                          {Duplex::ShortSide, 1, 1},
                          {Duplex::LongSide, 2, 1},
                          {Duplex::ShortSide, 1, 2},
                          {Duplex::LongSide, 2, 2}};
    for (const Case& c : cases) {
        printers_.setDuplex(c.printer);
        gPrintPreview->setOrientation(c.orientation);
        frmPrinterSetUp& w = window();
        EXPECT_TRUE(w.optDuplex[c.shown]->isChecked());
        EXPECT_TRUE(w.optOrien[c.orientation - 1]->isChecked());
        w.cmdPreview->click();
        // Preview has unloaded the window; releasing it here makes the next window() load a new
        // one that reads the next case's duplex and orientation.
        frmPrinterSetUp::releaseIfUnloaded();
        EXPECT_EQ(printers_.duplex(), c.printer) << "unchanged after applying it";
    }
    frmPrinterSetUp& w = window();
    // The last case left the printer on LongSide, so finding ShortSide afterwards proves that
    // Print wrote the choice.
    w.optDuplex[1]->setChecked(true);
    w.cmdPrint->click();
    EXPECT_EQ(printers_.duplex(), Duplex::ShortSide);
}

TEST_F(PrinterSetUp, PreviewAppliesAndUnloadsCancelOnlyHides) {
    printers_.add("Shop Inkjet");
    frmPrinterSetUp& w = window();
    w.cboPrinter->setCurrentIndex(1);
    // QComboBox emits activated only for a user's pick, not for setCurrentIndex, so the handler is
    // run by hand.
    w.cboPrinter_Click();
    w.optColor[1]->setChecked(true);
    w.optQuality[0]->setChecked(true);
    w.txtCopies->setText("3");

    w.cmdQuit->click();  // Cancel: hidden, kept, still cancelled
    EXPECT_TRUE(gPrintSetupCancelled);
    // Must leave a merely hidden window alone: the next window() has to return the same object
    // with its choices intact.
    frmPrinterSetUp::releaseIfUnloaded();
    frmPrinterSetUp& again = window();
    EXPECT_EQ(&again, &w);
    EXPECT_EQ(again.txtCopies->text(), "3");
    EXPECT_TRUE(again.optColor[1]->isChecked());
    EXPECT_TRUE(settings_.values.isEmpty()) << "nothing saved by Cancel";

    again.cmdPreview->click();
    EXPECT_FALSE(gPrintSetupCancelled);
    // Preview and Print both clear the cancelled flag or apply choices alike; SendToPrinter is
    // what tells them apart, false here and true after Print.
    EXPECT_FALSE(gPrintPreview->SendToPrinter());
    EXPECT_EQ(gPrintPreview->ColorMode(), 1);
    EXPECT_EQ(printers_.currentName(), "Shop Inkjet");
    EXPECT_EQ(printers_.colorMode(), 1);
    EXPECT_EQ(printers_.copies(), 3);
    // The first quality option reaches the printer as -1, not as its index 0.
    EXPECT_EQ(printers_.quality(), -1);
    EXPECT_EQ(settings_.value("Options", "Printer", ""), "Shop Inkjet");
    EXPECT_EQ(settings_.value("Options", "Copies", ""), "3");
    frmPrinterSetUp::releaseIfUnloaded();
    EXPECT_EQ(Forms::find<frmPrinterSetUp>(), nullptr);

    frmPrinterSetUp& fresh = window();  // a new window reads the saved choices
    EXPECT_TRUE(gPrintSetupCancelled);
    EXPECT_EQ(fresh.cboPrinter->currentText(), "Shop Inkjet");
    EXPECT_EQ(fresh.txtCopies->text(), "3");
}

// Cancel, Escape and the close box do one thing: the print is cancelled and the window hidden,
// kept with its choices for the next print; nothing is saved.
TEST_F(PrinterSetUp, CancelEscapeAndTheCloseBoxDoTheSame) {
    struct Case {
        const char* how;
        std::function<void(frmPrinterSetUp&)> leave;
    } const cases[] = {
        {"Cancel", [](frmPrinterSetUp& w) { w.cmdQuit->click(); }},
        {"Escape", [](frmPrinterSetUp& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close box", [](frmPrinterSetUp& w) { CloseFromFrame(w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        frmPrinterSetUp& w = window();
        w.show();
        w.txtCopies->setText("4");
        // Loading has already set the flag, so it is cleared here; otherwise the check below would
        // pass even if this way out never set it.
        gPrintSetupCancelled = false;
        c.leave(w);
        EXPECT_TRUE(gPrintSetupCancelled);
        EXPECT_FALSE(w.isVisible());
        EXPECT_FALSE(w.isUnloaded());
        frmPrinterSetUp::releaseIfUnloaded();
        EXPECT_EQ(&window(), &w);
        EXPECT_EQ(w.txtCopies->text(), "4");
        EXPECT_TRUE(settings_.values.isEmpty());
        // The hidden window still holds 4 copies, so it is unloaded to let the next way out start
        // from a new one.
        Forms::unload<frmPrinterSetUp>();
    }
}

TEST_F(PrinterSetUp, PropertiesUsesTheSystemDialogAndSavesItsPrinter) {
    printers_.add("Shop Inkjet");
    frmPrinterSetUp& w = window();
    w.fraOrientation->setVisible(false);
    // Stands in for the system dialog: it fills in the choice and returns true for a confirmed
    // dialog. The wrapper then decides which of these values reach the printer.
    printers_.setupDialog = [](PrintSetupChoice& c, bool allowPrintToFile) {
        EXPECT_FALSE(allowPrintToFile);
        c.device = "Shop Inkjet";
        c.settings.orientation = 2;  // not applied: the orientation frame is hidden
        c.settings.colorMode = 1;
        c.settings.copies = 5;
        return true;
    };
    w.cmdPrintProperties->click();
    EXPECT_EQ(printers_.currentName(), "Shop Inkjet");
    EXPECT_EQ(printers_.orientation(), 1);
    EXPECT_EQ(printers_.copies(), 1) << "held to the wrapper's maximum of one copy";
    // The window reads the colour mode back from the printer after the dialog, so its option
    // button follows.
    EXPECT_TRUE(w.optColor[1]->isChecked());
    EXPECT_EQ(settings_.value("Options", "Printer", ""), "Shop Inkjet");
    // The dialog changed the current printer but not the combo box, which still shows Office
    // Laser; Print therefore saves that name.
    w.cmdPrint->click();  // the combo box's choice is saved over it
    EXPECT_EQ(settings_.value("Options", "Printer", ""), "Office Laser");
    EXPECT_TRUE(gPrintPreview->SendToPrinter());
}

// A settings write cut short (a full disk) is said, the settings file keeps what it held, and the
// choices made are the ones in use: Preview goes on with them, and the printer chosen in the
// print dialog stays current.
TEST_F(PrinterSetUp, ASettingsWriteCutShortIsSaidAndTheChoicesStayInUse) {
    printers_.add("Shop Inkjet");
    const QString file = temp_.filePath("settings.ini");
    SettingsStore store(file);
    store.setValue("Options", "Printer", "Office Laser");
    store.setValue("Options", "Copies", "3");
    const QByteArray earlier = FileBytes(file);
    SettingsStore::install(&store);
    QStringList said;
    // Queues one answer to the error window, so it must be called before the action that fails.
    // The handler joins the source, number and description into one line for comparison.
    auto expectSaid = [&] {
        dialogs_.expectModal("frmErr", [&](QDialog& d) {
            auto& e = static_cast<frmErr&>(d);
            said << e.txtError0->text() + " " + e.txtError1->text() + " " + e.txtError2->toPlainText();
            return 1;
        });
    };
    const QString reason = " 75 Cannot write " + file + ": File too large";

    frmPrinterSetUp& w = window();
    EXPECT_EQ(w.txtCopies->text(), "3");
    w.txtCopies->setText("4");
    expectSaid();
    {
        // Half the present size is too little for the file to be written again in full. The limit
        // is confined to this block so that the later steps run without it.
        FileSizeLimit limit(earlier.size() / 2);
        w.cmdPreview->click();
    }
    EXPECT_EQ(said, QStringList{"frmPrinterSetUp" + reason});
    EXPECT_FALSE(gPrintSetupCancelled);
    EXPECT_EQ(printers_.copies(), 4);
    EXPECT_EQ(FileBytes(file), earlier);
    frmPrinterSetUp::releaseIfUnloaded();

    frmPrinterSetUp& again = window();
    printers_.setupDialog = [](PrintSetupChoice& c, bool) {
        c.device = "Shop Inkjet";
        return true;
    };
    said.clear();
    expectSaid();
    {
        FileSizeLimit limit(earlier.size() / 2);
        again.cmdPrintProperties->click();
    }
    // The source differs from the first failure because here the wrapper, not the window, saves
    // the printer name.
    EXPECT_EQ(said, QStringList{"clsPrintDialog" + reason});
    EXPECT_EQ(printers_.currentName(), "Shop Inkjet");
    EXPECT_EQ(FileBytes(file), earlier);
    // The store is local to this test, so the global must stop pointing at it before it is
    // destroyed.
    SettingsStore::install(&settings_);
}

TEST_F(PrinterSetUp, PrintDialogWrapperPagesCopiesAndCancel) {
    clsPrintDialog d;
    // The page numbers keep the order 0 <= min <= from <= to <= max, and the one set last pushes
    // the others along. From page 5 lifts to and max to 5, max 3 pulls from and to down to 3, and
    // min 4 lifts the other three to 4.
    d.setFromPage(5);
    EXPECT_EQ((std::array{d.MinPage(), d.FromPage(), d.ToPage(), d.MaxPage()}), (std::array{0, 5, 5, 5}));
    d.setMaxPage(3);
    EXPECT_EQ((std::array{d.MinPage(), d.FromPage(), d.ToPage(), d.MaxPage()}), (std::array{0, 3, 3, 3}));
    d.setMinPage(4);
    EXPECT_EQ((std::array{d.MinPage(), d.FromPage(), d.ToPage(), d.MaxPage()}), (std::array{4, 4, 4, 4}));
    // A negative page is held to 0, which drags the minimum down from 4 to 0 as well.
    d.setToPage(-7);
    EXPECT_EQ(d.ToPage(), 0);
    EXPECT_EQ(d.MinPage(), 0);
    // Numbers below 1 become 1 and numeric text is converted. The setter keeps 7 and 9, so the
    // one-copy maximum seen with Properties is not applied here.
    const std::pair<QVariant, int> copies[] = {{0, 1}, {-2, 1}, {7, 7}, {"9", 9}};
    for (const auto& [in, out] : copies) {
        d.setCopies(in);
        EXPECT_EQ(d.Copies(), out);
    }
    // Too large a number raises a Failure instead of being clamped as 0 and -2 are; text that is
    // no yes-or-no value does the same.
    EXPECT_THROW(d.setCopies(40000), Failure);
    EXPECT_THROW(d.setAllowOrientation("maybe"), Failure);

    printers_.setCopies(2);
    EXPECT_TRUE(d.ShowPrinter(64));  // no dialog answer: cancelled
    EXPECT_EQ(printers_.copies(), 2);
    // With CancelError set, a cancelled dialog is reported by a Failure numbered 32755 instead of
    // by the return value true.
    d.CancelError = true;
    try {
        d.ShowPrinter(64);
        FAIL();
    } catch (const Failure& f) {
        EXPECT_EQ(f.number(), 32755);
        EXPECT_EQ(f.description(), "Cancel.");
    }
}

TEST_F(PrinterSetUp, PrintDialogWrapperAppliesAConfirmedChoice) {
    printers_.add("Shop Inkjet");
    struct Case {
        QString picked;
        bool allowOrientation;
        QString current;
        int orientation;
    };
    // An unknown name such as "Elsewhere" keeps Office Laser current, yet the other settings still
    // apply, so orientation becomes 2. With orientation disallowed it stays 1 although the dialog
    // asked for 2. The saved name is spelt as in the printer list, not as the dialog gave it.
    const Case cases[] = {{"Shop Inkjet", true, "Shop Inkjet", 2},
                          {"OFFICE LASER", false, "Office Laser", 1},
                          {"Elsewhere", true, "Office Laser", 2}};
    for (const Case& c : cases) {
        printers_.makeCurrent("Office Laser");
        printers_.setOrientation(1);
        printers_.setupDialog = [&](PrintSetupChoice& choice, bool) {
            choice.device = c.picked;
            choice.settings.orientation = 2;
            choice.settings.duplex = Duplex::LongSide;
            return true;
        };
        {
            // The wrapper saves the printer name as it is destroyed, so it lives in an inner block
            // that ends before the checks.
            clsPrintDialog d;
            d.setAllowOrientation(c.allowOrientation);
            EXPECT_FALSE(d.ShowPrinter(64));
        }
        EXPECT_EQ(printers_.currentName(), c.current);
        EXPECT_EQ(printers_.orientation(), c.orientation);
        EXPECT_EQ(printers_.duplex(), Duplex::LongSide);
        EXPECT_EQ(settings_.value("Options", "Printer", ""), c.current) << "saved when released";
    }
}

TEST_F(PrinterSetUp, AFileChosenInTheDialogTakesTheNextJob) {
    QtPrinters pdf(QtPrinters::PdfWriterOnly);
    Printers::install(&pdf);
    // The allowed case runs first, so the empty name in the second also shows that taking the file
    // used it up.
    for (const bool allowed : {true, false}) {
        dialogs_.expectModal("QPrintDialog", [](QDialog& d) {
            static_cast<QPrintDialog&>(d).printer()->setOutputFileName("/tmp/chosen.pdf");
            return int(QDialog::Accepted);
        });
        clsPrintDialog d;
        d.setAllowPrintToFile(allowed);
        EXPECT_FALSE(d.ShowPrinter(64));
        // With printing to file disallowed the dialog still counts as confirmed, but the file name
        // set in it is dropped.
        EXPECT_EQ(pdf.takeNextJobFile(), allowed ? "/tmp/chosen.pdf" : "");
    }
    Printers::install(&printers_);
}

TEST_F(PrinterSetUp, QtPrintDialogThroughTheDialogSeam) {
    QtPrinters pdf(QtPrinters::PdfWriterOnly);
    Printers::install(&pdf);
    dialogs_.expectModal("QPrintDialog", [](QDialog& d) {
        QPrinter* p = static_cast<QPrintDialog&>(d).printer();
        EXPECT_EQ(p->outputFormat(), QPrinter::PdfFormat);
        // Qt's values are translated into the numbers used elsewhere: Landscape becomes
        // orientation 2 and GrayScale colour mode 1, checked below.
        p->setPageOrientation(QPageLayout::Landscape);
        p->setColorMode(QPrinter::GrayScale);
        return int(QDialog::Accepted);
    });
    {
        clsPrintDialog d;
        EXPECT_FALSE(d.ShowPrinter(64));
    }
    EXPECT_EQ(pdf.orientation(), 2);
    EXPECT_EQ(pdf.colorMode(), 1);
    EXPECT_EQ(settings_.value("Options", "Printer", ""), "Print to PDF");
    // In inches and already turned to landscape: 11 - 2 x 0.25 = 10.5 wide and 8.5 - 2 x 0.25 =
    // 8.0 high.
    const QSizeF area = pdf.printableSize();  // a Letter page without its quarter-inch margins
    EXPECT_NEAR(area.width(), 10.5, 0.01);
    EXPECT_NEAR(area.height(), 8.0, 0.01);
    // The PDF printer list is local, so the fixture's list is installed again before it goes out
    // of scope.
    Printers::install(&printers_);
}

}  // namespace
