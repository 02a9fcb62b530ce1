/*
 * Writes labour codes to tblLaborTypes. The overload taking LabourCodeValues turns the fields that
 * are set into column values and hands them to the overload taking ColumnValues, which opens the
 * row and writes it.
 */
#include "workorder_data/labourcodes.h"

#include "common/session.h"
#include "platform/core/errors.h"
#include "platform/core/failure.h"
#include "platform/db/recordset.h"

qint64 StoreLabourCode(const QVariant& key, const LabourCodeValues& values,
                       const std::optional<QStringList>& columns) {
    ColumnValues written;
    const std::pair<const char*, const std::optional<QString>*> texts[] = {
        {"LaborCode", &values.code}, {"Title", &values.title}, {"Desciption", &values.description}};
    for (const auto& [column, text] : texts)
        if (*text) written.append({column, **text});
    // Unlike the other fields this one cannot be left out, so it is in every list of values; true
    // is stored as -1.
    written.append({"Taxable", values.taxable ? -1 : 0});
    if (values.hours) written.append({"Hours", *values.hours});
    const char* const rateColumns[] = {"LaborRateA", "LaborRateB", "LaborRateC", "LaborRateD"};
    for (size_t i = 0; i < values.rates.size(); ++i)
        if (values.rates[i]) written.append({rateColumns[i], *values.rates[i]});
    return StoreLabourCode(key, written, columns);
}

qint64 StoreLabourCode(const QVariant& key, const ColumnValues& values,
                       const std::optional<QStringList>& columns) {
    Recordset rs = key.isNull()
                       ? Recordset(gConnection, "SELECT * FROM tblLaborTypes WHERE 1 = 0")
                       : Recordset(gConnection, "SELECT * FROM tblLaborTypes WHERE LaborTypeID = ?", {key});
    // Read before the write, while an empty recordset still tells that no row matched, whether the
    // key was null or unknown.
    const bool added = rs.eof();
    WriteRecordRow(rs, values, columns);
    return added ? rs.integer("LaborTypeID") : key.toLongLong();
}
