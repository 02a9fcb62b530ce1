#pragma once
#include <QWidget>

class ListView;
class QLineEdit;
class QPushButton;

// The work-order search: work orders whose number, billed company or billed
// last name contains a typed text; the chosen one opens in the work-order
// window.
class frmInvoiceSearch : public QWidget {
    Q_OBJECT
  public:
    frmInvoiceSearch();

    // Refills the list with the work orders whose column named by `sWhat`
    // ("Number", "Company" or "Last") contains `sData`.
    void LoadInvoices(const QString& sWhat, const QString& sData);

    // What the search button searches: 0 nothing yet, 1 number, 2 company, 3 last
    // name; it follows the box the user typed in last.
    int searchMode() const { return mode_; }

    QLineEdit* txtInvNumber;
    QLineEdit* txtComp;
    QLineEdit* txtLast;
    QPushButton* cmdCustSearch;
    QPushButton* cmdAddInv;
    QPushButton* cmdCancel;
    ListView* lvInvoices;

  public slots:
    void cmdCustSearch_Click();
    void cmdAddInv_Click();
    void cmdCancel_Click();
    void lvInvoices_DblClick();

  private:
    int mode_ = 0;
};
