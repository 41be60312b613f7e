#include "touch/base/schedule_comms_interface.h"

namespace Touch {

ScheduleCommsInterface::ScheduleCommsInterface() = default;
ScheduleCommsInterface::~ScheduleCommsInterface() = default;

} // namespace Touch
