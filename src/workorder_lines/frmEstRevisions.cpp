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
#include "workorder_data/modRefresh.h"
#include "workorder_lines/lineDialogParts.h"

namespace {

// The current time as the workstation writes it by default, with seconds.
QString defaultTimeText(const QTime& time) { return QLocale().toString(time, LongTimeFormat()); }

}  // namespace

frmEstRevisions::frmEstRevisions() {
    setObjectName("frmEstRevisions");
    setWindowTitle("Invoice / Estimate Revisions");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    buildWindow();
}

void frmEstRevisions::buildWindow() {
    using namespace linedialog;
    txtRevID = hiddenBox(this, "txtRevID");
    txtWOID = hiddenBox(this, "txtWOID");

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 8);
    root->addWidget(labelBand("Invoice / Estimate Revisions", "rgb(0, 0, 192)"));

    cboContactHow = new QComboBox;
    cboContactHow->setObjectName("cboContactHow");
    cboContactHow->setEditable(true);
    cboContactHow->addItems({"By Phone", "By Fax", "In Person", "By Mail"});
    txtOrgAmt = new CurrencyBox;
    txtOrgAmt->setObjectName("txtOrgAmt");
    txtRevisedAmt = new CurrencyBox;
    txtRevisedAmt->setObjectName("txtRevisedAmt");
    txtRevDate = new QLineEdit;
    txtRevDate->setObjectName("txtRevDate");
    txtRevTime = new QLineEdit;
    txtRevTime->setObjectName("txtRevTime");
    txtWhoApproved = new QLineEdit;
    txtWhoApproved->setObjectName("txtWhoApproved");
    txtRevPhone = new QLineEdit;
    txtRevPhone->setObjectName("txtRevPhone");
    txtLaborDescription = new QPlainTextEdit;
    txtLaborDescription->setObjectName("txtLaborDescription");
    txtLaborDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* details = new QGroupBox("Revision Details");
    auto* grid = new QGridLayout(details);
    grid->addWidget(new QLabel("Contact How?"), 0, 0);
    grid->addWidget(cboContactHow, 0, 1);
    grid->addWidget(new QLabel("Orig Amount"), 1, 0);
    grid->addWidget(txtOrgAmt, 1, 1);
    grid->addWidget(new QLabel("Revised Amt"), 2, 0);
    grid->addWidget(txtRevisedAmt, 2, 1);
    grid->addWidget(new QLabel("Date / Time"), 3, 0);
    auto* when = new QHBoxLayout;
    when->addWidget(txtRevDate);
    when->addWidget(txtRevTime);
    grid->addLayout(when, 3, 1);
    grid->addWidget(new QLabel("Approved By"), 0, 2);
    grid->addWidget(txtWhoApproved, 0, 3);
    grid->addWidget(new QLabel("Phone"), 1, 2);
    grid->addWidget(txtRevPhone, 1, 3);
    grid->addWidget(new QLabel("Revision Reason"), 2, 2, Qt::AlignTop);
    grid->addWidget(txtLaborDescription, 2, 3, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    for (QWidget* box : std::initializer_list<QWidget*>{cboContactHow, txtOrgAmt, txtRevisedAmt,
                                                        txtWhoApproved, txtRevPhone})
        box->setMinimumWidth(150);
    txtRevDate->setMinimumWidth(85);
    txtRevTime->setMinimumWidth(85);
    txtLaborDescription->setMinimumWidth(180);

    cmdSaveClose = plainButton("cmdSaveClose", "Save and Close");
    cmdCancel = plainButton("cmdCancel", "Cancel");
    QGroupBox* options = optionsFrame({cmdSaveClose}, cmdCancel);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    body->addWidget(details, 1);
    body->addWidget(options);
    root->addLayout(body, 1);

    connect(cmdSaveClose, &QPushButton::clicked, this, &frmEstRevisions::cmdSaveClose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEstRevisions::cmdCancel_Click);
    clearBoxes();
    // About 8175 by 4215 twips, and never smaller than the controls need.
    setFixedSize(sizeHint().expandedTo(QSize(545, 281)));
}

