#include "operations/timeline_rebuild_collection.h"

#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/group.h"
#include "model/pixel_matrix.h"
#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <map>
#include <vector>

namespace {

constexpr Archive::ArrayId rebuildGroupKind = 5;
constexpr std::uint32_t allFixturesGroupId = 1;
constexpr std::uint32_t wildcardRowId = 0xFFFF;
// The element type whose recording plays on fixtures as a whole.
constexpr std::int32_t recordingElementType = 15;

enum RebuildRowKind : std::uint8_t {
    WholeFixtureRow = 1,
    FixtureElementRow = 2,
    GroupRow = 3,
    PixelMatrixRow = 4,
    CountedRow = 5,
    DaliInterfaceRow = 6,
    DaliFixtureRow = 7,
    DaliInterfacePartRow = 8,
    FurtherRow = 20,
    SpaceRow = 22
};

using ElementSetsByTimeline = std::map<std::uint32_t, std::set<std::uint32_t>>;

// The timeline record as the calling thread sees it; null before an activation.
Archive::ConstObjectPtr<TimelineUsage> currentTimelineUsage()
{
    return currentUsageRecord<TimelineUsage>(TimelineUsage::recordId);
}

// Timeline id -> the element indices that play the key.
ElementSetsByTimeline targetElementsOfKey(const FixOrGroupKey& key)
{
    const auto usage = currentTimelineUsage();
    if (!usage)
        return {};
    const auto found = usage->targetElements.find(key.value());
    return found == usage->targetElements.end() ? ElementSetsByTimeline() : found->second;
}

// Timeline id -> the kind-5 ids it plays (with their element counts).
std::map<std::uint32_t, std::map<std::uint32_t, std::uint32_t>> countedRowTable()
{
    const auto usage = currentTimelineUsage();
    return usage ? usage->groupUseCounts
                 : std::map<std::uint32_t, std::map<std::uint32_t, std::uint32_t>>();
}

bool addsTimesAlways(std::uint8_t kind)
{
    switch (kind) {
    case GroupRow:
    case PixelMatrixRow:
    case DaliInterfaceRow:
    case DaliFixtureRow:
    case DaliInterfacePartRow:
    case FurtherRow:
    case SpaceRow:
        return true;
    default:
        return false;
    }
}

void addElementSpan(const Timeline& timeline, std::uint32_t index, bool fullRebuild,
                    TimelineBuilder::Operations& operations)
{
    const Timeline::Span span = timeline.getElementSpan(index);
    operations.addTimePoint(std::uint32_t(span.first), fullRebuild);
    operations.addTimePoint(std::uint32_t(span.second), fullRebuild);
}

// The element's frame array gets a new identifier (its files are named by it, so the old
// rendering is no longer used) and an entry, also when the object is gone.
void renewElementFrameArray(std::uint32_t frameArrayId, std::uint32_t index,
                            TimelineBuilder::Operations& operations)
{
    if (auto frameArray = Archive::editObject<FrameArray>(frameArrayId))
        frameArray->renewSlot(FrameArray::identifierSlot);
    // Frame-array ids have 12 bits in the code; "none" must not spill into the tag.
    operations.addElementFrameArray(frameArrayId & 0xFFFu, index & 0xFFFFu);
}

void collectCountedRows(bool allRows, TimelineBuilder::OperationsMap& operations)
{
    for (const auto& timelineRows : countedRowTable()) {
        const auto timeline = Archive::ConstObjectPtr<Timeline>::findCurrent(timelineRows.first);
        if (!timeline)
            continue;
        TimelineBuilder::Operations& ops = operations[timelineRows.first];
        for (const auto& row : timelineRows.second) {
            const FixOrGroupKey rowKey = PendaxOperations::rowKeyOfKind(CountedRow, row.first);
            const auto elements = targetElementsOfKey(rowKey);
            const auto inTimeline = elements.find(timelineRows.first);
            if (inTimeline == elements.end())
                continue;
            for (const std::uint32_t index : inTimeline->second)
                addElementSpan(*timeline, index, allRows, ops);
        }
    }
}

void collectElement(const Timeline& timeline, std::uint32_t index, std::uint8_t kind, bool allRows,
                    TimelineBuilder::Operations& ops)
{
    const TimelineEl& element = timeline.getElement(index);
    const bool recording = element.type() == recordingElementType;
    if (addsTimesAlways(kind))
        addElementSpan(timeline, index, allRows && !recording, ops);
    else if ((kind == WholeFixtureRow || kind == FixtureElementRow) && (allRows || recording))
        addElementSpan(timeline, index, !recording, ops);
    if (element.usesFrameArray())
        renewElementFrameArray(timeline.getElementFrameArray(index), index, ops);
}

void collectGroupTree(std::uint32_t groupId, TimelineBuilder::OperationsMap& operations,
                      std::set<std::uint32_t>& visited)
{
    if (!visited.insert(groupId).second)
        return;
    PendaxOperations::collectTimelineOperations(PendaxOperations::rowKeyOfKind(GroupRow, groupId),
                                                operations, false);
    const std::set<std::uint32_t> holders =
        UsageTracker::getReferences(rebuildGroupKind, groupId, rebuildGroupKind);
    for (const std::uint32_t holder : holders)
        collectGroupTree(holder, operations, visited);
}

// Inserts the group's key and, unless it was there, those of every group holding it.
void addGroupRowKeys(std::uint32_t groupId, PendaxOperations::RowKeySet& keys)
{
    if (!keys.insert(PendaxOperations::rowKeyOfKind(GroupRow, groupId)).second)
        return;
    const std::set<std::uint32_t> holders =
        UsageTracker::getReferences(rebuildGroupKind, groupId, rebuildGroupKind);
    for (const std::uint32_t holder : holders)
        addGroupRowKeys(holder, keys);
}

} // namespace

