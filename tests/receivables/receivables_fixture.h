#pragma once
#include <QtTest/QTest>

#include "platform/ui/listview.h"
#include "workorders/workorder_fixture.h"

// Customers and their completed work orders.
class ReceivablesTest : public WorkOrderTest {
  protected:
    static qint32 addCustomer(const QString& company, const QVariant& last = QVariant(),
                              const QVariant& first = QVariant(), const QString& phone = QString()) {
        addRow("tblCustomers", {{"CompanyName", company},
                                {"ContactLastName", last},
                                {"ContactFirstName", first},
                                {"Address", "1 Main St"},
                                {"PhoneNumber", phone}});
        return qint32(gConnection.scalar("SELECT MAX(CustomerID) FROM tblCustomers").toInt());
    }
    // A work order of `customer` (none when 0) with its total, paid total and status.
    static void addOwed(const QString& id, qint32 customer, const QVariant& total, const QVariant& paid,
                        const QString& status = "Completed", const QDate& finished = QDate()) {
        addWorkOrder(id, {{"Status", status},
                          {"WOTotal", total},
                          {"WOPayTotal", paid},
                          {"datefinished", finished.isValid() ? QVariant(finished) : QVariant()}});
        if (customer) setColumns("tblInvCustomers", id, {{"CustomerID", customer}});
    }
    // Customer "Acme" owing 60, 30 and 25 on three completed invoices: B (finished first),
    // C (finished later, with one earlier payment of 10), A (no finish date).
    static qint32 threeInvoices() {
        const qint32 acme = addCustomer("Acme", "O'Brien", "Pat", "555-0100");
        addOwed("A", acme, money("25"), money("0"));
        addOwed("C", acme, money("40"), money("10"), "Completed", QDate(2026, 2, 1));
        addRow("tblInvPayments", {{"WorkorderID", "C"}, {"PaymentAmount", money("10")}});
        addOwed("B", acme, money("60"), money("0"), "Completed", QDate(2026, 1, 15));
        return acme;
    }
    static QStringList column(const ListView& v, int c) {
        QStringList out;
        for (int i = 0; i < v.count(); ++i) out << v.text(i, c);
        return out;
    }
    // A click on a row of a list that is on screen, as the user gives it (on its first column
    // that shows).
    static QPoint rowPoint(ListView* list, int row) {
        int c = 0;
        while (list->isColumnHidden(c) || list->columnWidth(c) == 0) ++c;
        return list->visualRect(list->model()->index(row, c)).center();
    }
    static void clickRow(ListView* list, int row) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowPoint(list, row));
    }
    static void doubleClickRow(ListView* list, int row) {
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowPoint(list, row));
    }
};
