#pragma once
#include <QObject>
#include <QString>

// The parts of a work order that a dialog can change while the work-order window stays open.
enum class WorkOrderList { Items, Labor, Sublet, Revisions, Payments };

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
