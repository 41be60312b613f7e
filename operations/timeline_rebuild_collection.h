// Which timeline points must be rendered again after an edit changed what a row plays on (a
// fixture joined a group, was patched, a DALI interface changed): the collectors walk the
// timeline elements that play a row key, per the usage records, and add their times and frame
// arrays to the caller's map of rebuild operations, which the caller hands to the frame-array
// build after its edit. `calculateUsedRowKeys` finds every row through which a fixture or one
// of its elements is played.
//
// Row keys: kind 1 whole fixture, 2 fixture element, 3 group, 4 pixel matrix, 5 a row the
// timeline record counts per timeline, 6 DALI interface, 7 DALI fixture, 8 DALI interface part,
// 20 further rows, 22 space. Everything runs inside the caller's edit transaction; the only
// objects changed are the frame arrays whose identifiers are renewed.
#pragma once

#include "model/fix_or_group_key.h"
#include "model/programming/timeline_builder_operations.h"

#include <cstdint>
#include <set>

namespace PendaxOperations {

using RowKeySet = std::set<FixOrGroupKey>;

// The key of a kind with a 16-bit id in bytes 1-2 (high byte first), other bytes 0.
FixOrGroupKey rowKeyOfKind(std::uint8_t kind, std::uint32_t id);

// Adds the rebuild operations of every element that plays the key: its start and end times
// (tag 5 or 2 by the rules of the key's kind, the element type and allRows) and, for an element
// that plays a frame array, that frame array's entry after renewing its identifier. Any key of
// kind 5 collects every kind-5 row of every timeline. A timeline met gets an entry in the map,
// possibly empty; timelines that no longer exist get none.
void collectTimelineOperations(const FixOrGroupKey& key, TimelineBuilder::OperationsMap& operations,
                               bool allRows);

// Adds every row key through which the fixture (elementId -1: the whole fixture) or one of its
// elements is played: its own key, each group holding it and every group above those, each pixel
// matrix holding it and the space holding the fixture. Stops at a key already in the set.
void calculateUsedRowKeys(std::uint32_t fixtureId, std::uint32_t elementId, RowKeySet& keys);

// Collects, all-rows clear, for the group and every group that holds it at any depth; each group
// once, so group cycles end the walk.
void collectGroupTreeOperations(std::uint32_t groupId, TimelineBuilder::OperationsMap& operations);

// Collects, all-rows clear, for the group and for the "All Fixtures" group (1).
void collectGroupOperations(std::uint32_t groupId, TimelineBuilder::OperationsMap& operations);

// Inserts the "All Fixtures" group key and the kind-5 wildcard key (id 0xFFFF).
void addAlwaysRebuiltRowKeys(RowKeySet& keys);

} // namespace PendaxOperations
