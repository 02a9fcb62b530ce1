#pragma once
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "shop.h"

class ListView;

// What every measurement may use: the generated shop and where its program folder lies.
struct BenchContext {
    Shop shop;
    QString folder;
    QString database;
};
const BenchContext& Bench();
void SetBench(BenchContext context);

// One everyday action, measured twice in the same run: through the program's own code path and
// as the raw cost of the same work (bare SQL through the SQLite C API, bare drawing through
// QPainter, bare file writes). The report pairs the two.
// Each side runs in rounds (three for a quick action, two for a long one) and counts its fastest,
// the one least disturbed by other work on the machine.
using Measure = std::function<void(benchmark::State&)>;
enum class Length { Quick, Long };
void AddAction(const QString& action, const Measure& program, const Measure& raw,
               Length length = Length::Quick);

// An action that the user waits for, measured by the clock: each run returns the milliseconds
// from the user's click (or the program's start) to the last image drawn. Its row gives the
// fastest of `rounds` runs of each side, wall time in both columns.
using Timed = std::function<double(benchmark::State&)>;
void AddClockAction(const QString& action, const Timed& program, const Timed& raw, int rounds = 5);
// Whether the row of this action gives the clock's time rather than processor time.
bool IsClockAction(const QString& action);

// Each group of actions registers itself here once the shop exists.
void AddStartActions();
void AddWorkOrderActions();
void AddExportActions();
void AddReportActions();
void AddReceivablesActions();
void AddScreenActions();
// The one measurement of the extra-large shop (also among the screen actions).
void AddReceivablesFirstScreen();

// A start of the program in this new process: the start-up window shown, the work its timer
// does run at once, and "painted <the timer's interval in ms>" printed once the home page has
// painted its first screen; then the process ends.
int ColdStartToHomePage();
// The raw side of that start: the database opened, the company row and the open work orders
// read and the home page's first screen drawn plainly, then "painted" printed.
int ColdStartRaw(const QString& database);

// Starts the program to its home page unless it runs already.
void EnsureProgramStarted();

// Fails the benchmark (and so the table row) with a message.
void Fail(benchmark::State& state, const QString& message);
// Failures that the program reported through its error window since the last call.
QStringList TakeProgramErrors();

// The raw side: the database file through the SQLite C API, on one connection that stays open
// for the whole run, with the settings the program gives its own (page cache, journal mode,
// busy timeout).
class RawDb {
  public:
    RawDb();  // the raw connection to Bench().database, opened read-write on first use
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    sqlite3* handle() const { return db_; }
    void exec(const char* sql);

  private:
    sqlite3* db_ = nullptr;
};

// One prepared statement of the raw side; values bound by position.
class RawQuery {
  public:
    RawQuery(sqlite3* db, const char* sql);
    ~RawQuery();
    RawQuery(const RawQuery&) = delete;
    RawQuery& operator=(const RawQuery&) = delete;
    RawQuery& bind(int i, const QString& text);
    RawQuery& bind(int i, qlonglong value);
    RawQuery& bind(int i, double value);
    bool step();
    void reset();
    QString text(int column) const;
    qlonglong integer(int column) const { return sqlite3_column_int64(st_, column); }
    double number(int column) const { return sqlite3_column_double(st_, column); }
    bool isNull(int column) const { return sqlite3_column_type(st_, column) == SQLITE_NULL; }
    int columns() const { return sqlite3_column_count(st_); }
    // The index of a result column by its name, compared without case; -1 when there is none.
    int column(const QString& name) const;

  private:
    sqlite3_stmt* st_ = nullptr;
    QByteArray utf8_[8];  // bound texts stay alive until the statement is reset
};

// Opens a connection with the settings that the program gives its own; null when it cannot.
sqlite3* OpenRawConnection(const QString& path);
// Closes the raw side's connection at the end of the run.
void CloseRawDb();

// "mm/dd/yyyy" of a stored "yyyy-mm-dd..." date text; empty for anything else.
QString RawDate(const QString& iso);
// "$1,234.56" or "($1,234.56)" of an amount in ten-thousandths.
QString RawMoney(qlonglong tenThousandths);

// How many rows a raw list reads: all of them, as a whole fill does, or those of its first screen,
// as the list windows read before they paint.
enum class RawRows { All, FirstScreen };
// The LIMIT of a raw query for `rows` in `list`: -1 (no limit) for all, else the rows that
// RawDrawList draws in the list's viewport.
qlonglong RawLimit(const ListView& list, RawRows rows);

// The raw cost of a list window's rows: read with bare SQL in the list's order, made texts, and
// the first screen drawn plainly in the size, font and column widths of `list` (the window's own
// list).
void RawHomeList(sqlite3* db, ListView& list, RawRows rows);
// The open work orders as the home page lists them, by number; `limit` as RawLimit gives it.
std::vector<QStringList> RawOpenWorkOrders(sqlite3* db, qlonglong limit = -1);
void RawCustomerList(sqlite3* db, ListView& list, RawRows rows);
void RawInvoiceList(sqlite3* db, ListView& list, RawRows rows);
void RawReceivablesList(sqlite3* db, ListView& list, RawRows rows);
// What the work-order window shows of one work order, read with bare SQL as texts, and its totals
// stored when they differ from those stored.
QStringList RawWorkOrder(sqlite3* db, const QString& id);
// The three rows a saved work order's window reads again (header, customer copy, equipment), as
// texts.
QStringList RawShownRows(sqlite3* db, const QString& id);
// The totals of a work order worked out from its lines and stored when they differ, with bare SQL.
void RawStoreTotals(sqlite3* db, const QString& id);

// The first screen of a list drawn plainly: a header row and as many rows as fit, each cell's
// text clipped to its column.
void RawDrawList(const QSize& viewport, const QFont& font, const QStringList& headers,
                 const QList<int>& widths, const std::vector<QStringList>& rows);
// The same in the size, font, headers and column widths of `list`.
void RawDrawList(const ListView& list, const std::vector<QStringList>& rows);
// The rows RawDrawList draws below the header in `viewport` with `font`.
int RawScreenRows(const QSize& viewport, const QFont& font);
// A form drawn plainly: each text in a box of its own, row by row, as many as fit.
void RawDrawForm(const QSize& size, const QFont& font, const QStringList& texts);

// Completes the pending fills of every list, so that a measurement on the clock does not wait
// for the slices of a list opened before it.
void FinishListFills();
