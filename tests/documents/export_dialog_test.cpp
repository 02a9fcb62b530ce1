// The report viewer's export dialog.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "documents/frmExport.h"
#include "documents_fixture.h"
#include "support/frame_close.h"

namespace {

// Starts every test from the pages of one printed invoice. They are taken from the viewer after a
// real print and handed to each dialog directly, so most tests need no viewer window to open the
// dialog.
class ExportDialog : public DocumentsTest {
  protected:
    void SetUp() override {
        DocumentsTest::SetUp();
        layOut1005();
        open("1005").cmdPrintInvoice->click();
        pages = invoicePages();
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on
        // exactly one page.
        ASSERT_EQ(pages.size(), 1);
        // The print has already written 1005.PDF into the same folder; removing it leaves only
        // what an export writes.
        QFile::remove(pdfPath("1005"));
    }
    // A dialog on the invoice's pages with a format chosen (-1: none).
    std::unique_ptr<frmExport> dialog(int entry = -1) {
        auto d = std::make_unique<frmExport>();
        d->Pages = pages;
        d->hasPages = true;
        d->cboExportFormat->setCurrentIndex(entry);
        return d;
    }
    QString file(const QString& name) const { return folder() + "/" + name; }
    report::Pages pages;
};

TEST_F(ExportDialog, OpensWithNoFormatAndTheTextPanelInPlace) {
    auto d = dialog();
    EXPECT_EQ(d->windowTitle(), "Export");
    EXPECT_EQ(d->cboExportFormat->currentIndex(), -1);
    EXPECT_EQ(d->cboExportFormat->count(), 6);
    for (int i = 0; i < 6; ++i) {
        // The panel in use stands at x 104 and the others are parked at -10000. isVisibleTo
        // answers for a dialog that was never shown, where isVisible would be false for every
        // panel.
        EXPECT_EQ(d->picOptions[i]->x(), i == frmExport::TextPanel ? 104 : -10000) << i;
        EXPECT_EQ(d->picOptions[i]->isVisibleTo(d.get()), i == frmExport::TextPanel) << i;
    }
    EXPECT_EQ(d->txtTXTTextDelimiter->text(), ",");
    EXPECT_EQ(d->txtXLSMinColWidth->text(), "1011");
    EXPECT_TRUE(d->chkXLSTrimEmptySpace->isChecked());
    EXPECT_FALSE(d->chkSinglePage->isChecked());
    EXPECT_EQ(d->cboAcrobatVersion->currentIndex(), -1);
    EXPECT_GT(d->lstPDFFonts->count(), 0);
    EXPECT_EQ(d->btnBrowse[frmExport::HtmlPanel], nullptr);
}

TEST_F(ExportDialog, AFormatShowsItsOwnPanel) {
    auto d = dialog();
    // Entries are chosen by their text because the order of the list is not the order of the
    // panels: the worksheet is entry 2 but panel 3, and HTML is entry 3 but panel 2.
    const struct {
        const char* entry;
        int panel;
    } cases[] = {{"Microsoft Excel Worksheet (XLS)", 3}, {"HTML", 2},
                 {"Rich Text Format (RTF)", 0},          {"Portable Document Format (PDF)", 1},
                 {"Tagged Image Format (TIF)", 4},       {"Text", 5}};
    for (const auto& c : cases) {
        d->cboExportFormat->setCurrentText(c.entry);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(d->picOptions[i]->isVisibleTo(d.get()), i == c.panel) << c.entry << " " << i;
            EXPECT_EQ(d->picOptions[i]->x(), i == c.panel ? 104 : -10000) << c.entry << " " << i;
        }
    }
}

TEST_F(ExportDialog, OkWithoutAFormatAFileNameOrPagesDoesNothing) {
    // Each dialog lacks exactly one thing: the first a format, the second a file name, the third
    // its pages. The other two conditions are met, so each check of the OK button is tried alone.
    auto none = dialog();
    none->txtFilename[5]->setText(file("a.txt"));
    auto empty = dialog(5);
    auto noPages = dialog(5);
    noPages->hasPages = false;
    noPages->txtFilename[5]->setText(file("a.txt"));
    for (frmExport* d : {none.get(), empty.get(), noPages.get()}) {
        d->btnOK->click();
        EXPECT_EQ(d->result(), 0);
    }
    EXPECT_FALSE(QFile::exists(file("a.txt")));
}

