#pragma once
#include <QString>

#include "workorder_lines/chargeDialog.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class CurrencyBox;

// The sublet dialog: adds one sublet charge of a work order or changes one; a save stores the
// charge with the work order's new totals.
class frmInvSublet : public ChargeDialog {
    Q_OBJECT
  public:
    frmInvSublet();

    // Prepares a new charge of work order sWOID.
    void NewRevision(const QString& sWOID);
    // Loads a stored charge. One no longer stored (deleted at another workstation) is said and
    // changes nothing; false then, and when reading it failed (reported).
    bool LoadRevision(qint32 sSubID);

    QLineEdit* txtSubletCompany;
    CurrencyBox* txtSubletCost;
    CurrencyBox* txtSubletSell;
    QCheckBox* chkSubletTaxable;
    QPlainTextEdit* txtSubletDesc;
    // Hidden: the charge being changed; empty for a new one.
    QLineEdit* txtSubID;

  private:
    void reloadRow(qint32 id) override { LoadRevision(id); }
    void buildWindow();
    // The boxes as the dialog opens, so that nothing of the charge shown before stays.
    void clearBoxes() override;
};
