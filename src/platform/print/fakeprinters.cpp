/*
 * Stands in for the system's printers: it installs itself as the current Printers, answers
 * questions about devices from a plain list, and hands out one recorder for all of them. When the
 * recorder opens a job, the device and its settings at that moment are noted in jobs.
 */
#include "platform/print/fakeprinters.h"

FakePrinters::FakePrinters() {
    Printers::install(this);
    recorder.onBeginJob = [this] {
        const QString device = currentName();
        jobs.append({device, settings()});
    };
}

FakePrinters::~FakePrinters() { Printers::install(nullptr); }

FakePrinters::Device& FakePrinters::add(const QString& name) {
    Device d;
    d.name = name;
    d.driver = name + " driver";
    d.port = "LPT1:";
    devices.append(d);
    // The reference lets a test adjust the new device; adding another may move the list's storage,
    // so it must not be kept.
    return devices.last();
}

const FakePrinters::Device* FakePrinters::find(const QString& name) const {
    for (const Device& d : devices)
        if (d.name == name) return &d;
    return nullptr;
}

QStringList FakePrinters::installed() {
    QStringList names;
    for (const Device& d : devices) names.append(d.name);
    return names;
}

QString FakePrinters::driverName(const QString& device) {
    const Device* d = find(device);
    return d ? d->driver : QString();
}

QString FakePrinters::port(const QString& device) {
    const Device* d = find(device);
    return d ? d->port : QString();
}

PrinterSettings FakePrinters::defaults(const QString& device) {
    const Device* d = find(device);
    return d ? d->defaults : PrinterSettings();
}

bool FakePrinters::accepts(const QString& device, const PrinterSettings& s) {
    const Device* d = find(device);
    return !(d && d->refusesLandscape && s.orientation == 2);
}

QSizeF FakePrinters::printableSize() {
    const Device* d = find(currentName());
    if (!d) return {};
    // The stored area is portrait, so landscape swaps its sides: 8 by 10.5 becomes 10.5 by 8.
    return orientation() == 2 ? d->printable.transposed() : d->printable;
}

DrawTarget& FakePrinters::target() {
    // Refreshed at each call, so the recorder follows changes of device or orientation.
    recorder.area = printableSize();
    return recorder;
}

bool FakePrinters::runSetupDialog(PrintSetupChoice& choice, bool allowPrintToFile, QWidget*) {
    ++setupDialogsShown;
    return setupDialog ? setupDialog(choice, allowPrintToFile) : false;
}
