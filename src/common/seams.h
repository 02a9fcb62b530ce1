#pragma once
#include <QString>
#include <functional>

class QWidget;

// Hooks through which a window opens a window of a folder above its own. The top of the program
// (the shell) sets them at start-up; tests set the ones they need. An unset hook does nothing.
namespace seams {

// Shows the help viewer over `owner`.
extern std::function<void(QWidget* owner)> showHelp;

// The customer windows: `LoadCustomer` of the customer window, and `loadinv` of the customer
// search, which shows the search in attach mode for a work order.
extern std::function<void(qint32 customerId)> loadCustomer;
extern std::function<void(const QString& workOrderId)> attachCustomer;

// `LoadPart` of the product window and `LoanLabor` of the labour-code window.
extern std::function<void(const QString& partNumber)> loadPart;
extern std::function<void(qint32 laborTypeId)> loanLabor;

// Calls a hook when it is set.
template <typename F, typename... Args>
void call(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace seams
