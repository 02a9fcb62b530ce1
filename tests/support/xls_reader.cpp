/*
 * Runs a Python script that prints a worksheet's cells as JSON, then turns them into a map or into
 * padded rows. A failed run is reported as a test failure and gives whatever cells could be
 * parsed, possibly none.
 */
#include "support/xls_reader.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

QString pythonWithXlrd() {
    for (const QString& candidate : {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
        QProcess p;
        p.start(candidate, {"-c", "import xlrd"});
        // The import itself is the test: an interpreter without xlrd exits with a nonzero code,
        // and the next candidate is tried.
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return candidate;
    }
    return {};
}

QMap<QPair<int, int>, QString> readCells(const QString& path) {
    QProcess reader;
    reader.start(pythonWithXlrd(), {QStringLiteral(BILLARA_SOURCE_DIR "/tests/printing/read_xls.py"), path});
    reader.waitForFinished(60000);
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    QMap<QPair<int, int>, QString> cells;
    for (const QJsonValue& v :
         QJsonDocument::fromJson(reader.readAllStandardOutput()).object()["cells"].toArray()) {
        // Each cell is an array of row, column, type and text.
        const QJsonArray c = v.toArray();
        EXPECT_EQ(c[2].toString(), "text");
        cells[{c[0].toInt(), c[1].toInt()}] = c[3].toString();
    }
    return cells;
}

QList<QStringList> readRows(const QString& path) {
    QList<QStringList> rows;
    const QMap<QPair<int, int>, QString> cells = readCells(path);
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        // Rows and columns are padded up to the cell. A lone cell at (2, 1) gives two empty rows,
        // then a row of "" and the text.
        const auto [r, col] = it.key();
        while (rows.size() <= r) rows.append(QStringList());
        while (rows[r].size() <= col) rows[r].append(QString());
        rows[r][col] = it.value();
    }
    return rows;
}
