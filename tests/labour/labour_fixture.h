#pragma once
#include <QCoreApplication>
#include <QFocusEvent>

#include "platform/ui/listview.h"
#include "workorders/workorder_fixture.h"

// A program folder with helpers that lay out labour codes and read them back.
class LabourTest : public WorkOrderTest {
  protected:
    static qlonglong addCode(Columns columns) {
        Recordset rs(gConnection, "SELECT * FROM tblLaborTypes WHERE 1 = 0");
        rs.addNew();
        for (const auto& [column, value] : columns) rs.setValue(column, value);
        rs.update();
        return rs.integer("LaborTypeID");
    }
    static QVariant code(qlonglong id, const char* column) {
        Recordset rs(gConnection, "SELECT * FROM tblLaborTypes WHERE LaborTypeID = ?", {id});
        if (rs.eof()) {
            ADD_FAILURE() << "no labour code " << id;
            return {};
        }
        return rs.value(column);
    }
    // The key of the only labour code, or 0.
    static qlonglong onlyCode() {
        EXPECT_EQ(count("tblLaborTypes"), 1);
        return gConnection.scalar("SELECT LaborTypeID FROM tblLaborTypes").toLongLong();
    }
    // The box loses the keyboard focus, as when the user moves on.
    static void leave(QWidget* box) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    static QStringList column(const ListView* list, int c) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->text(i, c);
        return out;
    }
    static QStringList keys(const ListView* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->key(i);
        return out;
    }
};
