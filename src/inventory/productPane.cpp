/*
 * Supplies the two parts that product lists share: the pane with a product's details and the table
 * of list columns. The pane shows values that the list holds in its columns, also in those of
 * width 0.
 */
#include "inventory/productPane.h"

#include <QGroupBox>

QGroupBox* ProductPane(const QList<kit::PaneField>& left, const ProductFigureBoxes& boxes) {
    QGroupBox* pricing = kit::labelledFrame("Pricing Information ", {{"Product Cost", boxes.unitPrice},
                                                                     {"Retail Price", boxes.retailPrice},
                                                                     {"Retail Price B", boxes.retailPriceB},
                                                                     {"Retail Price C", boxes.retailPriceC},
                                                                     {"Retail Price D", boxes.retailPriceD}});
    QGroupBox* stocking = kit::labelledFrame("Stocking Information", {{"Qty On Hand", boxes.onHand},
                                                                      {"Qty On Order", boxes.onOrder},
                                                                      {"Best Quantity", boxes.bestQuan},
                                                                      {"Minimun Quantity", boxes.minQuan}});
    // Disabling the pane disables the boxes inside it for the user, while code can still set their
    // contents.
    return kit::detailPane({.name = "fmDetails",
                            .caption = "Product Information ",
                            .labels = kit::PaneLabels::Above,
                            .enabled = false},
                           {{left}}, {pricing, stocking});
}

// The table is built at the first call and then shared, so the reference stays valid until the
// program ends. Positions matter more than captions: the product search reads the prices and stock
// by column number, so a column added in the middle moves everything behind it.
const ColumnTable& ProductListColumns() {
    static const ColumnTable columns = {{
        {"Product Number", 133},
        {"Product Catagoy", 117},
        {"Product Description", 183},
        {"Unit Price", 100, Qt::AlignRight},
        {"Retail Price", 100, Qt::AlignRight},
        {"On Hand", 100, Qt::AlignRight},
        {"On Order", 0},
        {"Best Quantity", 0},
        {"Min Quantity", 0},
        {"PriceB", 0},
        {"PriceC", 0},
        {"PriceD", 0},
    }};
    return columns;
}
