#include "appengine/space_meta_data.h"

#include "appengine/style_hooks.h"
#include "appengine/usage_tracker.h"

#include "components/lx_engine/playback/space_sort_order.h"

#include "model/space.h"

#include "archive/array_change.h"
#include "archive/const_object_ptr.h"
#include "archive/object_iterator.h"

namespace {

// Answered for a space without a record: the space capacity, after every real position.
constexpr std::uint32_t unknownOrderKey = 30;
constexpr std::uint32_t rootSpace = 0;
// The longest parent chain walked; a longer one is a damaged tree.
constexpr std::uint32_t maximumParentSteps = 30;

const std::vector<QColor>& noColours()
{
    static const std::vector<QColor> empty;
    return empty;
}

} // namespace

SpaceMetaData::SpaceMetaData() = default;

SpaceMetaData::~SpaceMetaData() = default;

void SpaceMetaData::activateProject()
{
    Archive::ObjectIterator<Space> spaces;
    while (spaces.next())
        storeColour(*spaces.get());
    rebuildOrder();
    refreshAncestorColours();
    emit coloursChanged();
    emit orderChanged();
}

void SpaceMetaData::deactivateProject()
{
    m_records.clear();
}

void SpaceMetaData::storeColour(const Space& space)
{
    m_records[space.id].colour = QColor::fromRgba(space.getColour());
}

void SpaceMetaData::rebuildOrder()
{
    const bitvector tree =
        UsageTracker::getSubSpaces(rootSpace, UsageTracker::SubSpaceOptions{1, true});
    const LxEngine::SpaceSortOrder order = LxEngine::getSpaceSortOrder(tree);
    for (const auto& [spaceId, position] : order) {
        Record& record = m_records[spaceId];
        record.sortPosition = position;
        record.depth = std::uint32_t(Space::depthOf(spaceId));
        record.dependentDescendants = int(
            UsageTracker::getSubSpaces(spaceId, UsageTracker::SubSpaceOptions{2, false}).count());
    }
}

void SpaceMetaData::computeAncestorColours(std::uint32_t spaceId, Record& record) const
{
    record.ancestorColours.clear();
    if (record.depth <= 1)
        return;
    record.ancestorColours.assign(std::min(record.depth, maximumParentSteps + 1) - 1, QColor());
    const auto space = Archive::ConstObjectPtr<Space>::find(spaceId);
    std::uint32_t ancestor = space ? space->getLocation().spaceId : Archive::INVALID_OBJECT;
    // Parent in the last entry, the root in the first; the walk stops at a missing space.
    for (auto at = record.ancestorColours.rbegin(); at != record.ancestorColours.rend(); ++at) {
        if (const Record* found = find(ancestor))
            *at = StyleHooks::displayColour(found->colour);
        const auto next = Archive::ConstObjectPtr<Space>::find(ancestor);
        if (!next)
            break;
        ancestor = next->getLocation().spaceId;
    }
}

void SpaceMetaData::refreshAncestorColours()
{
    for (auto& [spaceId, record] : m_records)
        computeAncestorColours(spaceId, record);
}

void SpaceMetaData::onSpacesChanged(const Archive::ArrayChange<Space>& changes)
{
    for (const auto& added : changes.added)
        storeColour(*added);
    bool coloursChanged = !changes.added.empty() || !changes.removed.empty();
    bool orderChanged = coloursChanged;
    for (const auto& [previous, current] : changes.changed) {
        if (previous->getColour() != current->getColour()) {
            storeColour(*current);
            coloursChanged = true;
        }
        if (previous->getLocation().spaceId != current->getLocation().spaceId ||
            previous->userId().number() != current->userId().number() ||
            previous->getType() != current->getType())
            orderChanged = true;
    }
    for (const auto& removed : changes.removed)
        m_records.erase(removed->id);
    if (orderChanged) {
        rebuildOrder();
        emit this->orderChanged();
    }
    if (orderChanged || coloursChanged)
        refreshAncestorColours();
    if (coloursChanged)
        emit this->coloursChanged();
}

const SpaceMetaData::Record* SpaceMetaData::find(std::uint32_t spaceId) const
{
    auto found = m_records.find(spaceId);
    return found == m_records.end() ? nullptr : &found->second;
}

QColor SpaceMetaData::colour(std::uint32_t spaceId) const
{
    const Record* record = find(spaceId);
    return record ? StyleHooks::displayColour(record->colour) : QColor();
}

const std::vector<QColor>& SpaceMetaData::ancestorColours(std::uint32_t spaceId) const
{
    const Record* record = find(spaceId);
    return record ? record->ancestorColours : noColours();
}

std::uint32_t SpaceMetaData::depth(std::uint32_t spaceId) const
{
    const Record* record = find(spaceId);
    return record ? record->depth : 0;
}

std::uint32_t SpaceMetaData::orderKey(std::uint32_t spaceId) const
{
    const Record* record = find(spaceId);
    return record ? record->sortPosition : unknownOrderKey;
}

bool SpaceMetaData::hasDependentSubSpaces(std::uint32_t spaceId) const
{
    const Record* record = find(spaceId);
    return record && record->dependentDescendants != 0;
}
