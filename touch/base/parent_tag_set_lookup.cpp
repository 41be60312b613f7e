#include "touch/base/parent_tag_set_lookup.h"

#include <algorithm>

namespace Touch {

void ParentTagSetLookup::setParent(TagSetId tagSet, TagId tag)
{
    if (tagSet == noId || tag == noId)
        return;
    m_parents.emplace_back(tag, tagSet);
    m_ordered = false;
}

void ParentTagSetLookup::clear()
{
    m_parents.clear();
    m_ordered = true;
}

const TagSetId* ParentTagSetLookup::find(TagId tag) const
{
    const auto byTag = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!m_ordered) {
        // Stable, so the settings of one tag stay in the order made; the last of each run wins.
        std::stable_sort(m_parents.begin(), m_parents.end(), byTag);
        auto kept = m_parents.begin();
        for (auto at = m_parents.begin(); at != m_parents.end(); ++at) {
            const auto next = std::next(at);
            if (next == m_parents.end() || next->first != at->first)
                *kept++ = *at;
        }
        m_parents.erase(kept, m_parents.end());
        m_ordered = true;
    }
    const auto found = std::lower_bound(m_parents.begin(), m_parents.end(),
                                        std::pair<TagId, TagSetId>(tag, noId), byTag);
    return found != m_parents.end() && found->first == tag ? &found->second : nullptr;
}

TagSetId ParentTagSetLookup::parentOf(TagId tag) const
{
    const TagSetId* found = find(tag);
    return found ? *found : noId;
}

bool ParentTagSetLookup::isParent(TagSetId tagSet, TagId tag) const
{
    const TagSetId* found = find(tag);
    return found && *found == tagSet;
}

} // namespace Touch
