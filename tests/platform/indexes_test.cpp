#include "platform/db/indexes.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QComboBox>
#include <QDate>
#include <QFile>

#include "common/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "receivables/frmInvoiceList.h"
#include "receivables/modReceivables.h"
#include "reports/modReportFrame.h"
#include "shell/frmOpen.h"
#include "support/fixture.h"

namespace {

// Every object of a database file's schema but the planner statistics, as "type name: sql".
QStringList schemaOf(Connection& c) {
    QStringList out;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(
        c.handle(),
        "SELECT type, name, sql FROM sqlite_master WHERE name NOT LIKE 'sqlite!_stat%' ESCAPE '!' "
        "ORDER BY type, name",
        -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        out << QString("%1 %2: %3")
                   .arg(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                        reinterpret_cast<const char*>(sqlite3_column_text(st, 2)));
    sqlite3_finalize(st);
    return out;
}

// The query plan of a statement, its steps joined by "; ".
QString planOf(Connection& c, const QString& sql, const QVariantList& params = {}) {
    QStringList steps;
    Recordset rs(c, "EXPLAIN QUERY PLAN " + sql, params, OpenMode::Forward);
    for (; !rs.eof(); rs.moveNext()) steps << rs.text("detail");
    return steps.join("; ");
}

// The statements a piece of work runs, with their values in place.
QStringList statementsOf(const std::function<void()>& work) {
    QStringList seen;
    sqlite3_trace_v2(
        gConnection.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* out, void* statement, void*) {
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
            if (sql) static_cast<QStringList*>(out)->append(QString::fromUtf8(sql));
            sqlite3_free(sql);
            return 0;
        },
        &seen);
    work();
    sqlite3_trace_v2(gConnection.handle(), 0, nullptr, nullptr);
    return seen;
}

// The plan of the query the receivables list reads its customers' balances with; empty when the
// reader ran none.
QString receivablesPlan() {
    const QStringList seen = statementsOf([] { CustomersWithBalanceReader(OpenMode::Forward); });
    const auto owed =
        std::find_if(seen.begin(), seen.end(), [](const QString& sql) { return sql.contains("WOPayTotal"); });
    return owed == seen.end() ? QString() : planOf(gConnection, *owed);
}

// Work orders over eight years, nine in ten of them completed, each with its customer copy.
void addWorkOrders(int n) {
    Transaction t(gConnection);
    const QStringList statuses = {"Completed", "Completed", "Completed", "Completed", "Completed",
                                  "Completed", "Completed", "Completed", "Completed", "Open"};
    for (int i = 0; i < n; ++i) {
        const QDate received = QDate(2018, 1, 1).addDays(i * 8 * 365 / n);
        gConnection.execute(
            "INSERT INTO tblInvoices (WorkorderID, DateReceived, datefinished, Status, InvoiceType) "
            "VALUES (?, ?, ?, ?, 'Invoice')",
            {QString::number(10000 + i), received.toString(Qt::ISODate),
             received.addDays(2).toString(Qt::ISODate), statuses[i % statuses.size()]});
        gConnection.execute("INSERT INTO tblInvCustomers (WorkorderID, LastBill) VALUES (?, 'Smith')",
                            {QString::number(10000 + i)});
    }
    t.commit();
}

}  // namespace

using Indexes = ProgramFolderTest;

