#pragma once
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

// Reading back a worksheet file written by the program, through python3 with xlrd.

// A Python interpreter that has xlrd, or an empty text.
QString pythonWithXlrd();
// The cells of a worksheet file as (row, column) -> text, zero-based; each cell must be a text
// cell.
QMap<QPair<int, int>, QString> readCells(const QString& path);
// The same cells as rows, each row's cells by column ("" where a row has no cell).
QList<QStringList> readRows(const QString& path);
