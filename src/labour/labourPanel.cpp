/*
 * Builds the parts that the two labour-code windows have in common: the detail panel, the column
 * table of their lists and the text of the default hours. Column numbers tie them together:
 * listColumns fixes the positions, the windows fill their rows in that order, and pairs() says
 * which position each box shows. A column that is added or moved therefore has to be changed in
 * all of these places.
 */
#include "labour/labourPanel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/core/numbers.h"
#include "platform/ui/listview.h"
#include "platform/ui/widgetkit.h"

namespace labourui {

namespace {

using kit::px;

QLineEdit* textBox(const char* name, const QString& text = {}) {
    QLineEdit* box = kit::textBox(name);
    box->setText(text);
    return box;
}

// Amounts read "0.00" until a row is shown in the panel.
QLineEdit* amountBox(const char* name) {
    QLineEdit* box = kit::numberBox(name);
    box->setText("0.00");
    return box;
}

}  // namespace

// Column 0, the key, has no box. Columns 6 to 8 are hidden in the list and are there to bring
// rates B to D to the panel.
QList<DetailPair> DetailPanel::pairs() const {
    return {{txtLaborCode, 1}, {txtLaborTitle, 2},   {txtLaborDesc, 3},    {txtRetailPrice, 4},
            {txtHrs, 5},       {txtRetailPriceB, 6}, {txtRetailPriceC, 7}, {txtRetailPriceD, 8}};
}

DetailPanel detailPanel(const QString& caption) {
    // The struct holds plain pointers and deletes nothing, so copies share the same widgets. The
    // caller has to place the frame in a window, whose widget tree then owns it.
    DetailPanel p{};
    p.txtLaborCode = textBox("txtLaborCode");
    p.txtLaborTitle = textBox("txtLaborTitle");
    p.txtLaborDesc = kit::descriptionBox("txtLaborDesc");
    p.txtRetailPrice = amountBox("txtRetailPrice");
    p.txtHrs = amountBox("txtHrs");
    p.txtRetailPriceB = amountBox("txtRetailPriceB");
    p.txtRetailPriceC = amountBox("txtRetailPriceC");
    p.txtRetailPriceD = amountBox("txtRetailPriceD");
    // Built before the outer frame, which takes it in as a child. Disabling that frame disables
    // this one too, so it needs no setting of its own.
    p.fmPricing = kit::detailPane({.name = "fmPricing", .caption = "Pricing Information "},
                                  {{{{"Labor Rate A", {p.txtRetailPrice}},
                                     {"Default HRS", {p.txtHrs}},
                                     {"Labor Rate B", {p.txtRetailPriceB}},
                                     {"Labor Rate C", {p.txtRetailPriceC}},
                                     {"Labor Rate D", {p.txtRetailPriceD}}}}});
    // Read, not edited: the whole panel is disabled.
    p.frame = kit::detailPane({.name = "Frame2", .caption = caption, .enabled = false},
                              {{{{"Labor Code", {p.txtLaborCode}},
                                 {"Labor Title", {p.txtLaborTitle}},
                                 {"Printed Description", {p.txtLaborDesc}, 1, Qt::AlignRight | Qt::AlignTop}},
                                1}},
                              {p.fmPricing});
    return p;
}

const ColumnTable& listColumns() {
    // Built on the first call and shared by later ones, so px() does not run during static
    // initialisation.
    static const ColumnTable columns = {{HiddenColumn("LaborTypeID"),
                                         {"Labor Code", px(1750)},
                                         {"Title", px(2750)},
                                         {"Description", px(2500)},
                                         {"Hourly Rate", px(1500), Qt::AlignRight},
                                         {"Default HRS", px(1500), Qt::AlignRight},
                                         HiddenColumn("PriceB"),
                                         HiddenColumn("PriceC"),
                                         HiddenColumn("PriceD")}};
    return columns;
}

QString hoursText(const QVariant& hours) {
    return hours.isNull() ? QString() : num::plainText(hours.toDouble());
}

}  // namespace labourui
