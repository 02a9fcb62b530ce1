#include "lists/recordEdits.h"

#include "common/errorreport.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/dialogs.h"

namespace {

bool sameValue(const QVariant& a, const QVariant& b) { return a.isNull() == b.isNull() && a == b; }

}  // namespace

RecordEdits::RecordEdits(QList<RecordField> fields) : fields_(std::move(fields)) {
    shown_.resize(fields_.size());
    stored_.resize(fields_.size());
}

void RecordEdits::setFields(QList<RecordField> fields) {
    fields_ = std::move(fields);
    rememberNew();
}

int RecordEdits::fieldOf(const QString& column) const {
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].column.compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void RecordEdits::remember(const Recordset& row) {
    shown_.resize(fields_.size());
    stored_.resize(fields_.size());
    for (int i = 0; i < fields_.size(); ++i) {
        shown_[i] = fields_[i].shown();
        stored_[i] = row.value(fields_[i].column);
    }
    isNew_ = false;
}

void RecordEdits::rememberNew() {
    shown_.resize(fields_.size());
    stored_.resize(fields_.size());
    for (int i = 0; i < fields_.size(); ++i) {
        shown_[i] = fields_[i].shown();
        stored_[i].reset();
    }
    isNew_ = true;
}

QStringList RecordEdits::columns() const {
    QStringList columns;
    for (const RecordField& field : fields_) columns.append(field.column);
    return columns;
}

QStringList RecordEdits::changedColumns() const {
    QStringList changed;
    for (int i = 0; i < fields_.size(); ++i) {
        const RecordField& field = fields_[i];
        if (field.shown() != shown_.value(i) && !(field.keepsColumn && field.keepsColumn()))
            changed.append(field.column);
    }
    return changed;
}

QStringList RecordEdits::typedColumns() const {
    QStringList typed;
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_[i].shown() != shown_.value(i)) typed.append(fields_[i].column);
    return typed;
}

void RecordEdits::keepTyped(const RecordEdits& before, const QStringList& columns) {
    for (const QString& column : columns) {
        const int i = fieldOf(column), was = before.fieldOf(column);
        if (i < 0) continue;
        shown_[i] = was < 0 ? QString() : before.shown_.value(was);
        stored_[i] = was < 0 ? std::nullopt : before.stored_.value(was);
    }
}

QStringList RecordEdits::conflicts(const Recordset& row, const QStringList& changed) const {
    QStringList captions;
    for (int i = 0; i < fields_.size(); ++i) {
        const RecordField& field = fields_[i];
        if (!changed.contains(field.column, Qt::CaseInsensitive)) continue;
        const QVariant now = row.value(field.column);
        // The other workstation stored what this box shows: nothing to choose between.
        if (now.toString() == field.shown()) continue;
        if (!sameValue(now, stored_.value(i).value_or(QVariant()))) captions.append(field.caption);
    }
    return captions;
}

void RecordEdits::acceptStored(const Recordset& row, const QStringList& columns) {
    for (const QString& column : columns)
        if (const int i = fieldOf(column); i >= 0) stored_[i] = row.value(column);
}

void RecordEdits::nameBoxes(const std::function<void()>& write) const {
    try {
        write();
    } catch (const Failure& f) {
        const int i = f.column().isEmpty() || f.box() ? -1 : fieldOf(f.column());
        if (i < 0) throw;
        ThrowColumnAtBox(f, fields_[i].caption, fields_[i].box);
    }
}

bool AskSaveOverOthers(const QString& record, const QStringList& captions) {
    const bool withVerb = record.endsWith(" was") || record.endsWith(" were");
    const QString question = record + (withVerb ? "" : " was") +
                             " changed at another workstation: " + captions.join(", ") +
                             ". Save your values over theirs?";
    return MsgBox(question, mb::YesNo | mb::Question) == mb::Yes;
}

