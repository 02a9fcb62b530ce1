// What the user waits for, by the clock: each list window's first screen from the click on its
// main-window button, the work-order window opened and painted, and a start of the program in a
// new process to its home page painted.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "customers/frmCustList.h"
#include "harness.h"
#include "inventory/frmInvList.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "receivables/frmAR.h"
#include "receivables/frmInvoiceList.h"
#include "shell/frmMain.h"
#include "shell/frmOpen.h"
#include "shell/frmStatup.h"
#include "workorders/frmInvoice.h"
#include "workorders/modWorkOrder.h"

namespace {

constexpr int kPatience = 10000;  // ms; a screen not painted by then fails its row

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

double msSince(const QElapsedTimer& clock) { return double(clock.nsecsElapsed()) / 1e6; }

// Watches the program's paints for the first one that `wanted` accepts (it looks the window up
// at each paint, since the window may not exist before the click). The repaint of a window paints
// all of it at once, so once that paint is done the window's image is complete.
class PaintWatch : public QObject {
  public:
    explicit PaintWatch(std::function<bool(QObject*)> wanted) : wanted_(std::move(wanted)) {
        qApp->installEventFilter(this);
    }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    // Processes events until that paint is done; false when it did not come.
    bool wait() {
        QElapsedTimer limit;
        limit.start();
        while (!painted_ && limit.elapsed() < kPatience) QCoreApplication::processEvents();
        return painted_;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) painted_ = wanted_(watched);
        return false;
    }

  private:
    std::function<bool(QObject*)> wanted_;
    bool painted_ = false;
};

// A paint of the list's rows: the list shows rows (those the view has, not the whole fill).
std::function<bool(QObject*)> rowsOf(std::function<ListView*()> list) {
    return [list](QObject* watched) {
        const ListView* l = list();
        return l && watched == l->viewport() && l->model()->rowCount() > 0;
    };
}

template <class W>
ListView* listOf(ListView* W::*member) {
    W* w = Forms::find<W>();
    return w ? w->*member : nullptr;
}

// A list window as the main window's button opens it.
struct ListWindow {
    QPushButton* frmMain::*button;
    std::function<void()> unload;
    std::function<ListView*()> list;  // null while the window is not loaded
    void (*raw)(sqlite3*, ListView&);
};

template <class W>
ListWindow listWindow(QPushButton* frmMain::*button, ListView* W::*list, void (*raw)(sqlite3*, ListView&)) {
    return {button, [] { Forms::unload<W>(); }, [list] { return listOf<W>(list); }, raw};
}

// Opens the window from its button; the milliseconds until its first screen is painted, or -1.
double openFromButton(const ListWindow& w) {
    EnsureProgramStarted();
    frmMain* main = Forms::find<frmMain>();
    if (!main) return -1;
    PaintWatch watch(rowsOf(w.list));
    QElapsedTimer clock;
    clock.start();
    (main->*w.button)->click();
    const bool painted = watch.wait();
    const double ms = msSince(clock);
    settle();
    return painted ? ms : -1;
}

double programFirstScreen(benchmark::State& state, const ListWindow& w) {
    EnsureProgramStarted();
    w.unload();
    settle();
    const double ms = openFromButton(w);
    if (ms < 0) Fail(state, "the first screen was not painted");
    if (const QStringList e = TakeProgramErrors(); !e.isEmpty()) Fail(state, e.join("; "));
    return std::max(ms, 0.0);
}

double rawFirstScreen(benchmark::State& state, const ListWindow& w) {
    if (!w.list()) openFromButton(w);
    ListView* list = w.list();
    if (!list) {
        Fail(state, "the window did not open");
        return 0;
    }
    RawDb db;
    QElapsedTimer clock;
    clock.start();
    w.raw(db.handle(), *list);
    return msSince(clock);
}

