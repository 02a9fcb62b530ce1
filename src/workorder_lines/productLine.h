#pragma once
#include <QString>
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

// Stores a product line of `workOrder`: a new line when `key` is null, else the line whose
// WorkOrderPartID is `key`. The stock of the products the line names and named before moves with
// it (MoveLineStock), the stock first, in one transaction with the line. Nothing is written when
// the description is empty, when a new line has no number or when the line `key` is gone. Shows
// nothing; failures throw, with nothing written.
ProductLineSaved StoreProductLine(const QString& workOrder, const QVariant& key,
                                  const ProductLineValues& values);
