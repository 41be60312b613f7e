#include "operations/timeline_element_record.h"

TimelineElementRecord::TimelineElementRecord(const TimelineEl& parameters, std::int32_t start,
                                             std::int32_t end, std::int32_t fadeIn,
                                             std::int32_t release)
    : parameters(parameters), start(start), end(end), fadeIn(fadeIn), release(release)
{
}
