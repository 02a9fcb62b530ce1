#pragma once
#include <QStringList>
#include <QWidget>

#include "lists/recordTable.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class DateBox;
class ListView;

// The customer record window: one customer of tblCustomers for editing, new customers, and the
// work orders that carry the customer.
class frmCustomer : public QWidget {
    Q_OBJECT
  public:
    frmCustomer();
    ~frmCustomer() override;

    // Shows the customer with this number and its work orders.
    void LoadCustomer(qint32 lCustID);
    // Refills the work-order history of the customer with this number.
    void LoadInvoice(qint32 lCustID);
    // Shows the window in the main window and gives it the focus.
    void ShowWindow();

    QLineEdit* txtCustID;
    QTabWidget* SSActiveTabs1;
    QLineEdit *txtFirstName, *txtLastName, *txtSpouseName, *txtCompanyName, *txtZip, *txtState, *txtCity,
        *txtHomeNumber, *txtWorkNumber, *txtCellNumber, *txtFaxNumber, *txtEmailAddress, *txtResaleNumber,
        *txtCreditLimit;
    QPlainTextEdit* txtBillingAddress;
    QCheckBox *chkAcceptChecks, *chkAcceptCharge, *chkTaxExempt;
    QComboBox *cboPricing, *cboCustomerType;
    DateBox *txtCustomerSince, *txtCustBDay, *txtSpouseBDay;
    ListView* lstEquipment;
    ListView* lvInvoices;
    QPushButton *cmdCustDetail, *cmdAdd, *cmdPrint, *cmdInvoice, *cmdExit;

  public slots:
    void cmdCustDetail_Click();
    void cmdAdd_Click();
    void cmdInvoice_Click();
    void cmdExit_Click();
    void lvInvoices_DblClick();
    void SSActiveTabs1_Click(int index);

  protected:
    // Leaving the window while it holds edits saves them first; a save that fails keeps it open.
    void closeEvent(QCloseEvent* event) override;

  private:
    // Saves the boxes the user changed (a new customer: every box) and shows the customer as
    // stored; Failed when it was refused or failed (and said why), Declined when the user chose
    // not to save over another workstation's values.
    SaveOutcome save();
    // Empties every box and the history.
    void clearAll();
    // Shows the customer with this number and its work orders; false when it is not stored (the
    // boxes stay empty and a save adds a customer).
    bool showCustomer(qint32 id);

    RecordTable table_;  // the boxes with their columns
    RecordEdits edits_;
};

// Shows the customer window with this customer and gives it the focus. A customer no longer
// stored (deleted at another workstation) is said, no window is shown, and false is returned.
bool OpenCustomer(qint32 customerId);
