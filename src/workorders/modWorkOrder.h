#pragma once
#include <QString>

// Creates a work order with the company's next number (with skipUsedNumbers, the lowest number
// from there upward that no work order has yet), raises the company's next number past it and
// shows the new work order in the work-order window. The rows and the new number are stored
// together or not at all; a failure goes to the error window with `place`. A call made while a
// creation is still under way does nothing.
void CreateWorkOrder(const QString& place, bool skipUsedNumbers);

// Opens an existing work order in the work-order window and shows the window.
void OpenWorkOrder(const QString& workOrderId);
