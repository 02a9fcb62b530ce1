#pragma once
#include <QDialog>
#include <QString>

#include "platform/core/currency.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class CurrencyBox;

// The estimate-revision dialog: adds one revision of a work order or changes one. It is shown
// without being modal and remembers its own work order, so its save goes to that work order
// whatever the work-order window shows by then. Closing it in any way discards it.
class frmEstRevisions : public QDialog {
    Q_OBJECT
  public:
    frmEstRevisions();

    // Prepares a new revision of work order sWOID: the original amount, the phone and the contact
    // who approves it, contacted "By Phone" today at the current time.
    void NewRevision(const QString& sWOID, Currency OrgAmt, const QString& Phone, const QString& Contact);
    // Loads a stored revision; one that is not there changes nothing.
    void LoadRevision(qint32 sRevID);

    QComboBox* cboContactHow;
    CurrencyBox* txtOrgAmt;
    CurrencyBox* txtRevisedAmt;
    QLineEdit* txtRevDate;
    QLineEdit* txtRevTime;
    QLineEdit* txtWhoApproved;
    QLineEdit* txtRevPhone;
    QPlainTextEdit* txtLaborDescription;
    QPushButton* cmdSaveClose;
    QPushButton* cmdCancel;
    // Hidden: the revision being changed (empty for a new one) and its work order.
    QLineEdit* txtRevID;
    QLineEdit* txtWOID;

  public slots:
    void cmdSaveClose_Click();
    void cmdCancel_Click();

  private:
    void buildWindow();
    // The boxes as the dialog opens, so that nothing of the revision shown before stays.
    void clearBoxes();
};
