#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class CurrencyBox;
class ListView;

// The price levels of products (and the rate levels of labour codes), in their order A to D.
const QStringList& PriceLevelChoices();

// The product-line dialog: adds product lines to the work order it was given, taking each line's
// quantity off the stock of a stock-counted product. Not modal: the work-order window stays usable
// while it is open, and it keeps its own work-order number.
class frmInvAddItem : public QDialog {
    Q_OBJECT
  public:
    frmInvAddItem();
    ~frmInvAddItem() override;

    void FormatFields();
    // The work order that saved lines go to.
    void GetInvoice(const QString& sInvID);
    const QString& workOrder() const { return workOrder_; }

    QLineEdit* txtPartID;
    QPlainTextEdit* txtPartDescription;
    CurrencyBox *txtUnitPrice, *txtRetailPrice;
    QCheckBox* chkPartTaxable;
    QLineEdit* txtQuan;
    QComboBox* cboPricing;
    QLineEdit *txtA, *txtB, *txtC, *txtD;
    QPushButton *cmdSaveCont, *cmdSaveClose, *cmdCancel;
    QLineEdit *txtPNum, *txtDescSearch;
    QPushButton *cmdFindNumber, *cmdFindDesc, *cmdClear;
    ListView* lvItems;

  public slots:
    void cboPricing_Change();
    void cmdCancel_Click();
    void cmdClear_Click();
    void cmdFindDesc_Click();
    void cmdFindNumber_Click();
    void cmdSaveClose_Click();
    void cmdSaveCont_Click();
    void lvItems_ColumnClick(int column);
    void lvItems_DblClick();
    void txtPartID_Change();
    void txtPartDescription_Change();

  public:
    void txtB_GotFocus();
    void txtPNum_KeyDown(int keyCode);
    void txtQuan_KeyPress(int& KeyAscii);
    void txtQuan_LostFocus();

  private:
    void buildWindow();
    void Form_Load();
    // Lists the products whose column matches "%" + text + "%", or every product when `column`
    // is empty.
    void fillList(const QString& column, const QString& text);
    // Saves one line; true when it was stored.
    bool saveLine(const QString& place);

    QString workOrder_;
};
