#pragma once
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/db/recordset.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class ListView;

// Pieces that the dialogs of a work order's lines share.
namespace linedialog {

// The key a hidden box carries; null while it is empty.
QVariant keyIn(const QLineEdit* box);
// The row of a work order's `table` whose `keyColumn` is `key`, opened for changing; with a null
// key, a new row of `workOrder` (added, not yet updated).
Recordset rowToSave(const char* table, const char* keyColumn, const QVariant& key, const QString& workOrder);

// A multi-line description box about four lines high.
QPlainTextEdit* descriptionBox(const char* name);
// A locked, right-aligned, grey box that shows one price or rate level.
QLineEdit* levelBox(const char* name);
// The frame "Pricing Levels" with the boxes A to D, one under the other.
QGroupBox* levelFrame(QLineEdit* a, QLineEdit* b, QLineEdit* c, QLineEdit* d);

// The first row, in the list's order, one of whose `columns` begins with `text`, letter case
// ignored; -1 when none does.
int firstRowStartingWith(const ListView& list, const QString& text, const QList<int>& columns);
// Selects that row and scrolls to it; with none the selection stays as it was.
void selectFirstRowStartingWith(ListView& list, const QString& text, const QList<int>& columns);

}  // namespace linedialog
