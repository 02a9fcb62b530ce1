/*
 * Writes one labour line and the work order's totals in a single transaction. The work order is
 * checked first, then the row is opened or added, filled and updated. The totals are stored last
 * so that they include the line, and a throw at any step comes before the commit.
 */
#include "workorder_lines/labourLine.h"

#include "common/session.h"
#include "platform/db/recordset.h"
#include "workorder_data/modGlobals.h"
#include "workorder_data/workorderRow.h"
#include "workorder_lines/lineDialogParts.h"

void StoreLabourLine(const QString& workOrder, const QVariant& key, const LabourLineValues& values,
                     const std::optional<QStringList>& columns) {
    const bool added = key.isNull();
    Transaction transaction(gConnection);
    RequireWorkOrder(workOrder);
    Recordset line = linedialog::rowToSave("tblInvLabor", "LaborID", key, workOrder);
    if (!added && line.eof()) throw RowGone(kLineGone);
    if (!added && columns) line.writeOnly(*columns);
    if (added) line.setValue("LaborTypeID", values.laborType ? QVariant(*values.laborType) : QVariant());
    if (!values.code.isEmpty()) line.setValue("LaborCode", values.code);
    if (!values.title.isEmpty()) line.setValue("Title", values.title);
    if (!values.description.isEmpty())
        line.setValue("Description", values.description);
    else if (added)
        line.setValue("Description", "-");
    if (values.hours) line.setValue("EstTime", *values.hours);
    if (values.rate) line.setValue("LaborRate", *values.rate);
    // Unlike the optional values, taxable has no "left out" state: it is set on each save, and
    // only the columns list can keep the stored flag.
    line.setValue("LaborTaxable", values.taxable ? -1 : 0);
    line.update();
    StoreInvoiceTotals(workOrder);
    transaction.commit();
}
