/*
 * Both hooks start empty and test false until something is assigned.
 */
#include "common/seams.h"

namespace seams {
std::function<void(qint32 customerId)> loadCustomer;
std::function<void(const QString& workOrderId)> attachCustomer;
}  // namespace seams
