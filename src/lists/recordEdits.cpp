/*
 * Saves a record's edited boxes column by column and notices when the stored row has changed
 * underneath them. RecordEdits keeps, per field, the box's text and the stored value taken at the
 * same moment: comparing the boxes with the first gives the edits, comparing the database row with
 * the second gives the conflicts. A save runs from SaveShownRecord through SaveRecordEdits to
 * saveRows, which SaveRecordRows shares, while RecordSaveTail around it turns a deleted record
 * into a message. The boxes have to be filled before remember() reads them, and remembered before
 * a save compares them.
 */
#include "lists/recordEdits.h"

#include "common/errorreport.h"
#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"
#include "platform/ui/boxread.h"
#include "platform/ui/dialogs.h"

namespace {

// The null state is compared on its own, so that null never passes for a value QVariant might call
// equal to it, such as an empty text.
bool sameValue(const QVariant& a, const QVariant& b) { return a.isNull() == b.isNull() && a == b; }

}  // namespace

// The boxes are not read here: until remember() or rememberNew() the remembered texts are empty,
// so a box with text in it counts as typed.
RecordEdits::RecordEdits(QList<RecordField> fields) : fields_(std::move(fields)) {
    shown_.resize(fields_.size());
    stored_.resize(fields_.size());
}

// Everything remembered belongs to the old fields by position, so it is taken afresh from the new
// boxes; a stored row needs remember() after this.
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
        // Taken from the box, not from the row, so that a value the box formats in its own way
        // does not look like an edit. The box must therefore show the row already.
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
        // No stored value is known for a new record; conflicts() reads this as null.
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
        // An emptied box that keeps its column differs from "Smith" at the load, yet is left out
        // here; typedColumns() still lists it.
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

// Example: "A" was loaded, the user typed "B", another workstation stored "C". After the refill
// this object remembers text "B" and value "C", which looks unedited. Taking back "A" for both
// makes "B" an edit again and "C" a conflict.
void RecordEdits::keepTyped(const RecordEdits& before, const QStringList& columns) {
    for (const QString& column : columns) {
        const int i = fieldOf(column), was = before.fieldOf(column);
        if (i < 0) continue;
        // A column `before` did not have gets an empty text and no stored value, so text in its
        // box counts as an edit.
        shown_[i] = was < 0 ? QString() : before.shown_.value(was);
        stored_[i] = was < 0 ? std::nullopt : before.stored_.value(was);
    }
}

QStringList RecordEdits::conflicts(const Recordset& row, const QStringList& changed) const {
    QStringList columns;
    for (int i = 0; i < fields_.size(); ++i) {
        const RecordField& field = fields_[i];
        if (!changed.contains(field.column, Qt::CaseInsensitive)) continue;
        const QVariant now = row.value(field.column);
        // The other workstation stored what this box shows: nothing to choose between.
        if (now.toString() == field.shown()) continue;
        // Without a remembered value the comparison is with null, so a value found in the row is a
        // conflict.
        if (!sameValue(now, stored_.value(i).value_or(QVariant()))) columns.append(field.column);
    }
    return columns;
}

QStringList RecordEdits::captions(const QStringList& columns) const {
    QStringList captions;
    for (const RecordField& field : fields_)
        if (columns.contains(field.column, Qt::CaseInsensitive)) captions.append(field.caption);
    return captions;
}

// The remembered texts stay as they are: the columns still count as changed and are written, while
// the next conflicts() finds their values as expected.
void RecordEdits::acceptStored(const QList<QPair<QString, QVariant>>& stored) {
    for (const auto& [column, value] : stored)
        if (const int i = fieldOf(column); i >= 0) stored_[i] = value;
}

