#pragma once
#include <QString>
#include <QWidget>

#include "lists/recordTable.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class CurrencyBox;

// The labour-code record window "Labor Code Details": shows one labour code of tblLaborTypes, or
// a new one, and stores what is typed.
class frmLaborCode : public QWidget {
    Q_OBJECT
  public:
    frmLaborCode();
    ~frmLaborCode() override;

    // Gives the four rate boxes the money symbol of the money format in use.
    void FormatFields();
    // Shows the window and loads the labour code whose LaborTypeID is `LaborCode`; without such
    // a code it says so, closes the window and returns false.
    bool LoanLabor(qint32 LaborCode);
    // Stores the boxes the user changed (a new code: every box; nothing without a labour code),
    // then shows the code as stored. Failed when the save failed, after showing why, and Declined
    // when the user chose not to save over another workstation's values; only the boxes the
    // question did not name are stored then.
    SaveOutcome SaveLabor();

    // Hidden: the LaborTypeID of the stored code shown; empty for a new one.
    QLineEdit* txtLaborTypeID;
    QLabel* Label12;
    QGroupBox *fmDetails, *fmPricing;
    QLineEdit *txtLaborCode, *txtTitle;
    QPlainTextEdit* txtProdDesc;
    QComboBox* cboTaxable;
    QLineEdit* txtHrs;
    CurrencyBox *txtRetailPrice, *txtRetailPriceB, *txtRetailPriceC, *txtRetailPriceD;
    QPushButton *cmdSaveInv, *cmdClose;

  public slots:
    void cmdSaveInv_Click();
    void cmdClose_Click();
    void txtRetailPrice_LostFocus();
    void txtRetailPriceB_LostFocus();
    void txtRetailPriceC_LostFocus();
    void txtRetailPriceD_LostFocus();

  protected:
    // Every way out of the window stores as the Close button does; a failed save keeps it open.
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildWindow();
    void Form_Load();
    // Puts every box back to the values of a new code.
    void freshValues();
    // Shows the stored code `key`; false, with the window left as it is, when there is none.
    bool showCode(const QVariant& key);
    void closeWindow();

    bool discardOnClose_ = false;  // set when the window closes without storing
    RecordTable table_;            // the boxes with their columns
    RecordEdits edits_;
    QString shownCode_;  // the stored code as loaded, naming it in the question of a save
};

// Shows the labour-code record window: a window that is not open opens for a new code, an open
// one comes forward with what it holds.
frmLaborCode& ShowLaborCode();
