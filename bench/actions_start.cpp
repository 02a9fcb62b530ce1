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

// The home page's rows, as the raw side reads them all: through the status index, then sorted.
const char* kOpenWorkOrders =
    "SELECT tblInvoices.WorkorderID, DateReceived, datefinished, Status, InvoiceType, FirstBill, LastBill, "
    "CompBill FROM tblInvoices INNER JOIN tblInvCustomers ON tblInvoices.WorkorderID = "
    "tblInvCustomers.WorkorderID WHERE Status IN ('Open', 'In Work', 'On Hold') OR Status IS NULL OR "
    "Status = ''";
// The first of them by number, read in that order through the number index.
const char* kFirstOpenWorkOrders =
    "SELECT tblInvoices.WorkorderID, DateReceived, datefinished, Status, InvoiceType, FirstBill, LastBill, "
    "CompBill FROM tblInvoices INDEXED BY idx_tblInvoices_NumberList CROSS JOIN tblInvCustomers ON "
    "tblInvCustomers.WorkorderID = tblInvoices.WorkorderID WHERE Status IN ('Open', 'In Work', 'On Hold') OR "
    "Status IS NULL OR Status = '' ORDER BY tblInvoices.WorkorderID COLLATE BINARY LIMIT ?";

// processEvents alone does not deliver deferred deletes when no event loop is running, so they are
// sent by name first. Without that, closed windows would linger into the next start.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The program as it stands after its start: main window and home page shown, database open.
void startProgram() {
    Forms::get<frmStatup>().show();
    // Calling the handler directly keeps the timer's wait out of the measured time.
    Forms::find<frmStatup>()->Timer1_Timer();  // what the start-up window's timer runs
    QCoreApplication::processEvents();         // the windows paint
}

// The order matters: the windows are unloaded and their deferred deletes run while the connection
// is still open, so code that runs as a window goes away can still reach the database.
void stopProgram() {
    Forms::unloadAll();
    settle();
    gConnection.close();
}

// The program running, for actions that start from its home page.
frmOpen& homePage() {
    // Starts the program just when no home page exists, so later actions share the one already
    // running. The reference must not be kept across stopProgram, which unloads the forms.
    if (!Forms::find<frmOpen>()) startProgram();
    return *Forms::find<frmOpen>();
}

// Times a start from a fully stopped program. The check and the teardown sit between PauseTiming
// and ResumeTiming, so neither counts, and the first stop clears whatever an earlier action left
// running.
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
    // The last pass ended with a stop, so the program is started again, untimed, for the actions
    // that follow.
    startProgram();
}

// The two lists run in parallel: widths[i] belongs to headers[i].
struct Widths {
    QStringList headers;
    QList<int> widths;
};

}  // namespace

// A negative limit reads every open work order; zero or more reads at most that many, in number
// order.
std::vector<QStringList> RawOpenWorkOrders(sqlite3* db, qlonglong limit) {
    std::vector<QStringList> rows;
    RawQuery q(db, limit < 0 ? kOpenWorkOrders : kFirstOpenWorkOrders);
    // Only the limited query has a placeholder to bind.
    if (limit >= 0) q.bind(1, limit);
    while (q.step()) {
        // LastBill "Smith" with FirstBill "Ann" gives "Smith, Ann". A null LastBill leaves the
        // name empty even when FirstBill is set.
        const QString last = q.text(6);
        rows.push_back({q.text(0), q.isNull(6) ? QString() : last + ", " + q.text(5), q.text(7),
                        RawDate(q.text(1)), RawDate(q.text(2)), q.text(3), q.text(4)});
    }
    // The unlimited query has no ORDER BY, so it is sorted here. Numbers compare as text, as in
    // the other query, so "10" comes before "9".
    if (limit < 0)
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
        // Opened inside the loop so that each pass pays for its own connection.
        RawDb db;
        RawQuery company(db.handle(), "SELECT * FROM tblMCI");
        QStringList values;
        while (company.step())
            for (int c = 0; c < company.columns(); ++c) values.append(company.text(c));
        // The same size sets both how many rows are read and the area they are drawn in.
        const QSize screen(1280, 800);
        RawDrawList(screen, font, w.headers, w.widths,
                    RawOpenWorkOrders(db.handle(), RawScreenRows(screen, font)));
    }
}

// The start happens before the loop, so a pass covers loading, filling and painting alone.
void programHomePage(benchmark::State& state) {
    frmOpen& page = homePage();
    for (auto _ : state) {
        page.LoadInvoices();
        page.lvInvoices->rows().finishFill();  // the whole fill, not its first screen
        // repaint draws at once, where update would only queue a paint that falls outside the
        // pass.
        page.lvInvoices->viewport()->repaint();
    }
    state.counters["rows"] = page.lvInvoices->count();
}

void rawHomePage(benchmark::State& state) {
    frmOpen& page = homePage();
    RawDb db;
    for (auto _ : state) RawHomeList(db.handle(), *page.lvInvoices, RawRows::All);
}

// The home page comes first because the start also opens the database. Pending events are then
// handled here, so the first paint is not charged to a measured pass.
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
    for (auto _ : state) RawCustomerList(db.handle(), *list.lstItems, RawRows::All);
}

}  // namespace

void RawHomeList(sqlite3* db, ListView& list, RawRows rows) {
    RawDrawList(list, RawOpenWorkOrders(db, RawLimit(list, rows)));
}

// One query serves both cases, since SQLite takes a negative LIMIT as no limit. INDEXED BY makes
// the statement fail to prepare if that index is gone, rather than quietly scan the table.
void RawCustomerList(sqlite3* db, ListView& list, RawRows which) {
    RawQuery q(db,
               "SELECT CustomerID, ContactLastName, ContactFirstName, CompanyName, Address, PhoneNumber, "
               "FaxNumber, ContactSpouse, WorkPhone, PostalCode, State, City, CellPhone FROM tblCustomers "
               "INDEXED BY idx_tblCustomers_ContactLastName ORDER BY ContactLastName LIMIT ?");
    q.bind(1, RawLimit(list, which));
    std::vector<QStringList> rows;
    while (q.step()) {
        const QString last = q.text(1), first = q.text(2);
        // Fourteen cells in list order. Both names appear twice, joined in the second cell and
        // apart in the seventh and eighth.
        rows.push_back({q.text(0), last + ", " + first, q.text(3), q.text(4), q.text(5), q.text(6), first,
                        last, q.text(7), q.text(8), q.text(9), q.text(10), q.text(11), q.text(12)});
    }
    RawDrawList(list, rows);
}

void EnsureProgramStarted() { homePage(); }

// Each entry pairs the program's own way with the raw way of doing the same work.
void AddStartActions() {
    AddAction("Start to the home page (warm, in the running process)", programStart, rawStart);
    AddAction("Home page refill (open work orders)", programHomePage, rawHomePage);
    AddAction("Customer list fill", programCustomerList, rawCustomerList);
}
