#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/core/currency.h"

// What a save of a labour line writes. Of a line being changed, empty texts and the values left
// out keep what the line holds; a new line is written with the values given (an empty description
// as "-").
struct LabourLineValues {
    std::optional<qlonglong> laborType = {};  // the labour code the line was picked from (a new line)
    QString code = {};
    QString title = {};
    QString description = {};
    std::optional<double> hours = {};
    std::optional<Currency> rate = {};
    bool taxable = false;
};

// Stores a labour line of `workOrder` with the work order's totals, in one transaction: a new line
// when `key` is null, else the line whose LaborID is `key`, of which only `columns` are written when
// they are given (the columns whose boxes its user changed, RecordEdits). The work order or the line
// no longer stored fails with RowGone (workorder_data/workorderRow.h), with nothing written. Shows
// nothing: other failures throw, with nothing written (a line whose amount, or whose effect on the
// work order's totals, is beyond money: error 6). The one writer of labour lines (the labour
// dialog and the work-order window's labour panel).
void StoreLabourLine(const QString& workOrder, const QVariant& key, const LabourLineValues& values,
                     const std::optional<QStringList>& columns = std::nullopt);
