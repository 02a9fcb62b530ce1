/*
 * Keeps the chosen printer and the settings of each device, and draws documents on Qt printers or
 * into PDF files. Settings changes pass through update(), which validates a copy before storing
 * it. QtPrinters::target() hands out a PrinterTarget for the current device; its first output
 * opens a job with the settings of that moment, and endDoc() or abortDoc() closes it, so that the
 * next output starts a new one. Output to a PDF uses a QPrinter just for its page layout and
 * resolution, while a PdfFile's writer receives the drawing.
 */
#include "platform/print/printers.h"

#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/print/paintertarget.h"
#include "platform/print/pdffile.h"
#include "platform/ui/dialogs.h"

// ---------------------------------------------------------------------------------------------
// Printers

namespace {
Printers* g_installed = nullptr;
}

Printers& Printers::current() {
    // An installed replacement takes precedence; the Qt printers are made only when first needed
    // without one.
    if (g_installed) return *g_installed;
    static QtPrinters production;
    return production;
}

void Printers::install(Printers* p) { g_installed = p; }

QString Printers::currentName() {
    // The choice is checked at each call, so a printer that has left the list is replaced by the
    // default, or by the first one if the default is not listed. With no printers at all the name
    // is empty.
    if (current_.isEmpty() || !installed().contains(current_)) {
        const QStringList all = installed();
        const QString def = defaultPrinter();
        current_ = all.contains(def) ? def : (all.isEmpty() ? QString() : all.first());
    }
    return current_;
}

void Printers::makeCurrent(const QString& device) {
    if (!installed().contains(device))
        throw Failure(err::PrinterError, "Printer error: no printer named " + device);
    current_ = device;
}

PrinterSettings& Printers::settingsOf(const QString& device) {
    auto it = settings_.find(device);
    // Defaults are fetched when a device has no entry yet; after that its stored settings are
    // used, so each device keeps its own changes when another is made current.
    if (it == settings_.end()) it = settings_.insert(device, defaults(device));
    return *it;
}

PrinterSettings Printers::settings() {
    const QString device = currentName();
    if (device.isEmpty()) throw Failure(err::PrinterError, "Printer error: no printer is installed");
    // Returned by value: changing the result has no effect on the stored settings, which go
    // through update().
    return settingsOf(device);
}

bool Printers::accepts(const QString&, const PrinterSettings&) { return true; }

void Printers::update(const std::function<void(PrinterSettings&)>& change) {
    // The change is tried on a copy, so a refusal leaves the stored settings as they were. A
    // device that refuses landscape, for example, keeps orientation 1 after setOrientation(2) has
    // failed.
    PrinterSettings s = settings();
    change(s);
    const QString device = currentName();
    if (!accepts(device, s)) throw Failure(err::InvalidPropertyValue, "Invalid property value");
    settingsOf(device) = s;
}

void Printers::setOrientation(int orientation) {
    // 1 is portrait and 2 is landscape.
    if (orientation != 1 && orientation != 2)
        throw Failure(err::InvalidPropertyValue, "Invalid property value");
    update([&](PrinterSettings& s) { s.orientation = orientation; });
}

void Printers::setDuplex(Duplex d) {
    update([&](PrinterSettings& s) { s.duplex = d; });
}

void Printers::setColorMode(int mode) {
    // 1 is greyscale and 2 is colour.
    if (mode != 1 && mode != 2) throw Failure(err::InvalidPropertyValue, "Invalid property value");
    update([&](PrinterSettings& s) { s.colorMode = mode; });
}

void Printers::setCopies(int n) {
    if (n < 1 || n > 9999) throw Failure(err::InvalidPropertyValue, "Invalid property value");
    update([&](PrinterSettings& s) { s.copies = n; });
}

void Printers::setQuality(int q) {
    // Accepts 0 and the negative values down to -4.
    if (q > 0 || q < -4) throw Failure(err::InvalidPropertyValue, "Invalid property value");
    update([&](PrinterSettings& s) { s.quality = q; });
}

void Printers::setPageSize(const QPageSize& size) {
    if (!size.isValid()) throw Failure(err::InvalidPropertyValue, "Invalid property value");
    update([&](PrinterSettings& s) { s.pageSize = size; });
}

