#pragma once
#include <QHash>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

#include "platform/print/drawtarget.h"

class QPrinter;
class QWidget;

// Two-sided printing: Book turns the sheet on its long side, Tablet on its short side.
enum class Duplex { Simplex, LongSide, ShortSide };

// What a printer is asked to do with the next job.
struct PrinterSettings {
    int orientation = 1;  // 1 portrait, 2 landscape
    Duplex duplex = Duplex::Simplex;
    int colorMode = 2;  // 1 monochrome, 2 colour
    int copies = 1;
    int quality = 0;  // 0 the printer's own; -1 draft, -2 low, -3 medium, -4 high
    QPageSize pageSize = QPageSize(QPageSize::Letter);
};

// What the print-setup dialog starts from and gives back.
struct PrintSetupChoice {
    QString device;
    PrinterSettings settings;
    int minPage = 0, maxPage = 0, fromPage = 0, toPage = 0;
    QString outputFile;  // printing to a file: the file chosen in the dialog; else empty
};

// The installed printers and the current printer with its settings. Production lists the
// system's printers (with a PDF writer standing in when none is installed); tests install a fake.
class Printers {
  public:
    virtual ~Printers() = default;

    // Device names of the installed printers, in the system's order.
    virtual QStringList installed() = 0;
    virtual QString driverName(const QString& device) = 0;
    virtual QString port(const QString& device) = 0;
    // Reads the list of installed printers again.
    virtual void refresh() {}

    // The current printer: the default printer until another is made current.
    QString currentName();
    // Makes an installed printer current (names compared exactly); fails with error 482 otherwise.
    void makeCurrent(const QString& device);

    // Settings of the current printer. A value the printer cannot take fails with error 380.
    PrinterSettings settings();
    int orientation() { return settings().orientation; }
    void setOrientation(int orientation);
    Duplex duplex() { return settings().duplex; }
    void setDuplex(Duplex d);
    int colorMode() { return settings().colorMode; }
    void setColorMode(int mode);
    int copies() { return settings().copies; }
    void setCopies(int n);
    int quality() { return settings().quality; }
    void setQuality(int q);
    QPageSize pageSize() { return settings().pageSize; }
    void setPageSize(const QPageSize& size);

    // The printable area of the current printer in its orientation, in inches.
    virtual QSizeF printableSize() = 0;
    // The drawing target of the current printer; its job opens at the first output.
    virtual DrawTarget& target() = 0;
    // Shows the system's print-setup dialog for `choice` and leaves the confirmed values in it;
    // false when the user cancelled.
    virtual bool runSetupDialog(PrintSetupChoice& choice, bool allowPrintToFile, QWidget* owner) = 0;
    // The file that the next job of the PDF writer goes to, as chosen in a print dialog, instead
    // of asking for one; empty asks. The job takes it when it opens.
    void setNextJobFile(const QString& path) { nextJobFile_ = path; }
    QString takeNextJobFile() { return std::exchange(nextJobFile_, QString()); }

    static Printers& current();
    static void install(Printers* p);  // nullptr restores the production form

  protected:
    virtual QString defaultPrinter() = 0;
    virtual PrinterSettings defaults(const QString& device) = 0;
    // Whether the device takes these settings.
    virtual bool accepts(const QString& device, const PrinterSettings& s);
    void update(const std::function<void(PrinterSettings&)>& change);

  private:
    PrinterSettings& settingsOf(const QString& device);
    QString current_;
    QHash<QString, PrinterSettings> settings_;
    QString nextJobFile_;
};

class PrinterTarget;

// The system's printers through Qt, and a PDF writer after them.
class QtPrinters : public Printers {
  public:
    enum Source { SystemPrinters, PdfWriterOnly };
    explicit QtPrinters(Source source = SystemPrinters);
    ~QtPrinters() override;

    // The name of the PDF writer entry.
    static QString pdfWriterName();
    bool isPdfWriter(const QString& device) const { return device == pdfWriterName(); }

    QStringList installed() override;
    void refresh() override;
    QString driverName(const QString& device) override;
    QString port(const QString& device) override;
    QSizeF printableSize() override;
    DrawTarget& target() override;
    bool runSetupDialog(PrintSetupChoice& choice, bool allowPrintToFile, QWidget* owner) override;

    // Sets up a Qt printer for a device with the given settings.
    void configure(QPrinter& printer, const QString& device, const PrinterSettings& s) const;

  protected:
    QString defaultPrinter() override;
    PrinterSettings defaults(const QString& device) override;

  private:
    Source source_;
    QStringList names_;
    bool listed_ = false;
    std::unique_ptr<PrinterTarget> target_;
};
