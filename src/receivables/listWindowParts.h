#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStyle>

class QGroupBox;
class QLabel;
class QPushButton;
class QVariant;
class QWidget;
class Recordset;

// Pieces that the invoice lists and the receivables windows share.
namespace listwindow {

// A tall push button with its object name and caption.
QPushButton* button(const char* name, const QString& caption);
// The coloured band across the top of a window: a picture, then the title in large bold white.
QWidget* titleBand(const QString& title, const QColor& colour, QStyle::StandardPixmap picture);
// The panel down the right side of a window: `upper` buttons at its top, `lower` at its foot.
QWidget* sidePanel(const QList<QPushButton*>& upper, QPushButton* lower);
// A label in bold, above a list.
QLabel* listLabel(const QString& text);

// A stored date as the workstation writes it by default: its short date form with the year in
// full, and the time of day after it when there is one; null gives "".
QString plainDateText(const QVariant& value);
// The positions of the columns of a work-order list row in `rs`, found once for all its rows.
struct WorkOrderColumns {
    explicit WorkOrderColumns(const Recordset& rs);
    int id, first, last, company, status, type, received, total;
};
// The cells of a work-order list row read from `rs` (work order joined with its customer copy):
// number, "Last, First" (empty without a last name), company, status, and, when
// `withType`, the document type; then the date received (plainDateText) and the total as money.
QStringList workOrderRow(const Recordset& rs, const WorkOrderColumns& c, bool withType);

}  // namespace listwindow
