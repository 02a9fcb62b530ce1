#pragma once
#include <QChar>

class QLineEdit;

// The key filter of numeric boxes: a typed character reaches the box only when it is a digit
// "0" to "9", the decimal point or Backspace, or the one extra character a box names ("-" for a
// card number, "/" for a date). Everything else typed, Enter and other control characters
// included, is dropped. Text that reaches a box another way (pasting) is not filtered.

// Returns `keyAscii` when it may reach the box, 0 when it is dropped.
int DecimalKeyFilter(int keyAscii, QChar extra = QChar());

// Applies DecimalKeyFilter to every character typed into `box`.
void InstallDecimalKeyFilter(QLineEdit& box, QChar extra = QChar());
