#pragma once
#include <QString>
#include <QVariant>

#include "platform/core/currency.h"

// Money rounding: every amount that becomes money goes through here.

// Rounds an amount to whole cents: a floating-point value is first taken to 15 significant digits
// (money is used as it is), then halves go away from zero (0.125 -> 0.13, -7.485 -> -7.49).
// An empty value and a text that is not a number give 0; an amount beyond the money range shows
// "6 Overflow" and gives 0. Never fails to its caller.
Currency RoundToCents(const QVariant& value);
inline Currency RoundToCents(double value) { return RoundToCents(QVariant(value)); }
// The same rounding with the message it would show put into *message instead.
Currency RoundToCents(const QVariant& value, QString* message);
