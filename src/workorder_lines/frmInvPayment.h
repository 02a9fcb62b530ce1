#pragma once
#include <QDialog>
#include <QString>

#include "lists/recordEdits.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class CurrencyBox;
class DateBox;

// The payment dialog: records one payment on a work order, or changes one. The caller prepares
// it with LoadPayment (a new payment) or EditPayment (a stored one) and shows it modally.
class frmInvPayment : public QDialog {
    Q_OBJECT
  public:
    frmInvPayment();

    // Prepares the dialog for changing a stored payment. A payment no longer stored (deleted at
    // another workstation) is said and changes nothing; false then, and when reading it failed
    // (reported).
    bool EditPayment(qint64 sPayID);
    // Prepares the dialog for a new payment on a work order, offering the amount still due
    // (plain decimal text).
    void LoadPayment(const QString& sInv, const QString& cTotal);

    const QString& workOrderId() const { return workOrder_; }
    // The payment being changed; 0 for a new one.
    qint64 paymentId() const { return paymentId_; }

    DateBox* pvPayDate;
    QComboBox* cboPaymethods;
    CurrencyBox* pvAmount;
    QLineEdit* txtChkNumber;
    QComboBox* cboCardType;
    QLineEdit* txtCardNumber;
    QLineEdit* txtExpDate;
    QLineEdit* txtCVSCode;
    QPushButton* cmdSaveCont;
    QPushButton* cmdSaveClose;
    QPushButton* cmdCancel;

  public slots:
    void cmdSaveCont_Click();
    void cmdSaveClose_Click();
    void cmdCancel_Click();
    void txtCardNumber_KeyPress(int& KeyAscii);
    void txtExpDate_KeyPress(int& KeyAscii);
    void txtCVSCode_KeyPress(int& KeyAscii);

  protected:
    // Every way the window closes ends the editing of a payment.
    void done(int result) override;
    // The title names the work order of the payment.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildWindow();
    // Writes the boxes that hold something (of a stored payment, those its user changed); true
    // when the payment was stored.
    bool save();

    QString workOrder_;
    qint64 paymentId_ = 0;
    // The boxes and the stored columns they show; EditPayment remembers the payment.
    RecordEdits edits_;
};

// Fills the pay-method and card-type choices and gives the amount box the company's money symbol;
// every window with these three boxes uses it.
void FillPaymentChoices(QComboBox* payMethods, QComboBox* cardTypes, CurrencyBox* amount);
