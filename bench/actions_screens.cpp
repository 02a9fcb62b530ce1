// What the user waits for, by the clock: each list window's first screen from the click on its
// main-window button, the invoice search over every work order, the completed work orders sorted
// by date, the work-order window opened and its lines shown, and a start of the program in a new
// process to its home page painted.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "customers/frmCustList.h"
#include "harness.h"
#include "inventory/frmInvList.h"
#include "platform/ui/datebox.h"
#include "platform/ui/forms.h"
#include "platform/ui/listview.h"
#include "receivables/frmAR.h"
#include "receivables/frmInvoiceList.h"
#include "receivables/frmInvoiceSearch.h"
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
    void (*raw)(sqlite3*, ListView&, RawRows);
};

template <class W>
ListWindow listWindow(QPushButton* frmMain::*button, ListView* W::*list,
                      void (*raw)(sqlite3*, ListView&, RawRows)) {
    return {button, [] { Forms::unload<W>(); }, [list] { return listOf<W>(list); }, raw};
}

// Clicks the main window's button of a window; false when the main window is not there.
bool clickMainButton(QPushButton* frmMain::*button) {
    EnsureProgramStarted();
    frmMain* main = Forms::find<frmMain>();
    if (!main) return false;
    (main->*button)->click();
    return true;
}

// Runs `act` and processes events until the paint that `watch` waits for is done; the
// milliseconds from the start of `act`, or -1 when that paint did not come. The lists opened
// before have read all their rows first, so that their slices do not run in the time measured.
double untilPainted(PaintWatch& watch, const std::function<void()>& act) {
    FinishListFills();
    QElapsedTimer clock;
    clock.start();
    act();
    const bool painted = watch.wait();
    const double ms = msSince(clock);
    settle();
    return painted ? ms : -1;
}

// Opens the window from its button; the milliseconds until its first screen is painted, or -1.
double openFromButton(const ListWindow& w) {
    EnsureProgramStarted();
    PaintWatch watch(rowsOf(w.list));
    return untilPainted(watch, [&w] { clickMainButton(w.button); });
}

// What a measurement of the program leaves for the next one: no list still filling, and the
// failures it caused on its row.
double finished(benchmark::State& state, double ms, const char* failure) {
    FinishListFills();
    if (ms < 0) Fail(state, failure);
    if (const QStringList e = TakeProgramErrors(); !e.isEmpty()) Fail(state, e.join("; "));
    return std::max(ms, 0.0);
}

double programFirstScreen(benchmark::State& state, const ListWindow& w) {
    EnsureProgramStarted();
    w.unload();
    settle();
    return finished(state, openFromButton(w), "the first screen was not painted");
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
    w.raw(db.handle(), *list, RawRows::FirstScreen);
    return msSince(clock);
}

// The products as the product list shows them, by number.
void rawProductList(sqlite3* db, ListView& list, RawRows which) {
    RawQuery q(db,
               "SELECT PartID, PartDescription, UnitPrice, RetailPrice, OnHand, OnOrder, BestQuan, MinQuan, "
               "RetailPriceB, RetailPriceC, RetailPriceD FROM tblProducts ORDER BY PartID LIMIT ?");
    q.bind(1, RawLimit(list, which));
    std::vector<QStringList> rows;
    while (q.step())
        rows.push_back({q.text(0), QString(), q.text(1), RawMoney(q.integer(2)), RawMoney(q.integer(3)),
                        q.text(4), q.text(5), q.text(6), q.text(7), q.text(8), q.text(9), q.text(10)});
    RawDrawList(list, rows);
}

// The invoice search over every work order: a box typed in and emptied again searches for the
// empty text, which every work-order number contains.
frmInvoiceSearch* searchWindow() {
    if (!Forms::find<frmInvoiceSearch>()) {
        clickMainButton(&frmMain::cmdInvFind);
        settle();
    }
    return Forms::find<frmInvoiceSearch>();
}

