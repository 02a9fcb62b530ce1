#pragma once
#include <QString>
#include <optional>

#include "workorder_lines/lineDialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class CurrencyBox;

// The labour-line dialog: adds labour lines, usually copied from a labour code, to the work order
// it was given.
class frmInvAddLabor : public LineDialog {
    Q_OBJECT
  public:
    frmInvAddLabor();

    void FormatFields();
    // The labour code a saved line names: the last one picked while the code box still shows its
    // code; none for a code typed by hand.
    std::optional<qlonglong> pickedLaborType() const;

    QLineEdit *txtLaborCode, *txtLaborTitle;
    QPlainTextEdit* txtLaborDescription;
    QCheckBox* chkLaborTaxable;
    QLineEdit* txtBilledHrs;
    CurrencyBox* txtLaborRate;

  public slots:
    void lvItems_DblClick();

  private:
    void buildWindow();
    void Form_Load();
    // Lists the labour codes whose column matches "%" + text + "%", or every code when `column` is
    // empty (then a table without codes leaves the list as it was).
    void fillList(const QString& column, const QString& text) override;
    bool storeLine() override;

    std::optional<qlonglong> pickedId_;
    QString pickedCode_;
};