void RecordEdits::nameBoxes(const std::function<void()>& write) const {
    try {
        write();
    } catch (const Failure& f) {
        // A failure that names no column, already carries a box or concerns a column outside these
        // fields goes on unchanged.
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
    // Per row, the columns the user chose to leave as the other workstation stored them.
    QList<QStringList> kept(rows.size());
    // Holds over the passes of the loop: once the user has said No, a later successful store still
    // ends as Declined, with a reload.
    bool declined = false;
    // Reads the boxes anew at each call and takes off the columns left to the other workstation.
    const auto toWrite = [&](int i) {
        QStringList changed = rows[i].edits->changedColumns();
        for (const QString& column : kept[i]) changed.removeAll(column);
        return changed;
    };
    // Each pass checks all rows against the database again, then stores them or asks. A Yes or a
    // No with something left to write leads to another pass.
    for (;;) {
        QStringList captions;
        QList<QStringList> named(rows.size());
        // Per row with a question, the values seen of its changed columns.
        QList<QList<QPair<QString, QVariant>>> seen(rows.size());
        bool stored = false;
        {
            // The block around it ends the transaction before the question, so none stays open
            // while the user thinks.
            Transaction transaction(gConnection);
            // Writes are only collected while rows are checked: a conflict in the last row must
            // leave the first ones unwritten.
            QList<QPair<const RecordRow*, QStringList>> writes;
            for (int i = 0; i < rows.size(); ++i) {
                const RecordRow& row = rows[i];
                if (row.edits->isNew()) {
                    writes.append({&row, row.edits->columns()});
                    continue;
                }
                const QStringList changed = toWrite(i);
                // A row that may be missing and of which nothing changed is neither read nor
                // written.
                if (changed.isEmpty() && !missingFails && !row.required) continue;
                Recordset current = row.open();
                if (current.eof()) {
                    if (missingFails || row.required)
                        throw Failure(err::NoCurrentRecord, "No current record.");
                    continue;
                }
                // Comparing reads the row's columns, so a column that is not there can fail here
                // already, before any write.
                row.edits->nameBoxes([&] { named[i] = row.edits->conflicts(current, changed); });
                // Every changed column of the row is noted, not just the named ones; after a Yes
                // these values become the base of the next comparison.
                if (!named[i].isEmpty())
                    for (const QString& column : changed) seen[i].append({column, current.value(column)});
                captions += row.edits->captions(named[i]);
                writes.append({&row, changed});
            }
            if (captions.isEmpty()) {
                // The captures name row and columns again because before C++20 a lambda cannot
                // capture structured bindings.
                for (const auto& [row, columns] : writes)
                    row->edits->nameBoxes([&, row = row, columns = columns] { row->write(columns); });
                // Before the commit, so that a failure here also undoes the rows just written.
                if (alsoInside) alsoInside();
                transaction.commit();
                stored = true;
            }
        }
        if (stored) {
            if (!declined) return SaveOutcome::Stored;
            reload();
            return SaveOutcome::Declined;
        }
        if (AskSaveOverOthers(record, captions)) {
            // Theirs as seen at the question: a further change made while it was open asks again.
            for (int i = 0; i < rows.size(); ++i) rows[i].edits->acceptStored(seen[i]);
            continue;
        }
        // No: the named boxes keep theirs (until the record is shown again, a save asks about them
        // again); the rest of the typing is saved again without them.
        declined = true;
        // With Make and Model changed and Make named, Model remains and another pass stores it.
        // With Make alone nothing remains, and the save ends with nothing stored.
        bool more = false;
        for (int i = 0; i < rows.size(); ++i) {
            // Added to, not replaced, since a later pass may name further columns.
            kept[i] += named[i];
            more = more || rows[i].edits->isNew() || !toWrite(i).isEmpty();
        }
        if (!more) {
            reload();
            return SaveOutcome::Declined;
        }
    }
}

}  // namespace

SaveOutcome SaveRecordEdits(RecordEdits& edits, const QString& record, const std::function<Recordset()>& open,
                            const std::function<void(const QStringList& changed)>& write,
                            const std::function<void()>& reload) {
    // The row is not opened in this case, so a deletion elsewhere goes unnoticed here;
    // SaveShownRecord finds it when it shows the record again.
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
            // Only kept here and said further down, because a message box at this point would open
            // before the failure has left this handler.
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
    // Set in every case that returns, to an empty text when no deletion was said.
    if (said) *said = message;
    // A deleted record lets `body` end normally, so `ran` is true then and the message has to
    // decide first.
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
            // This path asks no question and compares nothing, so it needs its own transaction
            // around the write.
            Transaction transaction(gConnection);
            edits.nameBoxes([&] { shown.write(edits.columns()); });
            transaction.commit();
            outcome = SaveOutcome::Stored;
        } else {
            outcome = SaveRecordEdits(edits, shown.record, shown.open, shown.write, [&] { shown.show(); });
        }
        // Showing the record also proves that it is still stored. Declined needs no second show,
        // its reload has done it.
        if (outcome == SaveOutcome::Stored && !shown.show())
            throw Failure(err::NoCurrentRecord, "No current record.");
    };
    const auto vanished = [&](const Failure& f) {
        // An empty `vanished` text makes this an ordinary failure, which is reported.
        return f.number() == err::NoCurrentRecord ? shown.vanished : QString();
    };
    // The outcome may be Stored already when showing the record fails, so it is set back.
    if (!RecordSaveTail(shown.place, save, vanished, shown.report)) outcome = SaveOutcome::Failed;
    return outcome;
}
