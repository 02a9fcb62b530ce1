/*
 * Closes a window as its frame would: an MDI child through its subwindow, another window by a
 * close event sent to its native handle.
 */
#include "support/frame_close.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QWidget>
#include <QWindow>

void CloseFromFrame(QWidget& window) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget())) {
        frame->close();
        return;
    }
    QWindow* handle = window.windowHandle();
    // A widget that has no native window yet has no handle to receive the event.
    if (!handle) {
        window.close();
        return;
    }
    QCloseEvent event;
    QCoreApplication::sendEvent(handle, &event);
}
