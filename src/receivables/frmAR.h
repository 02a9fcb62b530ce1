#pragma once
#include <QWidget>

class ListView;
class QLabel;
class QPushButton;

// The receivables list: every customer who owes money on completed work orders,
// with what is owed, and the unpaid completed invoices of the customer clicked.
class frmAR : public QWidget {
    Q_OBJECT
  public:
    frmAR();

    // Lists the unpaid completed invoices of one customer, and shows the customer's row as read
    // with them: the balance is theirs, and a customer who no longer owes leaves the list.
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
};
