/*
 * Builds the dialog for one revision of a work order's estimate and ties its boxes to the columns
 * of tblInvRevisions. The constructor creates the boxes, registers them with the ChargeDialog
 * frame and leaves them empty. After that, NewRevision prepares a row to be added, or LoadRevision
 * shows a stored one; both start from clearBoxes. Saving is left to the frame, which works from
 * the table, key column and messages in kLook and from the registered boxes.
 */
#include "workorder_lines/frmEstRevisions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/formats.h"
#include "common/session.h"
#include "platform/db/recordset.h"
#include "platform/desktop/desktop.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/widgetkit.h"
#include "workorder_data/workorderRow.h"
#include "workorder_lines/storedRow.h"

namespace {

// The current time as the workstation writes it by default, with seconds.
QString defaultTimeText(const QTime& time) { return QLocale().toString(time, LongTimeFormat()); }

// The frame puts the table and key column into its SELECT as they stand, so both must be real
// names in the database. The record and gone texts are used when a save meets a change or a
// deletion from another workstation.
const ChargeDialogLook kLook = {
    .name = "frmEstRevisions",
    .title = "Invoice / Estimate Revisions",
    .bandColour = QColor(0, 0, 192),
    .keyBox = "txtRevID",
    .table = "tblInvRevisions",
    .keyColumn = "RevID",
    .refreshed = WorkOrderList::Revisions,
    .record = "This revision",
    .gone = "This revision no longer exists in the database.",
};

}  // namespace

frmEstRevisions::frmEstRevisions()
    : ChargeDialog(kLook, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint) {
    buildWindow();
}

void frmEstRevisions::buildWindow() {
    // This is a second name for the frame's key box, not another box: emptying txtRevID makes the
    // next save add a row.
    txtRevID = keyBox_;
    cboContactHow = kit::choiceBox("cboContactHow", {"By Phone", "By Fax", "In Person", "By Mail"});
    txtOrgAmt = kit::named<CurrencyBox>("txtOrgAmt");
    txtRevisedAmt = kit::named<CurrencyBox>("txtRevisedAmt");
    txtRevDate = kit::textBox("txtRevDate");
    txtRevTime = kit::textBox("txtRevTime");
    txtWhoApproved = kit::textBox("txtWhoApproved");
    txtRevPhone = kit::textBox("txtRevPhone");
    txtLaborDescription = kit::descriptionBox("txtLaborDescription");

    auto* details = new QGroupBox("Revision Details");
    auto* grid = new QGridLayout(details);
    grid->addWidget(new QLabel("Contact How?"), 0, 0);
    grid->addWidget(cboContactHow, 0, 1);
    grid->addWidget(new QLabel("Orig Amount"), 1, 0);
    grid->addWidget(txtOrgAmt, 1, 1);
    grid->addWidget(new QLabel("Revised Amt"), 2, 0);
    grid->addWidget(txtRevisedAmt, 2, 1);
    grid->addWidget(new QLabel("Date / Time"), 3, 0);
    // Date and time are two boxes and two columns but share one grid cell, so they get a row
    // layout of their own.
    auto* when = new QHBoxLayout;
    when->addWidget(txtRevDate);
    when->addWidget(txtRevTime);
    grid->addLayout(when, 3, 1);
    grid->addWidget(new QLabel("Approved By"), 0, 2);
    grid->addWidget(txtWhoApproved, 0, 3);
    grid->addWidget(new QLabel("Phone"), 1, 2);
    grid->addWidget(txtRevPhone, 1, 3);
    grid->addWidget(new QLabel("Revision Reason"), 2, 2, Qt::AlignTop);
    // The reason spans grid rows 2 and 3, beside the revised amount and the date.
    grid->addWidget(txtLaborDescription, 2, 3, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    for (QWidget* box : std::initializer_list<QWidget*>{cboContactHow, txtOrgAmt, txtRevisedAmt,
                                                        txtWhoApproved, txtRevPhone})
        box->setMinimumWidth(150);
    txtRevDate->setMinimumWidth(85);
    txtRevTime->setMinimumWidth(85);
    txtLaborDescription->setMinimumWidth(180);

    // Each entry joins a column to its box, so the boxes must exist by now. No totals box is
    // named, so the frame saves a revision without tying an overflow of the totals to a box.
    setBoxes({recordbox::choice("ContactHow", "Contact How?", cboContactHow, true),
              recordbox::money("OrigAmt", "Orig Amount", txtOrgAmt, true),
              recordbox::money("RevisedAmt", "Revised Amt", txtRevisedAmt, true),
              recordbox::text("RevisedDate", "Date", txtRevDate, true),
              recordbox::text("RevisedTime", "Time", txtRevTime, true),
              recordbox::text("ApprovedBy", "Approved By", txtWhoApproved, true),
              recordbox::text("Phone", "Phone", txtRevPhone, true),
              recordbox::text("RevReason", "Revision Reason", txtLaborDescription, true)});
    // The layout has to be in place before the size is fixed below, because sizeHint is worked out
    // from it.
    layOut(details);
    // The base part is already constructed, so this virtual call reaches the version of this
    // class.
    clearBoxes();
    // At least 545 by 281 pixels, and never smaller than the controls need.
    setFixedSize(sizeHint().expandedTo(QSize(545, 281)));
}

void frmEstRevisions::clearBoxes() {
    txtRevID->clear();
    // Changing this text also sets the window's title again, through the connection made in
    // ChargeDialog.
    txtWOID->clear();
    cboContactHow->setCurrentIndex(-1);
    // Text typed into the box is removed as well as the chosen entry, so that neither carries over
    // to the next row.
    cboContactHow->setEditText(QString());
    txtOrgAmt->setValue(Currency());
    txtRevisedAmt->setValue(Currency());
    for (QLineEdit* box : {txtRevDate, txtRevTime, txtWhoApproved, txtRevPhone}) box->clear();
    txtLaborDescription->clear();
}

// Clearing first removes the key of a row shown before, so that the save adds a row instead of
// changing that one. The work order, amount, phone and contact then come from the caller, and the
// user can still alter the visible ones.
void frmEstRevisions::NewRevision(const QString& sWOID, Currency OrgAmt, const QString& Phone,
                                  const QString& Contact) {
    ErrorTail("frmEstRevisions", [&] {
        clearBoxes();
        txtWOID->setText(sWOID);
        txtOrgAmt->setValue(OrgAmt);
        txtRevPhone->setText(Phone);
        txtWhoApproved->setText(Contact);
        cboContactHow->setCurrentText("By Phone");
        // The clock is read once for both boxes, so that date and time belong to the same moment
        // even around midnight.
        const QDateTime now = Clock::now();
        txtRevDate->setText(ShortDateText(now.date()));
        txtRevTime->setText(defaultTimeText(now.time()));
        // This replaces what an earlier load remembered, since the boxes no longer show that row.
        edits_.rememberNew();
    });
    // The prefilled values count as the starting state, not as something the user typed.
    markUnchanged();
}

// The frame's loadRow calls back into clearBoxes here and fills the boxes registered above; its
// false, for a row that could not be shown, is passed on.
bool frmEstRevisions::LoadRevision(qint32 sRevID) { return loadRow(sRevID); }
