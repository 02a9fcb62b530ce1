// The invoice list, the receivables list and a payment spread over fifty invoices.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <algorithm>

#include "common/session.h"
#include "harness.h"
#include "platform/ui/currencybox.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "receivables/frmAR.h"
#include "receivables/frmARApply.h"
#include "receivables/frmInvoiceList.h"

namespace {

// Times four receivables tasks as the program does them and as bare SQL, with plain drawing for
// the lists: filling the invoice list, filling the receivables list, listing one customer's unpaid
// invoices and spreading a payment. The list rounds work on windows opened by shownWindow, and the
// raw side passes the same list widgets to RawDrawList. The payment rounds change stored data, so
// PaymentUndo takes them back between rounds. RawInvoiceList and RawReceivablesList have external
// linkage and read either all matching rows or one screen of them, as their RawRows argument says.
constexpr int kShares = 50;

// Callers run this before their timing loop, so that starting the program and first showing the
// window stay out of the measured rounds.
template <class W>
W& shownWindow() {
    EnsureProgramStarted();
    W& w = Forms::get<W>();
    Forms::show(w);
    QCoreApplication::processEvents();
    return w;
}

void programInvoiceList(benchmark::State& state) {
    frmInvoiceList& w = shownWindow<frmInvoiceList>();
    // Chosen before the loop, so that whatever the change of status sets off is not part of a
    // round.
    w.cboStatus->setCurrentText("All Open");
    for (auto _ : state) {
        w.LoadInvoices();
        w.lvInvoices->rows().finishFill();  // the whole fill, not its first screen
        // repaint draws at once, where update would only queue a paint that could fall outside the
        // round.
        w.lvInvoices->viewport()->repaint();
    }
    state.counters["rows"] = w.lvInvoices->count();
    if (const QStringList e = TakeProgramErrors(); !e.isEmpty()) Fail(state, e.join("; "));
}

void rawInvoiceList(benchmark::State& state) {
    frmInvoiceList& w = shownWindow<frmInvoiceList>();
    RawDb db;
    for (auto _ : state) RawInvoiceList(db.handle(), *w.lvInvoices, RawRows::All);
}

void programReceivables(benchmark::State& state) {
    frmAR& w = shownWindow<frmAR>();
    for (auto _ : state) {
        w.LoadAR();
        w.lstCustomers->rows().finishFill();
        w.lstCustomers->viewport()->repaint();
    }
    state.counters["rows"] = w.lstCustomers->count();
    if (const QStringList e = TakeProgramErrors(); !e.isEmpty()) Fail(state, e.join("; "));
}

void rawReceivables(benchmark::State& state) {
    frmAR& w = shownWindow<frmAR>();
    RawDb db;
    for (auto _ : state) RawReceivablesList(db.handle(), *w.lstCustomers, RawRows::All);
}

void programCustomerInvoices(benchmark::State& state) {
    frmAR& w = shownWindow<frmAR>();
    for (auto _ : state) {
        w.LoadInvoice(Bench().shop.fleetCustomer);
        w.lvInvoices->viewport()->repaint();
    }
    state.counters["rows"] = w.lvInvoices->count();
    if (const QStringList e = TakeProgramErrors(); !e.isEmpty()) Fail(state, e.join("; "));
}

// Oldest first by date finished, then by date received, with the number settling ties. The IS NULL
// terms give 0 for a date and 1 for none, which puts missing dates last; SQLite would otherwise
// sort NULL first. Amounts are in hundredths of a cent, so the limit of 100 leaves out balances
// below one cent.
const char* kUnpaid =
    "SELECT i.WorkorderID, c.InvoiceNotes, i.DateReceived, i.datefinished, i.WOTotal, i.WOPayTotal, i.Status "
    "FROM tblInvCustomers c JOIN tblInvoices i ON c.WorkorderID = i.WorkorderID WHERE c.CustomerID = ? AND "
    "i.Status = 'Completed' AND i.WOTotal - i.WOPayTotal >= 100 ORDER BY i.datefinished IS NULL, "
    "i.datefinished, "
    "i.DateReceived IS NULL, i.DateReceived, i.WorkorderID";

void rawCustomerInvoices(benchmark::State& state) {
    frmAR& w = shownWindow<frmAR>();
    RawDb db;
    for (auto _ : state) {
        RawQuery q(db.handle(), kUnpaid);
        q.bind(1, qlonglong(Bench().shop.fleetCustomer));
        std::vector<QStringList> rows;
        while (q.step())
            rows.push_back({q.text(0), q.text(1), RawDate(q.text(2)), RawDate(q.text(3)),
                            RawMoney(q.integer(4)), RawMoney(q.integer(4) - q.integer(5)), q.text(6)});
        RawDrawList(*w.lvInvoices, rows);
    }
}

// Takes the payments of the last application back, so that every round pays the same invoices.
class PaymentUndo {
  public:
    // Notes the highest PaymentID before any round pays; every payment above it later counts as
    // made by a round. Build the object before the first payment. With an empty table coalesce
    // gives 0, so all later payments qualify.
    PaymentUndo() {
        RawQuery last(db_.handle(), "SELECT coalesce(max(PaymentID), 0) FROM tblInvPayments");
        last.step();
        lastPayment_ = last.integer(0);
    }
    void operator()() {
        // The totals are lowered before the payments are deleted, because the amounts to take off
        // are summed from those rows. The transaction keeps both changes together.
        db_.exec("BEGIN");
        // With a paid total of 30000 and new payments of 20000, the invoice returns to 10000. The
        // IN clause matters: for an invoice without new payments the sum would be NULL, and so
        // would its paid total.
        RawQuery paid(
            db_.handle(),
            "UPDATE tblInvoices SET WOPayTotal = WOPayTotal - (SELECT sum(PaymentAmount) FROM "
            "tblInvPayments p WHERE p.WorkorderID = tblInvoices.WorkorderID AND p.PaymentID > ?) WHERE "
            "WorkorderID IN (SELECT WorkorderID FROM tblInvPayments WHERE PaymentID > ?)");
        paid.bind(1, lastPayment_).bind(2, lastPayment_);
        paid.step();
        RawQuery gone(db_.handle(), "DELETE FROM tblInvPayments WHERE PaymentID > ?");
        gone.bind(1, lastPayment_);
        gone.step();
        db_.exec("COMMIT");
    }

