/*
 * Drives the company settings window as a user would and compares the result with the single row
 * of tblMCI, the files on disk and the global formats and connection. A test sets the row, opens
 * the window, queues the dialogs it expects, clicks, and then checks that no queued dialog is left
 * over. The queue must be filled before the click, because the dialogs are answered while the
 * click is still running. The row must be set before the window opens, because the window loads it
 * then. The picture and network tests also prove that a refused choice leaves files and settings
 * as they were.
 */
#include "shell/frmCompany.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "common/formats.h"
#include "common/programfolder.h"
#include "common/session.h"
#include "inventory/frmInvItem.h"
#include "inventory/modProductPicture.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/keyfilters.h"
#include "shell/frmErr.h"
#include "shell/modEditCompany.h"
#include "support/fixture.h"

namespace {
const char* kNetworkClose = "This form will now close to complete the connection.";

// The helpers read the row and the files directly, past the window, so that a check sees what was
// stored and not what the form shows.
class CompanyWindow : public ProgramFolderTest {
  protected:
    // The column name is pasted into the SQL text, so pass literals from the tests. There is no
    // WHERE, so the helper relies on the table holding one row.
    QVariant stored(const QString& column) { return gConnection.scalar("SELECT " + column + " FROM tblMCI"); }
    // A fresh window on the row as it now stands.
    frmCompany& reopen() {
        // The unload comes first so that get has no window of the previous case, with its edited
        // boxes, to hand back.
        Forms::unload<frmCompany>();
        return Forms::get<frmCompany>();
    }
    // Runs what is left of a window closing (its object goes at the next turn of the event loop).
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // A file that cannot be opened reads as "<missing>", which keeps it apart from an empty file
    // in the comparisons.
    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The program's own files a picture must never reach (the location file, the card key beside the
    // database), and the pictures' folder.
    void ownFilesAndPictures() {
        NetLocation(databasePath());
        QFile key(programfolder::file("billara.key"));
        // A fatal assertion needs a void function and leaves only this helper; the calling test
        // still goes on.
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        key.write("the card key");
        key.close();
        QDir(temp_.path()).mkpath("pictures");
    }
    // Writes a solid blue picture, 40 by 20. The format is given outright, so the path may end in
    // .mdb or .key and still hold a real PNG. The path is returned so that a call can stand inside
    // expectOpenFile.
    QString picture(const QString& path) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};
}  // namespace

TEST_F(CompanyWindow, LoadShowsTheRow) {
    gConnection.execute(
        "UPDATE tblMCI SET CompanyName = 'Acme Repair', City = 'Springfield', SalesTaxRate = 0.0825, "
        "SalesTaxRate2 = 0.07, CurrencyFormat = 'Norway NOK1,234,567.89', DefInvoice = NULL, "
        "Logolocation = 'logo.png', Invoice = 'Thank you' || char(10) || 'Come again'");
    frmCompany& w = Forms::get<frmCompany>();
    EXPECT_EQ(w.windowTitle(), "My Company Information");
    EXPECT_EQ(w.txtCompany[0]->text(), "Acme Repair");
    EXPECT_EQ(w.txtCompany[2]->text(), "Springfield");
    EXPECT_EQ(w.txtCompany[4]->text(), "");
    EXPECT_EQ(w.txtCompany[9]->text(), ExampleMailServer());  // "Arial": no server set
    EXPECT_EQ(w.txtCompany[10]->text(), "1001");
    // Rates are stored as fractions and shown in percent without padding zeros: 0.0825 becomes
    // "8.25" here and 0.07 becomes "7" below.
    EXPECT_EQ(w.txtTax1Rate->text(), "8.25");
    // Loading the mode "We have 1 Tax Rate" is no choice of the user's: rate 2 stays as stored.
    EXPECT_EQ(w.cboHowManyTaxes->currentText(), "We have 1 Tax Rate");
    EXPECT_EQ(w.txtTax2Rate->text(), "7");
    EXPECT_EQ(w.cboCurrency->currentText(), "Norway NOK1,234,567.89");
    EXPECT_EQ(w.cboDateFormat->currentText(), "");
    EXPECT_EQ(w.logoName(), "logo.png");
    EXPECT_EQ(w.txtInvoiceComments->toPlainText(), "Thank you\nCome again");
}

