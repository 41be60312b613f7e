#include "touch/base/schedule_comms_signals.h"

namespace Touch {

ScheduleCommsSignals::ScheduleCommsSignals(QObject* parent) : QObject(parent)
{
    registerScheduleMetaTypes();
}

} // namespace Touch
