// Fixtures dropped on the plan: one fixture of a model with one instance per position, numbered
// from the creation record, in the model's default group; and the removal and restore of what a
// creation made, for undo and redo. Runs inside the caller's edit transaction, after the
// capacity checks.
#pragma once

#include "operations/group_operations.h"

#include "model/custom_properties.h"
#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_instance_settings.h"
#include "model/fixture_settings.h"
#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/const_object_ptr.h"

#include <QPoint>
#include <QPointF>

#include <climits>
#include <cstdint>
#include <vector>

namespace PendaxOperations {

struct CreatedFixture
{
    std::uint32_t fixtureId = Archive::INVALID_OBJECT;
    std::uint32_t instanceId = Archive::INVALID_OBJECT;
    // The fixture's key as appended to its model's default group.
    FixOrGroupKey defaultGroupKey;
    // The key's index in the default group once an undo took it out.
    std::int32_t defaultGroupIndex = INT_MAX;
    // Filled by removeCreatedFixtures, emptied by restoreCreatedFixtures.
    Archive::ConstObjectPtr<Fixture> removedFixture;
    std::vector<Archive::ConstObjectPtr<FixtureElement>> removedElements;
    Archive::ConstObjectPtr<FixtureInstance> removedInstance;
    CustomProperties::NamedValues removedProperties;
};

struct CreatedFixtures
{
    std::vector<CreatedFixture> fixtures;
    // The model's default group as the creation left it; -1 when none.
    std::uint32_t defaultGroupId = Archive::INVALID_OBJECT;
    // The default group, when the undo of the creation deleted it because it became empty.
    bool defaultGroupDeleted = false;
    GroupDeleteUndoData deletedDefaultGroup;
};

// One fixture with one instance per position (plan coordinates). The first takes the record's
// number, each further one the next free number after it (searching forward and wrapping);
// when every number is in use the creation stops. The effect order counts on to 2000 at most.
CreatedFixtures createFixtures(const std::vector<QPoint>& positions, FixtureSettings settings,
                               const FixtureInstanceSettings& instanceSettings,
                               const CustomProperties::NamedValues& properties,
                               TimelineBuilder::OperationsMap& operations);
// One fixture's place in a creation: its position in its space and its angle in degrees.
struct FixturePlacement
{
    QPointF position;
    std::uint16_t angle = 0;
};
// As above, each instance at its placement's position and angle; once every number is in use
// the remaining fixtures are created without a number (0) instead of stopping.
CreatedFixtures createFixtures(const std::vector<FixturePlacement>& placements,
                               FixtureSettings settings,
                               const FixtureInstanceSettings& instanceSettings,
                               const CustomProperties::NamedValues& properties,
                               TimelineBuilder::OperationsMap& operations);
// 2000 bits, one per created fixture.
bitvector createdFixtureIds(const CreatedFixtures& created);
// Removes the created fixtures, elements, instances and properties, keeping them in the records.
void removeCreatedFixtures(CreatedFixtures& created);
void restoreCreatedFixtures(CreatedFixtures& created);

// A new fixture like the given one: same model and settings, the first free number after the
// source's (searching forward and wrapping; none when every number is taken), a place in the
// model's default group and a copy of the source's custom properties. Answers the new id,
// Archive::INVALID_OBJECT when the source does not exist.
std::uint32_t duplicateFixture(std::uint32_t fixtureId, TimelineBuilder::OperationsMap& operations);
// Appends the fixture's key to every group other than a default group that holds the key as a
// direct member, in ascending group id order; for a fixture that is not a DALI fixture, collects
// the timeline points of each group changed.
void addFixtureToGroupsHolding(const Fixture& fixture, const FixOrGroupKey& key,
                               TimelineBuilder::OperationsMap& operations);

} // namespace PendaxOperations
