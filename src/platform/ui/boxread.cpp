/*
 * Finds the name a user knows a box by and puts it into the failures raised when the box's content
 * is refused. BoxCaption tries its sources in turn, and the private helpers search the parent's
 * layouts for a label. The throwing functions attach the box as well as its name, so that a
 * handler can pass it to SelectRefusedBox.
 */
#include "platform/ui/boxread.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/core/numbers.h"
#include "platform/ui/captionframe.h"
#include "platform/ui/dialogs.h"

namespace {

// The layout that holds `w` itself, searched from `layout` down.
QLayout* holderOf(QLayout* layout, const QWidget* w) {
    if (!layout) return nullptr;
    // indexOf sees only a layout's direct items, hence the depth-first descent. A widget or spacer
    // item gives a null layout, which ends its branch at the check above.
    if (layout->indexOf(const_cast<QWidget*>(w)) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = holderOf(layout->itemAt(i)->layout(), w)) return found;
    return nullptr;
}

// The label before item `index` of `layout`: in a form, its row's label; in a grid, the nearest
// widget to its left; in a row, the widget before it. A row without one is looked up as an item
// of the layout that holds the row.
QLabel* labelBefore(QLayout* layout, int index) {
    if (!layout || index < 0) return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = -1;
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        form->getItemPosition(index, &row, &role);
        QLayoutItem* label =
            role == QFormLayout::FieldRole ? form->itemAt(row, QFormLayout::LabelRole) : nullptr;
        return label ? qobject_cast<QLabel*>(label->widget()) : nullptr;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // The first item met going left decides: a spacer or another kind of widget gives null,
        // even with a label further left.
        for (int c = column - 1; c >= 0; --c)
            if (QLayoutItem* item = grid->itemAtPosition(row, c))
                return qobject_cast<QLabel*>(item->widget());
        return nullptr;
    }
    if (index > 0) {
        if (QWidget* before = layout->itemAt(index - 1)->widget()) return qobject_cast<QLabel*>(before);
    }
    // A nested layout's parent is the layout holding it, so a box that comes first in a row placed
    // as a form's field gets that form row's label. An outermost layout's parent is a widget, so
    // the cast gives null and the recursion ends.
    auto* holder = qobject_cast<QLayout*>(layout->parent());
    return holder ? labelBefore(holder, holder->indexOf(layout)) : nullptr;
}

QLabel* labelBeside(const QWidget* box) {
    const QWidget* parent = box->parentWidget();
    if (!parent) return nullptr;
    // A buddy is an explicit link, so it is preferred to any label found by position.
    for (QLabel* label : parent->findChildren<QLabel*>())
        if (label->buddy() == box) return label;
    QLayout* holder = holderOf(parent->layout(), box);
    return holder ? labelBefore(holder, holder->indexOf(const_cast<QWidget*>(box))) : nullptr;
}

}  // namespace

QString BoxCaption(const QWidget* box) {
    if (!box->accessibleName().isEmpty()) return box->accessibleName();
    QString text;
    if (const auto* frame = qobject_cast<const CaptionFrame*>(box->parentWidget()))
        text = frame->captionOf(box);
    if (text.isEmpty())
        if (const QLabel* label = labelBeside(box)) text = label->text();
    // Cleaned before the emptiness test: "&Quantity:" becomes "Quantity", while a label of only
    // ":" falls back to the object name.
    text = PlainCaption(text);
    return text.isEmpty() ? box->objectName() : text;
}

void ThrowBoxMismatch(const QWidget* box) {
    const QString caption = BoxCaption(box);
    throw Failure(err::TypeMismatch,
                  caption.isEmpty() ? QString("Type mismatch") : "Type mismatch: " + caption)
        .aboutBox(const_cast<QWidget*>(box));
}

void ThrowBoxOverflow(const QWidget* box) {
    const QString caption = BoxCaption(box);
    throw Failure(err::Overflow, caption.isEmpty() ? QString("Overflow") : "Overflow: " + caption)
        .aboutBox(const_cast<QWidget*>(box));
}

void ThrowColumnAtBox(const Failure& f, const QString& caption, QObject* box) {
    const auto* widget = qobject_cast<const QWidget*>(box);
    const QString named =
        " Box: " + (caption.isEmpty() && widget ? BoxCaption(widget) : caption) + ", column: ";
    QString description = f.description();
    // Replacing the marker leaves the column's name standing after it; a description without the
    // marker gets both names appended.
    if (description.contains(" Column: "))
        description.replace(" Column: ", named);
    else
        description += named + f.column();
    throw Failure(f.number(), description).aboutBox(box).aboutColumn(f.column());
}

void SelectRefusedBox(QWidget* box) {
    // A disabled widget cannot take the focus, so it is left alone.
    if (!box || !box->isEnabled()) return;
    box->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        text->selectAll();
}

void RefuseBox(QWidget* box, const QString& message) {
    MsgBox(message, mb::OKOnly | mb::Exclamation);
    SelectRefusedBox(box);
}

double BoxNumber(const QLineEdit* box) {
    return ReadBox(box, [box] { return num::parse(box->text()); });
}
