#include "operations/timeline_element_operations.h"

#include "appengine/usage_tracker.h"

#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "model/programming/timeline_view_state.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

namespace {

constexpr std::int32_t liveVideoElementType = 205;
constexpr std::int32_t recordedDmxElementType = 15;
constexpr std::int32_t featureThirtyEightElementType = 14;
constexpr int liveVideoFeature = 29;
constexpr int recordedDmxFeature = 47;
constexpr int featureThirtyEight = 38;

int guiFeatureOfElementType(std::int32_t type)
{
    switch (type) {
    case liveVideoElementType:
        return liveVideoFeature;
    case recordedDmxElementType:
        return recordedDmxFeature;
    case featureThirtyEightElementType:
        return featureThirtyEight;
    default:
        return -1;
    }
}

bool isRowUnused(const Timeline& timeline, std::uint32_t row)
{
    return UsageTracker::isGroupUnusedInTimeline(timeline.id, row);
}

} // namespace

namespace PendaxOperations {

std::int32_t setTimelineLength(Timeline& timeline, std::int32_t length)
{
    const std::int32_t former = timeline.getLength();
    timeline.setLength(length);
    const auto viewState =
        Archive::ConstObjectPtr<TimelineViewState>::findCurrent(TimelineViewState::singletonId);
    if (!viewState)
        return former;
    TimelineTransformData window;
    viewState->timelineTransform(timeline.id, &window);
    if (window.viewEnd > length) {
        if (auto writable = Archive::editObject<TimelineViewState>(TimelineViewState::singletonId))
            writable->clampTimelineTransform(timeline.id, length);
    }
    return former;
}

std::uint32_t addTimelineElement(Timeline& timeline, const TimelineEl& parameters,
                                 std::int32_t start, std::int32_t end, std::int32_t fadeIn,
                                 std::int32_t release, std::uint32_t wantedIndex,
                                 std::uint32_t frameArrayId, const QString& name,
                                 TimelineBuilder::Operations& operations)
{
    TimelineEl element = parameters;
    const std::uint32_t index = timeline.addElement(element, start, end, fadeIn, release,
                                                    wantedIndex, frameArrayId, operations);
    if (index == Timeline::noElement)
        return index;
    if (!name.isEmpty())
        timeline.setElementName(index, name);
    const TimelineEl& added = timeline.getElement(index);
    for (const FixOrGroupKey& key : added.linkedRows)
        UsageTracker::updateTargetUsage(key, timeline.id, index, true);
    UsageTracker::updateLookUsage(timeline.id, index, nullptr, &added);
    updateElementGuiFeatureUsage(added, true);
    return index;
}

void removeTimelineElement(Timeline& timeline, std::uint32_t index,
                           TimelineBuilder::Operations& operations)
{
    const TimelineEl element = timeline.getElement(index);
    for (const FixOrGroupKey& key : element.linkedRows)
        UsageTracker::updateTargetUsage(key, timeline.id, index, false);
    UsageTracker::updateLookUsage(timeline.id, index, &element, nullptr);
    updateElementGuiFeatureUsage(element, false);
    timeline.removeElement(index, operations);
}

void updateElementGuiFeatureUsage(const TimelineEl& parameters, bool add)
{
    const int feature = guiFeatureOfElementType(parameters.type());
    if (feature < 0)
        return;
    if (add)
        UsageTracker::addGuiFeatureUsage(feature);
    else
        UsageTracker::removeGuiFeatureUsage(feature);
}

std::int32_t ensureTrailingRow(Timeline& timeline)
{
    const std::uint32_t last = timeline.getLastRow();
    if (last == Timeline::noId || isRowUnused(timeline, last))
        return -1;
    const std::uint32_t added = timeline.addRow();
    return added == Timeline::noId ? -1 : std::int32_t(added);
}

void removeTimelineRow(Timeline& timeline, std::uint32_t row)
{
    timeline.removeRow(row);
}

void trimTrailingRows(Timeline& timeline, std::vector<std::uint32_t>& removed)
{
    removed.clear();
    const std::vector<std::uint32_t> rows = timeline.rows();
    if (rows.size() < 2)
        return;
    // The last used row, walking back from the final one; -1 when every row is unused.
    std::ptrdiff_t lastUsed = std::ptrdiff_t(rows.size()) - 1;
    while (lastUsed >= 0 && isRowUnused(timeline, rows[std::size_t(lastUsed)]))
        --lastUsed;
    for (std::size_t i = std::size_t(lastUsed + 1); i + 1 < rows.size(); ++i) {
        timeline.removeRow(rows[i]);
        removed.push_back(rows[i]);
    }
}

void restoreTimelineRows(Timeline& timeline, const std::vector<std::uint32_t>& rows)
{
    for (const std::uint32_t row : rows)
        timeline.insertRowBeforeLast(row);
}

} // namespace PendaxOperations