// ---------------------------------------------------------------------------------------------
// The printer as a drawing target: a Qt printer job, opened at the first output. The PDF writer
// draws into a PDF file that is put in place only when the job ends well.

class PrinterTarget : public PainterTarget {
  public:
    PrinterTarget(QtPrinters& printers, QString device) : printers_(printers), device_(std::move(device)) {}
    ~PrinterTarget() override {
        // The painter must end before its printer or writer is destroyed. A PDF not yet committed
        // by endDoc() is dropped along with file_.
        if (painter_.isActive()) painter_.end();
    }
    const QString& device() const { return device_; }

    double scaleWidth() const override { return area().width(); }
    double scaleHeight() const override { return area().height(); }
    double pixelSize() const override { return 1.0 / 600; }
    void newPage() override {
        // A page break can be the first output: it opens the job, leaves page 1 blank and goes on
        // with page 2.
        beginOutput();
        // Without an active painter the output goes nowhere, but pages are still counted so that
        // the document runs on as usual.
        if (painter_.isActive() && !output_->newPage())
            throw Failure(err::PrinterError, "Printer error: the page could not be started");
        ++page_;
        resetPosition();
    }
    void endDoc() override {
        if (painter_.isActive()) {
            const bool ended = painter_.end();
            // The painter has to end before the file is committed. If ending fails, commit() is
            // not reached and reset() drops the file unfinished.
            if (!ended || (file_ && !file_->commit())) {
                // Built before reset(), which destroys the file that holds the path and the
                // reason.
                const QString failed =
                    file_ ? "Printer error: the file " + file_->path() + " could not be written" +
                                (file_->errorString().isEmpty() ? QString() : ": " + file_->errorString())
                          : QStringLiteral("Printer error: the document could not be sent");
                reset();
                throw Failure(err::PrinterError, failed);
            }
        }
        // Also reached when no painter was active, so a job whose file choice was cancelled is
        // closed here and the next document asks again.
        reset();
    }
    // Where the printer cannot cancel the job (Qt's PDF-based engines cannot), the job is closed.
    // A PDF file is dropped unfinished, so that an earlier file of its name stays as it was.
    void abortDoc() override {
        if (painter_.isActive()) {
            // Aborting comes before end(), while the job is still being printed; for a PDF,
            // dropping the file in reset() is enough.
            if (!file_) printer_->abort();
            painter_.end();
        }
        reset();
    }
    int page() const override { return page_; }
    void setDocumentName(const QString& name) override { docName_ = name; }

  protected:
    void beginOutput() override {
        if (!open_) openJob();
    }
    // Returning null makes the drawing hooks of PainterTarget do nothing, which is how a cancelled
    // job discards its output.
    QPainter* painter() override { return painter_.isActive() ? &painter_ : nullptr; }
    // Without an output, 600 stands in as the resolution.
    double dpiX() const override { return output_ ? output_->logicalDpiX() : 600; }
    double dpiY() const override { return dpiX(); }
    // A printer prints in grey itself; the PDF file is drawn in grey.
    bool grayscale() const override { return file_ && gray_; }

