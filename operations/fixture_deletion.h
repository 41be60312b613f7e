// Deleting fixtures and fixture instances in one step, with everything that only exists for
// them (elements, custom properties, their places in groups, timelines, scenes, pixel matrices
// and DALI scenes, and the default groups of types left empty), into one record from which the
// deletion is undone exactly. Patch records are the callers' business. Runs inside the caller's
// edit transaction.
#pragma once

#include "operations/fixture_cleaner.h"
#include "operations/fixture_model_operations.h"
#include "operations/group_deletion.h"
#include "operations/group_member_removal.h"
#include "operations/timeline_clean_up_record.h"

#include "model/custom_properties.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/const_object_ptr.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace PendaxOperations {

struct FixtureDeletionUndoData
{
    FixtureCleaner cleaner;
    std::vector<Archive::ConstObjectPtr<Fixture>> removedFixtures;
    std::vector<Archive::ConstObjectPtr<FixtureElement>> removedElements;
    std::vector<Archive::ConstObjectPtr<FixtureInstance>> removedInstances;
    std::map<std::uint32_t, CustomProperties::NamedValues> removedProperties;
    std::set<std::uint32_t> modelKeys;
    bitvector modelIds;
    GroupMemberRemovals groupMembers;
    std::vector<DeletedGroup> deletedGroups;
    TimelineCleanUpRecord timelineRecord;
    RemovedFixtureModels removedModels;

    void clear();
};

// Deletes the instances and then the fixtures (ascending ids) and fills the record; every id
// must name an existing object.
void deleteFixtures(FixtureDeletionUndoData& data, const bitvector& fixtures,
                    const bitvector& instances, TimelineBuilder::OperationsMap& operations);
// Puts everything back, in the reverse order of the deletion.
void restoreDeletedFixtures(FixtureDeletionUndoData& data,
                            TimelineBuilder::OperationsMap& operations);
// Removes the models of the deleted fixtures that nothing refers to any more.
void removeUnusedModelsOfDeletion(FixtureDeletionUndoData& data);

// The key of one DALI parameter of a DALI fixture: kind 20, the fixture id, the parameter code.
FixOrGroupKey daliParameterKey(std::uint32_t fixtureId, std::uint8_t parameterCode);

} // namespace PendaxOperations
