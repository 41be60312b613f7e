#include "operations/static_scene_looks.h"

#include "operations/look_value_table.h"

#include "appengine/usage_records.h"
#include "appengine/usage_tracker.h"

#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"

#include "archive/edit_iterator.h"
#include "archive/object_access.h"

#include <utility>

namespace PendaxOperations {

namespace {

constexpr std::uint32_t staticSceneLookPointTag = 0x20000000u;

void addStaticSceneLookPoint(TimelineBuilder::Operations& operations, std::int32_t time)
{
    operations.addCode(staticSceneLookPointTag | (static_cast<std::uint32_t>(time) &
                                                  TimelineBuilder::Operations::payloadMask));
}

} // namespace

void collectStaticSceneTimelineOperations(std::uint32_t sceneId, TimelineOperationsMap& operations)
{
    const auto usage = currentUsageRecord<TimelineUsage>(TimelineUsage::recordId);
    if (!usage)
        return;
    const auto found = usage->staticSceneElements.find(sceneId);
    if (found == usage->staticSceneElements.end())
        return;
    for (const auto& [timelineId, elementIds] : found->second) {
        const auto timeline = Archive::findObject<Timeline>(timelineId);
        if (!timeline)
            continue;
        TimelineBuilder::Operations& points = operations[timelineId];
        for (const std::uint32_t elementId : elementIds) {
            // A damaged usage record may list an element the timeline no longer holds.
            if (!timeline->elementExists(elementId))
                continue;
            const Timeline::Span span = timeline->getElementSpan(elementId);
            addStaticSceneLookPoint(points, span.first);
            addStaticSceneLookPoint(points, span.second);
        }
    }
}

void collectStaticScenesTimelineOperations(const boost::dynamic_bitset<>& scenes,
                                           TimelineOperationsMap& operations)
{
    for (auto id = scenes.find_first(); id != boost::dynamic_bitset<>::npos;
         id = scenes.find_next(id))
        collectStaticSceneTimelineOperations(static_cast<std::uint32_t>(id), operations);
}

StaticSceneLookStore rebuildStaticSceneLooks(LookValueTable& table,
                                             TimelineOperationsMap& operations)
{
    StaticSceneLookStore store;
    table.rebuild();
    Archive::EditIterator<StaticScene> scenes;
    while (scenes.next()) {
        const auto scene = scenes.edit();
        const Look& former = scene->look();
        store.emplace(scenes.id(), former);

        Look rebuilt = former;
        table.loadLook(rebuilt);
        table.storeLook(rebuilt);
        table.clearValues();

        // The table writes values only; the timing of the look is carried over whole.
        rebuilt.fadeTime = former.fadeTime;
        rebuilt.skewType = former.skewType;
        rebuilt.skewDirection = former.skewDirection;
        rebuilt.skewSteps = former.skewSteps;
        rebuilt.skewGroupSize = former.skewGroupSize;
        rebuilt.normalise();
        scene->setLook(rebuilt);

        collectStaticSceneTimelineOperations(scenes.id(), operations);
    }
    return store;
}

void swapStaticSceneLooks(StaticSceneLookStore& store, TimelineOperationsMap& operations)
{
    for (auto& [sceneId, look] : store) {
        const auto scene = Archive::editObject<StaticScene>(sceneId);
        if (!scene)
            continue;
        std::swap(scene->look(), look);
        collectStaticSceneTimelineOperations(sceneId, operations);
    }
}

void setStaticSceneLook(StaticSceneLookRecord& record, TimelineOperationsMap& operations)
{
    const auto scene = Archive::editObject<StaticScene>(record.sceneId);
    if (!scene)
        return;
    Look former = scene->look();
    const bitvector formerMask = former.getKeyMask();
    scene->setLook(record.look);
    const bitvector newMask = record.look.getKeyMask();
    record.look = std::move(former);
    if (formerMask != newMask)
        collectStaticSceneTimelineOperations(record.sceneId, operations);
}

} // namespace PendaxOperations
