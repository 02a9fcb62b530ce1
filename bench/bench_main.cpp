// Measures the lists and totals on a shop's worth of data: 100,000 work orders, each with a
// customer copy, and one work order with many lines. Run: build/bench/billara_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include "common/session.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "shell/frmOpen.h"
#include "workorder_data/modGlobals.h"

namespace {
constexpr int kWorkOrders = 100000;
constexpr int kLines = 500;

void generate() {
    Transaction t(gConnection);
    for (int i = 0; i < kWorkOrders; ++i) {
        const QString id = QString::number(100000 + i);
        gConnection.execute(
            "INSERT INTO tblInvoices (WorkorderID, DateReceived, Status, InvoiceType, SalesTaxRate, "
            "SalesTaxRate2, PartsDisC) VALUES (?, '2026-01-02', ?, 'Invoice', 0.0825, 0.01, 0.05)",
            {id, i % 5 == 0 ? "Completed" : "Open"});
        gConnection.execute(
            "INSERT INTO tblInvCustomers (WorkorderID, LastBill, FirstBill, CompBill) "
            "VALUES (?, ?, 'Ann', 'Acme Repairs')",
            {id, QString("Customer %1").arg(i % 977)});
    }
    for (int i = 0; i < kLines; ++i) {
        gConnection.execute(
            "INSERT INTO tblInvProducts (WorkOrderID, PartID, PartDescription, Quantity, Price, PartTaxable) "
            "VALUES ('100001', ?, 'Part', 1.5, ?, ?)",
            {QString("P%1").arg(i), qlonglong(12345 + i * 10), i % 2 ? -1 : 0});
        gConnection.execute(
            "INSERT INTO tblInvLabor (WorkOrderID, LaborCode, Title, EstTime, LaborRate, LaborTaxable) "
            "VALUES ('100001', 'L', 'Labor', 0.75, 650000, 0)");
    }
    t.commit();
}

void HomePageRefill(benchmark::State& state) {
    frmOpen& page = Forms::get<frmOpen>();
    for (auto _ : state) {
        page.LoadInvoices();
        benchmark::DoNotOptimize(page.lvInvoices->count());
    }
    state.counters["rows"] = page.lvInvoices->count();
}
BENCHMARK(HomePageRefill)->Unit(benchmark::kMillisecond);

void ForwardRead(benchmark::State& state) {
    for (auto _ : state) {
        Recordset rs(gConnection, "SELECT * FROM tblInvoices", {}, OpenMode::Forward);
        qlonglong n = 0;
        for (; !rs.eof(); rs.moveNext()) n += rs.text("WorkorderID").size();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(ForwardRead)->Unit(benchmark::kMillisecond);

void TotalsOfALargeWorkOrder(benchmark::State& state) {
    for (auto _ : state) InvTotalCalc("100001");
}
BENCHMARK(TotalsOfALargeWorkOrder)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString db = dir.filePath("billara.mdb");
    QFile::copy(BILLARA_TEMPLATE_DB, db);
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    gConnection.open(db);
    gDateFormat = "mm/dd/yyyy";
    gMoneyFormat = "$#,##0.00;($#,##0.00)";
    generate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Forms::unloadAll();
    gConnection.close();
    return 0;
}
