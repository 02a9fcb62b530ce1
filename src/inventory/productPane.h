#pragma once
#include <QList>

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
