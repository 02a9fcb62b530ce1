/*
 * Inserts products and vendors directly through gConnection and reads tables and list views back
 * as plain values that tests can compare. The helpers are static and keep nothing between calls,
 * so the database is the only state they share.
 */
#pragma once
#include <QStringList>
#include <QTest>

#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "workorders/workorder_fixture.h"

// A program folder with helpers that lay out products and suppliers and read them back.
class InventoryTest : public WorkOrderTest {
  protected:
    // Only the id and the columns passed in are set; the others are left to the table.
    static void addProduct(const QString& id, Columns more = {}) {
        Recordset rs(gConnection, "SELECT * FROM tblProducts WHERE 1 = 0");
        rs.addNew();
        rs.setValue("PartID", id);
        for (const auto& [column, value] : more) rs.setValue(column, value);
        rs.update();
    }
    static qlonglong addVendor(const QVariant& name, Columns more = {}) {
        Recordset rs(gConnection, "SELECT * FROM tblVendors WHERE 1 = 0");
        rs.addNew();
        rs.setValue("CompanyName", name);
        for (const auto& [column, value] : more) rs.setValue(column, value);
        rs.update();
        // Nothing here sets the id, so it is read from the row after the update.
        return rs.integer("VendorID");
    }
    // One column of a product, null when the product is not stored.
    static QVariant product(const QString& id, const char* column) {
        Recordset rs(gConnection, "SELECT * FROM tblProducts WHERE PartID = ?", {id});
        return rs.eof() ? QVariant() : rs.value(column);
    }
    static bool hasProduct(const QString& id) {
        return gConnection.scalar("SELECT COUNT(*) FROM tblProducts WHERE PartID = ?", {id}).toLongLong() > 0;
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
    static QStringList row(const ListView* list, int r) {
        QStringList out;
        for (int c = 0; c < list->rows().headers().size(); ++c) out << list->text(r, c);
        return out;
    }
    // Clicks the row with this key, as the user does.
    static void clickRow(ListView* view, const QString& key) {
        const int at = view->rows().findKey(key);
        // The assertion leaves only this helper, and the calling test goes on.
        ASSERT_GE(at, 0) << "no row " << key.toStdString();
        const QRect rect = view->visualRect(view->model()->index(at, 0));
        // visualRect gives viewport coordinates, so the click goes to the viewport and not to the
        // view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Selects the row in code, without a mouse event, unlike clickRow.
    static void select(ListView* list, const QString& key) {
        const int at = list->rows().findKey(key);
        ASSERT_GE(at, 0) << "no row " << key.toStdString();
        list->selectRow(at);
    }
};
