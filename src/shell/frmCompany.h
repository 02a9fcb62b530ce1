#pragma once
#include <QWidget>

#include "shell/modCompanyForm.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The company settings window: the company's details, the display formats, the next
// work-order number, the tax set-up, the logo and the invoice comments, all of the one row of
// tblMCI; and the move to a database on a network share.
class frmCompany : public QWidget, public CompanyControls {
    Q_OBJECT
  public:
    frmCompany();

    QWidget* picBanner;
    QLabel* Label23;
    QWidget* Picture1;  // the column of buttons
    QPushButton* cmdSaveComp;
    QPushButton* cmdNetwork;
    QPushButton* cmdSetupInvoice;  // hidden
    QPushButton* cmdExit;

    QTabWidget* SSActiveTabs1;
    QGroupBox* Frame1;
    QGroupBox* Frame5;
    QLabel* imgProduct;  // the logo
    QPushButton* cmdSelectImage;
    QToolButton* cmdRemoveLogo;
    QPlainTextEdit* txtInvoiceComments;

    // The file name of the logo in the program folder; empty when there is none.
    const QString& logoName() const { return logoName_; }

  public slots:
    void Form_Load();
    void cboHowManyTaxes_Change(const QString& text);
    void cmdSaveComp_Click();
    void cmdSelectImage_Click();
    void cmdRemoveLogo_Click();
    void SSResizer1_Resize();
    void cmdNetwork_Click();
    void cmdExit_Click();
    void cmdSetupInvoice_Click();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void closeWindow();
    // Shows the company row as stored and remembers it for the next save.
    bool showCompany();

    QString logoName_;
    // The boxes with their columns, and the row as loaded: a save writes only the boxes changed since.
    RecordTable table_;
    RecordEdits edits_;
    bool loading_ = false;
};