void frmEstRevisions::clearBoxes() {
    txtRevID->clear();
    txtWOID->clear();
    cboContactHow->setCurrentIndex(-1);
    cboContactHow->setEditText(QString());
    txtOrgAmt->setValue(Currency());
    txtRevisedAmt->setValue(Currency());
    for (QLineEdit* box : {txtRevDate, txtRevTime, txtWhoApproved, txtRevPhone}) box->clear();
    txtLaborDescription->clear();
}

void frmEstRevisions::NewRevision(const QString& sWOID, Currency OrgAmt, const QString& Phone,
                                  const QString& Contact) {
    ErrorTail("frmEstRevisions", [&] {
        clearBoxes();
        txtWOID->setText(sWOID);
        txtOrgAmt->setValue(OrgAmt);
        txtRevPhone->setText(Phone);
        txtWhoApproved->setText(Contact);
        cboContactHow->setCurrentText("By Phone");
        const QDateTime now = Clock::now();
        txtRevDate->setText(ShortDateText(now.date()));
        txtRevTime->setText(defaultTimeText(now.time()));
    });
}

void frmEstRevisions::LoadRevision(qint32 sRevID) {
    ErrorTail("frmEstRevisions", [&] {
        Recordset rs(gConnection, "SELECT * FROM tblInvRevisions WHERE RevID = ?", {sRevID},
                     OpenMode::Forward);
        if (rs.eof()) return;
        clearBoxes();
        txtRevID->setText(QString::number(sRevID));
        if (!rs.isNull("WorkorderID")) txtWOID->setText(rs.text("WorkorderID"));
        if (!rs.isNull("OrigAmt")) txtOrgAmt->setValue(rs.money("OrigAmt"));
        if (!rs.isNull("RevisedAmt")) txtRevisedAmt->setValue(rs.money("RevisedAmt"));
        if (!rs.isNull("Phone")) txtRevPhone->setText(rs.text("Phone"));
        if (!rs.isNull("ApprovedBy")) txtWhoApproved->setText(rs.text("ApprovedBy"));
        if (!rs.isNull("ContactHow")) cboContactHow->setCurrentText(rs.text("ContactHow"));
        if (!rs.isNull("RevisedDate")) txtRevDate->setText(rs.text("RevisedDate"));
        if (!rs.isNull("RevisedTime")) txtRevTime->setText(rs.text("RevisedTime"));
        if (!rs.isNull("RevReason")) txtLaborDescription->setPlainText(rs.text("RevReason"));
    });
}

void frmEstRevisions::cmdSaveClose_Click() {
    const QString workOrder = txtWOID->text();
    const bool saved = ErrorTail("frmEstRevisions", [&] {
        Recordset rs =
            linedialog::rowToSave("tblInvRevisions", "RevID", linedialog::keyIn(txtRevID), workOrder);
        if (!cboContactHow->currentText().isEmpty()) rs.setValue("ContactHow", cboContactHow->currentText());
        if (txtOrgAmt->hasAmount()) rs.setValue("OrigAmt", txtOrgAmt->value());
        if (txtRevisedAmt->hasAmount()) rs.setValue("RevisedAmt", txtRevisedAmt->value());
        for (const auto& [column, box] : QList<QPair<const char*, QLineEdit*>>{{"RevisedDate", txtRevDate},
                                                                               {"RevisedTime", txtRevTime},
                                                                               {"ApprovedBy", txtWhoApproved},
                                                                               {"Phone", txtRevPhone}})
            if (!box->text().isEmpty()) rs.setValue(column, box->text());
        if (!txtLaborDescription->toPlainText().isEmpty())
            rs.setValue("RevReason", txtLaborDescription->toPlainText());
        rs.update();
    });
    // A failed save keeps the dialog open with what was typed.
    if (!saved) return;
    WorkOrderRowsChanged(workOrder, WorkOrderList::Revisions);
    close();
}

void frmEstRevisions::cmdCancel_Click() { close(); }
