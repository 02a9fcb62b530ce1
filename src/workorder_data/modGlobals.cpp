#include "workorder_data/modGlobals.h"

#include "common/errorreport.h"
#include "common/session.h"
#include "platform/db/recordset.h"
#include "workorder_data/payments.h"
#include "workorder_data/totals.h"

namespace {

bool isYes(const QVariant& flag) { return !flag.isNull() && flag.toLongLong() == -1; }

// The header's rates and the lines of one work order, read for the totals. A line whose work-order
// number differs from `id` other than in case does not count.
TotalsInput readTotalsInput(Recordset& header, const QString& id) {
    TotalsInput in;
    // The columns the totals read, and no more: a labour line's description can be long.
    Recordset products(
        gConnection,
        "SELECT WorkorderID, Price, Quantity, PartTaxable FROM tblInvProducts WHERE WorkOrderID = ?", {id},
        OpenMode::Forward);
    Recordset labour(
        gConnection,
        "SELECT WorkorderID, LaborRate, EstTime, LaborTaxable FROM tblInvLabor WHERE WorkOrderID = ?", {id},
        OpenMode::Forward);
    Recordset sublets(gConnection,
                      "SELECT WorkorderID, SubletSell, SubletTaxable FROM tblInvSublet WHERE WorkOrderID = ?",
                      {id}, OpenMode::Forward);
    auto readLines = [&](Recordset& lines, const char* price, const char* quantity, const char* taxable,
                         QList<TotalsLine>& out) {
        for (; !lines.eof(); lines.moveNext()) {
            if (lines.text("WorkorderID") != id) continue;
            out.append({lines.money(price), lines.number(quantity), isYes(lines.value(taxable))});
        }
    };
    readLines(products, "Price", "Quantity", "PartTaxable", in.products);
    readLines(labour, "LaborRate", "EstTime", "LaborTaxable", in.labour);
    for (; !sublets.eof(); sublets.moveNext()) {
        if (sublets.text("WorkorderID") != id) continue;
        in.sublets.append({sublets.money("SubletSell"), isYes(sublets.value("SubletTaxable"))});
    }
    if (header.eof()) {
        // Without a header row a taxable line's discount cannot be read: that fails as such.
        for (const QList<TotalsLine>* lines : {&in.products, &in.labour})
            for (const TotalsLine& line : *lines)
                if (line.taxable) header.value("PartsDisC");
        return in;
    }
    in.discountRate = header.number("PartsDisC");
    in.taxRate1 = header.number("SalesTaxRate");
    in.taxRate2 = header.number("SalesTaxRate2");
    in.shipping = header.money("WOShippingTotal");
    in.taxExempt = isYes(header.value("TaxExempt"));
    return in;
}

// The nine totals of `header`'s work order as `in` makes them, paired with their columns.
QList<std::pair<const char*, Currency>> totalColumns(const TotalsInput& in) {
    const WorkOrderTotals t = ComputeWorkOrderTotals(in);
    return {
        {"WOTotal", t.total},       {"WOSubTotal", t.subTotal},  {"WOPartsTotal", t.parts},
        {"WOLaborTotal", t.labour}, {"WOSubletTotal", t.sublet}, {"WOTax", t.tax1},
        {"WOTax2", t.tax2},         {"WODisc", t.discount},      {"WONonTax", t.nonTaxable},
    };
}

bool holds(const Recordset& header, const char* column, Currency value) {
    return !header.isNull(column) && header.money(column) == value;
}

// True when the stored totals and paid total of work order `id` are those of its rows as stored
// (also when it has no header row, which has nothing to hold them).
bool totalsInStep(const QString& id) {
    Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkOrderID = ?", {id}, OpenMode::Forward);
    const TotalsInput in = readTotalsInput(header, id);
    if (header.eof()) return true;
    for (const auto& [column, value] : totalColumns(in))
        if (!holds(header, column, value)) return false;
    return holds(header, "WOPayTotal", PaidTotal(id));
}

}  // namespace

void StoreInvoiceTotals(const QString& id) {
    Recordset header(gConnection, "SELECT * FROM tblInvoices WHERE WorkOrderID = ?", {id});
    const TotalsInput in = readTotalsInput(header, id);
    if (header.eof()) return;
    const auto columns = totalColumns(in);

    // Only totals that differ from the stored ones are written, so that showing a work order whose
    // totals are right writes nothing.
    bool changed = false;
    for (const auto& [column, value] : columns) {
        if (holds(header, column, value)) continue;
        header.setValue(column, value);
        changed = true;
    }
    if (changed) header.update();
}

bool HeaderColumnsMoveTotals(const QStringList& headerColumns) {
    static const QStringList read = {"PartsDisC", "SalesTaxRate", "SalesTaxRate2", "WOShippingTotal",
                                     "TaxExempt"};
    for (const QString& column : headerColumns)
        if (read.contains(column, Qt::CaseInsensitive)) return true;
    return false;
}

bool InvTotalCalc(const QString& WorkOrderID) {
    return ErrorTail("InvTotalCalc", [&] {
        // A work order whose totals are right is only read.
        if (totalsInStep(WorkOrderID)) return;
        // Read again inside the write: no other workstation can add a row between the reading of
        // the rows and the writing of what they add up to.
        Transaction transaction(gConnection);
        StoreInvoiceTotals(WorkOrderID);
        StorePaymentTotal(WorkOrderID);
        transaction.commit();
    });
}
