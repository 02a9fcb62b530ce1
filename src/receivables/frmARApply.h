#pragma once
#include <QDialog>
#include <QStringList>
#include <QVector>

#include "platform/core/currency.h"

class CurrencyBox;
class DateBox;
class ListView;
class QComboBox;
class QLineEdit;
class QPushButton;
struct CustomerInvoices;
struct UnpaidInvoice;

// The payment application: one payment from a customer, spread over the customer's unpaid
// completed invoices and stored as a payment on each invoice that takes a share.
class frmARApply : public QDialog {
    Q_OBJECT
  public:
    explicit frmARApply(QWidget* parent = nullptr);

    // Lists the customer's unpaid invoices and fills the customer block; the balance, shown only,
    // is what the invoices listed owe.
    void LoadInvoice(qint32 lCustID, const QString& sCompany, const QString& sPhone);

    QLineEdit* txtCompany;
    QLineEdit* txtPhone;
    QLineEdit* txtBalance;
    DateBox* pvPayDate;
    QComboBox* cboPaymethods;
    CurrencyBox* pvAmount;
    QLineEdit* txtChkNumber;
    QComboBox* cboCardType;
    QLineEdit* txtCardNumber;
    QLineEdit* txtExpDate;
    QLineEdit* txtCVSCode;
    ListView* lvInvoices;
    QPushButton* cmdCustDetail;
    QPushButton* cmdApply;
    QPushButton* cmdExit;

  signals:
    // Payments were stored; the customers' balances have changed.
    void paymentsApplied();

  public slots:
    void Form_Load();
    void cmdCustDetail_Click();
    void cmdApply_Click();
    void cmdExit_Click();

  private:
    void buildWindow();
    // Lists the invoices with no shares yet, and shows the balance they owe together.
    void showInvoices(const CustomerInvoices& read);
    void showShares();

    qint32 customerId_ = 0;
    // The listed invoices, their balances and their shares, in list order.
    QStringList invoices_;
    QVector<Currency> balances_;
    QVector<Currency> shares_;
    // The amount the shares were distributed from.
    Currency distributed_;
};
