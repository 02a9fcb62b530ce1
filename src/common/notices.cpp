#include "common/notices.h"

#include <QTimer>
#include <memory>

Notices& Notices::instance() {
    static Notices notices;
    return notices;
}

void RefillOnWorkOrderChanges(QObject* window, std::function<void()> refill) {
    auto pending = std::make_shared<bool>(false);
    QObject::connect(&Notices::instance(), &Notices::workOrderChanged, window, [window, pending, refill] {
        if (*pending) return;
        *pending = true;
        QTimer::singleShot(0, window, [pending, refill] {
            *pending = false;
            refill();
        });
    });
}
