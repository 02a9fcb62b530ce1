#pragma once
#include <QString>
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ListView;

// Finds customers by last name, company or phone number; a double-click opens the customer, or,
// in attach mode, puts the customer on a work order.
class frmCustSearch : public QWidget {
    Q_OBJECT
  public:
    frmCustSearch();
    ~frmCustSearch() override;

    // Attach mode for this work order: a double-click puts the customer on it. The caller shows
    // the window.
    void loadinv(const QString& sInvoice);
    const QString& attachWorkOrder() const { return attachWorkOrder_; }
    // Shows the window in the main window and gives it the focus.
    void ShowWindow();
    // The search kind in force: the box changed last (kept for the rest of the run).
    static int searchKind();

    QLineEdit *txtLast, *txtComp, *txtPhone;
    QPushButton *cmdCustSearch, *cboAddCust, *cmdCancel;
    ListView* lstItems;
    QGroupBox* Frame1;
    QLineEdit *txtFirstName, *txtLastName, *txtCompanyName, *txtHomeNumber, *txtWorkNumber, *txtZip,
        *txtState, *txtCity, *txtFaxNumber, *txtCellNumber, *txtEmailAddress;
    QPlainTextEdit* txtBillingAddress;

  public slots:
    void cmdCustSearch_Click();
    void lstItems_Click();
    void lstItems_DblClick();
    void cboAddCust_Click();
    void cmdCancel_Click();

  private:
    // The boxes of the detail pane and the list columns they show.
    QList<QPair<QWidget*, int>> detailPairs() const;
    void unloadWindow();
    QString attachWorkOrder_;
};

// Opens the customer search in attach mode for a work order.
void AttachCustomerToWorkOrder(const QString& workOrderId);
