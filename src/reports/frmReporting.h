#pragma once
#include <QDialog>

#include "reports/modReportFrame.h"

class QComboBox;
class QPushButton;
class DateBox;

// The reports window: three frames, each with its date range and run button, for the invoice
// totals, tax detail and unpaid invoices reports. A window of its own, not a child of the main
// window; closing it discards it, so the next show starts again on the current month.
class frmReporting : public QDialog {
    Q_OBJECT
  public:
    frmReporting();

    QPushButton* cmdClose;
    DateBox *pvInvFrom, *pvInvTo;
    QComboBox* cboInvType;
    QComboBox* cboStatus;
    QPushButton* cmdInvPreview;
    DateBox *pvTaxFrom, *pvTaxTo;
    QPushButton* cmdTax;
    DateBox *pvUnpaidFrom, *pvUnapidTo;
    QPushButton* cmdunPaid;

  public slots:
    void cmdClose_Click();
    void cmdInvPreview_Click();
    void cmdTax_Click();
    void cmdunPaid_Click();

  private:
    void Form_Load();
    // Runs a report made from the frame's two dates; failures go to the error window.
    void run(DateBox* from, DateBox* to, const std::function<ReportDefinition(QDate, QDate)>& report);
};
