#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

// The parts of a work order that a dialog can change while the work-order window stays open, and
// its header (with its customer copy and equipment), which creating or saving a work order writes.
enum class WorkOrderList { Items, Labor, Sublet, Revisions, Payments, Header };

// Change notices between windows. A dialog that has committed rows of a work order says so here;
// the windows that show that work order listen and refill what they show. Nobody has to know
// which windows are open.
class Notices : public QObject {
    Q_OBJECT
  public:
    static Notices& instance();

  signals:
    // Rows of `what` of work order `woid` were stored, and its stored totals are up to date. A
    // window that shows that work order refills what it shows of it and shows the stored totals.
    void workOrderChanged(const QString& woid, WorkOrderList what);
};

// How a list of work orders keeps up with work orders created and saved elsewhere: after any
// number of work-order notices in a row, `update` runs once, from the event loop, with the
// numbers of the work orders they named (each once, in the order first named), for as long as
// `window` lives.
void RefillOnWorkOrderChanges(QObject* window, std::function<void(const QStringList& woids)> update);
