/*
 * Keeps the on-hand counts of products in step with the lines that use them. MoveLineStock looks
 * up the products of the old and the new line, corrects the counted ones and hands back a count
 * that has run out, which StockLevelNotice can put into words.
 */
#include "workorder_data/stock.h"

#include "common/session.h"
#include "platform/core/numbers.h"
#include "platform/db/recordset.h"

bool IsStockCounted(const QVariant& stockFlag, const QVariant& onHand) {
    return !stockFlag.isNull() && stockFlag.toLongLong() == -1 && !onHand.isNull();
}

QVariant MoveLineStock(const std::optional<StockLine>& before, const StockLine& after) {
    auto product = [](const QString& part) {
        return Recordset(gConnection, "SELECT * FROM tblProducts WHERE PartID = ?", {part});
    };
    auto counted = [](const Recordset& p) {
        return !p.eof() && IsStockCounted(p.value("Stock"), p.value("OnHand"));
    };
    auto change = [](Recordset& p, double givenBack, double taken) {
        p.setValue("OnHand", p.number("OnHand") + givenBack - taken);
        p.update();
    };

    Recordset now = product(after.part);
    if (before) {
        Recordset was = product(before->part);
        // The stored numbers are compared, not the typed ones, so a difference in letter case
        // still means one product. With 10 on hand, changing a line from 3 to 5 stores 10 + 3 - 5
        // = 8.
        if (!was.eof() && !now.eof() && was.text("PartID") == now.text("PartID")) {
            if (counted(now)) change(now, before->quantity, after.quantity);
        } else {
            if (counted(was)) change(was, before->quantity, 0);
            if (counted(now)) change(now, 0, after.quantity);
        }
    } else if (counted(now)) {
        change(now, 0, after.quantity);
    }
    // Tested after the move: 4 on hand with 5 taken returns -1.
    if (counted(now) && now.number("OnHand") <= 0) return now.value("OnHand");
    return {};
}

QString StockLevelNotice(const QString& part, const QVariant& level) {
    return "After adding part number " + part + " your current stock level will be " +
           num::plainText(level.toDouble()) + ".";
}
