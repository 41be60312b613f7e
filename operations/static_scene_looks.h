// Static-scene looks and the timeline points that must be rendered again when they change:
// every timeline element that plays a scene is rebuilt around its start and end. The scene
// editor collects the points of a committed scene, a fixture type change rebuilds every
// scene's look, and the fixture clean-up collects the points of the scenes it changed. All of
// it runs on the main thread inside the caller's edit transaction.
#pragma once

#include "model/programming/look.h"
#include "model/programming/timeline_builder_operations.h"

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <map>

class LookValueTable;

namespace PendaxOperations {

using TimelineOperationsMap = std::map<unsigned, TimelineBuilder::Operations>;
// Static scene id -> the look an operation replaced.
using StaticSceneLookStore = std::map<std::uint32_t, Look>;

struct StaticSceneLookRecord
{
    std::uint32_t sceneId = 0xFFFFFFFFu;
    Look look;
};

// Adds the start and end of every element that plays the scene, as tag-2 points, to the
// timelines' entries; a listed timeline that no longer exists is skipped.
void collectStaticSceneTimelineOperations(std::uint32_t sceneId, TimelineOperationsMap& operations);
// The same for every scene of the mask, in ascending id.
void collectStaticScenesTimelineOperations(const boost::dynamic_bitset<>& scenes,
                                           TimelineOperationsMap& operations);
// Passes every static scene's look through the value table, so that only values of slots that
// still exist remain (the fade and skew stay), and answers the former looks.
StaticSceneLookStore rebuildStaticSceneLooks(LookValueTable& table,
                                             TimelineOperationsMap& operations);
// Exchanges each stored look with its scene's; a second call restores the first state.
void swapStaticSceneLooks(StaticSceneLookStore& store, TimelineOperationsMap& operations);
// Exchanges the record's look with the scene's; points are collected only when the set of
// elements changed.
void setStaticSceneLook(StaticSceneLookRecord& record, TimelineOperationsMap& operations);

} // namespace PendaxOperations
