#include "touch/base/parent_tag_set_lookup.h"

namespace Touch {

void ParentTagSetLookup::setParent(TagSetId tagSet, TagId tag)
{
    if (tagSet == noId || tag == noId)
        return;
    m_parents.insert(tag, tagSet);
}

TagSetId ParentTagSetLookup::parentOf(TagId tag) const
{
    const TagSetId* found = m_parents.find(tag);
    return found ? *found : noId;
}

bool ParentTagSetLookup::isParent(TagSetId tagSet, TagId tag) const
{
    const TagSetId* found = m_parents.find(tag);
    return found && *found == tagSet;
}

} // namespace Touch
