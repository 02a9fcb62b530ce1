#include "lists/recordEdits.h"

#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"

namespace {

bool sameValue(const QVariant& a, const QVariant& b) { return a.isNull() == b.isNull() && a == b; }

}  // namespace

RecordEdits::RecordEdits(QList<RecordField> fields) : fields_(std::move(fields)) {}

void RecordEdits::setFields(QList<RecordField> fields) {
    fields_ = std::move(fields);
    rememberNew();
}

void RecordEdits::remember(const Recordset& row) {
    shown_.clear();
    stored_.clear();
    for (const RecordField& field : fields_) {
        const QString key = field.column.toLower();
        shown_.insert(key, field.shown());
        stored_.insert(key, row.value(field.column));
    }
    isNew_ = false;
}

void RecordEdits::rememberNew() {
    shown_.clear();
    stored_.clear();
    for (const RecordField& field : fields_) shown_.insert(field.column.toLower(), field.shown());
    isNew_ = true;
}

QStringList RecordEdits::columns() const {
    QStringList columns;
    for (const RecordField& field : fields_) columns.append(field.column);
    return columns;
}

QStringList RecordEdits::changedColumns() const {
    QStringList changed;
    for (const RecordField& field : fields_)
        if (field.shown() != shown_.value(field.column.toLower())) changed.append(field.column);
    return changed;
}

QStringList RecordEdits::conflicts(const Recordset& row, const QStringList& changed) const {
    QStringList captions;
    for (const RecordField& field : fields_) {
        if (!changed.contains(field.column, Qt::CaseInsensitive)) continue;
        if (!sameValue(row.value(field.column), stored_.value(field.column.toLower())))
            captions.append(field.caption);
    }
    return captions;
}

void RecordEdits::acceptStored(const Recordset& row, const QStringList& columns) {
    for (const QString& column : columns) stored_.insert(column.toLower(), row.value(column));
}

bool AskSaveOverOthers(const QString& record, const QStringList& captions) {
    const QString question = record + " was changed at another workstation: " + captions.join(", ") +
                             ". Save your values over theirs?";
    return MsgBox(question, mb::YesNo | mb::Question) == mb::Yes;
}

SaveOutcome SaveRecordEdits(RecordEdits& edits, const QString& record, const std::function<Recordset()>& open,
                            const std::function<void(const QStringList& changed)>& write,
                            const std::function<void()>& reload) {
    if (edits.isNew()) {
        Transaction transaction(gConnection);
        write(edits.columns());
        transaction.commit();
        return SaveOutcome::Stored;
    }
    const QStringList changed = edits.changedColumns();
    if (changed.isEmpty()) return SaveOutcome::Stored;
    for (;;) {
        QStringList captions;
        {
            Transaction transaction(gConnection);
            Recordset row = open();
            if (row.eof()) throw Failure(err::NoCurrentRecord, "No current record.");
            captions = edits.conflicts(row, changed);
            if (captions.isEmpty()) {
                write(changed);
                transaction.commit();
                return SaveOutcome::Stored;
            }
            // Theirs as seen now: a further change made while the question is open asks again.
            edits.acceptStored(row, changed);
        }
        if (!AskSaveOverOthers(record, captions)) {
            reload();
            return SaveOutcome::Declined;
        }
    }
}
