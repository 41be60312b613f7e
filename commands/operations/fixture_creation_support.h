// What the fixture and patch commands share between their own bookkeeping and the fixture
// creation and clean-up: the default settings of a new fixture, the redo and undo of a creation
// with the model's default group, the split of fixtures that lose their last instance, the
// fixtures a patch edit leaves unplaced, the patch footprint of one fixture, and moving an
// instance to another fixture. The patch cache and the patch usage count are reached through
// the operations' interfaces.
#pragma once

#include "operations/fixture_cleaner.h"
#include "operations/fixture_creation.h"

#include "model/fixture_model_key.h"
#include "model/fixture_settings.h"
#include "model/patch_record_container.h"
#include "model/programming/timeline_builder_operations.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class PatchCacheAccess;
class PatchUsageSink;

namespace TovikOperations {

// Sets the model key and id (-1 when the project lacks the model) and, when the model exists,
// its class's block; whether the model is in the project.
bool initFixtureSettings(const FixtureModelKey& key, FixtureSettings& settings);
// The redo of a creation after an undo: the fixtures, the default group, the fixtures' places
// in it, and what the cleaner took out.
void redoFixtureCreation(PendaxOperations::CreatedFixtures& created,
                         TimelineBuilder::OperationsMap& operations,
                         PendaxOperations::FixtureCleaner& cleaner);
// The undo of a creation: takes the fixtures out of the default group (deleting it when it
// empties), out of scenes and matrices, and out of the project.
void undoFixtureCreation(PendaxOperations::CreatedFixtures& created,
                         PendaxOperations::FixtureCleaner& cleaner,
                         TimelineBuilder::OperationsMap& operations);
// `deleted` gets the fixtures all of whose instances are in the set; those with a patch record
// move to `kept`.
void splitPatchedFixtures(const bitvector& instances, const PatchCacheAccess& cache,
                          bitvector& kept, bitvector& deleted);
// The fixtures without instances whose every patch record of some element the container names.
bitvector unplacedFixturesOfPatchRecords(const PatchRecordContainer& records,
                                         const PatchCacheAccess& cache);
// Deletes the fixtures, which have no instances, with their references (a record-and-swap step
// keeps no deletion record); nothing for an empty set.
void deleteUnplacedFixtures(const bitvector& fixtures, TimelineBuilder::OperationsMap& operations);
// Adds the fixture's footprint at every entry of the container that starts a fixture patch.
void patchUsageForFixture(PatchUsageSink& usage, const PatchRecordContainer& records,
                          std::uint32_t fixtureId);
// The given fixture's patch, rebuilt for its current model at the start addresses of the
// entries given (of this or of another fixture): one fixture patch per universe, patch group and
// start address. Pixture entries are left out.
PatchRecordContainer retargetPatchRecords(const PatchRecordContainer& records,
                                          std::uint32_t fixtureId);
// Moves the instance to the fixture; it takes the new model's plan shape when the two models'
// classes differ.
void reassignFixtureInstance(std::uint32_t fixtureId, std::uint32_t instanceId);

} // namespace TovikOperations
