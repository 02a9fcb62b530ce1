#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <initializer_list>
#include <list>
#include <utility>

#include "common/session.h"
#include "platform/core/currency.h"
#include "platform/db/recordset.h"
#include "shell/frmErr.h"
#include "support/fixture.h"

// A program folder with helpers that lay out work orders and read them back.
class WorkOrderTest : public ProgramFolderTest {
  protected:
    using Columns = std::initializer_list<std::pair<const char*, QVariant>>;

    static Currency money(const char* text) { return Currency::fromText(text); }

    // Appends a row through the database layer, so values convert as the program stores them.
    static void addRow(const char* table, Columns columns) {
        Recordset rs(gConnection, QString("SELECT * FROM %1 WHERE 1 = 0").arg(table));
        rs.addNew();
        for (const auto& [column, value] : columns) rs.setValue(column, value);
        rs.update();
    }

    // A work order's three rows, as creation leaves them, plus the header columns given.
    static void addWorkOrder(const QString& id, Columns header = {}) {
        Recordset rs(gConnection, "SELECT * FROM tblInvoices WHERE 1 = 0");
        rs.addNew();
        rs.setValue("WorkorderID", id);
        rs.setValue("DateReceived", QDate(2026, 3, 1));
        rs.setValue("SalesTaxRate", 0.0);
        rs.setValue("SalesTaxRate2", 0.0);
        rs.setValue("Status", "Open");
        rs.setValue("InvoiceType", "Invoice");
        for (const auto& [column, value] : header) rs.setValue(column, value);
        rs.update();
        addRow("tblInvCustomers", {{"WorkorderID", id}});
        addRow("tblInvEquipment", {{"WorkorderID", id}});
    }

    static void setColumns(const char* table, const QString& id, Columns columns) {
        Recordset rs(gConnection, QString("SELECT * FROM %1 WHERE WorkorderID = ?").arg(table), {id});
        for (const auto& [column, value] : columns) rs.setValue(column, value);
        rs.update();
    }

    static void setCompany(Columns columns) {
        Recordset rs(gConnection, "SELECT * FROM tblMCI");
        for (const auto& [column, value] : columns) rs.setValue(column, value);
        rs.update();
    }

    // One column of a work order's row.
    static QVariant stored(const char* table, const QString& id, const char* column) {
        Recordset rs(gConnection, QString("SELECT * FROM %1 WHERE WorkorderID = ?").arg(table), {id});
        if (rs.eof()) {
            ADD_FAILURE() << "no row of " << table << " for " << id.toStdString();
            return {};
        }
        return rs.value(column);
    }
    static Currency storedMoney(const QString& id, const char* column) {
        Recordset rs(gConnection, "SELECT * FROM tblInvoices WHERE WorkorderID = ?", {id});
        return rs.money(column);
    }
    static qlonglong count(const char* table) {
        return gConnection.scalar(QString("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    }
    static qlonglong nextNumber() {
        return gConnection.scalar("SELECT invoicenumber FROM tblMCI").toLongLong();
    }

    // Expects the error window once and records the place, number and description it shows.
    QStringList* expectError() {
        errors_.emplace_back();
        QStringList* seen = &errors_.back();
        dialogs_.expectModal("frmErr", [seen](QDialog& d) {
            auto& w = static_cast<frmErr&>(d);
            *seen << w.txtError0->text() << w.txtError1->text() << w.txtError2->toPlainText();
            return 1;
        });
        return seen;
    }

    // Lets windows that closed themselves go.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::list<QStringList> errors_;
};
