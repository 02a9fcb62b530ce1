// Start-up to the home page, the home page's refill and the customer list.
#include <QApplication>
#include <QHeaderView>
#include <algorithm>

#include "common/session.h"
#include "customers/frmCustList.h"
#include "harness.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "shell/frmOpen.h"
#include "shell/frmStatup.h"

namespace {

// The home page's query, as the raw side runs it.
const char* kOpenWorkOrders =
    "SELECT tblInvoices.WorkorderID, DateReceived, datefinished, Status, InvoiceType, FirstBill, LastBill, "
    "CompBill FROM tblInvoices INNER JOIN tblInvCustomers ON tblInvoices.WorkorderID = "
    "tblInvCustomers.WorkorderID WHERE Status IN ('Open', 'In Work', 'On Hold') OR Status IS NULL OR "
    "Status = ''";

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The program as it stands after its start: main window and home page shown, database open.
void startProgram() {
    Forms::get<frmStatup>().show();
    Forms::find<frmStatup>()->Timer1_Timer();  // what the start-up window's timer runs
    QCoreApplication::processEvents();         // the windows paint
}

void stopProgram() {
    Forms::unloadAll();
    settle();
    gConnection.close();
}

// The program running, for actions that start from its home page.
frmOpen& homePage() {
    if (!Forms::find<frmOpen>()) startProgram();
    return *Forms::find<frmOpen>();
}

void programStart(benchmark::State& state) {
    stopProgram();
    for (auto _ : state) {
        startProgram();
        state.PauseTiming();
        if (!Forms::find<frmOpen>() || Forms::find<frmOpen>()->lvInvoices->count() == 0)
            Fail(state, "the home page did not open with its work orders");
        stopProgram();
        state.ResumeTiming();
    }
    startProgram();
}

struct Widths {
    QStringList headers;
    QList<int> widths;
};
Widths widthsOf(ListView& list) {
    Widths w;
    w.headers = list.rows().headers();
    for (int i = 0; i < w.headers.size(); ++i) w.widths.append(list.header()->sectionSize(i));
    return w;
}

}  // namespace

std::vector<QStringList> RawOpenWorkOrders(sqlite3* db) {
    std::vector<QStringList> rows;
    RawQuery q(db, kOpenWorkOrders);
    while (q.step()) {
        const QString last = q.text(6);
        rows.push_back({q.text(0), q.isNull(6) ? QString() : last + ", " + q.text(5), q.text(7),
                        RawDate(q.text(1)), RawDate(q.text(2)), q.text(3), q.text(4)});
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QStringList& a, const QStringList& b) { return a[0].compare(b[0]) < 0; });
    return rows;
}

namespace {

void rawStart(benchmark::State& state) {
    const QFont font = QApplication::font();
    const Widths w{{"Invoice Number", "Customer Name", "Company Name", "Date Recieved", "Date Finished",
                    "Status", "Invoice Type"},
                   {110, 190, 190, 110, 110, 90, 100}};
    for (auto _ : state) {
        RawDb db;
        RawQuery company(db.handle(), "SELECT * FROM tblMCI");
        QStringList values;
        while (company.step())
            for (int c = 0; c < company.columns(); ++c) values.append(company.text(c));
        RawDrawList(QSize(1280, 800), font, w.headers, w.widths, RawOpenWorkOrders(db.handle()));
    }
}

void programHomePage(benchmark::State& state) {
    frmOpen& page = homePage();
    for (auto _ : state) {
        page.LoadInvoices();
        page.lvInvoices->rows().finishFill();  // the whole fill, not its first screen
        page.lvInvoices->viewport()->repaint();
    }
    state.counters["rows"] = page.lvInvoices->count();
}

void rawHomePage(benchmark::State& state) {
    frmOpen& page = homePage();
    RawDb db;
    for (auto _ : state) RawHomeList(db.handle(), *page.lvInvoices);
}

frmCustList& customerList() {
    homePage();
    frmCustList& list = Forms::get<frmCustList>();
    list.ShowWindow();
    QCoreApplication::processEvents();
    return list;
}

void programCustomerList(benchmark::State& state) {
    frmCustList& list = customerList();
    for (auto _ : state) {
        list.FillCustomerList(true);
        list.lstItems->rows().finishFill();
        list.lstItems->viewport()->repaint();
    }
    state.counters["rows"] = list.lstItems->count();
}

void rawCustomerList(benchmark::State& state) {
    frmCustList& list = customerList();
    RawDb db;
    for (auto _ : state) RawCustomerList(db.handle(), *list.lstItems);
}

}  // namespace

void RawHomeList(sqlite3* db, ListView& list) {
    const Widths w = widthsOf(list);
    RawDrawList(list.viewport()->size(), list.font(), w.headers, w.widths, RawOpenWorkOrders(db));
}

void RawCustomerList(sqlite3* db, ListView& list) {
    const Widths w = widthsOf(list);
    {
        RawQuery q(
            db,
            "SELECT CustomerID, ContactLastName, ContactFirstName, CompanyName, Address, PhoneNumber, "
            "FaxNumber, ContactSpouse, WorkPhone, PostalCode, State, City, CellPhone FROM tblCustomers "
            "ORDER BY ContactLastName");
        std::vector<QStringList> rows;
        while (q.step()) {
            const QString last = q.text(1), first = q.text(2);
            rows.push_back({q.text(0), last + ", " + first, q.text(3), q.text(4), q.text(5), q.text(6), first,
                            last, q.text(7), q.text(8), q.text(9), q.text(10), q.text(11), q.text(12)});
        }
        RawDrawList(list.viewport()->size(), list.font(), w.headers, w.widths, rows);
    }
}

void EnsureProgramStarted() { homePage(); }

void AddStartActions() {
    AddAction("Start to the home page (warm, in the running process)", programStart, rawStart);
    AddAction("Home page refill (open work orders)", programHomePage, rawHomePage);
    AddAction("Customer list fill", programCustomerList, rawCustomerList);
}
