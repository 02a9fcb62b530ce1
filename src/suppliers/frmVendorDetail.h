#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

#include "lists/recordTable.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The supplier record window "Supplier Information": shows one supplier of tblVendors, or a new
// one, and stores what is typed.
class frmVendorDetail : public QWidget {
    Q_OBJECT
  public:
    frmVendorDetail();
    ~frmVendorDetail() override;

    // Shows the window and loads the supplier with this VendorID; an id that no row has leaves
    // the boxes as they are.
    void LoadVendor(const QString& sVendorID);

    // Hidden: the VendorID of the stored supplier shown; empty (or "0") for a new one.
    QLineEdit* txtVendorID;
    QLineEdit *txtCompanyName, *txtFirstName, *txtLastName;
    QPlainTextEdit* txtAddress;
    QLineEdit *txtCity, *txtState, *txtZip, *txtPhone, *txtFax, *txtEmail, *txtWebsite;
    QPushButton *cmdSave, *cmdAdd, *cmdCancel;

  public slots:
    void cmdSave_Click();
    // Starts a new supplier: the shown one's edits are stored first, as Save stores them, then
    // the boxes and the hidden id are emptied, so that the next Save adds a row. A refused or
    // failed save leaves the window as it was.
    void cmdAdd_Click();
    void cmdCancel_Click();

  protected:
    // Any way out of the window stores edits first, as Save does; a refused or failed save keeps
    // the window open.
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildWindow();
    void Form_Load();
    // Shows the stored supplier `id`; false, with the window left as it is, when there is none.
    bool showVendor(const QString& id);
    // Stores the boxes the user changed (a new supplier: every box), then shows the supplier as
    // stored. Failed when the save was refused (no company name, or the supplier is no longer
    // stored, with its message shown) or failed (reported to the error window with `place`);
    // Declined when the user chose not to save over another workstation's values.
    SaveOutcome storeVendor(const QString& place);

    RecordTable table_;  // the boxes with their columns
    RecordEdits edits_;
    QString shownName_;  // the stored company name as loaded, naming it in the question of a save
};

// Shows the supplier record window: a window that is not open opens empty for a new supplier,
// an open one comes forward with what it holds.
frmVendorDetail& ShowVendorDetail();

// Opens the supplier with this VendorID in the supplier window (frmVendorDetail::LoadVendor). A
// supplier no longer stored (deleted at another workstation) is said, no window is shown, and
// false is returned; a failure of the look-up is thrown.
bool OpenSupplier(const QString& vendorId);
