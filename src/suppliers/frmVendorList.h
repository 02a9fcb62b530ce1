#pragma once
#include <QWidget>

class QComboBox;
class QPushButton;
class ListView;

// The list of every supplier, ordered by company name, and the actions on the selected one.
class frmVendorList : public QWidget {
    Q_OBJECT
  public:
    frmVendorList();

    // Fills the list anew from tblVendors.
    void LoadVendorList();

    QComboBox* cboSortBy;
    ListView* lstVendors;
    QPushButton *cmdAdd, *cmdCustDetail, *cmdDelete, *cmdExcel, *cmdExit;

  public slots:
    void Form_GotFocus();
    void cmdAdd_Click();
    void cmdCustDetail_Click();
    void lstVendors_DblClick();
    void cmdDelete_Click();
    void cmdExcel_Click();
    void cmdExit_Click();

  protected:
    // The window itself, not one of its controls, receiving the focus refills the list.
    void focusInEvent(QFocusEvent* event) override;

  private:
    void Form_Load();
};

// Shows the supplier list, filled when it opens, and puts the focus in it.
frmVendorList& ShowVendorList();
