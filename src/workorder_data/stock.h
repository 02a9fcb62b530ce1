#pragma once
#include <QString>
#include <QVariant>
#include <optional>

// The stock that product lines take from the inventory.

// A product line as the stock sees it: the product number it names and its quantity.
struct StockLine {
    QString part;
    double quantity = 0;
};

// A product's stock is counted when its Stock flag is yes (-1) and it has an on-hand count.
bool IsStockCounted(const QVariant& stockFlag, const QVariant& onHand);

// Moves a product line's quantity in the stock of the products it names: the product the line
// named (`before`; none for a new line) gets its quantity back and the product it names now
// (`after`) gives its quantity; when both are the same product only the difference is taken.
// Products are found by number without regard to case; only counted products change. Counts are
// whole numbers, so a fractional result is stored rounded, halves to even. Runs in the caller's
// transaction and shows nothing: the new count of `after`'s product is returned when that product
// is counted and has none left (zero or less), for the caller to report once the transaction has
// ended; otherwise no value.
QVariant MoveLineStock(const std::optional<StockLine>& before, const StockLine& after);

// The notice of a count that has run out: "After adding part number P1 your current stock level
// will be 0."
QString StockLevelNotice(const QString& part, const QVariant& level);
