#pragma once
#include <QString>
#include <utility>

#include "platform/core/errors.h"
#include "platform/core/failure.h"

class QLineEdit;
class QWidget;

// Reading boxes at a save. A text that is not a number or a date fails with error 13, and the
// description names the box, so that the user sees which box to correct: "Type mismatch: Quantity".

// The name a user knows a box by: its accessible name when it has one (for boxes whose labels
// repeat), else the text of the label beside it (the label whose buddy it is, its label in a form,
// the label to its left in a grid or a row), else its object name; empty when it has none.
QString BoxCaption(const QWidget* box);

// Error 13 naming `box`; the failure carries the box (Failure::box).
[[noreturn]] void ThrowBoxMismatch(const QWidget* box);

// A box that a save refused gets the focus with its text selected, so that typing replaces it.
// The error tail does this for a reported failure that carries its box.
void SelectRefusedBox(QWidget* box);

// A save refuses what `box` holds: `message` (exclamation icon), then the box is selected.
void RefuseBox(QWidget* box, const QString& message);

// Runs `read`, a reading of `box`; a type mismatch it fails with is reported naming the box.
template <class Read>
auto ReadBox(const QWidget* box, Read&& read) -> decltype(read()) {
    try {
        return std::forward<Read>(read)();
    } catch (const Failure& f) {
        if (f.number() != err::TypeMismatch) throw;
        ThrowBoxMismatch(box);
    }
}

// The number typed in `box` (as num::parse reads it); error 13 naming the box otherwise.
double BoxNumber(const QLineEdit* box);
