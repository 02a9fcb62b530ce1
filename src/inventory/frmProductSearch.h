#pragma once
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class CurrencyBox;
class ListView;

// The product search: finds products by number, description or SKU number (the box changed last
// decides), shows the clicked product's prices and stock in a read-only pane and opens a product
// in the product window on a double-click.
class frmProductSearch : public QWidget {
    Q_OBJECT
  public:
    frmProductSearch();
    ~frmProductSearch() override;

    // Runs the search of the kind in force.
    void PartsSearch();
    // The kind in force: 1 product number, 2 description, 4 SKU number.
    int searchKind() const { return iSearch_; }

    QPushButton *cboAddPart, *cmdCancel, *cmdPNSearch;
    QLineEdit *txtPNum, *txtDesc, *txtSKU;
    ListView* lvwResults;
    QGroupBox* fmDetails;
    QLineEdit *txtProdID, *txtProdDesc, *txtOnHand, *txtOnOrder, *txtBestQuan, *txtMinQuan, *txtProdTitle;
    CurrencyBox *txtUnitPrice, *txtRetailPrice, *txtRetailPriceB, *txtRetailPriceC, *txtRetailPriceD;

  public slots:
    void cmdPNSearch_Click();
    void lvwResults_Click();
    void lvwResults_ColumnClick(int column);
    void lvwResults_DblClick();
    void cboAddPart_Click();
    void cmdCancel_Click();

  private:
    void Form_Load();
    // The boxes of the detail pane and the list columns they show.
    QList<QPair<QWidget*, int>> detailPairs() const;

    int iSearch_ = 1;
};

// Shows the product search and gives it the focus.
frmProductSearch& ShowProductSearch();
