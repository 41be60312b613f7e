// What the schedule code asks of the tags a touch station holds.
#pragma once

#include "touch/base/touch_ids.h"

#include <QString>

namespace Touch {

class TagPropertyLookup
{
public:
    virtual ~TagPropertyLookup() = default;
    // The tag's tag set; -1 for an unknown tag.
    virtual TagSetId tagSetId(TagId tag) const = 0;
    // Empty for an unknown tag.
    virtual QString tagName(TagId tag) const = 0;
};

} // namespace Touch
