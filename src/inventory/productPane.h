#pragma once
#include <QList>

#include "lists/listTable.h"
#include "platform/ui/widgetkit.h"

class QGroupBox;
class QWidget;

// The boxes of a product's prices and stock in the pane under a product list.
struct ProductFigureBoxes {
    QWidget *unitPrice, *retailPrice, *retailPriceB, *retailPriceC, *retailPriceD;
    QWidget *onHand, *onOrder, *bestQuan, *minQuan;
};

// The disabled "Product Information" pane, "fmDetails", under a product list: the `left` boxes
// under their labels, then the pricing and the stocking frames.
QGroupBox* ProductPane(const QList<kit::PaneField>& left, const ProductFigureBoxes& boxes);

// The columns of a product list and of the product search's results. Widths in pixels at 15
// twips a pixel; the columns of no width carry the pane's and the export's values.
const ColumnTable& ProductListColumns();
