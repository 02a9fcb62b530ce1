#include "common/seams.h"

namespace seams {
std::function<void(QWidget* owner)> showHelp;
std::function<void(qint32 customerId)> loadCustomer;
std::function<void(const QString& workOrderId)> attachCustomer;
std::function<void(const QString& partNumber)> loadPart;
std::function<void(qint32 laborTypeId)> loanLabor;
}  // namespace seams
