#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "platform/core/currency.h"

// What a save of a product line writes. Of a line being changed, an empty number and the values
// left out keep what the line holds; a new line is written with the values given.
struct ProductLineValues {
    QString part = {};
    QString description = {};
    std::optional<double> quantity = {};
    std::optional<Currency> price = {}, cost = {};
    bool taxable = false;
};

// What StoreProductLine did: whether it wrote the line, and the stock count of the product the
// line names when that count has run out (null otherwise), for the caller to report.
struct ProductLineSaved {
    bool stored = false;
    QString stockPart;
    QVariant stockLeft;
};

// Stores a product line of `workOrder`, with the stock it takes and the work order's totals, in
// one transaction: a new line when `key` is null, else the line whose WorkOrderPartID is `key`, of
// which only `columns` are written when they are given (the columns whose boxes its user changed,
// RecordEdits), so that what another workstation stored in the others stays.
// The stock moves by the change this save makes, applied to the counts as stored (MoveLineStock):
// from the number and quantity the line holds as stored to the ones it holds once written. A line
// whose number and quantity this save leaves alone moves no stock.
// Nothing is written when the description is empty or a new line has no number. The work order or
// the line no longer stored fails with RowGone (workorder_data/workorderRow.h). Shows nothing:
// failures throw, with nothing written (a line whose amount, or whose effect on the work order's
// totals, is beyond money: error 6).
ProductLineSaved StoreProductLine(const QString& workOrder, const QVariant& key,
                                  const ProductLineValues& values,
                                  const std::optional<QStringList>& columns = std::nullopt);
