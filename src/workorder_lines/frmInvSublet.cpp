/*
 * Builds the window for one sublet charge and ties its boxes to the columns of tblInvSublet;
 * loading a row and the frame around the details box come from ChargeDialog. The constructor
 * builds and empties the boxes once. After that the caller starts either with NewRevision, which
 * blanks everything and sets the work order, or with LoadRevision, which hands the key to the base
 * class's loadRow.
 */
#include "workorder_lines/frmInvSublet.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgetkit.h"
#include "workorder_data/workorderRow.h"
#include "workorder_lines/storedRow.h"

namespace {

// Designated initializers have to follow the order in which ChargeDialogLook declares its fields,
// so a new entry goes in at its declared place.
const ChargeDialogLook kLook = {
    .name = "frmInvSublet",
    .title = "Sublet Charges",
    .bandColour = QColor(128, 0, 128),
    .keyBox = "txtSubID",
    .table = "tblInvSublet",
    .keyColumn = "SubID",
    .refreshed = WorkOrderList::Sublet,
    .record = "This sublet charge",
    .gone = "This sublet charge no longer exists in the database.",
};

}  // namespace

// buildWindow runs here and not in the base class because it calls the virtual clearBoxes: while a
// base constructor runs, this override isn't reached and these boxes don't exist yet.
frmInvSublet::frmInvSublet()
    : ChargeDialog(
          kLook, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint) {
    buildWindow();
}

void frmInvSublet::buildWindow() {
    txtSubID = keyBox_;
    txtSubletCompany = kit::textBox("txtSubletCompany");
    txtSubletCost = kit::named<CurrencyBox>("txtSubletCost");
    txtSubletSell = kit::named<CurrencyBox>("txtSubletSell");
    chkSubletTaxable = kit::named<QCheckBox>("chkSubletTaxable");
    txtSubletDesc = kit::descriptionBox("txtSubletDesc");

    auto* details = new QGroupBox("Sublet Details");
    auto* grid = new QGridLayout(details);
    grid->addWidget(new QLabel("Sublet Company"), 0, 0);
    grid->addWidget(txtSubletCompany, 0, 1);
    grid->addWidget(new QLabel("Sublet Cost"), 1, 0);
    grid->addWidget(txtSubletCost, 1, 1);
    grid->addWidget(new QLabel("Sublet Retail"), 2, 0);
    grid->addWidget(txtSubletSell, 2, 1);
    grid->addWidget(new QLabel("Sublet Taxable?"), 3, 0);
    grid->addWidget(chkSubletTaxable, 3, 1);
    grid->addWidget(new QLabel("Sublet Description"), 0, 2, Qt::AlignTop);
    grid->addWidget(txtSubletDesc, 0, 3, 4, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    for (QWidget* box : std::initializer_list<QWidget*>{txtSubletCompany, txtSubletCost, txtSubletSell})
        box->setMinimumWidth(150);
    txtSubletDesc->setMinimumWidth(200);

    setBoxes({recordbox::text("SubletCompany", "Sublet Company", txtSubletCompany, true),
              recordbox::money("SubletCost", "Sublet Cost", txtSubletCost, true),
              recordbox::money("SubletSell", "Sublet Retail", txtSubletSell, true),
              recordbox::check("SubletTaxable", "Sublet Taxable?", chkSubletTaxable),
              recordbox::text("SubletDesc", "Sublet Description", txtSubletDesc, true)},
             txtSubletSell);
    layOut(details);
    clearBoxes();
    // The larger of each dimension wins: a size hint of 500 by 300 opens at 548 by 300.
    resize(sizeHint().expandedTo(QSize(548, 242)));
}

void frmInvSublet::clearBoxes() {
    txtSubID->clear();
    txtWOID->clear();
    txtSubletCompany->clear();
    txtSubletCost->setValue(Currency());
    txtSubletSell->setValue(Currency());
    chkSubletTaxable->setChecked(false);
    txtSubletDesc->clear();
}

// The work order goes in after clearBoxes, which empties txtWOID as well. rememberNew and
// markUnchanged follow once the boxes are filled, so that the blank charge is the starting point
// for later changes.
void frmInvSublet::NewRevision(const QString& sWOID) {
    ErrorTail("frmInvSublet", [&] {
        clearBoxes();
        txtWOID->setText(sWOID);
        edits_.rememberNew();
    });
    markUnchanged();
}

bool frmInvSublet::LoadRevision(qint32 sSubID) { return loadRow(sSubID); }