namespace PendaxOperations {

FixOrGroupKey rowKeyOfKind(std::uint8_t kind, std::uint32_t id)
{
    return FixOrGroupKey::fromValue(std::uint64_t(kind) | (std::uint64_t((id >> 8) & 0xFFu) << 8) |
                                    (std::uint64_t(id & 0xFFu) << 16));
}

void collectTimelineOperations(const FixOrGroupKey& key, TimelineBuilder::OperationsMap& operations,
                               bool allRows)
{
    if (key.kind() == CountedRow) {
        collectCountedRows(allRows, operations);
        return;
    }
    for (const auto& timelineElements : targetElementsOfKey(key)) {
        const auto timeline =
            Archive::ConstObjectPtr<Timeline>::findCurrent(timelineElements.first);
        if (!timeline)
            continue;
        TimelineBuilder::Operations& ops = operations[timelineElements.first];
        for (const std::uint32_t index : timelineElements.second)
            collectElement(*timeline, index, key.kind(), allRows, ops);
    }
}

void calculateUsedRowKeys(std::uint32_t fixtureId, std::uint32_t elementId, RowKeySet& keys)
{
    FixOrGroupKey key = FixOrGroupKey::element(fixtureId, elementId);
    if (elementId == Archive::INVALID_OBJECT) {
        const auto fixture = Archive::ConstObjectPtr<Fixture>::findCurrent(fixtureId);
        key = fixture ? FixOrGroupKey::fromValue(fixture->packedKey())
                      : FixOrGroupKey::fixture(fixtureId);
    }
    if (!keys.insert(key).second)
        return;

    std::vector<std::uint32_t> holders;
    auto groups = Archive::ObjectIterator<Group>::withPendingEdits();
    while (groups.next()) {
        if (groups.get()->containsMember(key))
            holders.push_back(groups.id());
    }
    for (const std::uint32_t holder : holders)
        addGroupRowKeys(holder, keys);

    const PixelMatrix::Key cell(fixtureId, elementId);
    auto matrices = Archive::ObjectIterator<PixelMatrix>::withPendingEdits();
    while (matrices.next()) {
        if (matrices.get()->hasFixture(cell))
            keys.insert(rowKeyOfKind(PixelMatrixRow, matrices.id()));
    }

    const std::uint32_t space = UsageTracker::getContainingSpace(fixtureId);
    if (space != Archive::INVALID_OBJECT)
        keys.insert(rowKeyOfKind(SpaceRow, space));
}

void collectGroupTreeOperations(std::uint32_t groupId, TimelineBuilder::OperationsMap& operations)
{
    std::set<std::uint32_t> visited;
    collectGroupTree(groupId, operations, visited);
}

void collectGroupOperations(std::uint32_t groupId, TimelineBuilder::OperationsMap& operations)
{
    collectTimelineOperations(rowKeyOfKind(GroupRow, groupId), operations, false);
    collectTimelineOperations(rowKeyOfKind(GroupRow, allFixturesGroupId), operations, false);
}

void addAlwaysRebuiltRowKeys(RowKeySet& keys)
{
    keys.insert(rowKeyOfKind(GroupRow, allFixturesGroupId));
    keys.insert(rowKeyOfKind(CountedRow, wildcardRowId));
}

} // namespace PendaxOperations
