#include "archive/array_change_signal.h"

namespace Archive {

ArrayChangeSignal::~ArrayChangeSignal() = default;

} // namespace Archive
