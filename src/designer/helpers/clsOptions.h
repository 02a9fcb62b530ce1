#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

// Eight user options, written to the per-user settings store by SaveOptions under the product
// name "BillaraWorkshop", section "Options". Nothing reads them back.
class clsOptions {
  public:
    clsOptions() = default;
    // Unloads the window held in Form, when there is one.
    ~clsOptions();
    clsOptions(const clsOptions&) = delete;
    clsOptions& operator=(const clsOptions&) = delete;

    // Writes the eight keys in a fixed order; yes/no options as "True" or "False". A store that
    // cannot be written fails with its error, so that the caller does not take the options as saved.
    void SaveOptions();

    bool AutoComplete() const { return autoComplete_; }
    void setAutoComplete(bool vData) { autoComplete_ = vData; }
    QString CheckWriterName() const { return checkWriterName_; }
    void setCheckWriterName(const QString& vData) { checkWriterName_ = vData; }
    // A bare name (no folder) reads as that name in the program folder, and is kept so.
    QString DefaultCheckPath();
    void setDefaultCheckPath(const QString& vData) { defaultCheckPath_ = vData; }
    bool EditOnOpen() const { return editOnOpen_; }
    void setEditOnOpen(bool vData) { editOnOpen_ = vData; }
    bool EnterTab() const { return enterTab_; }
    void setEnterTab(bool vData) { enterTab_ = vData; }
    // The company settings window, when the options are edited there.
    QWidget* Form() const { return form_; }
    void setForm(QWidget* vData) { form_ = vData; }
    QString MoveFieldSize() const { return moveFieldSize_; }
    void setMoveFieldSize(const QString& vData) { moveFieldSize_ = vData; }
    bool ShowWizards() const { return showWizards_; }
    void setShowWizards(bool vData) { showWizards_ = vData; }

    // The store's section that the options go to.
    static QString settingsSection();

  private:
    bool autoComplete_ = false, editOnOpen_ = false, showWizards_ = false, enterTab_ = false;
    QString moveFieldSize_, defaultCheckPath_, checkWriterName_;
    QString defaultPrinter_;  // no option sets it: written empty
    QPointer<QWidget> form_;
};
