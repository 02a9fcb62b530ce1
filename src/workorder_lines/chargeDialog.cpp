#include "workorder_lines/chargeDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/errorreport.h"
#include "common/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgetkit.h"
#include "workorder_lines/lineDialogParts.h"

ChargeDialog::ChargeDialog(const ChargeDialogLook& look, Qt::WindowFlags flags) : look_(look) {
    setObjectName(look_.name);
    setWindowTitle(look_.title);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(flags);
    keyBox_ = kit::hiddenBox(this, look_.keyBox);
    txtWOID = kit::hiddenBox(this, "txtWOID");
    cmdSaveClose = kit::button("cmdSaveClose", "Save and Close");
    cmdCancel = kit::button("cmdCancel", "Cancel");
    connect(cmdSaveClose, &QPushButton::clicked, this, &ChargeDialog::cmdSaveClose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ChargeDialog::cmdCancel_Click);
}

void ChargeDialog::layOut(QGroupBox* details) {
    watchBoxes(details);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 8);
    root->addWidget(kit::band(look_.title, {.colour = look_.bandColour, .centred = true}).widget);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 4, 8, 0);
    body->addWidget(details, 1);
    body->addWidget(kit::commandFrame("Options", {cmdSaveClose}, cmdCancel));
    root->addLayout(body, 1);
}

void ChargeDialog::cmdSaveClose_Click() {
    if (saveTyped()) close();
}

bool ChargeDialog::saveTyped() {
    const QString workOrder = txtWOID->text();
    QStringList deferred;
    const bool saved = ErrorTail(look_.name, [&] {
        Transaction transaction(gConnection);
        Recordset row =
            linedialog::rowToSave(look_.table, look_.keyColumn, linedialog::keyIn(keyBox_), workOrder);
        writeRow(row, workOrder, &deferred);
        transaction.commit();
    });
    for (const QString& message : deferred) MsgBox(message, mb::OKOnly);
    if (!saved) return false;
    markUnchanged();
    WorkOrderRowsChanged(workOrder, look_.refreshed);
    return true;
}

void ChargeDialog::cmdCancel_Click() { close(); }
