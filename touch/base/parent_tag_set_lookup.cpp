#include "touch/base/parent_tag_set_lookup.h"

namespace Touch {

void ParentTagSetLookup::setParent(TagSetId tagSet, TagId tag)
{
    if (tagSet == noId || tag == noId)
        return;
    m_parents[tag] = tagSet;
}

TagSetId ParentTagSetLookup::parentOf(TagId tag) const
{
    const auto found = m_parents.find(tag);
    return found == m_parents.end() ? noId : found->second;
}

bool ParentTagSetLookup::isParent(TagSetId tagSet, TagId tag) const
{
    const auto found = m_parents.find(tag);
    return found != m_parents.end() && found->second == tagSet;
}

} // namespace Touch
