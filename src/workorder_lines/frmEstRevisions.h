#pragma once
#include <QString>

#include "platform/core/currency.h"
#include "workorder_lines/chargeDialog.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class CurrencyBox;

// The estimate-revision dialog: adds one revision of a work order or changes one.
class frmEstRevisions : public ChargeDialog {
    Q_OBJECT
  public:
    frmEstRevisions();

    // Prepares a new revision of work order sWOID: the original amount, the phone and the contact
    // who approves it, contacted "By Phone" today at the current time.
    void NewRevision(const QString& sWOID, Currency OrgAmt, const QString& Phone, const QString& Contact);
    // Loads a stored revision. One no longer stored (deleted at another workstation) is said and
    // changes nothing; false then, and when reading it failed (reported).
    bool LoadRevision(qint32 sRevID);

    QComboBox* cboContactHow;
    CurrencyBox* txtOrgAmt;
    CurrencyBox* txtRevisedAmt;
    QLineEdit* txtRevDate;
    QLineEdit* txtRevTime;
    QLineEdit* txtWhoApproved;
    QLineEdit* txtRevPhone;
    QPlainTextEdit* txtLaborDescription;
    // Hidden: the revision being changed; empty for a new one.
    QLineEdit* txtRevID;

  private:
    void reloadRow(qint32 id) override { LoadRevision(id); }
    void buildWindow();
    // The boxes as the dialog opens, so that nothing of the revision shown before stays.
    void clearBoxes() override;
};
