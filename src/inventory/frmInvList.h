#pragma once
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ListView;

// The complete product list: every product in one of six orders, the selected product's prices
// and stock in a read-only pane, opening, adding and deleting products, and the export of the
// list to "Billara Products.xls" in the program folder.
class frmInvList : public QWidget {
    Q_OBJECT
  public:
    frmInvList();

    QComboBox* cboSortBy;
    ListView* lstItems;
    QGroupBox* fmDetails;
    QLineEdit *txtProdID, *txtUnitPrice, *txtRetailPrice, *txtRetailPriceB, *txtRetailPriceC,
        *txtRetailPriceD, *txtOnHand, *txtOnOrder, *txtBestQuan, *txtMinQuan;
    QPlainTextEdit* txtProdDesc;
    QPushButton *cmdAdd, *cmdCustDetail, *cmdDelete, *cmdExcel, *cmdExit;

  public slots:
    void cboSortBy_Click(int index);
    void lstItems_Click();
    void lstItems_DblClick();
    void cmdCustDetail_Click();
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdExcel_Click();
    void cmdExit_Click();

  private:
    void Form_Load();
    // Fills the list in the order that the sort text names (the product number for any other).
    void fillList(const QString& sortText);
    void openSelected();
    // The boxes of the detail pane and the list columns they show.
    QList<QPair<QWidget*, int>> detailPairs() const;
};

// Shows the product list and gives it the focus.
frmInvList& ShowProductList();
