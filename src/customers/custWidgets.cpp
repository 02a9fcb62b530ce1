/*
 * Builds the widgets that the customer windows have in common, so that they look and behave alike.
 * The boxes and buttons are made without a parent and get one when a layout or pane takes them in.
 * detailPane creates its boxes first, has kit::detailPane arrange them, and returns the pointers
 * so that the window can fill them.
 */
#include "customers/custWidgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace custui {

kit::Band banner(const QString& title, const QList<QWidget*>& trailing) {
    return kit::band(
        title,
        {.colour = QColor(0x80, 0x00, 0x80), .fontFamily = "MS Sans Serif", .margin = 4, .leastHeight = 41},
        trailing);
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
    // Tab moves on to the next box instead of putting a tab into the address.
    box->setTabChangesFocus(true);
    // The height is fixed, so a longer address is reached with the scroll bar, which is always
    // shown.
    box->setFixedHeight(48);
    return box;
}

QPushButton* button(const char* name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setMinimumSize(150, 40);
    return b;
}

// The struct only carries pointers and deletes nothing. The caller chooses the name and label of
// the third box; the other names are fixed, so two panes in one window would share them.
DetailPane detailPane(const char* thirdName, const QString& thirdLabel) {
    DetailPane p{};
    p.txtFirstName = textBox("txtFirstName");
    p.txtLastName = textBox("txtLastName");
    p.txtThird = textBox(thirdName);
    p.txtCompanyName = textBox("txtCompanyName");
    p.txtHomeNumber = textBox("txtHomeNumber");
    p.txtWorkNumber = textBox("txtWorkNumber");
    p.txtBillingAddress = addressBox("txtBillingAddress");
    p.txtZip = textBox("txtZip");
    p.txtState = textBox("txtState");
    p.txtCity = textBox("txtCity");
    p.txtFaxNumber = textBox("txtFaxNumber");
    p.txtCellNumber = textBox("txtCellNumber");
    p.frame = kit::detailPane(
        {.caption = "Customer Information", .labels = kit::PaneLabels::Bold, .readOnlyBoxes = true},
        {{{{"First Name", {p.txtFirstName}},
           {"Last Name", {p.txtLastName}},
           {thirdLabel, {p.txtThird}},
           {"Company Name", {p.txtCompanyName}},
           {"Home Number", {p.txtHomeNumber}},
           {"Work Number", {p.txtWorkNumber}}},
          1},
         {{{"Billing Address", {p.txtBillingAddress}, 2},
           {"Postal, State", {p.txtZip, p.txtState}},
           {"City", {p.txtCity}},
           {"Fax Number", {p.txtFaxNumber}},
           {"Cell Number", {p.txtCellNumber}}},
          1}});
    return p;
}

}  // namespace custui
