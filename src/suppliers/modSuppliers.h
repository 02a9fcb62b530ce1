#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "lists/recordTable.h"

// Writes a supplier (tblVendors): the row whose VendorID is `vendorId`, or a new row when it is
// empty or "0". Only the values given are written, and of a stored row only those in `columns`
// when that is given (the supplier window's changed boxes); a supplier no longer stored fails with
// 3021 and nothing is written. Returns the VendorID of the row written. Shows nothing.
QString StoreSupplier(const QString& vendorId, const ColumnValues& values,
                      const std::optional<QStringList>& columns = std::nullopt);
