#pragma once
#include "workorders/workorder_fixture.h"

// A program folder with helpers that lay out suppliers and read them back.
class SuppliersTest : public WorkOrderTest {
  protected:
    // Adds a supplier and returns its VendorID as text.
    static QString addVendor(Columns columns) {
        Recordset rs(gConnection, "SELECT * FROM tblVendors WHERE 1 = 0");
        rs.addNew();
        for (const auto& [column, value] : columns) rs.setValue(column, value);
        rs.update();
        return QString::number(rs.integer("VendorID"));
    }
    static QVariant vendor(const QString& id, const char* column) {
        Recordset rs(gConnection, "SELECT * FROM tblVendors WHERE VendorID = ?", {id});
        if (rs.eof()) {
            ADD_FAILURE() << "no supplier " << id.toStdString();
            return {};
        }
        return rs.value(column);
    }
};
