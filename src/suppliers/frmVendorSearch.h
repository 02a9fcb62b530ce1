#pragma once
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;
class ListView;

// Finds suppliers by a piece of their last name, company name or phone number.
class frmVendorSearch : public QWidget {
    Q_OBJECT
  public:
    frmVendorSearch();
    ~frmVendorSearch() override;

    // Lists the suppliers whose column named by `sWhat` ("Last", "Company" or "Number") contains
    // the text of `sData`, sorted by the list's own sort afterwards.
    void LoadSuppliers(const QString& sWhat, const QLineEdit* sData);
    // The box typed in last: 0 before any, else 1 last name, 2 company name, 3 phone number.
    int searchKind() const { return searchKind_; }

    QLineEdit *txtLast, *txtComp, *txtPhone;
    QPushButton *cmdPNSearch, *cboAddPart, *cmdCancel;
    ListView* lvwResults;

  public slots:
    void cmdPNSearch_Click();
    void lvwResults_DblClick();
    void cboAddPart_Click();
    void cmdCancel_Click();

  private:
    int searchKind_ = 0;
};

// Shows the supplier search and puts the focus in it.
frmVendorSearch& ShowVendorSearch();
