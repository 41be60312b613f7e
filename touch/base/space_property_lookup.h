// What the schedule code asks of the spaces a touch station holds.
#pragma once

#include "touch/base/touch_ids.h"

#include <QColor>
#include <QString>

namespace Touch {

class SpacePropertyLookup
{
public:
    virtual ~SpacePropertyLookup() = default;
    // Empty for an unknown space.
    virtual QString spaceName(SpaceId space) const = 0;
    // Invalid for an unknown space.
    virtual QColor spaceColour(SpaceId space) const = 0;
    // -1 when there is no space.
    virtual SpaceId highestSpaceId() const = 0;
};

} // namespace Touch
