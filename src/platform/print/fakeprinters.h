#pragma once
#include <QList>
#include <QSizeF>
#include <functional>

#include "platform/print/printers.h"
#include "platform/print/recordingtarget.h"

// Printers for tests: a list of named devices with fixed printable areas, all drawing into one
// recording target. Installed while it lives.
class FakePrinters : public Printers {
  public:
    struct Device {
        QString name;
        QString driver;
        QString port;
        QSizeF printable{8.0, 10.5};  // portrait, inches
        PrinterSettings defaults;
        bool refusesLandscape = false;
    };
    // What the printer was asked to do when a job opened.
    struct Job {
        QString device;
        PrinterSettings settings;
    };

    FakePrinters();
    ~FakePrinters() override;

    Device& add(const QString& name);
    QList<Device> devices;
    QString defaultName;
    RecordingTarget recorder;
    QList<Job> jobs;
    // The system's print-setup dialog: changes the choice and answers whether it was confirmed.
    // Without it the dialog counts as cancelled.
    std::function<bool(PrintSetupChoice&, bool allowPrintToFile)> setupDialog;
    int setupDialogsShown = 0;

    QStringList installed() override;
    QString driverName(const QString& device) override;
    QString port(const QString& device) override;
    QSizeF printableSize() override;
    DrawTarget& target() override;
    bool runSetupDialog(PrintSetupChoice& choice, bool allowPrintToFile, QWidget* owner) override;

  protected:
    QString defaultPrinter() override { return defaultName; }
    PrinterSettings defaults(const QString& device) override;
    bool accepts(const QString& device, const PrinterSettings& s) override;

  private:
    const Device* find(const QString& name) const;
};