double programSearchAll(benchmark::State& state) {
    EnsureProgramStarted();
    Forms::unload<frmInvoiceSearch>();
    settle();
    frmInvoiceSearch* w = searchWindow();
    if (!w) return finished(state, -1, "the search window did not open");
    QTest::keyClicks(w->txtInvNumber, "1");
    QTest::keyClick(w->txtInvNumber, Qt::Key_Backspace);
    settle();
    PaintWatch watch(rowsOf([] { return listOf<frmInvoiceSearch>(&frmInvoiceSearch::lvInvoices); }));
    return finished(state, untilPainted(watch, [w] { w->cmdCustSearch->click(); }),
                    "the first screen was not painted");
}

double rawSearchAll(benchmark::State& state) {
    frmInvoiceSearch* w = searchWindow();
    if (!w) {
        Fail(state, "the search window did not open");
        return 0;
    }
    ListView& list = *w->lvInvoices;
    RawDb db;
    QElapsedTimer clock;
    clock.start();
    RawQuery q(
        db.handle(),
        "SELECT i.WorkorderID, i.Status, i.DateReceived, i.WOTotal, c.FirstBill, c.LastBill, c.CompBill "
        "FROM tblInvoices i INDEXED BY idx_tblInvoices_NumberList CROSS JOIN tblInvCustomers c ON "
        "c.WorkorderID = i.WorkorderID WHERE i.WorkorderID LIKE ? ORDER BY i.WorkorderID COLLATE BINARY "
        "LIMIT ?");
    q.bind(1, QString("%%")).bind(2, RawLimit(list, RawRows::FirstScreen));
    std::vector<QStringList> rows;
    while (q.step())
        rows.push_back({q.text(0), q.isNull(5) ? QString() : q.text(5) + ", " + q.text(4), q.text(6),
                        q.text(1), RawDate(q.text(2)), RawMoney(q.integer(3))});
    RawDrawList(list, rows);
    return msSince(clock);
}

// The invoice list showing every completed work order, all of them read.
frmInvoiceList* completedList() {
    if (!Forms::find<frmInvoiceList>()) {
        clickMainButton(&frmMain::cmdInvOpen);
        settle();
    }
    frmInvoiceList* w = Forms::find<frmInvoiceList>();
    if (!w) return nullptr;
    // The status chosen with the keyboard, as the user does.
    const int target = w->cboStatus->findText("Completed");
    while (w->cboStatus->currentIndex() < target) QTest::keyClick(w->cboStatus, Qt::Key_Down);
    while (w->cboStatus->currentIndex() > target) QTest::keyClick(w->cboStatus, Qt::Key_Up);
    FinishListFills();
    return w;
}

constexpr int kDateColumn = 5;  // "Date Recieved"

double programSortByDate(benchmark::State& state) {
    EnsureProgramStarted();
    Forms::unload<frmInvoiceList>();
    settle();
    frmInvoiceList* w = completedList();
    if (!w || w->lvInvoices->count() == 0) return finished(state, -1, "no completed work orders listed");
    state.counters["rows"] = w->lvInvoices->count();
    QHeaderView* header = w->lvInvoices->header();
    const QPoint at(header->sectionViewportPosition(kDateColumn) + header->sectionSize(kDateColumn) / 2,
                    header->height() / 2);
    PaintWatch watch(rowsOf([] { return listOf<frmInvoiceList>(&frmInvoiceList::lvInvoices); }));
    return finished(
        state,
        untilPainted(watch, [header, at] { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at); }),
        "the sorted list was not painted");
}

