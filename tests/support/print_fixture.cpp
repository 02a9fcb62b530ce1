/*
 * Sets up one fake printer around each print test and draws a paged sample list on the shared
 * gPrintPreview. The drawing functions dereference that pointer, so a test must create the preview
 * first; SetUp leaves it empty.
 */
#include "support/print_fixture.h"

#include <QApplication>

#include "platform/ui/forms.h"
#include "printing/frmMultiPgPreview.h"

void PrintTest::SetUp() {
    ProgramFolderTest::SetUp();
    printers_.add("Office Laser");
    printers_.defaultName = "Office Laser";
    // The preview and the cancel flag are globals, so they are cleared here lest an earlier test's
    // state show through.
    gPrintPreview.reset();
    gPrintSetupCancelled = false;
}

void PrintTest::TearDown() {
    gPrintPreview.reset();
    ProgramFolderTest::TearDown();
}

QStringList PrintTest::drawnTexts(int job) const {
    QStringList out;
    for (const DrawOp& op : printers_.recorder.of(DrawOp::Text, job))
        out.append(QString("%1@%2,%3").arg(op.text).arg(op.x, 0, 'f', 2).arg(op.y, 0, 'f', 2));
    return out;
}

namespace {
void sampleHeader() {
    clsMultiPgPreview& doc = *gPrintPreview;
    doc.setCurrentX(0.5f);
    doc.setCurrentY(0.5f);
    doc.setFontSize(14);
    doc.setFontBold(true);
    doc.pCenter("Sample Customer List");
    doc.setFontSize(10);
    doc.pPrint("Customer", 0.5f, true);
    doc.pRightJust("Balance", doc.GetPaperWidth() - 0.5f);
    doc.setFontBold(false);
    doc.pLine(0.5f, doc.GetPaperWidth() - 0.5f);
}
}  // namespace

void DrawSampleDocument(int rows) {
    clsMultiPgPreview& doc = *gPrintPreview;
    // The first page's titles are drawn here; later pages get them through the function passed to
    // ContinueOnNextPage.
    sampleHeader();
    for (int i = 1; i <= rows; ++i) {
        doc.pPrint(QString("Customer %1").arg(i), 0.5f, true);
        doc.pRightJust(QVariant(i * 12.5), doc.GetPaperWidth() - 0.5f);
        // Tested after the row is drawn, so the row that crosses the limit stays on its page. With
        // a paper height of 10.5 the limit is 9.3 and the continuation line goes at 9.6.
        if (doc.CurrentY() >= doc.GetPaperHeight() - 1.2f)
            ContinueOnNextPage(doc.GetPaperHeight() - 0.9f, sampleHeader);
    }
    doc.pLine(0.5f, doc.GetPaperWidth() - 0.5f, 3);
    doc.setFontBold(true);
    doc.pPrint("End of list", 0.5f);
    doc.setFontBold(false);
    doc.pFooter();
}

int LivePreviewWindows() {
    int count = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<frmMultiPgPreview*>(w)) ++count;
    return count;
}
