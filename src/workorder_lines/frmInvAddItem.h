#pragma once
#include <QString>

#include "workorder_lines/lineDialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class CurrencyBox;

// The product-line dialog: adds product lines to the work order it was given, taking each line's
// quantity off the stock of a stock-counted product.
class frmInvAddItem : public LineDialog {
    Q_OBJECT
  public:
    frmInvAddItem();

    void FormatFields();

    QLineEdit* txtPartID;
    QPlainTextEdit* txtPartDescription;
    CurrencyBox *txtUnitPrice, *txtRetailPrice;
    QCheckBox* chkPartTaxable;
    QLineEdit* txtQuan;

  public slots:
    void lvItems_DblClick();
    void txtPartID_Change();
    void txtPartDescription_Change();

  public:
    void txtB_GotFocus();
    void txtQuan_KeyPress(int& KeyAscii);
    void txtQuan_LostFocus();

  private:
    void buildWindow();
    void Form_Load();
    // Lists the products whose column matches "%" + text + "%", or every product when `column`
    // is empty.
    void fillList(const QString& column, const QString& text) override;
    bool storeLine() override;
};
