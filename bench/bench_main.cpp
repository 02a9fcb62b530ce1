// The cost of every everyday action on a generated shop, each beside the raw cost of the same
// work. Run: bench/run [small|medium|large|xlarge]; or build/bench/billara_bench --size=large
// --csv=FILE [--seed=N] [--keep=DIR] [Google Benchmark flags, e.g. --benchmark_filter=Report].
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <map>

#include "common/errorreport.h"
#include "common/programfolder.h"
#include "common/session.h"
#include "harness.h"
#include "platform/desktop/desktop.h"
#include "platform/print/printers.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/forms.h"
#include "shell/wiring.h"

void NoteProgramError(const QString& text);

namespace {

// Answers every box as a user who reads it and clicks the first button would. A box that is
// not an announcement the measured action makes shows up beside its row.
class AnsweringDialogs : public Dialogs {
  public:
    int msgBox(const QString& prompt, int style, const QString&) override {
        // The announcements that end the measured actions; any other box is worth a look.
        if (!prompt.startsWith("Excel Spreadsheet File Created.") &&
            prompt != "All Payments have been applied")
            NoteProgramError("box: " + prompt);
        return (style & 7) == mb::YesNo || (style & 7) == mb::YesNoCancel ? mb::Yes : mb::OK;
    }
    QString inputBox(const QString& prompt, const QString&, const QString& defaultText) override {
        NoteProgramError("input box: " + prompt);
        return defaultText;
    }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QVariant browseForFolder(QWidget*, const QString&) override { return {}; }
    int runModal(QDialog& dialog) override {
        NoteProgramError("window: " + dialog.objectName());
        return QDialog::Rejected;
    }
};

// Collects the time of each side of each action and prints them as one table. The figures are
// the measuring thread's processor time, which the load of a shared machine disturbs far less
// than the time on the clock; the clock's figures (with the waits for the disk) are given beside
// them. Rows of what the user waits through (marked "(clock)") give the clock's time throughout.
// Each figure is the fastest of the rounds, and the median of the rounds stands beside it.
class TableReporter : public benchmark::ConsoleReporter {
  public:
    struct Side {
        double cpu = -1, wall = -1;
        double medianCpu = -1, medianWall = -1;
        QString error;
    };
    struct Row {
        Side program, raw;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "min" && !median) continue;
            const QString name = QString::fromStdString(run.benchmark_name()).section('/', 0, 0);
            const QString action = name.section('|', 0, 0);
            if (!rows_.count(action)) order_.append(action);
            Side& side = name.section('|', 1) == "raw" ? rows_[action].raw : rows_[action].program;
            if (run.error_occurred) {
                side.error = QString::fromStdString(run.error_message);
            } else if (median) {
                side.medianWall = run.GetAdjustedRealTime();
                side.medianCpu = IsClockAction(action) ? side.medianWall : run.GetAdjustedCPUTime();
            } else {
                side.wall = run.GetAdjustedRealTime();
                // A row that the user waits through gives the clock's time in both columns.
                side.cpu = IsClockAction(action) ? side.wall : run.GetAdjustedCPUTime();
            }
        }
    }

    void print(const QString& heading, const QString& csvPath) const {
        QTextStream out(stdout);
        const auto ms = [](double v) { return v < 0 ? QString("failed") : QString::number(v, 'f', 2); };
        // A row of one round has no median.
        const auto median = [](double v) { return v < 0 ? QString("-") : QString::number(v, 'f', 2); };
        const auto ratio = [](const Row& r) {
            return r.program.cpu < 0 || r.raw.cpu <= 0 ? QString("-")
                                                       : QString::number(r.program.cpu / r.raw.cpu, 'f', 2);
        };
        int width = 6;
        for (const QString& a : order_) width = std::max(width, int(a.size()));
        out << "\n" << heading << "\n";
        out << QString("action").leftJustified(width) << "  " << QString("program ms").rightJustified(11)
            << "  " << QString("raw ms").rightJustified(10) << "  " << QString("ratio").rightJustified(6)
            << "  " << QString("(median: program").rightJustified(17) << "  "
            << QString("raw)").rightJustified(9) << "  " << QString("(clock: program").rightJustified(16)
            << "  " << QString("raw)").rightJustified(9) << "\n";
        QString csv =
            "action,program_ms,raw_ms,ratio,program_median_ms,raw_median_ms,program_clock_ms,raw_clock_ms\n";
        for (const QString& a : order_) {
            const Row& r = rows_.at(a);
            out << a.leftJustified(width) << "  " << ms(r.program.cpu).rightJustified(11) << "  "
                << ms(r.raw.cpu).rightJustified(10) << "  " << ratio(r).rightJustified(6) << "  "
                << median(r.program.medianCpu).rightJustified(17) << "  "
                << median(r.raw.medianCpu).rightJustified(9) << "  " << ms(r.program.wall).rightJustified(16)
                << "  " << ms(r.raw.wall).rightJustified(9) << "\n";
            for (const Side* s : {&r.program, &r.raw})
                if (!s->error.isEmpty()) out << "    " << s->error << "\n";
            csv += '"' + a + "\"," + ms(r.program.cpu) + ',' + ms(r.raw.cpu) + ',' + ratio(r) + ',' +
                   median(r.program.medianCpu) + ',' + median(r.raw.medianCpu) + ',' + ms(r.program.wall) +
                   ',' + ms(r.raw.wall) + '\n';
        }
        out << "program and raw: processor time of one run of the action, the fastest of its rounds; "
               "rows marked (clock): the time on the clock that the user waits, the fastest of its rounds; "
               "median: the median of the same rounds; ratio = program / raw (fastest)\n";
        out.flush();
        if (csvPath.isEmpty()) return;
        QFile file(csvPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(csv.toUtf8());
        else
            std::cerr << "cannot write " << csvPath.toStdString() << "\n";
    }

  private:
    QStringList order_;
    std::map<QString, Row> rows_;
};

