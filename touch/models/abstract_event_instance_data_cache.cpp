#include "touch/models/abstract_event_instance_data_cache.h"

namespace Touch {

AbstractEventInstanceDataCache::AbstractEventInstanceDataCache(QObject* parent) : QObject(parent)
{
    registerScheduleMetaTypes();
}

} // namespace Touch
