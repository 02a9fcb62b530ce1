/*
 * Registers each action as a pair of benchmarks, program and raw, and supplies the plain SQLite,
 * text and drawing routines that the raw side is built from. Registration only stores the
 * callables; they run later, when the benchmark library is started, and the reporter joins the two
 * sides again by the name before the '|'. The benchmark context, the noted errors, the set of
 * clock actions and one raw connection are globals shared by the measurements. SetBench must come
 * before the first RawDb, which takes the database path from the context, and CloseRawDb after the
 * last use of one.
 */
#include "harness.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <stdexcept>

#include "platform/ui/listview.h"

namespace {
BenchContext gContext;
QStringList gErrors;
QSet<QString> gClockActions;
sqlite3* gRaw = nullptr;

// The fastest of a row's rounds.
benchmark::internal::Benchmark* fastestOf(benchmark::internal::Benchmark* b, int rounds) {
    // With aggregates only, the single rounds are not reported; the reporter picks this "min" and
    // the library's own "median" out of the aggregates.
    return b->Repetitions(rounds)->ReportAggregatesOnly(true)->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}
}  // namespace

const BenchContext& Bench() { return gContext; }
void SetBench(BenchContext context) { gContext = std::move(context); }

void AddAction(const QString& action, const Measure& program, const Measure& raw, Length length) {
    // The reporter cuts the benchmark name at the first '/', where the library appends its
    // settings, then at '|', so an action name may contain neither.
    for (const auto& [side, measure] : {std::pair{"program", program}, std::pair{"raw", raw}}) {
        auto* b = benchmark::RegisterBenchmark((action + "|" + side).toStdString().c_str(), measure)
                      ->Unit(benchmark::kMillisecond)
                      ->UseRealTime();
        fastestOf(b->MinTime(length == Length::Long ? 0.5 : 0.1), length == Length::Long ? 2 : 3);
    }
}

void AddClockAction(const QString& action, const Timed& program, const Timed& raw, int rounds) {
    gClockActions.insert(action);
    for (const auto& [side, timed] : {std::pair{"program", program}, std::pair{"raw", raw}}) {
        // The callable is captured by value because the benchmark runs long after this loop and
        // its pairs are gone.
        const auto measure = [timed](benchmark::State& state) {
            // The callable returns milliseconds and the library wants seconds: 250 becomes 0.25.
            for (auto _ : state) state.SetIterationTime(timed(state) / 1000.0);
        };
        auto* b = benchmark::RegisterBenchmark((action + "|" + side).toStdString().c_str(), measure)
                      ->Unit(benchmark::kMillisecond)
                      ->UseManualTime()
                      ->Iterations(1);
        fastestOf(b, rounds);
    }
}

bool IsClockAction(const QString& action) { return gClockActions.contains(action); }

void Fail(benchmark::State& state, const QString& message) {
    // This only marks the run as failed; the calling measurement goes on until it returns by
    // itself.
    state.SkipWithError(message.toStdString().c_str());
}

void NoteProgramError(const QString& text) { gErrors.append(text); }

QStringList TakeProgramErrors() {
    QStringList errors;
    // The swap empties the shared list, so an error is handed out once and not charged to a later
    // row as well.
    errors.swap(gErrors);
    return errors;
}

sqlite3* OpenRawConnection(const QString& path) {
    sqlite3* db = nullptr;
    // Without the create flag a missing file is an error instead of a new empty database. The
    // negative cache size counts KiB, so 65536 means 64 MiB.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=-65536;", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 10000);
    sqlite3_extended_result_codes(db, 1);
    return db;
}

RawDb::RawDb() {
    if (!gRaw) gRaw = OpenRawConnection(Bench().database);
    if (!gRaw) throw std::runtime_error("cannot open the database");
    db_ = gRaw;
}

RawDb::~RawDb() = default;  // the connection stays open for the next measurement

void CloseRawDb() {
    // Does nothing on a null handle. A RawDb made earlier still holds the old pointer and must not
    // be used afterwards.
    sqlite3_close_v2(gRaw);
    gRaw = nullptr;
}

void RawDb::exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
}

RawQuery::RawQuery(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

RawQuery::~RawQuery() { sqlite3_finalize(st_); }

RawQuery& RawQuery::bind(int i, const QString& text) {
    // SQLite is told not to copy the text, so the bytes must outlive this call. The slots repeat
    // after eight: parameters 1 and 9 share one, so they cannot both hold text at once.
    QByteArray& bytes = utf8_[(i - 1) % 8];
    bytes = text.toUtf8();
    sqlite3_bind_text(st_, i, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
    return *this;
}

RawQuery& RawQuery::bind(int i, qlonglong value) {
    sqlite3_bind_int64(st_, i, value);
    return *this;
}

RawQuery& RawQuery::bind(int i, double value) {
    sqlite3_bind_double(st_, i, value);
    return *this;
}

bool RawQuery::step() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(st_)));
}

