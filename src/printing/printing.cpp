#include "printing/printing.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "printing/frmPrinterSetUp.h"

std::shared_ptr<clsMultiPgPreview> gPrintPreview;
bool gPrintSetupCancelled = false;

namespace {
// The hourglass over the calling window while a pass is drawn; put back however the pass ends.
class CallerBusy {
  public:
    explicit CallerBusy(QWidget* w) : w_(w) {}
    ~CallerBusy() { done(); }
    void start() {
        if (w_) w_->setCursor(Qt::WaitCursor);
        QCoreApplication::processEvents();
    }
    void done() {
        if (w_) w_->unsetCursor();
    }

  private:
    QPointer<QWidget> w_;
};
}  // namespace

void PrintWithPreview(QWidget* CallerWindow, int DocOrientation, bool ShowPrintButton, bool EndWithReports,
                      const std::function<void()>& DrawDocument) {
    gPrintPreview = std::make_shared<clsMultiPgPreview>();
    frmPrinterSetUp& setUp = Forms::get<frmPrinterSetUp>();
    setUp.fraOrientation->setVisible(false);
    setUp.cmdPrint->setVisible(ShowPrintButton);
    Dialogs::current().runModal(setUp);
    frmPrinterSetUp::releaseIfUnloaded();
    if (gPrintSetupCancelled) {
        gPrintPreview.reset();
        return;
    }
    const std::shared_ptr<clsMultiPgPreview> doc = gPrintPreview;
    doc->setOrientation(DocOrientation);
    doc->setSendToPrinter(false);
    CallerBusy busy(CallerWindow);
    busy.start();
    do {
        try {
            doc->pStartDoc();
            DrawDocument();
        } catch (...) {
            // The preview of a failed pass is never shown: its page files go now. A failed
            // printer pass cancels its job, which would otherwise take the next document.
            doc->pAbortDoc();
            throw;
        }
        busy.done();
        if (EndWithReports)
            doc->pEndDocReports(1);
        else
            doc->pEndDoc(1);
    } while (doc->SendToPrinter());
    gPrintPreview.reset();
}

void ContinueOnNextPage(float ContinuationY, const std::function<void()>& DrawPageHeader) {
    clsMultiPgPreview& doc = *gPrintPreview;
    doc.setCurrentY(ContinuationY);
    doc.setFontSize(16);
    doc.setFontBold(true);
    doc.pCenter("Continued onto next page...........", false, -1, 0);
    doc.pFooter(QString());
    doc.pNewPage();
    if (DrawPageHeader) DrawPageHeader();
}
