/*
 * Supplies small pieces for line dialogs and line saves: reading a hidden key, opening the row to
 * write, making boxes and finding a list row. A null key means a new line, from keyIn through to
 * rowToSave.
 */
#include "workorder_lines/lineDialogParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "common/session.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"

namespace linedialog {

QVariant keyIn(const QLineEdit* box) {
    return box->text().isEmpty() ? QVariant() : QVariant(box->text().toLongLong());
}

Recordset rowToSave(const char* table, const char* keyColumn, const QVariant& key, const QString& workOrder) {
    // In SQL a comparison with NULL matches no row, so a null key opens an empty set for addNew. A
    // key whose row is gone comes back at eof, which the caller has to test before writing.
    Recordset rs(gConnection, QString("SELECT * FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key});
    if (key.isNull()) {
        rs.addNew();
        rs.setValue("WorkorderID", workOrder);
    }
    return rs;
}

QPlainTextEdit* descriptionBox(const char* name) {
    QPlainTextEdit* box = kit::descriptionBox(name);
    box->setFixedHeight(64);
    return box;
}

QLineEdit* levelBox(const char* name) {
    QLineEdit* box = kit::numberBox(name);
    box->setReadOnly(true);
    box->setStyleSheet("QLineEdit { background: #d8d8d8; }");
    box->setMaximumWidth(110);
    return box;
}

QGroupBox* levelFrame(QLineEdit* a, QLineEdit* b, QLineEdit* c, QLineEdit* d) {
    auto* frame = new QGroupBox("Pricing Levels");
    auto* grid = new QGridLayout(frame);
    int r = 0;
    for (auto [label, box] : QList<QPair<const char*, QLineEdit*>>{{"A", a}, {"B", b}, {"C", c}, {"D", d}}) {
        grid->addWidget(new QLabel(label), r, 0);
        grid->addWidget(box, r, 1);
        ++r;
    }
    // r is 4 after the loop: the empty row below D takes the spare height and keeps the boxes
    // together at the top.
    grid->setRowStretch(r, 1);
    return frame;
}

int firstRowStartingWith(const ListView& list, const QString& text, const QList<int>& columns) {
    // Rows come before columns: a match in the last column of row 2 wins over one in the first
    // column of row 3.
    for (int row = 0; row < list.count(); ++row)
        for (int column : columns)
            if (list.text(row, column).startsWith(text, Qt::CaseInsensitive)) return row;
    return -1;
}

void selectFirstRowStartingWith(ListView& list, const QString& text, const QList<int>& columns) {
    const int row = firstRowStartingWith(list, text, columns);
    if (row >= 0) list.selectRow(row);
}

}  // namespace linedialog