  private:
    QSizeF area() const {
        // An open job keeps the layout it started with, even if the settings change meanwhile.
        // Before that, the area follows the current settings.
        if (output_) return output_->pageLayout().paintRect(QPageLayout::Inch).size();
        return printers_.printableSize();
    }
    void reset() {
        // Expects the painter to be inactive, because the devices it could draw on are destroyed
        // here. The document name, font and colours stay for the next job.
        open_ = false;
        page_ = 1;
        output_ = nullptr;
        file_.reset();
        printer_.reset();
        resetPosition();
    }
    void openJob() {
        // Held locally until the output is settled, so an early return or a failure before that
        // point leaves printer_ empty.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        const PrinterSettings settings = printers_.settings();
        printers_.configure(*printer, device_, settings);
        printer->setDocName(docName_.isEmpty() ? QStringLiteral("Billara") : docName_);
        // Set before a file is asked for: if the user cancels, the job counts as open without a
        // painter, and later output does not bring the dialog up again.
        open_ = true;
        page_ = 1;
        const QString chosen = printers_.takeNextJobFile();
        QPagedPaintDevice* output = printer.get();
        if (printers_.isPdfWriter(device_)) {
            QString path = chosen;  // chosen in the print dialog, else asked for now
            if (path.isEmpty()) {
                const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
                path = Dialogs::current().saveFile("Print to PDF", "PDF Files (*.pdf)|*.pdf",
                                                   folder + "/" + printer->docName() + ".pdf");
            }
            if (path.isEmpty()) return;  // the user chose no file: the job's output goes nowhere
            file_ = std::make_unique<PdfFile>(path);
            if (!file_->open()) {
                reset();
                throw Failure(err::PrinterError, "Printer error: the file " + path + " cannot be written");
            }
            QPdfWriter& writer = file_->writer();
            // The writer takes over layout and resolution from the configured printer, so pages in
            // a PDF have the size and margins that printableSize() reports.
            writer.setPageLayout(printer->pageLayout());
            writer.setResolution(printer->resolution());
            writer.setTitle(printer->docName());
            gray_ = settings.colorMode == 1;
            output = &writer;
        }
        printer_ = std::move(printer);
        output_ = output;
        if (!painter_.begin(output_)) {
            // Copied first, since reset() destroys file_; a non-empty path also tells the message
            // that the output was a file.
            const QString path = file_ ? file_->path() : QString();
            reset();
            throw Failure(err::PrinterError,
                          path.isEmpty()
                              ? "Printer error: the printer " + device_ + " cannot start a document"
                              : "Printer error: the file " + path + " cannot be written");
        }
        painter_.setRenderHint(QPainter::Antialiasing);
    }

    QtPrinters& printers_;
    QString device_;
    QString docName_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PdfFile> file_;        // the PDF writer's file; null on a printer
    QPagedPaintDevice* output_ = nullptr;  // the printer, or the PDF file's writer
    QPainter painter_;
    bool open_ = false;
    bool gray_ = false;
    int page_ = 1;
};

// ---------------------------------------------------------------------------------------------
// QtPrinters

QtPrinters::QtPrinters(Source source) : source_(source) {}
QtPrinters::~QtPrinters() = default;

QString QtPrinters::pdfWriterName() { return QStringLiteral("Print to PDF"); }

QStringList QtPrinters::installed() {
    // The system is asked once and the list is kept until refresh() is called again.
    if (!listed_) refresh();
    return names_;
}

void QtPrinters::refresh() {
    names_.clear();
    // For PdfWriterOnly the system is not asked, and the list holds the PDF writer alone.
    if (source_ == SystemPrinters) names_ = QPrinterInfo::availablePrinterNames();
    // Also where printers are installed: printing to a file goes through it.
    if (!names_.contains(pdfWriterName())) names_.append(pdfWriterName());
    listed_ = true;
}

QString QtPrinters::defaultPrinter() {
    if (source_ == PdfWriterOnly) return pdfWriterName();
    const QString def = QPrinterInfo::defaultPrinterName();
    // The list is never empty, because refresh() adds the PDF writer; as it is appended last, a
    // system printer comes before it.
    return def.isEmpty() ? installed().first() : def;
}

QString QtPrinters::driverName(const QString& device) {
    if (isPdfWriter(device)) return QStringLiteral("PDF file");
    return QPrinterInfo::printerInfo(device).makeAndModel();
}

QString QtPrinters::port(const QString& device) {
    if (isPdfWriter(device)) return QStringLiteral("FILE:");
    const QString location = QPrinterInfo::printerInfo(device).location();
    return location.isEmpty() ? QStringLiteral("CUPS") : location;
}

