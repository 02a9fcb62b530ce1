#pragma once
#include <QPushButton>
#include <QTest>

#include "platform/ui/listview.h"
#include "workorders/workorder_fixture.h"

// A program folder with helpers for customer records.
class CustomerTest : public WorkOrderTest {
  protected:
    // Appends a customer and returns its key.
    static qint32 addCustomer(Columns columns) {
        Recordset rs(gConnection, "SELECT * FROM tblCustomers WHERE 1 = 0");
        rs.addNew();
        for (const auto& [column, value] : columns) rs.setValue(column, value);
        rs.update();
        return qint32(rs.integer("CustomerID"));
    }
    static QVariant customerColumn(qint32 id, const char* column) {
        Recordset rs(gConnection, "SELECT * FROM tblCustomers WHERE CustomerID = ?", {id});
        if (rs.eof()) {
            ADD_FAILURE() << "no customer " << id;
            return {};
        }
        return rs.value(column);
    }
    // The columns of a row that hold a value.
    static QStringList filledColumns(const QString& sql, const QVariantList& params) {
        Recordset rs(gConnection, sql, params);
        QStringList out;
        if (rs.eof()) return out;
        for (const QString& c : rs.columnNames())
            if (!rs.isNull(c)) out << c;
        return out;
    }
    static void click(QPushButton* b) { b->click(); }
    // A click or double-click on a row of a list, on its first shown column.
    static QPoint rowPoint(ListView& list, int row) {
        int column = 0;
        while (column < list.rows().columnCount() && list.isColumnHidden(column)) ++column;
        return list.visualRect(list.rows().index(row, column)).center();
    }
    static void clickRow(ListView& list, int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowPoint(list, row));
    }
    static void doubleClickRow(ListView& list, int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowPoint(list, row));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, rowPoint(list, row));
    }
};