  private:
    RawDb db_;
    qlonglong lastPayment_ = 0;
};

// The oldest fifty unpaid invoices of the fleet customer, and what pays them exactly.
struct FiftyInvoices {
    // ids and balances run in parallel: balances[i] is what ids[i] still owes.
    QStringList ids;
    QList<qlonglong> balances;
    qlonglong total = 0;
};
FiftyInvoices fiftyInvoices(sqlite3* db) {
    FiftyInvoices f;
    RawQuery q(db, kUnpaid);
    q.bind(1, qlonglong(Bench().shop.fleetCustomer));
    // The count is tested first, so no row is read beyond the fiftieth. With fewer unpaid invoices
    // the result is simply shorter, which programPayment reports as a failure.
    while (f.ids.size() < kShares && q.step()) {
        f.ids.append(q.text(0));
        f.balances.append(q.integer(4) - q.integer(5));
        f.total += f.balances.last();
    }
    return f;
}

void programPayment(benchmark::State& state) {
    EnsureProgramStarted();
    PaymentUndo undo;
    frmARApply dialog;
    // The temporary connection lives until the end of this statement, long enough for the query,
    // and the result holds its own copies. One reading serves all rounds, since undo restores the
    // balances.
    const FiftyInvoices fifty = fiftyInvoices(RawDb().handle());
    for (auto _ : state) {
        // Loading and filling in the dialog is preparation; the measured part is the two clicks
        // below.
        state.PauseTiming();
        dialog.LoadInvoice(Bench().shop.fleetCustomer, "Harbor Fleet Services", "(555) 555-0100");
        dialog.cboPaymethods->setCurrentText("Check");
        dialog.txtChkNumber->setText("4711");
        // The exact sum of the balances, so the amount neither falls short of the invoices read
        // above nor exceeds them.
        dialog.pvAmount->setValue(Currency::fromRaw(fifty.total));
        state.ResumeTiming();
        dialog.cmdCustDetail_Click();
        dialog.cmdApply_Click();
        state.PauseTiming();
        undo();
        state.ResumeTiming();
    }
    if (fifty.ids.size() < kShares) Fail(state, "fewer than fifty unpaid invoices");
    if (const QStringList e = TakeProgramErrors(); !e.isEmpty()) Fail(state, e.join("; "));
}

// The same payments with bare SQL: each share a payment row and a raised paid total, together.
void rawPayment(benchmark::State& state) {
    PaymentUndo undo;
    RawDb db;
    const FiftyInvoices fifty = fiftyInvoices(db.handle());
    // Both statements are built once and used for every share; the reset after each step makes
    // them ready to be bound and run again.
    RawQuery payment(
        db.handle(),
        "INSERT INTO tblInvPayments (WorkorderID, PayMethod, PaymentAmount, PaymentDate, CheckNumber) "
        "VALUES (?, 'Check', ?, ?, '4711')");
    RawQuery paid(db.handle(), "UPDATE tblInvoices SET WOPayTotal = WOPayTotal + ? WHERE WorkorderID = ?");
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    for (auto _ : state) {
        for (int i = 0; i < fifty.ids.size(); ++i) {
            // Each invoice gets its own transaction, so a full round commits fifty times.
            // IMMEDIATE takes the write lock at the start instead of at the first write.
            db.exec("BEGIN IMMEDIATE");
            payment.bind(1, fifty.ids[i]).bind(2, fifty.balances[i]).bind(3, today);
            payment.step();
            payment.reset();
            paid.bind(1, fifty.balances[i]).bind(2, fifty.ids[i]);
            paid.step();
            paid.reset();
            db.exec("COMMIT");
        }
        state.PauseTiming();
        undo();
        state.ResumeTiming();
    }
}

}  // namespace

