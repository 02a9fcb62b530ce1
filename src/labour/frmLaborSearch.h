#pragma once
#include <QWidget>

#include "labour/labourPanel.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ListView;

// Finds labour codes by a piece of their code, title or printed description.
class frmLaborSearch : public QWidget {
    Q_OBJECT
  public:
    frmLaborSearch();
    ~frmLaborSearch() override;

    // Lists the codes whose column of the search kind contains the text of its box.
    void LaborSearch();
    // The box changed last: 1 code (also before any change), 2 title, 4 description.
    int searchKind() const { return searchKind_; }

    QLineEdit *txtPNum, *txtDesc, *txtSKU;
    QPushButton *cmdPNSearch, *cboAddPart, *cmdCancel;
    ListView* lstItems;
    QGroupBox* Frame2;
    QLineEdit *txtLaborCode, *txtLaborTitle;
    QPlainTextEdit* txtLaborDesc;
    QLineEdit *txtRetailPrice, *txtHrs, *txtRetailPriceB, *txtRetailPriceC, *txtRetailPriceD;

  public slots:
    void cmdPNSearch_Click();
    void lstItems_Click();
    void lstItems_ColumnClick(int column);
    void lstItems_DblClick();
    void cboAddPart_Click();
    void cmdCancel_Click();

  private:
    void Form_Load();

    int searchKind_ = 0;
    labourui::DetailPanel panel_;
};

// Shows the labour-code search and puts the focus in it.
frmLaborSearch& ShowLaborSearch();