// Bound values survive a reset, so only those that change need binding again.
void RawQuery::reset() { sqlite3_reset(st_); }

QString RawQuery::text(int column) const {
    // The text is fetched before its length, since this call may convert the value to UTF-8 and
    // the byte count must be that of the converted text.
    const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(st_, column));
    return s ? QString::fromUtf8(s, sqlite3_column_bytes(st_, column)) : QString();
}

int RawQuery::column(const QString& name) const {
    for (int c = 0; c < columns(); ++c)
        if (name.compare(QString::fromUtf8(sqlite3_column_name(st_, c)), Qt::CaseInsensitive) == 0) return c;
    return -1;
}

QString RawDate(const QString& iso) {
    if (iso.size() < 10) return {};
    return iso.mid(5, 2) + '/' + iso.mid(8, 2) + '/' + iso.left(4);
}

QString RawMoney(qlonglong tenThousandths) {
    const bool negative = tenThousandths < 0;
    // Rounds the magnitude, so halves go away from zero on both sides: 12345678 gives 123457
    // cents, shown as $1,234.57.
    const qlonglong cents = ((negative ? -tenThousandths : tenThousandths) + 50) / 100;
    QString whole = QString::number(cents / 100);
    // Works from the right so that inserted commas do not shift the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567.
    for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, ',');
    const QString text = '$' + whole + '.' + QString::number(cents % 100).rightJustified(2, '0');
    return negative ? '(' + text + ')' : text;
}

namespace {
int rawLine(const QFont& font) { return QFontMetrics(font).height() + 4; }
}  // namespace

// For a height of 100 and lines of 20 this gives 99 / 20 = 4 rows, at 20, 40, 60 and 80; the
// subtracted 1 leaves out a row that would start at 100, just as the loop in RawDrawList does.
int RawScreenRows(const QSize& viewport, const QFont& font) {
    // Rows stand at one line, two lines, ... below the top, while they start inside the viewport.
    return std::max(0, (viewport.height() - 1) / rawLine(font));
}

qlonglong RawLimit(const ListView& list, RawRows rows) {
    return rows == RawRows::All ? -1 : RawScreenRows(list.viewport()->size(), list.font());
}

void RawDrawList(const QSize& viewport, const QFont& font, const QStringList& headers,
                 const QList<int>& widths, const std::vector<QStringList>& rows) {
    QImage screen(viewport, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter p(&screen);
    p.setFont(font);
    const int line = rawLine(font);
    const auto drawRow = [&](int y, const QStringList& cells) {
        int x = 0;
        for (int c = 0; c < cells.size() && c < widths.size(); ++c) {
            p.drawText(QRect(x + 3, y, widths[c] - 6, line), Qt::AlignLeft | Qt::AlignVCenter, cells[c]);
            x += widths[c];
        }
    };
    drawRow(0, headers);
    int y = line;
    for (size_t r = 0; r < rows.size() && y < viewport.height(); ++r, y += line) drawRow(y, rows[r]);
}

void RawDrawList(const ListView& list, const std::vector<QStringList>& rows) {
    QList<int> widths;
    for (int i = 0; i < list.rows().headers().size(); ++i) widths.append(list.header()->sectionSize(i));
    RawDrawList(list.viewport()->size(), list.font(), list.rows().headers(), widths, rows);
}

void RawDrawForm(const QSize& size, const QFont& font, const QStringList& texts) {
    QImage screen(size, QImage::Format_RGB32);
    screen.fill(Qt::white);
    QPainter p(&screen);
    p.setFont(font);
    const int line = rawLine(font) + 6, width = 200;
    int x = 0, y = 0;
    for (const QString& text : texts) {
        // In a width of 650 the boxes start at 0, 200 and 400; a fourth would end at 800, so it
        // opens the next row.
        if (x + width > size.width()) {
            x = 0;
            y += line;
        }
        if (y + line > size.height()) break;
        p.drawRect(x + 2, y + 2, width - 4, line - 4);
        p.drawText(QRect(x + 5, y, width - 10, line), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += width;
    }
}

void FinishListFills() {
    // Fills are completed before events are processed, so that events they leave queued are
    // handled here and not inside the next measurement.
    for (QWidget* w : QApplication::allWidgets())
        if (const auto* list = dynamic_cast<ListView*>(w)) list->rows().finishFill();
    QCoreApplication::processEvents();
}