void RawInvoiceList(sqlite3* db, ListView& list, RawRows which) {
    // All of them through the status index, then sorted by number; the first screen read in the
    // list's order through the number index.
    RawQuery q(
        db, which == RawRows::All
                ? "SELECT i.WorkorderID, i.Status, i.InvoiceType, i.DateReceived, i.WOTotal, c.FirstBill, "
                  "c.LastBill, c.CompBill FROM tblInvoices i JOIN tblInvCustomers c ON c.WorkorderID = "
                  "i.WorkorderID WHERE i.Status IN ('Open', 'In Work', 'On Hold') OR i.Status IS NULL "
                  "ORDER BY i.DateReceived DESC"
                : "SELECT i.WorkorderID, i.Status, i.InvoiceType, i.DateReceived, i.WOTotal, c.FirstBill, "
                  "c.LastBill, c.CompBill FROM tblInvoices i INDEXED BY idx_tblInvoices_NumberList CROSS "
                  "JOIN tblInvCustomers c ON c.WorkorderID = i.WorkorderID WHERE i.Status IN ('Open', "
                  "'In Work', 'On Hold') OR i.Status IS NULL ORDER BY i.WorkorderID COLLATE BINARY LIMIT ?");
    // The statement for all rows has no parameter; only the one for the first screen ends in a
    // LIMIT to bind.
    if (which == RawRows::FirstScreen) q.bind(1, RawLimit(list, which));
    std::vector<QStringList> rows;
    while (q.step())
        rows.push_back({q.text(0), q.isNull(6) ? QString() : q.text(6) + ", " + q.text(5), q.text(7),
                        q.text(1), q.text(2), RawDate(q.text(3)), RawMoney(q.integer(4))});
    // Replaces the date order of the query by number order; being stable, the sort leaves rows
    // with equal numbers newest first. The first screen needs no sort, as its query already orders
    // by number.
    if (which == RawRows::All)
        std::stable_sort(rows.begin(), rows.end(),
                         [](const QStringList& a, const QStringList& b) { return a[0].compare(b[0]) < 0; });
    RawDrawList(list, rows);
}

void RawReceivablesList(sqlite3* db, ListView& list, RawRows which) {
    std::vector<QStringList> rows;
    // Reads columns 0 to 5 by position, so both queries below must select the customer's fields in
    // the same order. The sum is passed separately because it comes from a different query in each
    // branch. Without a last name the name cell stays empty, even if there is a first name.
    const auto add = [&rows](const RawQuery& customer, qlonglong owed) {
        const QString last = customer.text(3);
        rows.push_back({customer.text(0), customer.text(1),
                        last.isEmpty() ? QString() : last + ", " + customer.text(2), customer.text(4),
                        customer.text(5), RawMoney(owed)});
    };
    if (which == RawRows::All) {
        // All of them in one pass over the completed work orders.
        RawQuery q(
            db,
            "SELECT c.CustomerID, c.CompanyName, c.ContactFirstName, c.ContactLastName, c.Address, "
            "c.PhoneNumber, SUM(i.WOTotal - i.WOPayTotal) FROM tblCustomers c JOIN tblInvCustomers ic ON "
            "ic.CustomerID = c.CustomerID JOIN tblInvoices i ON i.WorkorderID = ic.WorkorderID WHERE "
            "i.Status = 'Completed' AND i.WOTotal - i.WOPayTotal >= 100 GROUP BY c.CustomerID ORDER BY "
            "c.CustomerID");
        while (q.step()) add(q, q.integer(6));
    } else {
        // The customers in the list's order, each with the sum of its unpaid work orders, until the
        // screen is full.
        const qlonglong limit = RawLimit(list, which);
        RawQuery customers(db,
                           "SELECT CustomerID, CompanyName, ContactFirstName, ContactLastName, Address, "
                           "PhoneNumber FROM tblCustomers ORDER BY CustomerID");
        RawQuery owed(db,
                      "SELECT SUM(i.WOTotal - i.WOPayTotal) FROM tblInvCustomers ic INDEXED BY "
                      "idx_tblInvCustomers_CustomerID CROSS JOIN tblInvoices i ON "
                      "i.WorkorderID = ic.WorkorderID WHERE ic.CustomerID = ? AND i.Status = 'Completed' AND "
                      "i.WOTotal - i.WOPayTotal >= 100");
        // The limit counts rows added, not customers read: those who owe nothing are passed over
        // and the search goes on until the screen is full or the customers run out.
        while (qlonglong(rows.size()) < limit && customers.step()) {
            owed.bind(1, customers.integer(0));
            // SUM without GROUP BY gives one row even when nothing matches, with NULL in it. The
            // NULL test is therefore what leaves out customers with no unpaid work orders.
            if (owed.step() && !owed.isNull(0)) add(customers, owed.integer(0));
            // Needed before the next customer's number is bound to the same statement.
            owed.reset();
        }
    }
    RawDrawList(list, rows);
}

void AddReceivablesActions() {
    AddAction("Invoice list fill (all open)", programInvoiceList, rawInvoiceList);
    AddAction("Receivables list fill", programReceivables, rawReceivables);
    AddAction("Receivables, one customer's unpaid invoices", programCustomerInvoices, rawCustomerInvoices);
    AddAction("Apply one payment across 50 invoices", programPayment, rawPayment);
}
