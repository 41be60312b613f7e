// Which tag set holds a tag, for the active tag lookup and the tag models.
#pragma once

#include "touch/base/touch_ids.h"

#include <map>

namespace Touch {

class ParentTagSetLookup
{
public:
    // Nothing for -1 on either side; a known tag moves to the new set.
    void setParent(TagSetId tagSet, TagId tag);
    // -1 for an unknown tag.
    TagSetId parentOf(TagId tag) const;
    bool isParent(TagSetId tagSet, TagId tag) const;
    void clear() { m_parents.clear(); }

private:
    std::map<TagId, TagSetId> m_parents;
};

} // namespace Touch
