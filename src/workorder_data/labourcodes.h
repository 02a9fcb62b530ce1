#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

#include "lists/recordTable.h"
#include "platform/core/currency.h"

// The labour codes (tblLaborTypes). The labour-code window and the work-order window, which adds
// the labour code that a line names, both store a labour code through StoreLabourCode.

// What a save of a labour code writes; a value left out leaves its column as it is (of a new code:
// unset).
struct LabourCodeValues {
    std::optional<QString> code = {}, title = {}, description = {};
    bool taxable = false;
    std::optional<double> hours = {};
    // The rates A to D.
    std::array<std::optional<Currency>, 4> rates = {};
};

// Stores `values` into the labour code whose LaborTypeID is `key`, or into a new one when `key` is
// null or names none. With `columns`, the stored code `key` is written and only those of its columns
// (the labour-code window's changed boxes); a code no longer stored fails with 3021 and nothing is
// added. Returns the LaborTypeID of the code stored. Shows nothing; failures throw.
qint64 StoreLabourCode(const QVariant& key, const LabourCodeValues& values,
                       const std::optional<QStringList>& columns = std::nullopt);
// The same with the values as columns of tblLaborTypes (the labour-code window's boxes).
qint64 StoreLabourCode(const QVariant& key, const ColumnValues& values,
                       const std::optional<QStringList>& columns = std::nullopt);
