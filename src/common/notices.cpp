/*
 * Gathers a burst of notices into one refill, through a list shared by the listener and a
 * zero-delay timer: W1, W2, W1 gives one update with W1, W2.
 */
#include "common/notices.h"

#include <QTimer>
#include <memory>
#include <utility>

Notices& Notices::instance() {
    static Notices notices;
    return notices;
}

void RefillOnWorkOrderChanges(QObject* window, std::function<void(const QStringList& woids)> update) {
    auto pending = std::make_shared<QStringList>();
    QObject::connect(&Notices::instance(), &Notices::workOrderChanged, window,
                     [window, pending, update](const QString& woid) {
                         if (pending->contains(woid)) return;
                         pending->append(woid);
                         if (pending->size() > 1) return;
                         QTimer::singleShot(0, window, [pending, update] {
                             // Emptied before update runs, so a notice raised during the refill
                             // starts a new batch.
                             const QStringList woids = std::exchange(*pending, {});
                             update(woids);
                         });
                     });
}
