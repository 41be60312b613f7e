#include "programming/presets/ordered_subset_of_object_ids.h"

#include <algorithm>

namespace {

// The ids in their order, each kept at its first place only.
OrderedSubsetOfObjectIds::Ids withoutRepeatedIds(const OrderedSubsetOfObjectIds::Ids& ids)
{
    OrderedSubsetOfObjectIds::Ids kept;
    kept.reserve(ids.size());
    for (const unsigned int id : ids)
        if (std::find(kept.begin(), kept.end(), id) == kept.end())
            kept.push_back(id);
    return kept;
}

} // namespace

OrderedSubsetOfObjectIds::OrderedSubsetOfObjectIds(QObject* parent) : QObject(parent) {}

void OrderedSubsetOfObjectIds::setIds(const Ids& available, const Ids& subset)
{
    // Built before either member is replaced: the arguments may be the members themselves.
    Ids newAvailable = withoutRepeatedIds(available);
    Ids newSubset = withoutRepeatedIds(subset);
    m_available = std::move(newAvailable);
    m_subset = std::move(newSubset);
    emit reset();
}

void OrderedSubsetOfObjectIds::clear()
{
    m_available.clear();
    m_subset.clear();
    emit reset();
}

void OrderedSubsetOfObjectIds::setInSubset(unsigned int id, bool included)
{
    if (included) {
        const bool offered =
            std::find(m_available.begin(), m_available.end(), id) != m_available.end();
        if (!offered || isInSubset(id))
            return;
        m_subset.push_back(id);
    } else {
        const auto removed = std::remove(m_subset.begin(), m_subset.end(), id);
        if (removed == m_subset.end())
            return;
        m_subset.erase(removed, m_subset.end());
    }
    emit subsetChanged();
}

bool OrderedSubsetOfObjectIds::isInSubset(unsigned int id) const
{
    return indexInSubset(id) >= 0;
}

int OrderedSubsetOfObjectIds::indexInSubset(unsigned int id) const
{
    const auto found = std::find(m_subset.begin(), m_subset.end(), id);
    return found == m_subset.end() ? -1 : int(found - m_subset.begin());
}

void OrderedSubsetOfObjectIds::moveInSubset(unsigned int id, int target)
{
    const int position = indexInSubset(id);
    if (position < 0)
        return;
    const int gap = std::clamp(target, 0, int(m_subset.size()));
    const auto at = [this](int index) { return m_subset.begin() + index; };
    if (gap < position)
        std::rotate(at(gap), at(position), at(position + 1));
    else if (gap > position + 1)
        std::rotate(at(position), at(position + 1), at(gap));
    emit subsetOrderChanged();
}
