// A recurrence pattern with its end, as the recurrence editor hands them on.
#pragma once

#include "scheduling/event/recurrence_end.h"
#include "scheduling/event/recurrence_pattern.h"

#include <QMetaType>

namespace Scheduling {

struct RecurrenceRule
{
    bool operator==(const RecurrenceRule& other) const
    {
        return pattern == other.pattern && end == other.end;
    }
    bool operator!=(const RecurrenceRule& other) const { return !(*this == other); }

    RecurrencePattern pattern;
    RecurrenceEnd end;
};

} // namespace Scheduling

Q_DECLARE_METATYPE(Scheduling::RecurrenceRule)