// The first screen of the completed work orders in the order of the date received that the
// program's list shows after its click, read through the status index in that order.
double rawSortByDate(benchmark::State& state) {
    frmInvoiceList* w = Forms::find<frmInvoiceList>();
    if (!w) w = completedList();
    if (!w) {
        Fail(state, "the invoice list did not open");
        return 0;
    }
    ListView& list = *w->lvInvoices;
    const bool newestFirst =
        list.rows().sortKey() != kDateColumn || list.rows().sortOrder() == Qt::DescendingOrder;
    RawDb db;
    QElapsedTimer clock;
    clock.start();
    const QByteArray sql =
        QByteArray(
            "SELECT i.WorkorderID, i.Status, i.InvoiceType, i.DateReceived, i.WOTotal, c.FirstBill, "
            "c.LastBill, c.CompBill FROM tblInvoices i INDEXED BY idx_tblInvoices_StatusList CROSS JOIN "
            "tblInvCustomers c ON c.WorkorderID = i.WorkorderID WHERE i.Status = 'Completed' ORDER BY "
            "i.DateReceived") +
        (newestFirst ? " DESC" : "") + " LIMIT ?";
    RawQuery q(db.handle(), sql.constData());
    q.bind(1, RawLimit(list, RawRows::FirstScreen));
    std::vector<QStringList> rows;
    while (q.step())
        rows.push_back({q.text(0), q.isNull(6) ? QString() : q.text(6) + ", " + q.text(5), q.text(7),
                        q.text(1), q.text(2), RawDate(q.text(3)), RawMoney(q.integer(4))});
    RawDrawList(list, rows);
    return msSince(clock);
}

frmInvoice* workOrderWindow() { return Forms::find<frmInvoice>(); }

// A paint of the work-order window's tab that shows (or of a control on it).
bool onShownTab(QObject* watched) {
    const frmInvoice* w = workOrderWindow();
    const QWidget* tab = w ? w->ssInvTabs->currentWidget() : nullptr;
    return tab && watched->isWidgetType() &&
           (watched == tab || tab->isAncestorOf(static_cast<QWidget*>(watched)));
}

// Opens a work order as a double-click on a list does; the milliseconds until the tab the window
// opens on is painted, or -1.
double openWorkOrder(const QString& id) {
    PaintWatch watch(onShownTab);
    return untilPainted(watch, [&id] { OpenWorkOrder(id); });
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
        if (frmInvoice* w = workOrderWindow()) w->cmdClose->click();
        settle();
    }
    return finished(state, openWorkOrder(id), "the work-order window was not painted");
}

// What the window shows of the work order read and its totals stored, and the tab it opens on drawn
// plainly with those texts.
double rawWorkOrderWindow(benchmark::State& state, const QString& id) {
    EnsureProgramStarted();
    if (!workOrderWindow()) openWorkOrder(id);
    const frmInvoice* w = workOrderWindow();
    if (!w) {
        Fail(state, "the work-order window did not open");
        return 0;
    }
    const QWidget* tab = w->ssInvTabs->currentWidget();
    RawDb db;
    QElapsedTimer clock;
    clock.start();
    RawDrawForm(tab->size(), tab->font(), RawWorkOrder(db.handle(), id));
    return msSince(clock);
}

constexpr int kLinesTab = 1;

// The window showing `id` on the tab it opens on; then a click on its lines tab, until the lines
// are painted. The click saves the work order, as every click on a tab does.
double programLinesTab(benchmark::State& state, const QString& id) {
    EnsureProgramStarted();
    Forms::unload<frmInvoice>();
    settle();
    if (openWorkOrder(id) < 0) return finished(state, -1, "the work-order window was not painted");
    QTabBar* tabs = workOrderWindow()->ssInvTabs->tabBar();
    PaintWatch watch(rowsOf([] { return listOf<frmInvoice>(&frmInvoice::lstItems); }));
    return finished(
        state,
        untilPainted(
            watch,
            [tabs] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kLinesTab).center()); }),
        "the lines were not painted");
}

// The rows of one screen of `list`, read with `sql` (the work order and the limit bound).
void rawLines(sqlite3* db, const char* sql, const QString& id, ListView& list) {
    RawQuery q(db, sql);
    q.bind(1, id).bind(2, RawLimit(list, RawRows::FirstScreen));
    std::vector<QStringList> rows;
    while (q.step())
        rows.push_back({q.text(0), q.text(1), q.text(2), RawMoney(q.integer(3)),
                        RawMoney(qlonglong(std::llround(q.number(2) * double(q.integer(3)))))});
    RawDrawList(list, rows);
}

