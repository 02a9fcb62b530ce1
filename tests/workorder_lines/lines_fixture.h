/*
 * Adds product and labour-code rows straight to the database and reads back what the dialogs
 * store, both in the tables and in the list views. The writing helpers fill a new record with
 * defaults and then with the caller's extra columns, so a test names only what matters to it. The
 * helpers keep no state of their own: everything goes through the shared connection or the list
 * passed in.
 */
#pragma once
#include <QCoreApplication>

#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "workorders/workorder_fixture.h"

// Work orders with products and labour codes to put on their lines.
class LinesTest : public WorkOrderTest {
  protected:
    // A product; `stock` -1 counts its stock, `onHand` may be empty.
    static void addProduct(const QString& id, const QVariant& stock, const QVariant& onHand,
                           Columns more = {}) {
        // The condition matches no row, which gives a recordset with the table's columns and
        // nothing loaded, ready for addNew.
        Recordset rs(gConnection, "SELECT * FROM tblProducts WHERE 1 = 0");
        rs.addNew();
        rs.setValue("PartID", id);
        rs.setValue("PartDescription", "Product " + id);
        rs.setValue("Stock", stock);
        rs.setValue("OnHand", onHand);
        // Set after the defaults, so an extra column with the same name, such as PartDescription,
        // replaces the default.
        for (const auto& [column, value] : more) rs.setValue(column, value);
        rs.update();
    }
    static QVariant onHand(const QString& id) {
        return gConnection.scalar("SELECT OnHand FROM tblProducts WHERE PartID = ?", {id});
    }
    static qlonglong lineCount(const char* table, const QString& woid) {
        // A table name cannot be a bound parameter, so it is put into the text; the work order id
        // is bound.
        return gConnection.scalar(QString("SELECT COUNT(*) FROM %1 WHERE WorkorderID = ?").arg(table), {woid})
            .toLongLong();
    }
    // The last line of a work order.
    static QVariant lastLine(const char* table, const QString& woid, const char* column) {
        Recordset rs(gConnection, QString("SELECT * FROM %1 WHERE WorkorderID = ?").arg(table), {woid});
        // Without a line the test is marked as failed and an empty value returned, so the caller's
        // comparison still runs.
        if (rs.eof()) {
            ADD_FAILURE() << "no line in " << table << " for " << woid.toStdString();
            return {};
        }
        rs.moveLast();
        return rs.value(column);
    }
    static qlonglong addLabourCode(const QString& code, Columns more = {}) {
        Recordset rs(gConnection, "SELECT * FROM tblLaborTypes WHERE 1 = 0");
        rs.addNew();
        rs.setValue("LaborCode", code);
        rs.setValue("Title", "Title " + code);
        for (const auto& [column, value] : more) rs.setValue(column, value);
        rs.update();
        // Read from the same record after update(), so the caller gets the id of the row just
        // added.
        return rs.integer("LaborTypeID");
    }
    // Selects the row with this key, as a click would.
    static void select(ListView* list, const QString& key) {
        // A missing key gives a negative row. The ASSERT then leaves only this helper, so the
        // calling test continues with the selection it had.
        const int row = list->rows().findKey(key);
        ASSERT_GE(row, 0) << "no row " << key.toStdString();
        list->selectRow(row);
    }
    static QStringList keys(const ListView* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->key(i);
        return out;
    }
    static QStringList column(const ListView* list, int c) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->text(i, c);
        return out;
    }
};
