// Which tag set holds a tag, for the active tag lookup and the tag models.
#pragma once

#include "touch/base/touch_ids.h"

#include <utility>
#include <vector>

namespace Touch {

class ParentTagSetLookup
{
public:
    // Nothing for -1 on either side; a known tag moves to the new set.
    void setParent(TagSetId tagSet, TagId tag);
    // -1 for an unknown tag.
    TagSetId parentOf(TagId tag) const;
    bool isParent(TagSetId tagSet, TagId tag) const;
    void clear();

private:
    const TagSetId* find(TagId tag) const;

    // In the order set until the next lookup orders them by tag, the latest setting of a tag
    // kept: a station's thousands of tags are set once per load and looked up after.
    mutable std::vector<std::pair<TagId, TagSetId>> m_parents;
    mutable bool m_ordered = true;
};

} // namespace Touch
