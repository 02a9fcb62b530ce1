/*
 * Defines the messages for deleted rows and tests for a work order's header: selecting a constant
 * gives null without a row.
 */
#include "workorder_data/workorderRow.h"

#include "common/session.h"

const QString kWorkOrderGone = "This work order no longer exists in the database.";
const QString kLineGone = "This line no longer exists in the database.";

void RequireWorkOrder(const QString& woid) {
    if (gConnection.scalar("SELECT 1 FROM tblInvoices WHERE WorkorderID = ?", {woid}).isNull())
        throw RowGone(kWorkOrderGone);
}
