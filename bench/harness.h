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

// Each group of actions registers itself here once the shop exists.
void AddStartActions();
void AddWorkOrderActions();
void AddExportActions();
void AddReportActions();
void AddReceivablesActions();

// Starts the program to its home page unless it runs already.
void EnsureProgramStarted();

// Fails the benchmark (and so the table row) with a message.
void Fail(benchmark::State& state, const QString& message);
// Failures that the program reported through its error window since the last call.
QStringList TakeProgramErrors();

// The raw side: the database file through the SQLite C API.
class RawDb {
  public:
    RawDb();  // opens Bench().database read-write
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

// "mm/dd/yyyy" of a stored "yyyy-mm-dd..." date text; empty for anything else.
QString RawDate(const QString& iso);
// "$1,234.56" or "($1,234.56)" of an amount in ten-thousandths.
QString RawMoney(qlonglong tenThousandths);

// The first screen of a list drawn plainly: a header row and as many rows as fit, each cell's
// text clipped to its column.
void RawDrawList(const QSize& viewport, const QFont& font, const QStringList& headers,
                 const QList<int>& widths, const std::vector<QStringList>& rows);