PrinterSettings QtPrinters::defaults(const QString& device) {
    PrinterSettings s;
    if (isPdfWriter(device)) {
        // A4 where the locale is metric, Letter elsewhere.
        s.pageSize = QPageSize(QLocale().measurementSystem() == QLocale::MetricSystem ? QPageSize::A4
                                                                                      : QPageSize::Letter);
        return s;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(device);
    // A printer that reports no valid page size keeps the one PrinterSettings starts with.
    if (info.defaultPageSize().isValid()) s.pageSize = info.defaultPageSize();
    switch (info.defaultDuplexMode()) {
        case QPrinter::DuplexLongSide:
            s.duplex = Duplex::LongSide;
            break;
        case QPrinter::DuplexShortSide:
            s.duplex = Duplex::ShortSide;
            break;
        // Modes other than the two double-sided ones, such as automatic, count as single-sided.
        default:
            s.duplex = Duplex::Simplex;
    }
    s.colorMode = info.defaultColorMode() == QPrinter::GrayScale ? 1 : 2;
    return s;
}

void QtPrinters::configure(QPrinter& printer, const QString& device, const PrinterSettings& s) const {
    if (isPdfWriter(device)) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(s.pageSize);
        // A quarter inch on each side leaves 8 by 10.5 inches of a Letter page in portrait.
        printer.setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
    } else {
        // The printer is selected before its page size and the settings below, so that they apply
        // to that printer.
        printer.setPrinterName(device);
        printer.setPageSize(s.pageSize);
    }
    printer.setPageOrientation(s.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setDuplex(s.duplex == Duplex::LongSide    ? QPrinter::DuplexLongSide
                      : s.duplex == Duplex::ShortSide ? QPrinter::DuplexShortSide
                                                      : QPrinter::DuplexNone);
    printer.setColorMode(s.colorMode == 1 ? QPrinter::GrayScale : QPrinter::Color);
    printer.setCopyCount(s.copies);
}

QSizeF QtPrinters::printableSize() {
    // A temporary printer is configured just as for a job, so the area reported beforehand matches
    // the page that is later opened.
    QPrinter printer(QPrinter::HighResolution);
    configure(printer, currentName(), settings());
    return printer.pageLayout().paintRect(QPageLayout::Inch).size();
}

DrawTarget& QtPrinters::target() {
    const QString device = currentName();
    // The target is kept while the device stays the same, along with its font, position and open
    // job. Another device gets a new target with default drawing settings, and references to the
    // old one become invalid.
    if (!target_ || target_->device() != device) target_ = std::make_unique<PrinterTarget>(*this, device);
    return *target_;
}

bool QtPrinters::runSetupDialog(PrintSetupChoice& choice, bool allowPrintToFile, QWidget* owner) {
    QPrinter printer(QPrinter::HighResolution);
    // Starting from the choice makes the dialog show the caller's device and settings.
    configure(printer, choice.device, choice.settings);
    const ModalChild dialog(new QPrintDialog(&printer, owner));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (allowPrintToFile) options |= QAbstractPrintDialog::PrintToFile;
    dialog->setOptions(options);
    // Without a positive last page the dialog's page limits are left alone.
    if (choice.maxPage > 0) dialog->setMinMax(choice.minPage, choice.maxPage);
    // Cancelling returns before anything is written, so the choice stays as it was.
    if (Dialogs::current().runModal(*dialog) != QDialog::Accepted) return false;
    // Printing to a file in the dialog switches the printer to PDF output, which is mapped to the
    // PDF writer's name.
    choice.device = printer.outputFormat() == QPrinter::PdfFormat ? pdfWriterName() : printer.printerName();
    // Just the fields assigned below change; the quality keeps the value it came with.
    PrinterSettings& s = choice.settings;
    s.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    s.duplex = printer.duplex() == QPrinter::DuplexLongSide    ? Duplex::LongSide
               : printer.duplex() == QPrinter::DuplexShortSide ? Duplex::ShortSide
                                                               : Duplex::Simplex;
    s.colorMode = printer.colorMode() == QPrinter::GrayScale ? 1 : 2;
    s.copies = printer.copyCount();
    s.pageSize = printer.pageLayout().pageSize();
    // Qt reports 0 for both pages when no range was chosen.
    choice.fromPage = printer.fromPage();
    choice.toPage = printer.toPage();
    // The name is passed on only if printing to a file was offered and chosen; otherwise it is
    // empty, and a job on the PDF writer asks for a file when it opens.
    choice.outputFile = allowPrintToFile && printer.outputFormat() == QPrinter::PdfFormat
                            ? printer.outputFileName()
                            : QString();
    return true;
}