// What the click's save of an unchanged work order does (its header read in one transaction,
// nothing written, its rows read again), and one screen of its product and labour lines read and drawn.
double rawLinesTab(benchmark::State& state, const QString& id) {
    frmInvoice* w = workOrderWindow();
    if (!w || w->ssInvTabs->currentIndex() != kLinesTab) {
        programLinesTab(state, id);
        w = workOrderWindow();
    }
    if (!w) {
        Fail(state, "the work-order window did not open");
        return 0;
    }
    RawDb db;
    QElapsedTimer clock;
    clock.start();
    // An unchanged work order stores nothing: its header is read in the save's transaction (to
    // find it gone), no total is worked out, and the three rows the window shows are read again.
    db.exec("BEGIN");
    {
        RawQuery q(db.handle(), "SELECT * FROM tblInvoices WHERE WorkorderID = ?");
        q.bind(1, id);
        while (q.step()) {
        }
    }
    db.exec("COMMIT");
    RawShownRows(db.handle(), id);
    rawLines(db.handle(),
             "SELECT PartID, PartDescription, Quantity, Price FROM tblInvProducts WHERE WorkorderID = ? "
             "ORDER BY WorkOrderPartID LIMIT ?",
             id, *w->lstItems);
    rawLines(db.handle(),
             "SELECT LaborCode, Title, EstTime, LaborRate FROM tblInvLabor WHERE WorkorderID = ? ORDER BY "
             "LaborID LIMIT ?",
             id, *w->lstLaborItems);
    return msSince(clock);
}

// Runs `act` and processes events until everything it left for the event loop has run (the lists'
// updates after a save among it) and been painted: the time the program does not answer.
double untilIdle(const std::function<void()>& act) {
    FinishListFills();
    QElapsedTimer clock;
    clock.start();
    act();
    bool idle = false;
    // Timers of no delay run in the order they were started: this one after those `act` started.
    QTimer::singleShot(0, [&idle] { QTimer::singleShot(0, [&idle] { idle = true; }); });
    while (!idle && clock.elapsed() < kPatience) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    const double ms = msSince(clock);
    settle();
    return idle ? ms : -1;
}

// A completed work order in the middle of the numbers, whose date received the save changes.
QString savedWorkOrder() {
    static QString id;
    if (id.isEmpty()) {
        RawDb db;
        RawQuery q(db.handle(),
                   "SELECT WorkorderID FROM tblInvoices WHERE Status = 'Completed' ORDER BY WorkorderID "
                   "COLLATE BINARY LIMIT 1 OFFSET (SELECT count(*) / 2 FROM tblInvoices WHERE Status = "
                   "'Completed')");
        if (q.step()) id = q.text(0);
    }
    return id;
}

// A user's click follows a pause (the hand moving from the typed box to the tab), never the end of
// the same work a moment before: each side of the save's row waits this long, the program's event
// loop running as it does while a user pauses, before its measure starts, so that neither side
// starts with its caches and the disk's queue still warm from the round before (the raw side's
// rounds would otherwise follow one another at once, the program's each after the window's
// preparation for the next).
constexpr int kUserPauseMs = 50;

// The two dates received the rounds give the work order in turn, far apart in the list's order.
QDate savedDate(int round) { return round % 2 ? QDate(2016, 1, 19) : QDate(2024, 11, 5); }
int gSaveRound = 0;

constexpr int kInvoiceTab = 2;

