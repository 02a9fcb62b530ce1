#pragma once
#include <QList>
#include <QString>
#include <QStyle>
#include <QVariant>

#include "platform/db/recordset.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class ListView;

// Pieces that the dialogs of a work order's lines, and the work-order window, share.
namespace linedialog {

// The coloured band across the top of a dialog with its title in white.
QWidget* titleBand(const QString& title, const QString& colour);
// The same band with the title at the left after a standard icon.
QWidget* iconBand(const QString& title, const QString& colour, QStyle::StandardPixmap icon);
// A band that is a label only, its title in white on `background`.
QLabel* labelBand(const QString& title, const QString& background);

// A hidden box of `window` that carries a key.
QLineEdit* hiddenBox(QWidget* window, const char* name);
// The key a hidden box carries; null while it is empty.
QVariant keyIn(const QLineEdit* box);
// The row of a work order's `table` whose `keyColumn` is `key`, opened for changing; with a null
// key, a new row of `workOrder` (added, not yet updated).
Recordset rowToSave(const char* table, const char* keyColumn, const QVariant& key, const QString& workOrder);

// A label whose text stands to the right, next to its box.
QLabel* rightLabel(const QString& text);
// A multi-line description box, one that Tab leaves, about four lines high.
QPlainTextEdit* descriptionBox(const char* name);
// A locked, right-aligned, grey box that shows one price or rate level.
QLineEdit* levelBox(const char* name);
QPushButton* findButton(const char* name, const QString& tip);
QPushButton* plainButton(const char* name, const QString& caption);
// The frame "Options" with tall buttons: `upper` at the top, `lower` at the bottom.
QGroupBox* optionsFrame(const QList<QPushButton*>& upper, QPushButton* lower);
// The frame "Pricing Levels" with the boxes A to D, one under the other.
QGroupBox* levelFrame(QLineEdit* a, QLineEdit* b, QLineEdit* c, QLineEdit* d);

// The first row, in the list's order, one of whose `columns` begins with `text`, letter case
// ignored; -1 when none does.
int firstRowStartingWith(const ListView& list, const QString& text, const QList<int>& columns);
// Selects that row and scrolls to it; with none the selection stays as it was.
void selectFirstRowStartingWith(ListView& list, const QString& text, const QList<int>& columns);

}  // namespace linedialog
