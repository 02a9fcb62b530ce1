#include "customers/custWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace custui {

QWidget* banner(const QString& title, QLabel** titleLabel) {
    auto* band = new QWidget;
    QPalette pal = band->palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x00, 0x80));
    pal.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(pal);
    band->setAutoFillBackground(true);
    band->setMinimumHeight(41);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(10, 4, 10, 4);
    auto* label = new QLabel(title);
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(18);
    font.setBold(true);
    label->setFont(font);
    row->addWidget(label);
    row->addStretch(1);
    if (titleLabel) *titleLabel = label;
    return band;
}

QLineEdit* textBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    return box;
}

QPlainTextEdit* addressBox(const char* name) {
    auto* box = new QPlainTextEdit;
    box->setObjectName(name);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setTabChangesFocus(true);
    box->setFixedHeight(48);
    return box;
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setMinimumSize(150, 40);
    return b;
}

DetailPane detailPane(const char* thirdName, const QString& thirdLabel) {
    DetailPane p{};
    p.frame = new QGroupBox("Customer Information");
    auto* grid = new QGridLayout(p.frame);
    auto readOnly = [](QWidget* w) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        w->setPalette(pal);
    };
    auto box = [&](const char* name) {
        QLineEdit* b = textBox(name);
        b->setReadOnly(true);
        readOnly(b);
        return b;
    };
    auto label = [](const QString& text) {
        auto* l = new QLabel(text);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    p.txtFirstName = box("txtFirstName");
    p.txtLastName = box("txtLastName");
    p.txtThird = box(thirdName);
    p.txtCompanyName = box("txtCompanyName");
    p.txtHomeNumber = box("txtHomeNumber");
    p.txtWorkNumber = box("txtWorkNumber");
    p.txtBillingAddress = addressBox("txtBillingAddress");
    p.txtBillingAddress->setReadOnly(true);
    readOnly(p.txtBillingAddress);
    p.txtZip = box("txtZip");
    p.txtState = box("txtState");
    p.txtCity = box("txtCity");
    p.txtFaxNumber = box("txtFaxNumber");
    p.txtCellNumber = box("txtCellNumber");

    const QList<QPair<QString, QWidget*>> left = {
        {"First Name", p.txtFirstName},   {"Last Name", p.txtLastName},
        {thirdLabel, p.txtThird},         {"Company Name", p.txtCompanyName},
        {"Home Number", p.txtHomeNumber}, {"Work Number", p.txtWorkNumber},
    };
    for (int r = 0; r < left.size(); ++r) {
        grid->addWidget(label(left[r].first), r, 0);
        grid->addWidget(left[r].second, r, 1);
    }
    grid->addWidget(label("Billing Address"), 0, 2);
    grid->addWidget(p.txtBillingAddress, 0, 3, 2, 2);
    grid->addWidget(label("Postal, State"), 2, 2);
    grid->addWidget(p.txtZip, 2, 3);
    grid->addWidget(p.txtState, 2, 4);
    grid->addWidget(label("City"), 3, 2);
    grid->addWidget(p.txtCity, 3, 3, 1, 2);
    grid->addWidget(label("Fax Number"), 4, 2);
    grid->addWidget(p.txtFaxNumber, 4, 3, 1, 2);
    grid->addWidget(label("Cell Number"), 5, 2);
    grid->addWidget(p.txtCellNumber, 5, 3, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    return p;
}

}  // namespace custui
