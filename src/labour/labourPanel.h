#pragma once
#include <QList>
#include <QString>

#include "lists/listTable.h"
#include "lists/modListActions.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class ListView;

// Pieces that the labour-code list and search windows share.
namespace labourui {

// The read-only panel under a labour-code list that shows the clicked code.
struct DetailPanel {
    QGroupBox* frame;
    QGroupBox* fmPricing;
    QLineEdit *txtLaborCode, *txtLaborTitle;
    QPlainTextEdit* txtLaborDesc;
    QLineEdit *txtRetailPrice, *txtHrs, *txtRetailPriceB, *txtRetailPriceC, *txtRetailPriceD;
    // The boxes and the list columns they show, in the order the click copies them.
    QList<DetailPair> pairs() const;
};
DetailPanel detailPanel(const QString& caption);

// The nine columns of a labour-code list: the key, code, title, description, rate A, default
// hours, and the hidden rates B to D.
const ColumnTable& listColumns();
// The default hours as a list shows them: plain number text; empty when null.
QString hoursText(const QVariant& hours);

}  // namespace labourui