namespace {

// The save of SaveRecordEdits and SaveRecordRows. A stored row that is missing fails with 3021 when
// `missingFails`, otherwise it is skipped.
SaveOutcome saveRows(const QString& record, const QList<RecordRow>& rows, bool missingFails,
                     const std::function<void()>& alsoInside, const std::function<void()>& reload) {
    for (;;) {
        QStringList captions;
        {
            Transaction transaction(gConnection);
            QList<QPair<const RecordRow*, QStringList>> writes;
            for (const RecordRow& row : rows) {
                if (row.edits->isNew()) {
                    writes.append({&row, row.edits->columns()});
                    continue;
                }
                const QStringList changed = row.edits->changedColumns();
                // A row that may be missing and of which nothing changed is neither read nor
                // written.
                if (changed.isEmpty() && !missingFails && !row.required) continue;
                Recordset stored = row.open();
                if (stored.eof()) {
                    if (missingFails || row.required)
                        throw Failure(err::NoCurrentRecord, "No current record.");
                    continue;
                }
                QStringList theirs;
                row.edits->nameBoxes([&] { theirs = row.edits->conflicts(stored, changed); });
                // Theirs as seen now: a further change made while the question is open asks again.
                if (!theirs.isEmpty()) row.edits->acceptStored(stored, changed);
                captions += theirs;
                writes.append({&row, changed});
            }
            if (captions.isEmpty()) {
                for (const auto& [row, columns] : writes)
                    row->edits->nameBoxes([&, row = row, columns = columns] { row->write(columns); });
                if (alsoInside) alsoInside();
                transaction.commit();
                return SaveOutcome::Stored;
            }
        }
        if (!AskSaveOverOthers(record, captions)) {
            reload();
            return SaveOutcome::Declined;
        }
    }
}

}  // namespace

SaveOutcome SaveRecordEdits(RecordEdits& edits, const QString& record, const std::function<Recordset()>& open,
                            const std::function<void(const QStringList& changed)>& write,
                            const std::function<void()>& reload) {
    if (!edits.isNew() && !edits.holdsEdits()) return SaveOutcome::Stored;
    return saveRows(record, {{&edits, open, write}}, true, {}, reload);
}

SaveOutcome SaveRecordRows(const QString& record, const QList<RecordRow>& rows,
                           const std::function<void()>& alsoInside, const std::function<void()>& reload) {
    return saveRows(record, rows, false, alsoInside, reload);
}

bool RecordSaveTail(const QString& place, const std::function<void()>& save,
                    const std::function<QString(const Failure&)>& gone,
                    const std::function<void(const Failure&)>& report, QString* said) {
    QString message;
    const auto body = [&] {
        try {
            save();
        } catch (const Failure& f) {
            message = gone(f);
            if (message.isEmpty()) throw;
        }
    };
    bool ran = false;
    if (report) {
        try {
            body();
            ran = true;
        } catch (const Failure& f) {
            report(f);
        }
    } else {
        ran = ErrorTail(place, body);
    }
    if (said) *said = message;
    if (!message.isEmpty()) {
        MsgBox(message, mb::OKOnly | mb::Information);
        return false;
    }
    return ran;
}

SaveOutcome SaveShownRecord(RecordEdits& edits, const ShownRecord& shown) {
    SaveOutcome outcome = SaveOutcome::Failed;
    const auto save = [&] {
        if (shown.adding) {
            Transaction transaction(gConnection);
            edits.nameBoxes([&] { shown.write(edits.columns()); });
            transaction.commit();
            outcome = SaveOutcome::Stored;
        } else {
            outcome = SaveRecordEdits(edits, shown.record, shown.open, shown.write, [&] { shown.show(); });
        }
        if (outcome == SaveOutcome::Stored && !shown.show())
            throw Failure(err::NoCurrentRecord, "No current record.");
    };
    const auto vanished = [&](const Failure& f) {
        return f.number() == err::NoCurrentRecord ? shown.vanished : QString();
    };
    if (!RecordSaveTail(shown.place, save, vanished, shown.report)) outcome = SaveOutcome::Failed;
    return outcome;
}
