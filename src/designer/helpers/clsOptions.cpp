/*
 * Holds user options in memory and writes them as text to the settings store, one key after
 * another, so a failure skips the keys behind it. A bare default path is completed only when
 * DefaultCheckPath is called; SaveOptions writes the field as it stands.
 */
#include "designer/helpers/clsOptions.h"

#include "common/programfolder.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/forms.h"

namespace {
QString yesNo(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }
}  // namespace

clsOptions::~clsOptions() {
    // The QPointer turns null when the window is deleted elsewhere, so only a window that still
    // exists is discarded.
    if (form_) Forms::discard(form_);
    form_ = nullptr;
}

// The store keeps the rest of the program's settings under the application's title; these go
// under the product name, as a group of its own.
QString clsOptions::settingsSection() { return QStringLiteral("BillaraWorkshop/Options"); }

QString clsOptions::DefaultCheckPath() {
    if (!defaultCheckPath_.contains('/')) {
        // With the program folder "/opt/b", "x.ckc" becomes "/opt/b/x.ckc"; that holds a "/", so
        // later calls return it unchanged.
        QString full = programfolder::path() + "/" + defaultCheckPath_;
        defaultCheckPath_ = full.replace("//", "/");
    }
    return defaultCheckPath_;
}

void clsOptions::SaveOptions() {
    SettingsStore& store = SettingsStore::current();
    const QString section = settingsSection();
    store.setValue(section, "AutoComplete", yesNo(autoComplete_));
    store.setValue(section, "MoveFieldSize", moveFieldSize_);
    store.setValue(section, "DefaultDesign", defaultCheckPath_);
    store.setValue(section, "DefaultPrinter", defaultPrinter_);
    store.setValue(section, "EditOnOpen", yesNo(editOnOpen_));
    store.setValue(section, "CheckWriterName", checkWriterName_);
    store.setValue(section, "ShowWizards", yesNo(showWizards_));
    store.setValue(section, "EnterTab", yesNo(enterTab_));
}
