// What the schedule code asks of the tag sets a touch station holds.
#pragma once

#include "touch/base/touch_ids.h"

#include <QColor>
#include <QString>

namespace Touch {

class TagSetPropertyLookup
{
public:
    virtual ~TagSetPropertyLookup() = default;
    // Empty for an unknown tag set.
    virtual QString tagSetName(TagSetId tagSet) const = 0;
    // Invalid for an unknown tag set.
    virtual QColor tagSetColour(TagSetId tagSet) const = 0;
    // -1 when there is no tag set.
    virtual TagSetId highestTagSetId() const = 0;
};

} // namespace Touch
