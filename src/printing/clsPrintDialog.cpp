/*
 * Keeps the page range, copy count and options that a caller sets before the print-setup dialog,
 * and carries the confirmed choices over to the current printer. The four page setters move their
 * neighbours along, so that minimum, from, to and maximum stay in ascending order. ShowPrinter
 * copies this state into a choice, runs the dialog on it, switches the printer first and then
 * applies the settings one by one. The object's end stores the printer's name.
 */
#include "printing/clsPrintDialog.h"

#include <algorithm>

#include "common/errorreport.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/core/numbers.h"
#include "platform/desktop/desktop.h"
#include "platform/print/printers.h"

namespace {
constexpr long kHidePrintToFile = 0x100000;

// Text is read as "True" or "False" in either case, otherwise as a number where nonzero counts as
// true: "-1" gives true, "0" false. A value with no conversion to a number fails with a type
// mismatch.
bool toBool(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.compare("True", Qt::CaseInsensitive) == 0) return true;
        if (t.compare("False", Qt::CaseInsensitive) == 0) return false;
        return num::parse(t) != 0;
    }
    if (!v.canConvert<double>()) throw Failure(err::TypeMismatch, "Type mismatch");
    return v.toDouble() != 0;
}

int16_t toShort(const QVariant& v) {
    if (v.typeId() == QMetaType::QString) return num::toInt16(num::parse(v.toString()));
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) throw Failure(err::TypeMismatch, "Type mismatch");
    return num::toInt16(d);
}

// A negative page becomes 0, while a number outside 16 bits fails: -5 gives 0, 40000 gives the
// overflow error.
int16_t pageValue(int v) {
    if (v < -32768 || v > 32767) throw Failure(err::Overflow, "Overflow");
    return int16_t(v > 0 ? v : 0);
}
}  // namespace

clsPrintDialog::clsPrintDialog() = default;

clsPrintDialog::~clsPrintDialog() {
    // The printer stays current for this run when its name cannot be saved; the failure is said.
    ErrorTail("clsPrintDialog", [] {
        SettingsStore::current().setValue("Options", "Printer", Printers::current().currentName());
    });
}

void clsPrintDialog::setAllowOrientation(const QVariant& vNewValue) { allowOrientation_ = toBool(vNewValue); }
void clsPrintDialog::setAllowPrintToFile(const QVariant& vNewValue) { allowPrintToFile_ = toBool(vNewValue); }

void clsPrintDialog::setCopies(const QVariant& vNewValue) {
    const int16_t v = toShort(vNewValue);
    copies_ = v > 1 ? v : 1;
}

void clsPrintDialog::setMaxCopies(const QVariant& vNewValue) {
    const int16_t v = toShort(vNewValue);
    maxCopies_ = v > 1 ? v : 1;
}

// A higher minimum pushes the others up: 1, 1, 5, 10 (minimum, from, to, maximum) becomes 7, 7, 7,
// 10 for a new minimum of 7.
void clsPrintDialog::setMinPage(int intNewValue) {
    const int16_t v = pageValue(intNewValue);
    minPage_ = v;
    fromPage_ = std::max(fromPage_, v);
    toPage_ = std::max(toPage_, v);
    maxPage_ = std::max(maxPage_, v);
}

void clsPrintDialog::setFromPage(int intNewValue) {
    const int16_t v = pageValue(intNewValue);
    fromPage_ = v;
    toPage_ = std::max(toPage_, v);
    maxPage_ = std::max(maxPage_, v);
    minPage_ = std::min(minPage_, v);
}

void clsPrintDialog::setToPage(int intNewValue) {
    const int16_t v = pageValue(intNewValue);
    toPage_ = v;
    maxPage_ = std::max(maxPage_, v);
    fromPage_ = std::min(fromPage_, v);
    minPage_ = std::min(minPage_, v);
}

void clsPrintDialog::setMaxPage(int intNewValue) {
    const int16_t v = pageValue(intNewValue);
    maxPage_ = v;
    toPage_ = std::min(toPage_, v);
    fromPage_ = std::min(fromPage_, v);
    minPage_ = std::min(minPage_, v);
}

bool clsPrintDialog::ShowPrinter(long flags) {
    // Either the caller's flag or a false AllowPrintToFile is enough to hide the print-to-file
    // choice.
    const long used = flags | (allowPrintToFile_ ? 0 : kHidePrintToFile);
    Printers& printers = Printers::current();
    PrintSetupChoice choice;
    choice.device = printers.currentName();
    choice.settings = printers.settings();
    choice.settings.copies = copies_;
    choice.minPage = minPage_;
    choice.maxPage = maxPage_;
    choice.fromPage = fromPage_;
    choice.toPage = toPage_;
    // Cancelling leaves the printer and the page range untouched, since the choice is applied
    // below this point.
    if (!printers.runSetupDialog(choice, (used & kHidePrintToFile) == 0, owner_)) {
        if (CancelError) throw Failure(32755, "Cancel.");
        return true;
    }
    skipFailure([&] { fromPage_ = pageValue(choice.fromPage); });
    skipFailure([&] { toPage_ = pageValue(choice.toPage); });
    const QString name = choice.device.toUpper();
    // The switch has to come before the settings, which go to whichever printer is current.
    if (printers.currentName().toUpper() != name) {
        for (const QString& device : printers.installed())
            if (device.toUpper() == name) skipFailure([&] { printers.makeCurrent(device); });
    }
    const PrinterSettings& s = choice.settings;
    skipFailure([&] { printers.setColorMode(s.colorMode); });
    // The limit starts at 1, so a choice of 3 copies is applied as 1 unless the caller raised
    // MaxCopies before.
    skipFailure([&] { printers.setCopies(std::min<int>(s.copies, maxCopies_)); });
    skipFailure([&] { printers.setDuplex(s.duplex); });
    if (allowOrientation_) skipFailure([&] { printers.setOrientation(s.orientation); });
    skipFailure([&] { printers.setPageSize(s.pageSize); });
    skipFailure([&] { printers.setQuality(s.quality); });
    // Printing to a file: the next job goes to the file chosen here, without asking again.
    printers.setNextJobFile(choice.outputFile);
    return false;
}