// Each case starts from the same stored values in a fresh window, makes its edit and saves. A save
// that fails must go through the error window and leave the row and the money format alone.
TEST_F(CompanyWindow, SaveRules) {
    struct Case {
        const char* what;
        std::function<void(frmCompany&)> edit;
        QString errorNumber;  // empty when the save succeeds
        // Only the columns listed are compared, so a case also has to list those that must stay
        // unchanged.
        QList<std::pair<QString, QVariant>> expected;
        QString description = {};  // of the error
    } cases[] = {
        {"a rate in percent",
         [](frmCompany& w) { w.txtTax1Rate->setText("8.25"); },
         "",
         {{"SalesTaxRate", 0.0825}, {"SalesTaxRate2", 0.02}}},
        {"a lone point stores nothing at all",
         [](frmCompany& w) {
             // The name is a valid change made together with the bad rate. That "Old Name"
             // survives shows that the save checks its boxes before it writes, or takes everything
             // back.
             w.txtCompany[0]->setText("New Name");
             w.txtTax1Rate->setText(".");
         },
         "13",
         {{"CompanyName", "Old Name"}, {"SalesTaxRate", 0.05}},
         "Type mismatch: Tax Rate 1"},
        {"a rate that is no number stores nothing at all",
         [](frmCompany& w) {
             w.txtCompany[0]->setText("New Name");
             // Rate 1 is valid and only rate 2 fails, so finding 0.05 and not 0.06 proves that the
             // good rate was not stored ahead of the bad one.
             w.txtTax1Rate->setText("6");
             w.txtTax2Rate->setText("abc");
         },
         "13",
         {{"CompanyName", "Old Name"}, {"SalesTaxRate", 0.05}, {"SalesTaxRate2", 0.02}},
         "Type mismatch: Tax Rate 2"},
        {"a rate beyond what money holds stores nothing at all",
         [](frmCompany& w) {
             w.txtCompany[0]->setText("New Name");
             // Fifteen zeros still make a well-formed number, so this fails as an overflow, 6, and
             // not as the type mismatch, 13, of the cases above.
             w.txtTax1Rate->setText("1000000000000000");
         },
         "6",
         {{"CompanyName", "Old Name"}, {"SalesTaxRate", 0.05}},
         "Overflow: Tax Rate 1"},
        {"a start number that is no whole number",
         [](frmCompany& w) { w.txtCompany[10]->setText("12x"); },
         "13",
         {{"invoicenumber", 1001}},
         "Type mismatch: Start Inv. Number"},
        {"emptied boxes keep their columns",
         [](frmCompany& w) {
             // An emptied box is passed over by the save; it writes neither an empty text nor
             // null. The logo differs: its button does store null, as a later case shows.
             w.txtCompany[4]->clear();
             w.txtCompany[6]->clear();
             w.txtCompany[9]->clear();
             w.txtTax2Rate->clear();
             w.txtInvoiceComments->clear();
         },
         "",
         {{"FaxNumber", "555-0101"},
          {"website", "acme.example"},
          {"HeaderFont", "Arial"},
          {"SalesTaxRate2", 0.02},
          {"Invoice", "Thanks"}}},
        {"boxes looked at only write nothing, the example mail server included",
         [](frmCompany&) {},
         "",
         {{"HeaderFont", "Arial"}, {"SalesTaxRate", 0.05}, {"Logolocation", "logo.png"}}},
        {"the example mail server is stored once changed",
         [](frmCompany& w) { w.txtCompany[9]->setText("smtp.acme.example"); },
         "",
         {{"HeaderFont", "smtp.acme.example"}}},
        {"no tax at all zeroes both rates",
         [](frmCompany& w) {
             // The rates change as soon as the mode is chosen, not at the save, which is why they
             // are checked inside the edit, before the mode moves on.
             w.cboHowManyTaxes->setCurrentText("We don't charge tax at all");
             EXPECT_EQ(w.txtTax1Rate->text(), "0");
             EXPECT_EQ(w.txtTax2Rate->text(), "0");
             w.cboHowManyTaxes->setCurrentText("We have 2 Tax Rates");  // leaves them at "0"
         },
         "",
         {{"SalesTaxRate", 0.0}, {"SalesTaxRate2", 0.0}, {"HowTax", "We have 2 Tax Rates"}}},
        {"one tax zeroes rate 2",
         [](frmCompany& w) {
             // Going through two rates first makes the step to one rate a real change. Choosing
             // the entry that is already current changes no index, so Qt would signal nothing and
             // rate 2 would keep its 0.02.
             w.cboHowManyTaxes->setCurrentText("We have 2 Tax Rates");
             w.cboHowManyTaxes->setCurrentText("We have 1 Tax Rate");
         },
         "",
         {{"SalesTaxRate", 0.05}, {"SalesTaxRate2", 0.0}}},
        {"removing the logo stores null",
         [](frmCompany& w) { w.cmdRemoveLogo->click(); },
         "",
         {{"Logolocation", QVariant()}}},
        {"an empty currency keeps its column",
         [](frmCompany& w) { w.cboCurrency->setCurrentIndex(-1); },
         "",
         {{"CurrencyFormat", "Euro \u20ac1,234,567.89"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Resets the columns the cases compare, all but HowTax, whose mode carries over from one
        // case to the next. It has to run before reopen, which loads the row.
        gConnection.execute(
            "UPDATE tblMCI SET CompanyName = 'Old Name', FaxNumber = '555-0101', website = 'acme.example', "
            "HeaderFont = 'Arial', SalesTaxRate = 0.05, SalesTaxRate2 = 0.02, Invoice = 'Thanks', "
            "Logolocation = 'logo.png', invoicenumber = 1001, CurrencyFormat = ?",
            {QString("Euro \u20ac1,234,567.89")});
        // A marker that no real format equals. It is set before the window opens, so a format
        // changed by merely opening the window or by a failed save would show at the end of the
        // loop.
        gMoneyFormat = "<unset>";
        frmCompany& w = reopen();
        c.edit(w);
        if (c.errorNumber.isEmpty()) {
            dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly);
        } else {
            // The callback runs inside the Save click below, while c is still alive, so capturing
            // by reference is sound. The cast relies on the name given here matching the dialog's
            // class.
            dialogs_.expectModal("frmErr", [&](QDialog& d) {
                auto& e = static_cast<frmErr&>(d);
                EXPECT_EQ(e.txtError0->text(), "frmCompany");
                EXPECT_EQ(e.txtError1->text(), c.errorNumber);
                EXPECT_EQ(e.txtError2->toPlainText(), c.description);
                e.cmdContinue->click();
                return 1;
            });
        }
        w.cmdSaveComp->click();
        // A dialog that never appeared would still be queued, so this proves that the message or
        // the error window really came up.
        EXPECT_EQ(dialogs_.pending(), 0);
        for (const auto& [column, value] : c.expected)
            EXPECT_EQ(stored(column), value) << column.toStdString();
        // The formats follow the boxes, and only after a save that went through.
        const QString money = w.cboCurrency->currentText().isEmpty() ? "$#,##0.00;($#,##0.00)"
                                                                     : "\u20ac#,##0.00;(\u20ac#,##0.00)";
        // The box is read after the save, so the format must agree with what the window shows
        // then: a euro entry gives the euro format, an empty box the dollar one.
        EXPECT_EQ(gMoneyFormat, c.errorNumber.isEmpty() ? money : "<unset>");
    }
}

// Another workstation is a second connection to the file: a save writes only the boxes changed
// here, so that its tax rate and next work-order number stay; the same box changed on both sides
// is a question naming it.
TEST_F(CompanyWindow, ASaveKeepsWhatAnotherWorkstationStored) {
    // The other workstation changes the tax rate too, but the question names only the box changed
    // on both sides; a rate untouched here simply keeps their value.
    const QString question =
        "The company settings were changed at another workstation: Start Inv. Number. Save your values "
        "over theirs?";
    struct Case {
        const char* what;
        std::function<void(frmCompany&)> edit;
        int answer;  // to the question; -1: none is asked
        // What the row must hold afterwards: 1005 is the other workstation's number, 2000 the one
        // typed here. The tax rate needs no field, since it must be their 0.0825 in every case.
        QVariant phone, number;
        const char* currency = nullptr;  // chosen here too; the format then in use
    } const cases[] = {
        {"looked at only", [](frmCompany&) {}, -1, "555-0100", 1005},
        {"another box changed here", [](frmCompany& w) { w.txtCompany[3]->setText("555-0199"); }, -1,
         "555-0199", 1005},
        {"the same box, Yes", [](frmCompany& w) { w.txtCompany[10]->setText("2000"); }, mb::Yes, "555-0100",
         2000},
        {"the same box, No", [](frmCompany& w) { w.txtCompany[10]->setText("2000"); }, mb::No, "555-0100",
         1005},
        {"the same box and others, No: the others stored",
         [](frmCompany& w) {
             // Three boxes are changed and one of them clashes. No drops just the 2000; the phone
             // number and the currency are still written, and the money format follows.
             w.txtCompany[10]->setText("2000");
             w.txtCompany[3]->setText("555-0199");
             w.cboCurrency->setCurrentText("Euro \u20ac1,234,567.89");
         },
         mb::No, "555-0199", 1005, "Euro \u20ac1,234,567.89"},
    };
    Connection other;
    other.open(databasePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gConnection.execute(
            "UPDATE tblMCI SET PhoneNumber = '555-0100', SalesTaxRate = 0.05, invoicenumber = 1001");
        frmCompany& w = reopen();
        c.edit(w);
        // This must fall between opening the window and saving. The window has loaded 0.05 and
        // 1001 while the row now holds 0.0825 and 1005; done before reopen, the new values would
        // simply be loaded and nothing would clash.
        other.execute("UPDATE tblMCI SET SalesTaxRate = 0.0825, invoicenumber = 1005");
        if (c.answer >= 0) dialogs_.expectMsgBox(question, c.answer, "", mb::YesNo | mb::Question);
        // After No there is no completion message, even in the last case, where the other boxes
        // are stored.
        if (c.answer != mb::No) dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly);
        w.cmdSaveComp->click();
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(stored("PhoneNumber"), c.phone);
        EXPECT_EQ(stored("SalesTaxRate"), 0.0825);
        EXPECT_EQ(stored("invoicenumber"), c.number);
        // The window shows the row as stored, theirs included.
        EXPECT_EQ(w.txtTax1Rate->text(), "8.25");
        EXPECT_EQ(w.txtCompany[10]->text(), c.number.toString());
        if (c.currency) {
            EXPECT_EQ(stored("CurrencyFormat").toString(), c.currency);
            EXPECT_EQ(gMoneyFormat, MoneyFormatFor(c.currency));
        }
    }
    other.close();
}

// A click into a rate selects it: typing 5 over 8.25 stores 5 %.
TEST_F(CompanyWindow, ClickingIntoARateAndTypingReplacesIt) {
    gConnection.execute("UPDATE tblMCI SET SalesTaxRate = 0.0825, SalesTaxRate2 = 0.07");
    frmCompany& w = Forms::get<frmCompany>();
    ClickAndType(w.txtTax1Rate, "5");
    // The box held 7. Typing 1.5 over the selection must store 1.5 / 100 = 0.015; without the
    // selection the digits would join the old text.
    ClickAndType(w.txtTax2Rate, "1.5");
    dialogs_.expectMsgBox("Update Complete", mb::OK, "", mb::OKOnly);
    w.cmdSaveComp->click();
    EXPECT_EQ(stored("SalesTaxRate"), 0.05);
    EXPECT_EQ(stored("SalesTaxRate2"), 0.015);
}

TEST_F(CompanyWindow, RateBoxesTakeDigitsPointAndBackspaceOnly) {
    frmCompany& w = Forms::get<frmCompany>();
    for (QLineEdit* box : {w.txtTax1Rate, w.txtTax2Rate}) {
        box->clear();
        // The letter, the minus and the space are dropped, which leaves 7.5; Return adds nothing,
        // and Backspace then takes off the 5. Keys have to be sent for this, because setText goes
        // past a key filter, which is how SaveRules gets "abc" into a rate.
        QTest::keyClicks(box, "7a-.5 ");
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), "7.5");
        QTest::keyClick(box, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), "7.");
    }
}

