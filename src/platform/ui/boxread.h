#pragma once
#include <QString>
#include <initializer_list>
#include <utility>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

class QLineEdit;
class QWidget;

// Reading boxes at a save. A text that is not a number or a date fails with error 13, and the
// description names the box, so that the user sees which box to correct: "Type mismatch: Quantity".
// An amount that money cannot hold fails with error 6 naming the box the same way.

// The name a user knows a box by: its accessible name when it has one (for boxes whose labels
// repeat), else the text of the label beside it (the label whose buddy it is, its label in a form,
// the label to its left in a grid or a row), else its object name; empty when it has none.
QString BoxCaption(const QWidget* box);

// Error 13 naming `box`; the failure carries the box (Failure::box).
[[noreturn]] void ThrowBoxMismatch(const QWidget* box);
// Error 6 naming `box`: "Overflow: Quantity"; the failure carries the box.
[[noreturn]] void ThrowBoxOverflow(const QWidget* box);

// Throws `failure`, about a stored column (Failure::column), again naming the box that shows the
// column and carrying it: " Box: Bill To Last Name, column: LastBill" in place of
// " Column: LastBill" in its description. `caption` names the box (BoxCaption when empty).
[[noreturn]] void ThrowColumnAtBox(const Failure& failure, const QString& caption, QObject* box);

// Runs `save`, a write of the columns that `boxes` show (column, box); a failure about one of those
// columns that names no box (a text too long for it, a column not there) names its box.
template <class Save>
void ColumnsAtBoxes(std::initializer_list<std::pair<const char*, QWidget*>> boxes, Save&& save) {
    try {
        std::forward<Save>(save)();
    } catch (const Failure& f) {
        if (f.column().isEmpty() || f.box()) throw;
        for (const auto& [column, box] : boxes)
            if (f.column().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                ThrowColumnAtBox(f, QString(), box);
        throw;
    }
}

// A box that a save refused gets the focus with its text selected, so that typing replaces it.
// The error tail does this for a reported failure that carries its box.
void SelectRefusedBox(QWidget* box);

// A save refuses what `box` holds: `message` (exclamation icon), then the box is selected.
void RefuseBox(QWidget* box, const QString& message);

// Runs `read`, a reading of `box`; a type mismatch or an overflow it fails with is reported
// naming the box.
template <class Read>
auto ReadBox(const QWidget* box, Read&& read) -> decltype(read()) {
    try {
        return std::forward<Read>(read)();
    } catch (const Failure& f) {
        if (f.number() == err::TypeMismatch) ThrowBoxMismatch(box);
        if (f.number() == err::Overflow) ThrowBoxOverflow(box);
        throw;
    }
}

// Runs `save`, a save of what `box` holds; an overflow it fails with that names no box of its own
// (the value would take an amount or the totals it counts in beyond money) is reported naming
// `box`, so that the save is refused at that box.
template <class Save>
auto OverflowAtBox(const QWidget* box, Save&& save) -> decltype(save()) {
    try {
        return std::forward<Save>(save)();
    } catch (const Failure& f) {
        if (f.number() != err::Overflow || f.box()) throw;
        ThrowBoxOverflow(box);
    }
}

// The number typed in `box` (as num::parse reads it); error 13 naming the box otherwise.
double BoxNumber(const QLineEdit* box);
