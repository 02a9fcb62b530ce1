#include "common/seams.h"

namespace seams {
std::function<void(QWidget* owner)> showHelp;
}  // namespace seams