TEST_F(CompanyWindow, LogoIsCopiedIntoTheProgramFolderAndStoredOnSave) {
    // QImage::save creates no folders, so this one must exist before the picture is written.
    QDir(temp_.path()).mkpath("pictures");
    const QString outside = picture(QDir(temp_.path()).filePath("pictures/shop.png"));
    const QString inside = programfolder::file("shop.png");
    frmCompany& w = Forms::get<frmCompany>();
    w.imgProduct->resize(120, 80);

    dialogs_.expectOpenFile(outside);
    w.cmdSelectImage->click();
    EXPECT_EQ(w.logoName(), "shop.png");
    // The file is copied at the moment of choosing; only its name waits for the save, so the
    // column is still null below.
    EXPECT_EQ(readFile(inside), readFile(outside));
    ASSERT_FALSE(w.imgProduct->pixmap().isNull());
    // The point is the middle of the 120 by 80 label, so it is blue whether the picture is
    // stretched to fill it or keeps its two to one shape.
    EXPECT_EQ(w.imgProduct->pixmap().toImage().pixelColor(60, 40), QColor(Qt::blue));
    EXPECT_TRUE(stored("Logolocation").isNull());  // only the save stores it

    // The very file that lies in the program folder: left whole, its name kept.
    const QByteArray before = readFile(inside);
    // Source and target are the same file here. A copy that removed or truncated its target first
    // would destroy the picture, and no question about replacing is expected.
    dialogs_.expectOpenFile(inside);
    w.cmdSelectImage->click();
    EXPECT_EQ(readFile(inside), before);
    EXPECT_EQ(w.logoName(), "shop.png");

    dialogs_.expectOpenFile("");  // cancelled
    w.cmdSelectImage->click();
    EXPECT_EQ(w.logoName(), "shop.png");

    dialogs_.expectMsgBox("Update Complete");
    w.cmdSaveComp->click();
    EXPECT_EQ(stored("Logolocation"), "shop.png");

    // A redraw at another size draws the logo again at that size.
    w.imgProduct->resize(60, 30);
    w.SSResizer1_Resize();
    // contentsRect leaves out any frame of the label, so the redrawn picture must fit inside the
    // frame.
    EXPECT_EQ(w.imgProduct->pixmap().size(), w.imgProduct->contentsRect().size());

    // Removing the logo and closing without a save keeps the stored one.
    w.cmdRemoveLogo->click();
    // Removing clears the picture at once but the column only at a save, so the window opened
    // again at the end shows shop.png.
    EXPECT_TRUE(w.imgProduct->pixmap().isNull());
    w.cmdExit->click();
    // Has to run before isLoaded is asked, since the closed window's object goes only with the
    // deferred deletion.
    settle();
    EXPECT_FALSE(Forms::isLoaded<frmCompany>());
    EXPECT_EQ(stored("Logolocation"), "shop.png");
    EXPECT_EQ(Forms::get<frmCompany>().logoName(), "shop.png");
}

