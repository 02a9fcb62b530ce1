#include "workorder_lines/storedRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/errorreport.h"
#include "common/session.h"
#include "lists/recordEdits.h"
#include "platform/db/recordset.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/dialogs.h"
#include "workorder_data/workorderRow.h"

SaveOutcome SaveStoredRow(RecordEdits& edits, const StoredRow& row,
                          const std::function<void(const QStringList& changed, QStringList* deferred)>& write,
                          const std::function<void()>& reload) {
    QStringList deferred;
    const SaveOutcome outcome = SaveRecordEdits(
        edits, row.record,
        [&] {
            RequireWorkOrder(row.workOrder);
            Recordset stored(gConnection,
                             QString("SELECT * FROM %1 WHERE %2 = ?").arg(row.table, row.keyColumn),
                             {row.key}, OpenMode::Forward);
            if (stored.eof()) throw RowGone(row.goneMessage);
            return stored;
        },
        [&](const QStringList& changed) { write(changed, &deferred); }, reload);
    for (const QString& message : deferred) MsgBox(message, mb::OKOnly);
    return outcome;
}

bool RowSaveTail(const QString& place, const std::function<void()>& body, QString* goneMessage) {
    QString gone;
    const bool ran = ErrorTail(place, [&] {
        try {
            body();
        } catch (const RowGone& failure) {
            gone = failure.description();
        }
    });
    if (goneMessage) *goneMessage = gone;
    if (!gone.isEmpty()) {
        MsgBox(gone, mb::OKOnly | mb::Information);
        return false;
    }
    return ran;
}

namespace rowfield {

RecordField text(const char* column, const QString& caption, QLineEdit* box) {
    return {column, caption, [box] { return box->text(); }, [box] { return box->text().isEmpty(); }};
}

RecordField choice(const char* column, const QString& caption, QComboBox* box) {
    return {column, caption, [box] { return box->currentText(); },
            [box] { return box->currentText().isEmpty(); }};
}

RecordField money(const char* column, const QString& caption, CurrencyBox* box) {
    return {column, caption, [box] { return box->text(); }, [box] { return !box->hasAmount(); }};
}

RecordField check(const char* column, const QString& caption, QCheckBox* box) {
    return {column, caption, [box] { return QString(box->isChecked() ? "-1" : "0"); }};
}

RecordField plainText(const char* column, const QString& caption, QPlainTextEdit* box, bool emptyKeeps) {
    RecordField field{column, caption, [box] { return box->toPlainText(); }};
    if (emptyKeeps) field.keepsColumn = [box] { return box->toPlainText().isEmpty(); };
    return field;
}

}  // namespace rowfield
