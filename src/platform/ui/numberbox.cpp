/*
 * A focus gained by mouse sets a flag that the press following it uses up; the base press handler
 * runs first, since placing the cursor would clear the selection.
 */
#include "platform/ui/numberbox.h"

#include <QFocusEvent>
#include <QMouseEvent>

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

void NumberBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    selectOnPress_ = event->reason() == Qt::MouseFocusReason;
}

void NumberBox::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    if (selectOnPress_ && event->button() == Qt::LeftButton) selectAll();
    selectOnPress_ = false;
}
