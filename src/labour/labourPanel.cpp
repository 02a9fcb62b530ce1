#include "labour/labourPanel.h"

#include <QGridLayout>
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

QLineEdit* amountBox(const char* name) {
    QLineEdit* box = kit::numberBox(name);
    box->setText("0.00");
    return box;
}

}  // namespace

QList<DetailPair> DetailPanel::pairs() const {
    return {{txtLaborCode, 1}, {txtLaborTitle, 2},   {txtLaborDesc, 3},    {txtRetailPrice, 4},
            {txtHrs, 5},       {txtRetailPriceB, 6}, {txtRetailPriceC, 7}, {txtRetailPriceD, 8}};
}

DetailPanel detailPanel(const QString& caption) {
    using kit::fieldLabel;
    DetailPanel p{};
    p.frame = new QGroupBox(caption);
    p.frame->setObjectName("Frame2");
    p.txtLaborCode = textBox("txtLaborCode");
    p.txtLaborTitle = textBox("txtLaborTitle");
    p.txtLaborDesc = kit::descriptionBox("txtLaborDesc");
    p.txtRetailPrice = amountBox("txtRetailPrice");
    p.txtHrs = amountBox("txtHrs");
    p.txtRetailPriceB = amountBox("txtRetailPriceB");
    p.txtRetailPriceC = amountBox("txtRetailPriceC");
    p.txtRetailPriceD = amountBox("txtRetailPriceD");

    auto* grid = new QGridLayout(p.frame);
    grid->addWidget(fieldLabel("Labor Code"), 0, 0);
    grid->addWidget(p.txtLaborCode, 0, 1);
    grid->addWidget(fieldLabel("Labor Title"), 1, 0);
    grid->addWidget(p.txtLaborTitle, 1, 1);
    grid->addWidget(fieldLabel("Printed Description"), 2, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(p.txtLaborDesc, 2, 1);
    grid->setColumnStretch(1, 1);

    p.fmPricing = new QGroupBox("Pricing Information ");
    p.fmPricing->setObjectName("fmPricing");
    auto* pricing = new QGridLayout(p.fmPricing);
    const QList<QPair<QString, QLineEdit*>> rows = {{"Labor Rate A", p.txtRetailPrice},
                                                    {"Default HRS", p.txtHrs},
                                                    {"Labor Rate B", p.txtRetailPriceB},
                                                    {"Labor Rate C", p.txtRetailPriceC},
                                                    {"Labor Rate D", p.txtRetailPriceD}};
    for (int i = 0; i < rows.size(); ++i) {
        pricing->addWidget(fieldLabel(rows[i].first), i, 0);
        pricing->addWidget(rows[i].second, i, 1);
    }
    grid->addWidget(p.fmPricing, 0, 2, 3, 1);
    // Read, not edited: the whole panel is disabled.
    p.frame->setEnabled(false);
    return p;
}

void setListColumns(ListView* list) {
    list->setColumnLayout({{"LaborTypeID", 0},
                           {"Labor Code", px(1750)},
                           {"Title", px(2750)},
                           {"Description", px(2500)},
                           {"Hourly Rate", px(1500), Qt::AlignRight},
                           {"Default HRS", px(1500), Qt::AlignRight},
                           {"PriceB", 0},
                           {"PriceC", 0},
                           {"PriceD", 0}});
    for (int c : {0, 6, 7, 8}) list->setColumnHidden(c, true);
}

QString hoursText(const QVariant& hours) {
    return hours.isNull() ? QString() : num::plainText(hours.toDouble());
}

}  // namespace labourui
