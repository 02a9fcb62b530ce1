#pragma once
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <cstdint>

// Shows the system's print-setup dialog for the current printer and applies what the user
// confirms there to it. Releasing the object saves the current printer's name as the setting
// "Options"/"Printer".
class clsPrintDialog {
  public:
    clsPrintDialog();
    ~clsPrintDialog();
    clsPrintDialog(const clsPrintDialog&) = delete;
    clsPrintDialog& operator=(const clsPrintDialog&) = delete;

    long Flags = 0;            // kept for callers; ShowPrinter takes its flags as an argument
    bool CancelError = false;  // a cancelled dialog then fails with error 32755

    // Shows the dialog (64: the print-setup form). Returns true when it was cancelled.
    bool ShowPrinter(long flags);

    bool AllowOrientation() const { return allowOrientation_; }
    void setAllowOrientation(const QVariant& vNewValue);
    bool AllowPrintToFile() const { return allowPrintToFile_; }
    void setAllowPrintToFile(const QVariant& vNewValue);
    int Copies() const { return copies_; }
    void setCopies(const QVariant& vNewValue);
    int FromPage() const { return fromPage_; }
    void setFromPage(int intNewValue);
    int MaxCopies() const { return maxCopies_; }
    void setMaxCopies(const QVariant& vNewValue);
    int MaxPage() const { return maxPage_; }
    void setMaxPage(int intNewValue);
    int MinPage() const { return minPage_; }
    void setMinPage(int intNewValue);
    QWidget* Owner_hWnd() const { return owner_; }
    void setOwner_hWnd(QWidget* vNewValue) { owner_ = vNewValue; }
    int ToPage() const { return toPage_; }
    void setToPage(int intNewValue);

  private:
    int16_t minPage_ = 0, maxPage_ = 0, fromPage_ = 0, toPage_ = 0;
    int16_t copies_ = 1, maxCopies_ = 1;
    QPointer<QWidget> owner_;
    bool allowOrientation_ = true;
    bool allowPrintToFile_ = false;
};
