#pragma once
#include <QDialog>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class CurrencyBox;
class ListView;

// The labour-line dialog: adds labour lines, usually copied from a labour code, to the work order
// it was given. Not modal: the work-order window stays usable while it is open, and it keeps its
// own work-order number.
class frmInvAddLabor : public QDialog {
    Q_OBJECT
  public:
    frmInvAddLabor();
    ~frmInvAddLabor() override;

    void FormatFields();
    // The work order that saved lines go to.
    void GetInvoice(const QString& sInvID);
    const QString& workOrder() const { return workOrder_; }
    // The labour code a saved line names: the last one picked while the code box still shows its
    // code; none for a code typed by hand.
    std::optional<qlonglong> pickedLaborType() const;

    QLineEdit *txtLaborCode, *txtLaborTitle;
    QPlainTextEdit* txtLaborDescription;
    QCheckBox* chkLaborTaxable;
    QLineEdit* txtBilledHrs;
    CurrencyBox* txtLaborRate;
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

  public:
    void txtPNum_KeyDown(int keyCode);

  private:
    void buildWindow();
    void Form_Load();
    // Lists the labour codes whose column matches "%" + text + "%", or every code when `column` is
    // empty (then a table without codes leaves the list as it was).
    void fillList(const QString& column, const QString& text);
    bool saveLine(const QString& place);

    QString workOrder_;
    std::optional<qlonglong> pickedId_;
    QString pickedCode_;
};
