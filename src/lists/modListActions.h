#pragma once
#include <QString>
#include <functional>

class ListView;

// What one list's delete action asks and removes.
struct DeleteRowAction {
    QString question;   // e.g. "Are you sure that you want to delete this item?"
    QString title;      // title of the question box
    QString table;      // table of the rows the list shows
    QString keyColumn;  // its key column; the list's hidden key holds the value
    QString place;      // error place, e.g. "frmInvoice Delete Part"
};

// The delete action of lists: asks the question (Yes/No, question icon); on Yes removes exactly
// the row whose key is the selected list row's key, when it still exists, and then runs
// `afterwards` (which refills the list). `alongside`, when given, runs in the same transaction
// as the delete (stored totals that must change with it) and may leave messages to show once
// the transaction has ended. Without a selected row nothing happens after the question. Other
// failures go to the error window with the action's place, nothing is deleted, and `afterwards`
// does not run.
void DeleteSelectedRow(ListView& list, const DeleteRowAction& action, const std::function<void()>& afterwards,
                       const std::function<void(QStringList* messages)>& alongside = {});
