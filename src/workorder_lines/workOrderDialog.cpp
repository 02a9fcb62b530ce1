/*
 * Tells typed text from stored values by comparing the boxes' present texts with a remembered
 * copy, and closes the dialog only once that typing is stored or given up.
 */
#include "workorder_lines/workOrderDialog.h"

#include <QCloseEvent>

#include "lists/modRecordSave.h"
#include "platform/ui/widgetkit.h"

QString WorkOrderDialogTitle(const QString& caption, const QString& workOrder) {
    return workOrder.isEmpty() ? caption : caption + " - Work Order " + workOrder;
}

bool WorkOrderDialog::closeWithWorkOrder() {
    // A dialog that is not on screen counts as closed, without a question.
    if (!isVisible()) return true;
    QCloseEvent event;
    if (!CloseRecordWindow(event, holdsTypedLine(), [this] { return saveTyped(); })) return false;
    close();
    return true;
}

void WorkOrderDialog::watchBoxes(QWidget* boxes) {
    boxes_ = boxes;
    markUnchanged();
}

void WorkOrderDialog::markUnchanged() { unchanged_ = boxes_ ? kit::boxTexts(boxes_) : QStringList(); }

bool WorkOrderDialog::holdsTypedLine() const { return boxes_ && kit::boxTexts(boxes_) != unchanged_; }
