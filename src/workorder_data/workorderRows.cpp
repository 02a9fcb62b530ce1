/*
 * Writes one of a work order's rows, found by its WorkorderID, and reports which columns that
 * touched. WorkOrderRowTable picks the table, and StoreWorkOrderRow overrides the tax rates the
 * tax mode does not allow before WriteRecordRow gets the values.
 */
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

QStringList StoreWorkOrderRow(WorkOrderRow row, const QString& workOrderId, const ColumnValues& values,
                              const QStringList& columns, TaxMode taxMode) {
    QStringList fixed;
    if (row == WorkOrderRow::Header) {
        if (taxMode == TaxMode::OneRate) fixed << "SalesTaxRate2";
        if (taxMode == TaxMode::NoTax)
            fixed << "SalesTaxRate"
                  << "SalesTaxRate2";
    }
    // A row of which nothing is written is not read.
    if (columns.isEmpty() && fixed.isEmpty()) return {};
    Recordset stored(gConnection,
                     QString("SELECT * FROM %1 WHERE WorkorderID = ?").arg(WorkOrderRowTable(row)),
                     {workOrderId});
    if (stored.eof()) return {};
    ColumnValues written;
    // Values for fixed rates are dropped first, so that the 0 appended below is the one value the
    // list holds for each.
    for (const auto& value : values)
        if (!fixed.contains(value.first, Qt::CaseInsensitive)) written.append(value);
    for (const QString& column : fixed) written.append({column, 0.0});
    // A fixed rate that is 0 (or empty, which the totals read as 0) already does not move them.
    QStringList moved = columns;
    // This has to read the stored rates before the write replaces them. Under NoTax with stored
    // rates 0.07 and 0, SalesTaxRate is added to the result and SalesTaxRate2 is not.
    for (const QString& column : fixed)
        if (stored.number(column) != 0) moved << column;
    WriteRecordRow(stored, written, columns + fixed);
    return moved;
}