// The products as the product list shows them, by number.
void rawProductList(sqlite3* db, ListView& list) {
    RawQuery q(db,
               "SELECT PartID, PartDescription, UnitPrice, RetailPrice, OnHand, OnOrder, BestQuan, MinQuan, "
               "RetailPriceB, RetailPriceC, RetailPriceD FROM tblProducts ORDER BY PartID");
    std::vector<QStringList> rows;
    while (q.step())
        rows.push_back({q.text(0), QString(), q.text(1), RawMoney(q.integer(2)), RawMoney(q.integer(3)),
                        q.text(4), q.text(5), q.text(6), q.text(7), q.text(8), q.text(9), q.text(10)});
    QList<int> widths;
    for (int i = 0; i < list.rows().headers().size(); ++i) widths.append(list.header()->sectionSize(i));
    RawDrawList(list.viewport()->size(), list.font(), list.rows().headers(), widths, rows);
}

ListView* workOrderLines() { return listOf<frmInvoice>(&frmInvoice::lstItems); }

// Opens a work order as a double-click on a list does; the milliseconds until its window is
// painted, or -1.
double openWorkOrder(const QString& id) {
    PaintWatch watch([](QObject* watched) {
        const frmInvoice* w = Forms::find<frmInvoice>();
        return w && watched->isWidgetType() &&
               (watched == w || w->isAncestorOf(static_cast<QWidget*>(watched)));
    });
    QElapsedTimer clock;
    clock.start();
    OpenWorkOrder(id);
    const bool painted = watch.wait();
    const double ms = msSince(clock);
    settle();
    return painted ? ms : -1;
}

enum class Before { NotLoaded, ShowsAnother, ClosedAfterAnother };

// The work-order window opened on `id`, the window not loaded before, showing another work order,
// or closed after showing another.
double programWorkOrderWindow(benchmark::State& state, const QString& id, Before before) {
    EnsureProgramStarted();
    Forms::unload<frmInvoice>();
    settle();
    if (before != Before::NotLoaded) openWorkOrder(Bench().shop.tenLines);
    if (before == Before::ClosedAfterAnother) {
        if (frmInvoice* w = Forms::find<frmInvoice>()) w->cmdClose->click();
        settle();
    }
    const double ms = openWorkOrder(id);
    if (ms < 0) Fail(state, "the work-order window was not painted");
    if (const QStringList e = TakeProgramErrors(); !e.isEmpty()) Fail(state, e.join("; "));
    return std::max(ms, 0.0);
}

double rawWorkOrderWindow(benchmark::State& state, const QString& id) {
    EnsureProgramStarted();
    if (!workOrderLines()) openWorkOrder(id);
    ListView* list = workOrderLines();
    if (!list) {
        Fail(state, "the work-order window did not open");
        return 0;
    }
    RawDb db;
    QElapsedTimer clock;
    clock.start();
    benchmark::DoNotOptimize(RawWorkOrder(db.handle(), id).size());
    RawQuery q(db.handle(),
               "SELECT PartID, PartDescription, Quantity, Price FROM tblInvProducts WHERE WorkorderID = ? "
               "ORDER BY WorkOrderPartID");
    q.bind(1, id);
    std::vector<QStringList> rows;
    while (q.step()) rows.push_back({q.text(0), q.text(1), q.text(2), RawMoney(q.integer(3))});
    QList<int> widths;
    for (int i = 0; i < list->rows().headers().size(); ++i) widths.append(list->header()->sectionSize(i));
    RawDrawList(list->viewport()->size(), list->font(), list->rows().headers(), widths, rows);
    return msSince(clock);
}

int gSplashMs = -1;  // the start-up window's timer, as the last cold start reported it

// Starts this program anew with `argument`; the milliseconds until it reports its first screen
// painted, or -1.
double coldStart(benchmark::State& state, const QString& argument) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {argument});
    QByteArray said;
    while (!said.contains('\n') && child.state() != QProcess::NotRunning && clock.elapsed() < kPatience)
        if (child.waitForReadyRead(100)) said += child.readAllStandardOutput();
    const double ms = msSince(clock);
    said += child.readAllStandardOutput();
    if (!child.waitForFinished(kPatience)) child.kill();
    const QList<QByteArray> words = said.trimmed().split(' ');
    if (words.value(0) != "painted") {
        Fail(state, "the new process did not paint its first screen: " + QString::fromUtf8(said));
        return 0;
    }
    if (words.size() > 1) gSplashMs = words[1].toInt();
    return ms;
}

}  // namespace

