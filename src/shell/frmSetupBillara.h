#pragma once
#include <QDialog>

#include "shell/modCompanyForm.h"

class QGroupBox;
class QLabel;
class QPushButton;

// The first-run set-up wizard: two pages of the company's details, formats and tax set-up,
// saved into the company row when the user has gone through both.
class frmSetupBillara : public QDialog, public CompanyControls {
    Q_OBJECT
  public:
    explicit frmSetupBillara(QWidget* parent = nullptr);

    QLabel* Label1;
    QGroupBox* fmCompany;  // page 1
    QWidget* taxPage;      // page 2: Frame2, Frame3 and Frame4
    QPushButton* cmdNext;

    // Page 1 is shown exactly while the company frame is.
    bool onFirstPage() const;

  public slots:
    void Form_Load();
    void cmdNext_Click();

  private:
    void save();
};
