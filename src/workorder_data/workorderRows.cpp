#include "workorder_data/workorderRows.h"

#include "common/session.h"
#include "platform/db/recordset.h"

QString WorkOrderRowTable(WorkOrderRow row) {
    switch (row) {
        case WorkOrderRow::Header:
            return "tblInvoices";
        case WorkOrderRow::Customer:
            return "tblInvCustomers";
        case WorkOrderRow::Equipment:
            break;
    }
    return "tblInvEquipment";
}

void StoreWorkOrderRow(WorkOrderRow row, const QString& workOrderId, const ColumnValues& values,
                       const QStringList& columns, TaxMode taxMode) {
    Recordset stored(gConnection,
                     QString("SELECT * FROM %1 WHERE WorkorderID = ?").arg(WorkOrderRowTable(row)),
                     {workOrderId});
    if (stored.eof()) return;
    QStringList fixed;
    if (row == WorkOrderRow::Header) {
        if (taxMode == TaxMode::OneRate) fixed << "SalesTaxRate2";
        if (taxMode == TaxMode::NoTax)
            fixed << "SalesTaxRate"
                  << "SalesTaxRate2";
    }
    ColumnValues written;
    for (const auto& value : values)
        if (!fixed.contains(value.first, Qt::CaseInsensitive)) written.append(value);
    for (const QString& column : fixed) written.append({column, 0.0});
    WriteRecordRow(stored, written, columns + fixed);
}
