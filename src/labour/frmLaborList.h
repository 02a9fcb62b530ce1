#pragma once
#include <QWidget>

#include "labour/labourPanel.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ListView;

// The list of every labour code, in the order the sort box names, with a read-only panel of the
// clicked code and the actions on the selected one.
class frmLaborList : public QWidget {
    Q_OBJECT
  public:
    frmLaborList();

    // Fills the list anew in the order the sort box names ("Labor Code" for any other text).
    void ReloadSortedList();

    QComboBox* cboSortBy;
    ListView* lstItems;
    QGroupBox* Frame2;
    QLineEdit *txtLaborCode, *txtLaborTitle;
    QPlainTextEdit* txtLaborDesc;
    QLineEdit *txtRetailPrice, *txtHrs, *txtRetailPriceB, *txtRetailPriceC, *txtRetailPriceD;
    QPushButton *cmdAdd, *cmdCustDetail, *cmdDelete, *cmdExcel, *cmdExit;

  public slots:
    void cboSortBy_Click();
    void lstItems_Click();
    void lstItems_DblClick();
    void cmdCustDetail_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdExcel_Click();
    void cmdExit_Click();

  private:
    void Form_Load();
    // Fills the list from a query over tblLaborTypes, in the query's order.
    void fill(const QString& sql);

    labourui::DetailPanel panel_;
};

// Shows the labour-code list, filled in key order when it opens, and puts the focus in it.
frmLaborList& ShowLaborList();
