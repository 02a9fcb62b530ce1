#pragma once
#include <QWidget>

#include "customers/custWidgets.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ListView;

// The list of every customer, with a detail pane, and the actions on the selected customer.
class frmCustList : public QWidget {
    Q_OBJECT
  public:
    frmCustList();

    // Fills the list from tblCustomers, by last name or by company.
    void FillCustomerList(bool byLastName);
    // Shows the window maximised in the main window and gives it the focus.
    void ShowWindow();

    QComboBox* cboSortBy;
    ListView* lstItems;
    QGroupBox* Frame1;
    QLineEdit *txtFirstName, *txtLastName, *txtSpouseName, *txtCompanyName, *txtHomeNumber, *txtWorkNumber,
        *txtZip, *txtState, *txtCity, *txtFaxNumber, *txtCellNumber;
    QPlainTextEdit* txtBillingAddress;
    QPushButton *cmdAdd, *cmdCustDetail, *cmdDelete, *cmdPrint, *cmdInvoice, *cmdExcel, *cmdExit;

  public slots:
    void cboSortBy_Click();
    void lstItems_Click();
    void lstItems_DblClick();
    void cmdAdd_Click();
    void cmdCustDetail_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdInvoice_Click();
    void cmdExcel_Click();
    void cmdExit_Click();

  private:
    bool sortedByLastName() const;
    // The boxes of the detail pane and the list columns they show.
    QList<QPair<QWidget*, int>> detailPairs() const;
};
