#pragma once
#include <QList>
#include <QString>

#include "platform/ui/widgetkit.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

// Pieces that the customer windows share.
namespace custui {

// The purple band across the top of a customer window, with its title in white and `trailing`
// at its right.
kit::Band banner(const QString& title, const QList<QWidget*>& trailing = {});
QLineEdit* textBox(const char* name);
QPlainTextEdit* addressBox(const char* name);
QPushButton* button(const char* name, const QString& caption);

// The read-only "Customer Information" pane under a customer list.
struct DetailPane {
    QGroupBox* frame;
    QLineEdit *txtFirstName, *txtLastName, *txtCompanyName, *txtHomeNumber, *txtWorkNumber, *txtZip,
        *txtState, *txtCity, *txtFaxNumber, *txtCellNumber;
    QPlainTextEdit* txtBillingAddress;
    // The third box of the left column: the spouse's name, or the e-mail address.
    QLineEdit* txtThird;
};
DetailPane detailPane(const char* thirdName, const QString& thirdLabel);

}  // namespace custui
