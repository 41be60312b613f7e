#include "archive/object_change_signal.h"

namespace Archive {

ObjectChangeSignal::~ObjectChangeSignal() = default;

} // namespace Archive
