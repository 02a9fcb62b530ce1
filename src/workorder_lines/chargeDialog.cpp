/*
 * Runs the shared load and save of a dialog that edits one charge row of a work order. A derived
 * dialog builds its boxes, registers them with setBoxes and calls layOut; loadRow then fills them
 * from the database and remembers the row in `edits_`. On saving, saveTyped writes the row and the
 * work order's totals in one transaction and afterwards tells the other windows. The hidden key
 * box decides between the two kinds of save: without a key a row is added, with one the stored row
 * is changed.
 */
#include "workorder_lines/chargeDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "common/errorreport.h"
#include "common/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/widgetkit.h"
#include "workorder_data/modGlobals.h"
#include "workorder_data/workorderRow.h"
#include "workorder_lines/lineDialogParts.h"
#include "workorder_lines/storedRow.h"

ChargeDialog::ChargeDialog(const ChargeDialogLook& look, Qt::WindowFlags flags) : look_(look) {
    setObjectName(look_.name);
    setWindowTitle(look_.title);
    // Closing also deletes the dialog, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(flags);
    keyBox_ = kit::hiddenBox(this, look_.keyBox);
    txtWOID = kit::hiddenBox(this, "txtWOID");
    // The title names the work order of the row.
    connect(txtWOID, &QLineEdit::textChanged, this, [this](const QString& workOrder) {
        setWindowTitle(WorkOrderDialogTitle(look_.title, workOrder));
    });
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

// `edits_` gets its fields from the same table, so this must run before a row is loaded or saved.
void ChargeDialog::setBoxes(const RecordTable& boxes, QWidget* totalsBox) {
    boxes_ = boxes;
    totalsBox_ = totalsBox;
    edits_.setFields(boxes_.fields());
}

// A failed or declined save leaves the window open.
void ChargeDialog::cmdSaveClose_Click() {
    if (saveTyped() == SaveOutcome::Stored) close();
}

SaveOutcome ChargeDialog::saveTyped() {
    const QString workOrder = txtWOID->text();
    const QVariant key = linedialog::keyIn(keyBox_);
    SaveOutcome outcome = SaveOutcome::Failed;
    // Taken before the transaction, so that the comparison at the end shows whether the save
    // changed anything in the database.
    const qint64 changesBefore = gConnection.totalChanges();
    // The row and the work order's totals, in one transaction.
    const auto write = [&](const std::optional<QStringList>& changed) {
        Transaction transaction(gConnection);
        RequireWorkOrder(workOrder);
        Recordset row = linedialog::rowToSave(look_.table, look_.keyColumn, key, workOrder);
        // For a new row an empty recordset is expected; with a key it means that the row was
        // deleted.
        if (!key.isNull() && row.eof()) throw RowGone(look_.gone);
        // The loop below sets every column the boxes give, so the limit to the changed ones has to
        // be in place before it.
        if (changed) row.writeOnly(*changed);
        for (const auto& [column, value] : boxes_.values(boxes_.columns())) row.setValue(column, value);
        row.update();
        // The totals follow the row's update, so that they include it, and precede the commit, so
        // that a failure here leaves the row unstored as well.
        StoreInvoiceTotals(workOrder);
        transaction.commit();
    };
    const auto store = [&](const std::optional<QStringList>& changed) {
        if (totalsBox_)
            OverflowAtBox(totalsBox_, [&] { write(changed); });
        else
            write(changed);
    };
    const bool ran = RowSaveTail(look_.name, [&] {
        if (key.isNull()) {
            // A new row has no loaded values to compare with, so no column limit is passed.
            store(std::nullopt);
            outcome = SaveOutcome::Stored;
            return;
        }
        // A stored row goes through SaveStoredRow, which is given two ways on: write the changed
        // columns, or show the row again as it is now stored.
        outcome = SaveStoredRow(
            edits_, {workOrder, look_.table, look_.keyColumn, key, look_.record, look_.gone, look_.refreshed},
            [&](const QStringList& changed) { store(changed); },
            [&] { reloadRow(qint32(key.toLongLong())); });
    });
    if (!ran) return SaveOutcome::Failed;
    // Declined, SaveStoredRow has told the windows that show the work order.
    if (outcome == SaveOutcome::Stored) {
        markUnchanged();
        if (gConnection.totalChanges() != changesBefore) WorkOrderRowsChanged(workOrder, look_.refreshed);
    }
    return outcome;
}

void ChargeDialog::cmdCancel_Click() { close(); }

bool ChargeDialog::loadRow(qint32 id) {
    QString gone;
    const bool loaded = RowSaveTail(
        look_.name,
        [&] {
            Recordset rs(gConnection,
                         QString("SELECT * FROM %1 WHERE %2 = ?").arg(look_.table, look_.keyColumn), {id},
                         OpenMode::Forward);
            if (rs.eof()) throw RowGone(look_.gone);
            // Clearing comes after the check for a missing row, which must leave the boxes alone,
            // and before the key and work order are set, because a dialog's clearBoxes may empty
            // those hidden boxes too.
            clearBoxes();
            keyBox_->setText(QString::number(id));
            if (!rs.isNull("WorkorderID")) txtWOID->setText(rs.text("WorkorderID"));
            boxes_.show(rs);
            edits_.remember(rs);
        },
        &gone);
    // A row gone leaves what the dialog shows as it was.
    if (gone.isEmpty()) markUnchanged();
    return loaded;
}
