// One (object, tag) pair of the tagging index: the taggable object carries the tag. Carried by
// the index's change signals.
#pragma once

#include "archive/object_base.h"

#include <QMetaType>

namespace Tagging {

struct TagInstance
{
    Archive::ObjectId objectId = Archive::INVALID_OBJECT;
    Archive::ObjectId tagId = Archive::INVALID_OBJECT;

    bool operator==(const TagInstance& other) const
    {
        return objectId == other.objectId && tagId == other.tagId;
    }
};

} // namespace Tagging

Q_DECLARE_METATYPE(Tagging::TagInstance)
