#pragma once
#include <QString>
#include <QStringList>

#include "lists/recordTable.h"
#include "workorder_data/totals.h"

// The rows of a work order that its window writes from its boxes: the header (tblInvoices), the
// customer copy (tblInvCustomers) and the equipment (tblInvEquipment).
enum class WorkOrderRow { Header, Customer, Equipment };

// The table of a work order's row.
QString WorkOrderRowTable(WorkOrderRow row);

// Writes `values` into the work order's row, and of it only `columns` (a save's changed columns,
// every one for a row not loaded). A row the work order lacks is skipped. Of the header, the tax
// rates that `taxMode` fixes are stored as 0 whatever the values say (one rate: the second; no
// tax: both), when they differ from the stored ones. Shows nothing; failures throw. Returns the
// columns written (none when the row is missing).
QStringList StoreWorkOrderRow(WorkOrderRow row, const QString& workOrderId, const ColumnValues& values,
                              const QStringList& columns, TaxMode taxMode = TaxMode::Unset);
