#pragma once
#include <QString>
#include <QStringList>

#include "platform/ui/listview.h"

class AmountsBeyondMoney;
class QVariant;
class Recordset;

// The texts that the invoice lists and the receivables windows show.
namespace listwindow {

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
// `withType`, the document type; then the date received (plainDateText) and the total as money. A
// stored total that money cannot hold shows blank and is kept in `beyond`, naming the work order.
QStringList workOrderRow(const Recordset& rs, const WorkOrderColumns& c, bool withType,
                         AmountsBeyondMoney& beyond);
// The values that row carries beside its texts, for the sorts by value: the number as a number
// (none when it is not one), the date received (dateValue) and the total in ten-thousandths (none
// when money cannot hold it, kept in `beyond` as workOrderRow keeps it).
ListModel::Values workOrderValues(const Recordset& rs, const WorkOrderColumns& c, bool withType,
                                  AmountsBeyondMoney& beyond);

// The value of a stored date or date and time for a sort: its day number, the time of day as the
// fraction; none for null.
double dateValue(const QVariant& value);
// The value of a number text for a sort (a work-order number); none when it is not a number.
double numberValue(const QString& text);

}  // namespace listwindow
