#pragma once
#include <QString>
#include <functional>

class QWidget;

// Hooks through which a window opens a window of a folder above its own. The top of the program
// (the shell) sets them at start-up; tests set the ones they need. An unset hook does nothing.
namespace seams {

// Shows the help viewer over `owner`.
extern std::function<void(QWidget* owner)> showHelp;

// Calls a hook when it is set.
template <typename F, typename... Args>
void call(const F& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace seams