// The completed work orders listed and sorted by date (newest first, as a click on the header
// gives), and the work-order window on the tab of its dates, showing the work order saved.
frmInvoice* readyToSave(const QString& id) {
    frmInvoiceList* list = completedList();
    if (!list) return nullptr;
    ListModel& rows = list->lvInvoices->rows();
    if (rows.sortKey() != kDateColumn || !rows.sortsByValue(kDateColumn))
        list->lvInvoices_ColumnClick(kDateColumn);
    frmInvoice* w = workOrderWindow();
    if (!w || w->currentWorkOrder() != id || !w->isVisible()) {
        OpenWorkOrder(id);
        settle();
        w = workOrderWindow();
    }
    if (!w) return nullptr;
    if (w->ssInvTabs->currentIndex() != kInvoiceTab) {
        QTabBar* tabs = w->ssInvTabs->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kInvoiceTab).center());
        settle();
    }
    return w;
}

// The work order's date received changed in its box, then a click on the tab it opens on, which
// saves it; until the program answers again, the open lists brought up to date.
double programSaveWithList(benchmark::State& state) {
    EnsureProgramStarted();
    const QString id = savedWorkOrder();
    frmInvoice* w = id.isEmpty() ? nullptr : readyToSave(id);
    if (!w) return finished(state, -1, "the work-order window or the invoice list did not open");
    ListView* list = Forms::find<frmInvoiceList>()->lvInvoices;
    state.counters["rows"] = list->count();
    const QDate date = savedDate(++gSaveRound);
    w->pvOpen->setDate(date);
    settle();  // the date is on the screen, as typed, before the click
    QTest::qWait(kUserPauseMs);
    QTabBar* tabs = w->ssInvTabs->tabBar();
    const double ms =
        untilIdle([tabs] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center()); });
    // The saved work order stands where its new date puts it.
    const int row = list->rows().findKey(id);
    if (ms >= 0 && (row < 0 || list->rows().value(row, kDateColumn) != double(date.toJulianDay())))
        return finished(state, -1, "the saved work order's row was not brought up to date");
    if (readyToSave(id) == nullptr) return finished(state, -1, "the invoice tab did not show");
    return finished(state, ms, "the program did not answer again");
}

// What the program must do for that click: the save's transaction (the stored header read, to
// find another workstation's change of the same column, and the date received written; the date
// moves no total, so none is worked out), the list's row of that work order read by its key, the
// three rows the window shows read again (they show what other workstations stored meanwhile),
// and the tab the click shows drawn plainly with their texts in its size.
double rawSaveWithList(benchmark::State& state) {
    const QString id = savedWorkOrder();
    if (id.isEmpty()) {
        Fail(state, "no completed work order");
        return 0;
    }
    const frmInvoice* w = workOrderWindow();
    const QWidget* tab = w ? w->ssInvTabs->widget(0) : nullptr;
    const QSize size = tab ? tab->size() : QSize(951, 684);
    const QFont font = tab ? tab->font() : QApplication::font();
    RawDb db;
    QTest::qWait(kUserPauseMs);
    QElapsedTimer clock;
    clock.start();
    db.exec("BEGIN");
    {
        RawQuery stored(db.handle(), "SELECT * FROM tblInvoices WHERE WorkorderID = ?");
        stored.bind(1, id);
        stored.step();
        RawQuery q(db.handle(), "UPDATE tblInvoices SET DateReceived = ? WHERE WorkorderID = ?");
        q.bind(1, savedDate(++gSaveRound).toString("yyyy-MM-dd")).bind(2, id);
        q.step();
    }
    db.exec("COMMIT");
    {
        RawQuery q(
            db.handle(),
            "SELECT i.WorkorderID, i.Status, i.InvoiceType, i.DateReceived, i.WOTotal, c.FirstBill, "
            "c.LastBill, c.CompBill FROM tblInvoices i CROSS JOIN tblInvCustomers c ON c.WorkorderID = "
            "i.WorkorderID WHERE i.WorkorderID = ? AND i.Status = 'Completed'");
        q.bind(1, id);
        QStringList row;
        if (q.step())
            row = {q.text(0),
                   q.isNull(6) ? QString() : q.text(6) + ", " + q.text(5),
                   q.text(7),
                   q.text(1),
                   q.text(2),
                   RawDate(q.text(3)),
                   RawMoney(q.integer(4))};
    }
    RawDrawForm(size, font, RawShownRows(db.handle(), id));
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
        const QSize screen(1100, 700);
        RawDrawList(screen, QApplication::font(),
                    {"Invoice Number", "Customer Name", "Company Name", "Date Recieved", "Date Finished",
                     "Status", "Invoice Type"},
                    {110, 190, 190, 110, 110, 90, 100},
                    RawOpenWorkOrders(db, RawScreenRows(screen, QApplication::font())));
    }
    std::printf("painted\n");
    std::fflush(stdout);
    std::_Exit(0);
}

