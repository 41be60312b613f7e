// The two transitions of one daylight-saving rule set (for example "EU"): the change to summer
// time and the change back. Twelve bytes; all zero when the set is unknown.
#pragma once

#include "scheduling/daylight_saving_rule.h"

#include <QMetaType>

struct DstRules
{
    bool operator==(const DstRules& other) const
    {
        return start == other.start && end == other.end;
    }
    bool operator!=(const DstRules& other) const { return !(*this == other); }

    DaylightSavingRule start;
    DaylightSavingRule end;
};

Q_DECLARE_METATYPE(DstRules)