// A screen of 1280 x 800 for the offscreen windows, as a shop's computer would have.
QString writeScreenConfig(const QString& folder) {
    const QString path = folder + "/screen.json";
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 1280, "height": 800,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    return path;
}

}  // namespace

int main(int argc, char** argv) {
    ShopSize size = ShopSize::Large;
    uint64_t seed = 24;
    QString csv;
    QString keep;    // a folder that keeps the generated program folder, for a look or a later run
    QString locale;  // the workstation's locale by default, as the program runs in it
    QString coldStart, coldRaw;  // a start in a new process that the benchmark runs and times
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith("--size=")) {
            if (!ParseShopSize(a.mid(7), &size)) {
                std::cerr << "size is small, medium, large or xlarge\n";
                return 2;
            }
        } else if (a.startsWith("--seed=")) {
            seed = a.mid(7).toULongLong();
        } else if (a.startsWith("--csv=")) {
            csv = a.mid(6);
        } else if (a.startsWith("--locale=")) {
            locale = a.mid(9);
        } else if (a.startsWith("--keep=")) {
            keep = a.mid(7);
        } else if (a.startsWith("--cold-start=")) {
            coldStart = a.mid(13);
        } else if (a.startsWith("--cold-raw=")) {
            coldRaw = a.mid(11);
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = int(rest.size());

    QTemporaryDir temp;
    // A start in a new process takes the screen of the run that started it.
    if (coldStart.isEmpty() && coldRaw.isEmpty())
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + writeScreenConfig(temp.path())).toLocal8Bit());
    // The program runs in the workstation's locale (its dates and numbers as the lists show them);
    // another may be asked for, and a start in a new process takes that of the run that started it.
    if (locale.isEmpty()) locale = qEnvironmentVariable("BILLARA_BENCH_LOCALE");
    if (!locale.isEmpty()) {
        QLocale::setDefault(QLocale(locale));
        qputenv("BILLARA_BENCH_LOCALE", locale.toLocal8Bit());
    }
    QApplication app(restCount, rest.data());
    QApplication::setApplicationName("Billara");
    QApplication::setQuitOnLastWindowClosed(false);
    if (!coldRaw.isEmpty()) return ColdStartRaw(coldRaw);

    MemorySettingsStore settings;
    AnsweringDialogs dialogs;
    QtPrinters printers(QtPrinters::PdfWriterOnly);
    const auto surround = [&] {
        SettingsStore::install(&settings);
        Dialogs::install(&dialogs);
        Printers::install(&printers);
        WireProgram();
        SetErrorReporter([](const QString& place, const QString& number, const QString& description) {
            NoteProgramError(place + " " + number + " " + description);
        });
    };
    if (!coldStart.isEmpty()) {
        programfolder::setPath(coldStart);
        surround();
        return ColdStartToHomePage();
    }

    const QString folder = keep.isEmpty() ? temp.filePath("shop") : keep;
    // A kept folder from an earlier run of the same size and seed is used as it is.
    const bool reuse = !keep.isEmpty() && QFile::exists(folder + "/billara.mdb");
    QString problem;
    if (!programfolder::prepare(folder, &problem)) {
        std::cerr << problem.toStdString() << "\n";
        return 1;
    }
    programfolder::setPath(folder);
    BenchContext context;
    context.folder = folder;
    context.database = programfolder::file("billara.mdb");
    gDatabasePath = context.database;
    gConnection.open(context.database);

    QElapsedTimer clock;
    clock.start();
    context.shop = reuse ? DescribeShop(CountsFor(size)) : GenerateShop(gConnection, size, seed);
    const qint64 generation = clock.elapsed();
    SetBench(context);

    surround();
    gDateFormat = "mm/dd/yyyy";
    gMoneyFormat = "$#,##0.00;($#,##0.00)";

    if (size == ShopSize::XLarge) {
        // A shop of a million work orders measures only what grows with them on screen.
        AddReceivablesFirstScreen();
    } else {
        AddStartActions();
        AddWorkOrderActions();
        AddExportActions();
        AddReportActions();
        AddReceivablesActions();
        AddScreenActions();
    }

    benchmark::Initialize(&restCount, rest.data());
    TableReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const ShopCounts& n = context.shop.counts;
    reporter.print(
        QString("Billara, %1 shop (seed %2): %3 work orders, %4 customers, %5 products, %6 labour codes; "
                "%7; locale %8")
            .arg(ShopSizeName(size))
            .arg(seed)
            .arg(n.workOrders)
            .arg(n.customers)
            .arg(n.products)
            .arg(n.labourCodes)
            .arg(reuse ? QString("kept from an earlier run")
                       : QString("generated in %1 s").arg(generation / 1000.0, 0, 'f', 1))
            .arg(QLocale().name() + (QLocale().language() == QLocale::C ? " (C)" : "")),
        csv);
    Forms::unloadAll();
    gConnection.close();
    CloseRawDb();
    Printers::install(nullptr);
    Dialogs::install(nullptr);
    SettingsStore::install(nullptr);
    return 0;
}
