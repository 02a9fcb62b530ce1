#include "common/notices.h"

Notices& Notices::instance() {
    static Notices notices;
    return notices;
}
