/*
 * Writes one product line, moves the stock by the difference and stores the work order's totals,
 * all in one transaction. The stored part and quantity are read before the new values are set,
 * since the stock change is worked out from both. The result tells the caller whether a line was
 * written and whether there is a stock count to report.
 */
#include "workorder_lines/productLine.h"

#include "common/session.h"
#include "platform/db/recordset.h"
#include "workorder_data/modGlobals.h"
#include "workorder_data/stock.h"
#include "workorder_data/workorderRow.h"
#include "workorder_lines/lineDialogParts.h"

ProductLineSaved StoreProductLine(const QString& workOrder, const QVariant& key,
                                  const ProductLineValues& values,
                                  const std::optional<QStringList>& columns) {
    const bool added = key.isNull();
    if (values.description.isEmpty() || (added && values.part.isEmpty())) return {};
    Transaction transaction(gConnection);
    RequireWorkOrder(workOrder);
    Recordset line = linedialog::rowToSave("tblInvProducts", "WorkOrderPartID", key, workOrder);
    if (!added && line.eof()) throw RowGone(kLineGone);
    const auto writes = [&](const char* column) {
        return added || !columns || columns->contains(column, Qt::CaseInsensitive);
    };
    if (!added && columns) line.writeOnly(*columns);

    // The line as stored now, read inside the write: the stock moves from it to the line written.
    std::optional<StockLine> before;
    if (!added) before = StockLine{line.text("PartID"), line.number("Quantity")};
    // before is empty only for a new line, and such a line has passed the check for a part number
    // above, so before->part is never read then.
    const QString part = !values.part.isEmpty() && writes("PartID") ? values.part : before->part;
    // A typed quantity counts only if its column is written: with 5 stored, 8 typed and Quantity
    // not among the columns, it stays 5 and moves no stock.
    const double quantity = values.quantity && writes("Quantity") ? *values.quantity
                            : before                              ? before->quantity
                                                                  : 0;

    ProductLineSaved saved;
    if (!before || before->part != part || before->quantity != quantity)
        saved.stockLeft = MoveLineStock(before, {part, quantity});
    if (!saved.stockLeft.isNull()) saved.stockPart = part;

    if (!values.part.isEmpty()) line.setValue("PartID", values.part);
    line.setValue("PartDescription", values.description);
    if (values.quantity) line.setValue("Quantity", *values.quantity);
    if (values.price) line.setValue("Price", *values.price);
    if (values.cost) line.setValue("cost", *values.cost);
    line.setValue("PartTaxable", values.taxable ? -1 : 0);
    line.update();
    StoreInvoiceTotals(workOrder);
    transaction.commit();
    saved.stored = true;
    return saved;
}
