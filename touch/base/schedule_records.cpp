#include "touch/base/schedule_records.h"

namespace Touch {

void registerScheduleMetaTypes()
{
    qRegisterMetaType<TimeSinceEpoch>("Touch::TimeSinceEpoch");
    qRegisterMetaType<EventInstanceDataContainer>("Touch::EventInstanceDataContainer");
    qRegisterMetaType<EventSeriesDetails>("Touch::EventSeriesDetails");
    qRegisterMetaType<EventInstanceDetails>("Touch::EventInstanceDetails");
}

} // namespace Touch