TEST_F(Indexes, AnOlderFileGetsTheNewIndexesAtOpenAndNothingElseChanges) {
    Connection current;
    current.open(databasePath());
    const QStringList expected = schemaOf(current);
    current.close();

    // A file made before the indexes existed, with a row of its own.
    const QString old = folder() + "/old.mdb";
    ASSERT_TRUE(QFile::copy(BILLARA_TEMPLATE_DB, old));
    QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(old.toUtf8().constData(), &raw), SQLITE_OK);
    QString drop = "INSERT INTO tblCustomers (ContactLastName) VALUES ('Keep');";
    for (const QString& sql : IndexesAddedAtOpen()) drop += "DROP INDEX " + sql.section(' ', 5, 5) + ";";
    ASSERT_EQ(sqlite3_exec(raw, drop.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    Connection c;
    c.open(old, Connection::Access::ReadOnly);  // a read-only connection changes nothing
    EXPECT_EQ(schemaOf(c).size(), expected.size() - IndexesAddedAtOpen().size());
    c.open(old);
    EXPECT_EQ(schemaOf(c), expected);
    EXPECT_EQ(c.scalar("SELECT ContactLastName FROM tblCustomers").toString(), "Keep");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM tblCustomers").toInt(), 1);
    c.close();
    c.open(old);  // opened again: nothing more
    EXPECT_EQ(schemaOf(c), expected);
}

TEST_F(Indexes, TheHomePageAndTheInvoiceListReadOnlyTheirIndexes) {
    addWorkOrders(400);
    const QStringList home = statementsOf([] { Forms::get<frmOpen>().LoadInvoices(); });
    const QStringList list = statementsOf([] {
        frmInvoiceList& w = Forms::get<frmInvoiceList>();
        for (const char* status : {"All Open", "Completed"}) {
            w.cboStatus->setCurrentText(status);
            w.LoadInvoices();
        }
    });
    int checked = 0;
    for (const QString& sql : home + list) {
        if (!sql.contains("JOIN tblInvCustomers")) continue;
        ++checked;
        const QString plan = planOf(gConnection, sql);
        SCOPED_TRACE(sql.toStdString() + "\n" + plan.toStdString());
        // In the list's order, from the indexes alone: the first rows come without a sort of all.
        EXPECT_TRUE(plan.contains("COVERING INDEX idx_tblInvoices_NumberList"));
        EXPECT_TRUE(plan.contains("COVERING INDEX idx_tblInvCustomers_WorkorderBill"));
        EXPECT_FALSE(plan.contains("TEMP B-TREE"));
    }
    EXPECT_GE(checked, 3);
}

TEST_F(Indexes, ReceivablesAddsUpTheBalancesFromItsIndexesAlone) {
    addWorkOrders(400);
    const QString plan = receivablesPlan();
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_TRUE(plan.contains("COVERING INDEX idx_tblInvoices_StatusBalance")) << plan.toStdString();
    EXPECT_TRUE(plan.contains("COVERING INDEX idx_tblInvCustomers_CustomerWorkorder")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();  // read in the list's order
}

// On a file with statistics, as a shop's file in daily use has, the first customers cost only their
// own work orders: no filter is built over every completed work order before the first row.
TEST_F(Indexes, ReceivablesReadTheFirstCustomersFirstOnAFileWithStatistics) {
    {
        Transaction t(gConnection);
        for (int c = 1; c <= 300; ++c)
            gConnection.execute("INSERT INTO tblCustomers (CustomerID, CompanyName) VALUES (?, ?)",
                                {c, QString("Customer %1").arg(c)});
        for (int i = 0; i < 3000; ++i) {
            const QString id = QString::number(10000 + i);
            gConnection.execute(
                "INSERT INTO tblInvoices (WorkorderID, Status, WOTotal, WOPayTotal) VALUES (?, ?, ?, 0)",
                {id, i % 10 ? "Completed" : "Open", qlonglong(250000)});
            gConnection.execute("INSERT INTO tblInvCustomers (WorkorderID, CustomerID) VALUES (?, ?)",
                                {id, 1 + i % 299});
        }
        t.commit();
    }
    gConnection.execute("ANALYZE");
    const QString plan = receivablesPlan();
    ASSERT_FALSE(plan.isEmpty());
    EXPECT_FALSE(plan.contains("BLOOM")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
}

TEST_F(Indexes, TheYearReportsReadTheDateIndexOnceTheFileHasStatistics) {
    addWorkOrders(3000);
    const ReportDefinition report = TaxDetailReport(QDate(2021, 1, 1), QDate(2021, 12, 31));
    { Recordset rows(gConnection, report.sql, report.params, OpenMode::Forward); }
    gConnection.close();  // leaves the statistics of what was read
    gConnection.open(databasePath());
    for (const ReportDefinition& r :
         {report, InvoiceTotalsReport("Completed", "Invoice", QDate(2021, 1, 1), QDate(2021, 12, 31))}) {
        const QString plan = planOf(gConnection, r.sql, r.params);
        EXPECT_TRUE(plan.contains("idx_tblInvoices_datefinished")) << r.sql.toStdString() << "\n"
                                                                   << plan.toStdString();
    }
}
