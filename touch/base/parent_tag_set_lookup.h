// Which tag set holds a tag, for the active tag lookup and the tag models.
#pragma once

#include "touch/base/batch_map.h"
#include "touch/base/touch_ids.h"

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
    // A station's thousands of tags are set once per load and looked up after.
    BatchMap<TagId, TagSetId, BatchMapKeeps::Last> m_parents;
};

} // namespace Touch
