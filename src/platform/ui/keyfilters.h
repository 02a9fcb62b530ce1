#pragma once
#include <QChar>
#include <functional>

class QLineEdit;
class QWidget;

// Key and focus handling of edit boxes, shared by every window that has numeric boxes.

// The key filter of numeric boxes: keeps "." (46), Backspace (8), the digits and `extraKey`
// when one is given (0 means none); any other key code becomes 0, so that the key is dropped.
void DecimalKeyFilter(int& keyAscii, int extraKey = 0);

// Runs `handler` for every character typed into `box` (its code, as keyAscii) before the box sees
// it; a handler that sets the code to 0 drops the key. Keys that type no character (arrows,
// Delete, Home...) and Ctrl+A, which selects all, are not filtered.
void OnKeyPress(QWidget* box, std::function<void(int& keyAscii)> handler);
// Runs `handler` for every key pressed in `box`, with 13 for Enter (either Return key) and Qt's
// key code for other keys; the box still receives the key.
void OnKeyDown(QWidget* box, std::function<void(int keyCode)> handler);
// Runs `handler` when `box` loses or receives the keyboard focus.
void OnLostFocus(QWidget* box, std::function<void()> handler);
void OnGotFocus(QWidget* box, std::function<void()> handler);
// Removes the handlers above from every box under `root`. A window calls it in its destructor,
// so that focus moving away from a box while the window is taken down runs none of its handlers.
void RemoveBoxHandlers(QWidget* root);

// A number box left empty reads "0" when it loses the focus, a currency box left empty holds the
// amount 0; other texts stay as they are.
void ZeroIfBlank(QLineEdit* box);
// A read-only box that passes the focus on to another control when it receives it.
void RedirectFocus(QWidget* to);
