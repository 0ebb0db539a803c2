#include "PrinterWorld.h"

namespace {
// Before anything asks libcups: no test sees the workstation's printers.
const bool hidden = [] {
    PrivateCups::hideQueues();
    return true;
}();
}
