#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "lists/modRecordSave.h"

class Failure;
class QObject;
class Recordset;

// Several workstations share one database: a record window writes only the columns whose boxes
// its user changed, so that what another workstation saved in the meantime stays, and a column
// changed on both sides is a question, never a silent overwrite.

// One box of a record window: the stored column it shows and writes, its caption as the conflict
// question names it, and its state as text (compared with the text it showed at the load).
// `keepsColumn`, when given, tells that the box as it stands writes nothing (an emptied box whose
// column keeps its stored value): then it counts as unchanged.
struct RecordField {
    QString column;
    QString caption;
    std::function<QString()> shown;
    std::function<bool()> keepsColumn = {};
    QObject* box = nullptr;  // the box itself, which a failure about its column names
};

// What a record window knows of the row it shows: the stored values and the boxes' texts as at its
// load or last save.
class RecordEdits {
  public:
    explicit RecordEdits(QList<RecordField> fields = {});
    void setFields(QList<RecordField> fields);

    // After a load or a save: `row`'s current row as stored now, and the boxes as they show it.
    void remember(const Recordset& row);
    // A record not stored yet: a save writes every box.
    void rememberNew();
    bool isNew() const { return isNew_; }
    // Every field's column, in the fields' order.
    QStringList columns() const;

    // The columns whose box shows another text than at remember() (and does not keep its column),
    // in the fields' order.
    QStringList changedColumns() const;
    bool holdsEdits() const { return !changedColumns().isEmpty(); }
    // The columns whose box shows another text than at remember(), whether or not a save would
    // write it: the boxes that hold the user's typing.
    QStringList typedColumns() const;
    // After a refill that left the boxes of `columns` as the user typed them: takes back what
    // `before` remembered of those columns, so that their typing stays an edit and another
    // workstation's change to them since is still asked about at the save.
    void keepTyped(const RecordEdits& before, const QStringList& columns);

    // The `changed` columns whose stored value in `row` differs from the one remembered: another
    // workstation saved them since. A column that now holds the text its box shows is none.
    QStringList conflicts(const Recordset& row, const QStringList& changed) const;
    // The captions of `columns`, in the fields' order.
    QStringList captions(const QStringList& columns) const;
    // Takes `stored` (column, value) as the values seen, once the user chose to save over them.
    void acceptStored(const QList<QPair<QString, QVariant>>& stored);
    // Runs `write`, a write of these fields; a failure about a stored column that names no box
    // (a text too long for its column, a column that is not there) names the field's box and
    // carries it: "... Box: Bill To Last Name, column: LastBill (50 characters at most)".
    void nameBoxes(const std::function<void()>& write) const;

  private:
    // The field whose column is `column` (in any case), or -1.
    int fieldOf(const QString& column) const;

    QList<RecordField> fields_;
    // Per field, in the fields' order: the box's text and the stored value at remember() (none
    // before a remember() or after rememberNew()).
    QStringList shown_;
    QList<std::optional<QVariant>> stored_;
    bool isNew_ = true;
};

// "<record> was changed at another workstation: Make, Model. Save your values over theirs?"
// A `record` that ends with its verb ("The company settings were") keeps it. Returns true for Yes.
bool AskSaveOverOthers(const QString& record, const QStringList& captions);

// Saves the changed columns of a record a window loaded (a new record: every field's column, with
// `write` adding the row, and no question). In one transaction: `open` opens the
// stored row (no row: the record was deleted at another workstation, which fails with 3021 and
// stores nothing); when none of the changed columns was changed at another workstation since the
// load, `write(changed)` writes them (it limits its recordset with writeOnly) and the transaction
// is committed. Otherwise the transaction is given up, AskSaveOverOthers is asked outside it
// (`record` names the record): Yes saves again, taking the values seen as theirs; No keeps theirs
// in the columns it named and saves again without them, so that the rest of the typing is stored
// (a further change elsewhere to those is asked about in turn), then calls `reload` and returns
// Declined. A record with nothing changed writes nothing. Failures throw, with nothing stored.
// After Stored the caller shows the stored record again (its load calls remember()); after
// Declined `reload` has shown it, the named boxes with the other workstation's values.
SaveOutcome SaveRecordEdits(RecordEdits& edits, const QString& record, const std::function<Recordset()>& open,
                            const std::function<void(const QStringList& changed)>& write,
                            const std::function<void()>& reload);

// One row of a record that is stored in several rows (a work order's header, customer copy and
// equipment), for SaveRecordRows.
struct RecordRow {
    RecordEdits* edits;
    // The stored row; none: the record lacks this row, which is skipped (a `required` row: the
    // record was deleted at another workstation, which fails with 3021 and stores nothing).
    std::function<Recordset()> open;
    // Writes `columns` (it limits its recordset with writeOnly): the changed ones, every field's for
    // a row not stored yet. It is called for a required row also with no column changed, so that
    // it can store values that follow from the settings rather than from a box; it adds their
    // columns itself, and the recordset skips a value equal to the stored one. A row not required
    // with no column changed is neither read nor written.
    std::function<void(const QStringList& columns)> write;
    bool required = false;
};

// Saves a record stored in several rows as SaveRecordEdits saves one, in one transaction: one
// question names the changed boxes of every row whose stored values another workstation changed
// too; Yes saves every row, No saves every row without the named columns and calls `reload`.
// `alsoInside` runs after the writes, inside the same transaction (what is computed from the rows,
// such as totals).
SaveOutcome SaveRecordRows(const QString& record, const QList<RecordRow>& rows,
                           const std::function<void()>& alsoInside, const std::function<void()>& reload);

// The tail of every save of a stored record, written once: runs `save`; a failure that says the
// record was deleted at another workstation (`gone` gives its message; empty for any other failure)
// is said, as information, once `save` has ended (its transaction too), and nothing else is
// reported; any other failure goes to `report` when given, else to the error tail with `place`.
// Returns true when `save` ran to its end; the message said goes to *said when it is given.
bool RecordSaveTail(const QString& place, const std::function<void()>& save,
                    const std::function<QString(const Failure&)>& gone,
                    const std::function<void(const Failure&)>& report = {}, QString* said = nullptr);

// The save of a record window around SaveRecordEdits, written once.
struct ShownRecord {
    QString record;    // names the record in the question ("Customer 12")
    QString vanished;  // says that it was deleted ("This customer no longer exists in the database.")
    std::function<Recordset()> open;                        // the stored row
    std::function<void(const QStringList& changed)> write;  // as for SaveRecordEdits
    // Shows the stored record again (and remembers it); false when it is not stored.
    std::function<bool()> show;
    // Where a failure is reported (the error tail), unless `report` shows it itself.
    QString place = {};
    std::function<void(const Failure&)> report = {};
    // A record not stored yet (or saved under a new key): every field's column is written, with no
    // question, whatever the edits remember.
    bool adding = false;
};

// Saves a record window's edits (SaveRecordEdits), then shows the record as stored, with what other
// workstations saved. A record deleted at another workstation, before or during the save, is said
// with `vanished` (RecordSaveTail), and nothing is stored; a failure is reported. Returns Stored,
// Declined (the edits the question did not name are stored, and the window shows the record as
// stored) or Failed (after saying why).
// The rows of a work order that its panels and dialogs save have their own wrapper, SaveStoredRow
// (workorder_lines/storedRow.h): it looks the work order up again inside the transaction, says
// which of the two is gone, and it shows nothing again itself. Both end in RecordSaveTail.
SaveOutcome SaveShownRecord(RecordEdits& edits, const ShownRecord& shown);
