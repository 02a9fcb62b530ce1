/*
 * Adds or updates one tblVendors row through a recordset that is opened empty for a new supplier.
 */
#include "suppliers/modSuppliers.h"

#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"

QString StoreSupplier(const QString& vendorId, const ColumnValues& values,
                      const std::optional<QStringList>& columns) {
    const bool adding = vendorId.isEmpty() || vendorId == "0";
    Recordset rs = adding ? Recordset(gConnection, "SELECT * FROM tblVendors WHERE 1 = 0")
                          : Recordset(gConnection, "SELECT * FROM tblVendors WHERE VendorID = ?", {vendorId});
    // An empty recordset means a new row further on, so a vanished supplier has to be stopped
    // here.
    if (!adding && rs.eof()) throw Failure(err::NoCurrentRecord, "No current record.");
    // `columns` limits an update only.
    WriteRecordRow(rs, values, adding ? std::nullopt : columns);
    return adding ? QString::number(rs.integer("VendorID")) : vendorId;
}