// A picture named like one of the program's own files is refused before anything is copied, in
// any case of its name, and the file stays as it was; a name that another file takes is replaced
// only when the user says so.
TEST_F(CompanyWindow, ALogoNeverReplacesOneOfTheProgramsOwnFiles) {
    ownFilesAndPictures();
    frmCompany& w = Forms::get<frmCompany>();
    w.imgProduct->resize(120, 80);
    const QString kept = w.logoName();

    const struct {
        // The last pair differs only in case. Where file names are case sensitive those are two
        // different files, so comparing the names without regard to case is what catches it. The
        // message keeps the spelling of the chosen file.
        const char* chosen;
        const char* own;
    } cases[] = {
        {"billara.mdb", "billara.mdb"},
        {"billara.key", "billara.key"},
        {"dovra.txt", "dovra.txt"},
        {"Billara.MDB", "billara.mdb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        const QString ownPath = programfolder::file(c.own);
        const QByteArray before = readFile(ownPath);
        // Hidden files are listed too, so that a half-made or temporary copy left behind by a
        // refusal would be noticed.
        const QStringList files = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        // The chosen file is a real PNG, so the refusal can only come from its name and not from
        // unreadable contents.
        dialogs_.expectOpenFile(picture(QDir(temp_.path()).filePath(QString("pictures/") + c.chosen)));
        dialogs_.expectMsgBox("The picture cannot be copied to " +
                                  QDir::toNativeSeparators(programfolder::file(c.chosen)) +
                                  ": Billara keeps one of its own files under that name, and it is never "
                                  "replaced. Give the picture another name and choose it again.",
                              mb::OK, "Select Company Logo", mb::OKOnly | mb::Exclamation);
        w.cmdSelectImage->click();
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(readFile(ownPath), before);
        EXPECT_EQ(QDir(folder()).entryList(QDir::Files | QDir::Hidden), files);
        EXPECT_EQ(w.logoName(), kept);
    }
    // Goes through the open connection, and so shows that the database still works, beyond its
    // bytes being equal.
    EXPECT_EQ(gConnection.scalar("SELECT count(*) FROM tblMCI").toInt(), 1);

    // Another file of that name: kept when the user says No, replaced on Yes.
    const QString taken = programfolder::file("shop.png");
    QFile other(taken);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("another file");
    // Closing writes out the buffered text; until then another reader of the file could find it
    // empty.
    other.close();
    const QString chosen = picture(QDir(temp_.path()).filePath("pictures/shop.png"));
    const QString question = "A file named shop.png is already in " +
                             QDir::toNativeSeparators(programfolder::path()) +
                             ". Replace it with the chosen picture?";
    // No comes first, while the other file is still in place; after Yes the name belongs to the
    // picture.
    for (const int answer : {mb::No, mb::Yes}) {
        dialogs_.expectOpenFile(chosen);
        dialogs_.expectMsgBox(question, answer, "Select Company Logo", mb::YesNo | mb::Question);
        w.cmdSelectImage->click();
        EXPECT_EQ(dialogs_.pending(), 0);
        EXPECT_EQ(readFile(taken), answer == mb::Yes ? readFile(chosen) : QByteArray("another file"));
        EXPECT_EQ(w.logoName(), answer == mb::Yes ? "shop.png" : kept);
    }
}

// Links to the program's own files, for the logo and a product picture, never reach them. A link
// under the chosen picture's name that the system resolves to an own file: the logo is refused as
// though it bore the own file's name, a product picture takes the link's place; a chain too long
// for the system to resolve is replaced by the picture once the user agrees. A chosen picture that
// leads to an own file, directly or through a chain, or is another name of one, or that the system
// cannot follow to its end: refused, naming it, and nothing copied.
TEST_F(CompanyWindow, APictureNeverReachesTheProgramsOwnFilesThroughALink) {
    ownFilesAndPictures();
    const QString picturePath = picture(QDir(temp_.path()).filePath("pictures/logo.png"));
    const QByteArray pictureBytes = readFile(picturePath);
    frmCompany& w = Forms::get<frmCompany>();
    w.imgProduct->resize(120, 80);
    QDir().mkpath(ProductPicturesFolder());
    frmInvItem& item = ShowProductWindow();
    item.txtProdID->setText("P1");

    // `link` leading to `target` through `count` links, those between them in a folder of their own;
    // no count: another name of the target (a hard link).
    const auto makeChain = [&](const QString& target, const QString& link, int count) {
        QDir between(QDir(temp_.path()).filePath("chain"));
        // The links of the previous case must go, because QFile::link does not replace a name that
        // exists. The link itself is removed below for the same reason.
        between.removeRecursively();
        QDir().mkpath(between.path());
        QFile::remove(link);
        if (count == 0) {
            // On Unix QFile::link makes symbolic links, so a second name for the same file needs
            // the system's own call.
            EXPECT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
            return;
        }
        QString next = target;
        // Built from the target backwards. With a count of 3, link 2 leads to the target, link 1
        // to link 2, and the final link to link 1. With a count of 1 the loop does not run and the
        // final link leads straight to the target.
        for (int i = count - 1; i >= 1; --i) {
            const QString step = between.filePath(QString::number(i));
            EXPECT_TRUE(QFile::link(next, step));
            next = step;
        }
        EXPECT_TRUE(QFile::link(next, link));
    };
    enum Where { UnderThePicturesName, TheChosenFile };
    // Linux follows at most 40 symbolic links in one lookup. Chains of 1 and 20 therefore reach
    // the own file, while one of 110 ends in an error that the window must handle as well.
    const struct {
        Where where;
        int links;  // -1: the own file itself; 0: another name of it
        std::vector<const char*> owns;
    } cases[] = {
        {UnderThePicturesName, 1, {"billara.mdb", "billara.key", "dovra.txt"}},
        {UnderThePicturesName, 110, {"billara.mdb", "billara.key"}},
        {TheChosenFile, -1, {"billara.key"}},
        {TheChosenFile, 0, {"billara.mdb", "billara.key"}},
        {TheChosenFile, 1, {"billara.mdb", "billara.key"}},
        {TheChosenFile, 20, {"billara.mdb", "billara.key"}},
        {TheChosenFile, 110, {"billara.mdb", "billara.key"}},
    };
    for (const auto& c : cases) {
        for (const char* own : c.owns) {
            for (const bool product : {false, true}) {
                SCOPED_TRACE(std::string(c.where == TheChosenFile ? "the chosen file" : "under its name") +
                             ", " + std::to_string(c.links) + " links to " + own +
                             (product ? " for a product" : " for the logo"));
                const QString ownPath = programfolder::file(own);
                const QByteArray before = readFile(ownPath);
                const QString folderOfCopies = product ? ProductPicturesFolder() : programfolder::path();
                // The link has to lie under exactly the name the window will write to: a product
                // picture drops the suffix, so logo.png becomes logo, while the company logo keeps
                // its full name.
                const QString copy = QDir(folderOfCopies).filePath(product ? "logo" : "logo.png");
                // Clears the copy or link of the previous round. Removing a symbolic link leaves
                // the file it leads to alone.
                QFile::remove(copy);
                QString chosen = picturePath;
                if (c.where == UnderThePicturesName) {
                    makeChain(ownPath, copy, c.links);
                } else if (c.links < 0) {
                    chosen = ownPath;
                } else {
                    chosen = QDir(temp_.path()).filePath("pictures/linked.png");
                    makeChain(ownPath, chosen, c.links);
                }
                // System is needed for links that cannot be followed to a file; Qt leaves them out
                // of the list otherwise.
                const QStringList files =
                    QDir(folderOfCopies).entryList(QDir::Files | QDir::System | QDir::Hidden);
                const QString title = product ? "Select product image" : "Select Company Logo";
                const QString named = product ? item.pictureName() : w.logoName();
                const auto refused = [&](const QString& why) {
                    return "The file " + QDir::toNativeSeparators(chosen) +
                           " cannot be taken as a picture: " + why + ". Choose the picture file itself.";
                };
                const auto ownName = [&](const QString& name) {
                    return "The picture cannot be copied to " + QDir::toNativeSeparators(name) +
                           ": Billara keeps one of its own files under that name, and it is never replaced. "
                           "Give the picture another name and choose it again.";
                };
                // An empty message means that the picture must be copied: for a product with a
                // link under its name, and for the logo when that chain is too long. Of the chosen
                // files, another name and chains of 1 and 20 get the same answer, that they lead
                // to the own file; 110 links cannot be followed.
                QString message;
                if (c.where == TheChosenFile && c.links < 0)
                    message = product ? refused("it is one of Billara's own files, which is never copied")
                                      : ownName(ownPath);
                else if (c.where == TheChosenFile && c.links > 40)
                    message =
                        refused("the system cannot follow it to a file (Too many levels of symbolic links)");
                else if (c.where == TheChosenFile)
                    message = refused("it leads to " + QDir::toNativeSeparators(ownPath) +
                                      ", one of Billara's own files, which is never copied");
                else if (!product && c.links == 1)
                    message = ownName(copy);
                const bool copied = message.isEmpty();
                // A copied product picture asks nothing, although a link holds its name, while the
                // logo asks before it replaces one.
                dialogs_.expectOpenFile(chosen);
                if (!copied)
                    dialogs_.expectMsgBox(message, mb::OK, title, mb::OKOnly | mb::Exclamation);
                else if (!product)
                    dialogs_.expectMsgBox("A file named logo.png is already in " +
                                              QDir::toNativeSeparators(programfolder::path()) +
                                              ". Replace it with the chosen picture?",
                                          mb::Yes, title, mb::YesNo | mb::Question);
                (product ? item.cmdSelectImage : w.cmdSelectImage)->click();
                EXPECT_EQ(dialogs_.pending(), 0);
                EXPECT_EQ(readFile(ownPath), before);
                if (copied) {
                    // The link itself must have given way to a real file. Writing through it would
                    // have left the link standing and put the picture into whatever it leads to.
                    EXPECT_FALSE(QFileInfo(copy).isSymLink());
                    EXPECT_EQ(readFile(copy), pictureBytes);
                    EXPECT_EQ(product ? item.pictureName() : w.logoName(), product ? "logo" : "logo.png");
                } else {
                    EXPECT_EQ(QDir(folderOfCopies).entryList(QDir::Files | QDir::System | QDir::Hidden),
                              files);
                    EXPECT_EQ(product ? item.pictureName() : w.logoName(), named);
                }
            }
        }
    }
}

TEST_F(CompanyWindow, NetworkButtonSwitchesOnlyToADatabaseThatOpens) {
    // Writes the location file first, so that the cases that must not switch have one that can be
    // seen to stay the same.
    NetLocation(databasePath());
    QDir(temp_.path()).mkpath("share");
    const QString shared = QDir(temp_.path()).filePath("share/billara.mdb");
    // Goes through the steps a usable database must pass and takes the failure's own description,
    // so that the test does not fix the wording of the database layer. It reads the shared file as
    // it is, so it must be called after prepare.
    const auto refusal = [&] {
        try {
            Connection probe;
            probe.open(shared);
            // Opening is not enough: with the company row deleted the file still opens, and it is
            // reading a value from the empty result that fails.
            Recordset(probe, "SELECT * FROM tblMCI;").value("CompanyName");
        } catch (const Failure& f) {
            return "The file " + shared +
                   " cannot be used as the Billara database, so the database in use has not been "
                   "changed.\n\n" +
                   f.description();
        }
        return QString("<opened>");
    };
    struct Case {
        const char* what;
        std::function<void()> prepare;
        // The one case that switches stands last, because it changes the database in use and
        // closes the window, while the cases before it expect both unchanged.
        bool switches;
    } cases[] = {
        {"cancelled", [] {}, false},
        {"not a database",
         [&] {
             QFile f(shared);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write("not a database at all");
         },
         false},
        {"no company row",
         [&] {
             // QFile::copy does not overwrite, so the file of the previous case has to be removed
             // first.
             QFile::remove(shared);
             ASSERT_TRUE(QFile::copy(databasePath(), shared));
             Connection c;
             c.open(shared);
             c.execute("DELETE FROM tblMCI");
         },
         false},
        {"a database with its company row",
         [&] {
             QFile::remove(shared);
             ASSERT_TRUE(QFile::copy(databasePath(), shared));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        frmCompany& w = Forms::get<frmCompany>();
        const bool cancelled = QString(c.what) == "cancelled";
        dialogs_.expectOpenFile(cancelled ? QString() : shared);
        if (c.switches)
            dialogs_.expectMsgBox(kNetworkClose, mb::OK, "", mb::OKOnly | mb::Information);
        else if (!cancelled)
            dialogs_.expectMsgBox(refusal(), mb::OK, "", mb::OKOnly | mb::Exclamation);
        w.cmdNetwork->click();
        settle();
        EXPECT_EQ(dialogs_.pending(), 0);
        const QString inUse = c.switches ? shared : databasePath();
        // The database of the program folder is named relative to it.
        const QString location = c.switches ? shared : "billara.mdb";
        EXPECT_EQ(readFile(LocationFilePath()), ("Location=" + location + "\r\n").toLocal8Bit());
        // The path, the open connection and the location file must agree after each case; a
        // refused file may move none of them.
        EXPECT_EQ(gDatabasePath, inUse);
        EXPECT_EQ(gConnection.path(), inUse);
        EXPECT_EQ(Forms::isLoaded<frmCompany>(), !c.switches);
    }
}
