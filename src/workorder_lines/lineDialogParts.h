#pragma once
#include <QList>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;
class ListView;

// Pieces that the product-line and labour-line dialogs share.
namespace linedialog {

// The coloured band across the top of a dialog with its title in white.
QWidget* titleBand(const QString& title, const QString& colour);
// A locked, right-aligned, grey box that shows one price or rate level.
QLineEdit* levelBox(const char* name);
QPushButton* findButton(const char* name, const QString& tip);
QPushButton* plainButton(const char* name, const QString& caption);
// The frame "Pricing Levels" with the boxes A to D, one under the other.
QGroupBox* levelFrame(QLineEdit* a, QLineEdit* b, QLineEdit* c, QLineEdit* d);

// The first row, in the list's order, one of whose `columns` begins with `text`, letter case
// ignored; -1 when none does.
int firstRowStartingWith(const ListView& list, const QString& text, const QList<int>& columns);
// Selects that row and scrolls to it; with none the selection stays as it was.
void selectFirstRowStartingWith(ListView& list, const QString& text, const QList<int>& columns);

}  // namespace linedialog