namespace {

ListWindow receivablesWindow() {
    return listWindow<frmAR>(&frmMain::cmdAR, &frmAR::lstCustomers, RawReceivablesList);
}

void addFirstScreen(const QString& name, const ListWindow& w) {
    AddClockAction(
        name + " first screen, from its button (clock)",
        [w](benchmark::State& s) { return programFirstScreen(s, w); },
        [w](benchmark::State& s) { return rawFirstScreen(s, w); });
}

}  // namespace

void AddReceivablesFirstScreen() { addFirstScreen("Receivables", receivablesWindow()); }

void AddScreenActions() {
    addFirstScreen("Home page", listWindow<frmOpen>(&frmMain::cmdHome, &frmOpen::lvInvoices, RawHomeList));
    addFirstScreen("Invoice list", listWindow<frmInvoiceList>(&frmMain::cmdInvOpen,
                                                              &frmInvoiceList::lvInvoices, RawInvoiceList));
    addFirstScreen("Customer list",
                   listWindow<frmCustList>(&frmMain::cmdCustList, &frmCustList::lstItems, RawCustomerList));
    addFirstScreen("Product list",
                   listWindow<frmInvList>(&frmMain::cmdProdList, &frmInvList::lstItems, rawProductList));
    AddReceivablesFirstScreen();
    AddClockAction("Invoice search, all work orders, first screen from its search button (clock)",
                   programSearchAll, rawSearchAll);
    AddClockAction("Invoice list, all completed, sorted by date: header click to the list painted (clock)",
                   programSortByDate, rawSortByDate);
    AddClockAction(
        "A changed work order saved with the Completed list open, sorted by date: click to the program "
        "answering (clock)",
        programSaveWithList, rawSaveWithList);
    const QString many = Bench().shop.twoHundredLines;
    const struct {
        const char* name;
        Before before;
    } opens[] = {{"first time", Before::NotLoaded},
                 {"again", Before::ShowsAnother},
                 {"after its close", Before::ClosedAfterAnother}};
    for (const auto& open : opens) {
        const Before before = open.before;
        AddClockAction(
            QString("Work-order window, 200 lines, %1, to the tab it opens on painted (clock)")
                .arg(open.name),
            [many, before](benchmark::State& s) { return programWorkOrderWindow(s, many, before); },
            [many](benchmark::State& s) { return rawWorkOrderWindow(s, many); });
    }
    AddClockAction(
        "Work-order window, 200 lines, its lines tab: click to the lines painted (clock)",
        [many](benchmark::State& s) { return programLinesTab(s, many); },
        [many](benchmark::State& s) { return rawLinesTab(s, many); });
    AddClockAction(
        "Cold start, new process, to the home page painted (clock; splash timer apart)",
        [](benchmark::State& s) { return coldStart(s, "--cold-start=" + Bench().folder); },
        [](benchmark::State& s) { return coldStart(s, "--cold-raw=" + Bench().database); }, 3);
    AddClockAction(
        "Splash timer of that start (clock)",
        [](benchmark::State&) { return std::max(0.0, double(gSplashMs)); },
        [](benchmark::State&) { return 0.0; }, 1);
}
