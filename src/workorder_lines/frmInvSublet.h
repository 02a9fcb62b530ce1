#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class CurrencyBox;

// The sublet dialog: adds one sublet charge of a work order or changes one. It is shown without
// being modal and remembers its own work order; a save stores the charge with the work order's
// new totals. Closing it in any way discards it.
class frmInvSublet : public QDialog {
    Q_OBJECT
  public:
    frmInvSublet();

    // Prepares a new charge of work order sWOID.
    void NewRevision(const QString& sWOID);
    // Loads a stored charge; one that is not there changes nothing.
    void LoadRevision(qint32 sSubID);

    QLineEdit* txtSubletCompany;
    CurrencyBox* txtSubletCost;
    CurrencyBox* txtSubletSell;
    QCheckBox* chkSubletTaxable;
    QPlainTextEdit* txtSubletDesc;
    QPushButton* cmdSaveClose;
    QPushButton* cmdCancel;
    // Hidden: the charge being changed (empty for a new one) and its work order.
    QLineEdit* txtSubID;
    QLineEdit* txtWOID;

  public slots:
    void cmdSaveClose_Click();
    void cmdCancel_Click();

  private:
    void buildWindow();
    // The boxes as the dialog opens, so that nothing of the charge shown before stays.
    void clearBoxes();
};