// The close box does what Cancel does: the dialog is rejected and no file is written.
TEST_F(ExportDialog, TheCloseBoxIsCancel) {
    for (const bool byFrame : {false, true}) {
        SCOPED_TRACE(byFrame ? "close box" : "Cancel");
        auto d = dialog(5);
        // A format, pages and a file name are all in place, so a file would appear if closing led
        // to an export.
        d->txtFilename[5]->setText(file("a.txt"));
        d->show();
        if (byFrame)
            CloseFromFrame(*d);
        else
            d->btnCancel->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_FALSE(QFile::exists(file("a.txt")));
    }
}

TEST_F(ExportDialog, EachFormatWritesThroughItsFilter) {
    // name is what is typed into the box and written is the file expected on disk. They differ for
    // HTML alone, where the prefix web gives web1.htm for the first page.
    const struct {
        int entry;
        int panel;
        const char* name;
        const char* written;
    } cases[] = {{0, 0, "inv.rtf", "inv.rtf"}, {1, 1, "inv.pdf", "inv.pdf"}, {2, 3, "inv.xls", "inv.xls"},
                 {3, 2, "web", "web1.htm"},    {4, 4, "inv.tif", "inv.tif"}, {5, 5, "inv.txt", "inv.txt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = dialog(c.entry);
        // HTML takes a prefix; its folders default to the program folder.
        d->txtFilename[c.panel]->setText(c.panel == frmExport::HtmlPanel ? QString(c.name) : file(c.name));
        dialogs_.expectMsgBox("Export Complete", mb::OK, "", mb::OKOnly);
        d->btnOK->click();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_TRUE(QFile::exists(file(c.written)));
    }
    EXPECT_TRUE(run("pdftotext", {file("inv.pdf"), "-"}).contains("Acme Repair"));
    // A TIFF file holds one directory per page, so the single invoice page must give a count of
    // one.
    EXPECT_EQ(run("tiffinfo", {file("inv.tif")}).count("TIFF Directory at offset"), 1);
    for (const char* written : {"inv.rtf", "web1.htm"}) {
        QFile page(file(written));
        page.open(QIODevice::ReadOnly);
        EXPECT_TRUE(page.readAll().contains("Acme Repair")) << written;
    }
    QFile text(file("inv.txt"));
    text.open(QIODevice::ReadOnly);
    EXPECT_TRUE(text.readAll().contains("P-100,Oil filter,2.5,$10.00,$25.00"));
    // The script reads the worksheet and prints JSON, so the cells are checked by a reader other
    // than the code that wrote them.
    const QJsonObject xls =
        QJsonDocument::fromJson(
            run("/usr/bin/python3", {BILLARA_SOURCE_DIR "/tests/printing/read_xls.py", file("inv.xls")})
                .toUtf8())
            .object();
    EXPECT_EQ(xls["biff"].toInt(), 20);
    EXPECT_TRUE(QJsonDocument(xls).toJson().contains("\"Oil filter\""));
}

TEST_F(ExportDialog, TheTextFilterTakesTheDialogsOptions) {
    auto d = dialog(5);
    d->txtFilename[5]->setText(file("wide.txt"));
    d->txtTXTTextDelimiter->setText("|");
    d->chkTXTUnicode->setChecked(true);
    d->chkTXTSupressEmptyLines->setChecked(true);
    dialogs_.expectMsgBox("Export Complete");
    d->btnOK->click();
    QFile f(file("wide.txt"));
    f.open(QIODevice::ReadOnly);
    const QByteArray data = f.readAll();
    // FF FE is the byte order mark of little-endian UTF-16. The decoding below skips these two
    // bytes and halves the rest, since fromUtf16 counts code units and not bytes.
    ASSERT_TRUE(data.startsWith("\xFF\xFE"));
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData() + 2), (data.size() - 2) / 2);
    EXPECT_TRUE(text.contains("P-100|Oil filter|2.5|$10.00|$25.00"));
    // Two line ends in a row would be an empty line, which the option set above suppresses.
    EXPECT_FALSE(text.contains("\r\n\r\n"));
}