int ColdStartToHomePage() {
    Forms::get<frmStatup>().show();
    QCoreApplication::processEvents();  // the start-up window paints
    const int splash = Forms::get<frmStatup>().Timer1->interval();
    PaintWatch watch(rowsOf([] { return listOf<frmOpen>(&frmOpen::lvInvoices); }));
    Forms::get<frmStatup>().Timer1_Timer();  // what the start-up window's timer runs when it fires
    if (!watch.wait()) return 1;
    std::printf("painted %d\n", splash);
    std::fflush(stdout);
    std::_Exit(0);  // what comes after the first screen is not part of the wait
}

int ColdStartRaw(const QString& database) {
    sqlite3* db = OpenRawConnection(database);
    if (!db) return 1;
    {
        RawQuery company(db, "SELECT * FROM tblMCI");
        QStringList values;
        while (company.step())
            for (int c = 0; c < company.columns(); ++c) values.append(company.text(c));
        RawDrawList(QSize(1100, 700), QApplication::font(),
                    {"Invoice Number", "Customer Name", "Company Name", "Date Recieved", "Date Finished",
                     "Status", "Invoice Type"},
                    {110, 190, 190, 110, 110, 90, 100}, RawOpenWorkOrders(db));
    }
    std::printf("painted\n");
    std::fflush(stdout);
    std::_Exit(0);
}

void AddScreenActions() {
    const ListWindow windows[] = {
        listWindow<frmOpen>(&frmMain::cmdHome, &frmOpen::lvInvoices, RawHomeList),
        listWindow<frmInvoiceList>(&frmMain::cmdInvOpen, &frmInvoiceList::lvInvoices, RawInvoiceList),
        listWindow<frmCustList>(&frmMain::cmdCustList, &frmCustList::lstItems, RawCustomerList),
        listWindow<frmInvList>(&frmMain::cmdProdList, &frmInvList::lstItems, rawProductList),
        listWindow<frmAR>(&frmMain::cmdAR, &frmAR::lstCustomers, RawReceivablesList),
    };
    const char* names[] = {"Home page", "Invoice list", "Customer list", "Product list", "Receivables"};
    for (int i = 0; i < 5; ++i) {
        const ListWindow w = windows[i];
        AddClockAction(
            QString("%1 first screen, from its button (clock)").arg(names[i]),
            [w](benchmark::State& s) { return programFirstScreen(s, w); },
            [w](benchmark::State& s) { return rawFirstScreen(s, w); });
    }
    const QString many = Bench().shop.twoHundredLines;
    AddClockAction(
        "Work-order window, 200 lines, first time (clock)",
        [many](benchmark::State& s) { return programWorkOrderWindow(s, many, Before::NotLoaded); },
        [many](benchmark::State& s) { return rawWorkOrderWindow(s, many); });
    AddClockAction(
        "Work-order window, 200 lines, again (clock)",
        [many](benchmark::State& s) { return programWorkOrderWindow(s, many, Before::ShowsAnother); },
        [many](benchmark::State& s) { return rawWorkOrderWindow(s, many); });
    AddClockAction(
        "Work-order window, 200 lines, after its close (clock)",
        [many](benchmark::State& s) { return programWorkOrderWindow(s, many, Before::ClosedAfterAnother); },
        [many](benchmark::State& s) { return rawWorkOrderWindow(s, many); });
    AddClockAction(
        "Cold start, new process, to the home page painted (clock; splash timer apart)",
        [](benchmark::State& s) { return coldStart(s, "--cold-start=" + Bench().folder); },
        [](benchmark::State& s) { return coldStart(s, "--cold-raw=" + Bench().database); }, 3);
    AddClockAction(
        "Splash timer of that start (clock)",
        [](benchmark::State&) { return std::max(0.0, double(gSplashMs)); },
        [](benchmark::State&) { return 0.0; }, 1);
}
