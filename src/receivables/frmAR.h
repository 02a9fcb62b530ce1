#pragma once
#include <QHash>
#include <QWidget>

#include "platform/core/currency.h"

class ListView;
class QLabel;
class QPushButton;

// The receivables list: every customer who owes money on completed work orders,
// with what is owed, and the unpaid completed invoices of the customer clicked.
class frmAR : public QWidget {
    Q_OBJECT
  public:
    frmAR();

    // Lists the unpaid completed invoices of one customer.
    void LoadInvoice(qint32 lCustID);
    // Rebuilds both lists; no customer is selected afterwards.
    void LoadAR();

    QLabel* Label1;
    ListView* lstCustomers;
    QLabel* Label2;
    ListView* lvInvoices;
    QPushButton* cmdCustDetail;
    QPushButton* cmdExit;

  public slots:
    void Form_Load();
    void lstCustomers_Click();
    void lvInvoices_DblClick();
    void cmdCustDetail_Click();
    void cmdExit_Click();

  private:
    // The balance of each listed customer, by customer id, as a money value.
    QHash<qint32, Currency> balances_;
};
