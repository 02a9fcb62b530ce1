#pragma once
#include <QString>
#include <functional>

// Hooks through which a window opens a window of a folder above its own. The top of the program
// (the shell) sets them at start-up; tests set the ones they need. An unset hook does nothing.
namespace seams {

// The customer windows: `LoadCustomer` of the customer window, and `loadinv` of the customer
// search, which shows the search in attach mode for a work order.
extern std::function<void(qint32 customerId)> loadCustomer;
extern std::function<void(const QString& workOrderId)> attachCustomer;

// Calls a hook when it is set.
template <typename F, typename... Args>
void call(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

// Every hook declared above, by name. The program's wiring sets each one; a test walks this list
// and fails on a hook that is not set, or that is declared above and missing here.
struct ListedHook {
    const char* name;
    bool (*isSet)();
    void (*clear)();
};
template <auto& hook>
constexpr ListedHook listed(const char* name) {
    return {name, [] { return bool(hook); }, [] { hook = nullptr; }};
}
inline const ListedHook allHooks[] = {
    listed<loadCustomer>("loadCustomer"),
    listed<attachCustomer>("attachCustomer"),
};

}  // namespace seams
