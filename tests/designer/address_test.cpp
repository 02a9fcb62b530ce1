// Every line of a stored address reaches every invoice document.
#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <functional>

#include "designer/fixed_invoice/FixedInvoice.h"
#include "designer/layout_invoice/CustomInvoice.h"
#include "documents/frmPreviewReports.h"
#include "documents/modInvoicePrint.h"
#include "documents/modPackingSlip.h"
#include "invoiceprint_fixture.h"
#include "platform/report/viewer.h"

namespace {

class AddressLines : public InvoicePrintTest {
  protected:
    void TearDown() override {
        QList<QPointer<QWidget>> previews;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<report::ReportPreview*>(w)) previews.append(w);
        for (const QPointer<QWidget>& p : previews) delete p.data();
        Forms::unload<frmPreviewReports>();
        InvoicePrintTest::TearDown();
    }
    // The texts of the invoice PDF as pdftotext lays them out, apart where wide gaps part them.
    QStringList pdfLines() const {
        QProcess p;
        p.start("pdftotext", {"-layout", folder() + "/W1.PDF", "-"});
        p.waitForFinished(60000);
        QStringList lines;
        for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
            for (const QString& cell : line.split(QRegularExpression("\\s{3,}"), Qt::SkipEmptyParts))
                lines.append(cell.trimmed());
        return lines;
    }
};

// A billing address typed on two lines, and a shipping address of two typed lines and a second
// address box: each document prints every line, on rows of their own where its layout has them
// and joined by ", " where it has one row.
TEST_F(AddressLines, EveryDocumentPrintsEveryLine) {
    setColumns(
        "tblInvCustomers", "W1",
        {{"Addr1Bill", "2 Oak Rd\nSuite 400"}, {"Addr1Ship", "3 Elm Rd\r\nDock 4"}, {"Addr2Ship", "Gate B"}});
    struct Case {
        const char* document;
        std::function<QStringList(const InvoiceSheet&)> print;
        QStringList rows;  // printed, each exactly
        QStringList absent;
    };
    const Case cases[] = {
        {"invoice PDF",
         [this](const InvoiceSheet& s) {
             EXPECT_TRUE(ExportInvoicePdf(s, InvoiceMode::Print));
             return pdfLines();
         },
         {"2 Oak Rd", "Suite 400"},
         {"2 Oak Rd, Suite 400"}},
        {"packing slip",
         [this](const InvoiceSheet& s) {
             expectPrintAll();
             PrintPackingSlip(s);
             return textList();
         },
         {"2 Oak Rd, Suite 400", "3 Elm Rd, Dock 4, Gate B"},
         {"2 Oak Rd", "3 Elm Rd"}},
        {"fixed print",
         [this](const InvoiceSheet& s) {
             startOnPrinter();
             FixedInvoiceRun(s).DrawDocument();
             gPrintPreview->pEndDoc();
             return textList();
         },
         {"2 Oak Rd", "Suite 400"},
         {"2 Oak Rd, Suite 400"}},
        {"layout-file print",
         [this](const InvoiceSheet& s) {
             copyLayoutFiles();
             startOnPrinter();
             LayoutInvoiceRun(s).DrawDocument();
             gPrintPreview->pEndDoc();
             return textList();
         },
         {"2 Oak Rd, Suite 400", "3 Elm Rd, Dock 4, Gate B"},
         {"2 Oak Rd", "3 Elm Rd"}},
    };
    const InvoiceSheet sheet = window().sheet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        printers_.recorder.clear();
        const QStringList printed = c.print(sheet);
        // A text printed whole, or after its caption on one row.
        auto printedRow = [&](const QString& row) {
            return std::any_of(printed.begin(), printed.end(),
                               [&](const QString& t) { return t == row || t.endsWith(" " + row); });
        };
        for (const QString& row : c.rows) EXPECT_TRUE(printedRow(row)) << row.toStdString();
        for (const QString& row : c.absent) EXPECT_FALSE(printedRow(row)) << row.toStdString();
    }
}

}  // namespace