TEST_F(ExportDialog, AFailedExportShowsItsNumberAndKeepsTheDialogOpen) {
    auto d = dialog(2);
    // The folder named missing is never created, so the path itself makes the export fail. The
    // result stays 0 and the typed name stays in the box, so the user can correct it and try
    // again.
    const QString target = file("missing/inv.xls");
    d->txtFilename[3]->setText(target);
    dialogs_.expectMsgBox(" 76 - The worksheet could not be written: " + target, mb::OK,
                          "Error Exporting Document", mb::OKOnly);
    d->btnOK->click();
    EXPECT_EQ(d->result(), 0);
    EXPECT_EQ(d->txtFilename[3]->text(), target);
}

TEST_F(ExportDialog, BrowsingFillsTheFileBoxAndACancelLeavesItAsItWas) {
    auto d = dialog(1);
    d->txtFilename[1]->setText("typed.pdf");
    dialogs_.expectSaveFile("");
    d->btnBrowse[1]->click();
    EXPECT_EQ(d->txtFilename[1]->text(), "typed.pdf");
    dialogs_.expectSaveFile(file("chosen.pdf"));
    d->btnBrowse[1]->click();
    EXPECT_EQ(d->txtFilename[1]->text(), file("chosen.pdf"));
    // A cancel after an earlier choice leaves another panel's box empty.
    dialogs_.expectSaveFile("");
    d->btnBrowse[0]->click();
    EXPECT_EQ(d->txtFilename[0]->text(), "");

    // A cancelled folder choice answers with an empty QVariant, where a cancelled file choice
    // answers with an empty string.
    dialogs_.expectFolder(QVariant());
    d->btnHTMLFolder->click();
    EXPECT_EQ(d->txtHTMLFolder->text(), "");
    dialogs_.expectFolder(folder());
    d->btnAuxFolder->click();
    EXPECT_EQ(d->txtAuxFolder->text(), folder());
}

TEST_F(ExportDialog, MeasureBoxesReadTheNumberTheyStartWith) {
    // Reading stops at the first character that cannot belong to the number, so 12ab gives 12, and
    // text without a leading number gives 0. Fractions are rounded and not cut: 59.6 becomes 60
    // and -3.2 becomes -3.
    const struct {
        const char* typed;
        int number;
    } cases[] = {{"59", 59}, {"59.6", 60}, {"12ab", 12}, {"abc", 0}, {"", 0}, {" 7", 7}, {"-3.2", -3}};
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.typed), c.number) << c.typed;
}

TEST_F(ExportDialog, TheViewersExportToolOpensTheDialogOnItsPages) {
    auto* viewer = Forms::find<frmPreviewReports>();
    ASSERT_TRUE(viewer);
    // The handler runs in place of the modal loop. Its checks would pass unnoticed if it were
    // never called, so the counter proves that one click opened the dialog once.
    int shown = 0;
    dialogs_.expectModal("frmExport", [&](QDialog& d) {
        auto& e = static_cast<frmExport&>(d);
        EXPECT_EQ(e.Pages.size(), 1);
        EXPECT_TRUE(e.hasPages);
        ++shown;
        e.btnCancel->click();
        return int(QDialog::Rejected);
    });
    viewer->arv->action(0)->trigger();
    EXPECT_EQ(shown, 1);
}

// The viewer is unloaded while its export dialog is up (another invoice printed): the dialog goes
// with it, once, and the viewer's tool click touches nothing of it afterwards.
TEST_F(ExportDialog, TheViewerUnloadedUnderTheDialogTakesItAlong) {
    auto* viewer = Forms::find<frmPreviewReports>();
    ASSERT_TRUE(viewer);
    // The handler leaves its dialog argument alone, because unloading the viewer destroys the
    // dialog while the viewer's own click is still on the stack.
    dialogs_.expectModal("frmExport", [](QDialog&) {
        Forms::unload<frmPreviewReports>();
        return int(QDialog::Rejected);
    });
    viewer->arv->action(0)->trigger();
    EXPECT_FALSE(Forms::isLoaded<frmPreviewReports>());
}

}  // namespace
