#include "common/seams.h"

namespace seams {
std::function<void(qint32 customerId)> loadCustomer;
std::function<void(const QString& workOrderId)> attachCustomer;
std::function<void(QWidget* window)> printInvoice;
std::function<void(QWidget* window, const QString& place)> mailInvoice;
std::function<void(QWidget* window)> printPackingSlip;
}  // namespace seams
