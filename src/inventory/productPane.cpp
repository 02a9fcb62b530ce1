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
    return kit::detailPane({.name = "fmDetails",
                            .caption = "Product Information ",
                            .labels = kit::PaneLabels::Above,
                            .enabled = false},
                           {{left}}, {pricing, stocking});
}
