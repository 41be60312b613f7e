#include "commands/operations/fixture_creation_support.h"

#include "operations/fixture_deletion.h"
#include "operations/id_set_walks.h"
#include "operations/patch_cache_access.h"
#include "operations/patch_usage_sink.h"

#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/group.h"

#include "archive/object_access.h"

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace TovikOperations {

namespace {

// "All Fixtures", the parent of every default group.
constexpr std::uint32_t allFixturesGroupId = 1;
constexpr std::size_t supportFixtureBits = 2000;
constexpr std::size_t supportInstanceBits = 4000;

void setSupportBit(bitvector& bits, std::uint32_t id)
{
    if (id >= bits.size())
        bits.resize(id + 1);
    bits.set(id);
}

// Takes the created fixtures' keys out of the group in one pass. Each record gets the index
// that removing the keys one after another in record order would give it: its key's place less
// the places before it that records before it emptied (counted with a Fenwick tree); -1 for a
// key the group does not hold.
void removeCreatedMembers(Group& group, std::vector<PendaxOperations::CreatedFixture>& records)
{
    const std::vector<FixOrGroupKey>& members = group.members();
    std::unordered_map<std::uint64_t, int> places;
    for (int place = int(members.size()) - 1; place >= 0; --place)
        places[members[std::size_t(place)].value()] = place;
    std::vector<int> emptied(members.size() + 1, 0);
    std::unordered_set<std::uint64_t> removed;
    for (PendaxOperations::CreatedFixture& record : records) {
        const std::uint64_t key = record.defaultGroupKey.value();
        const auto found = places.find(key);
        if (found == places.end() || !removed.insert(key).second) {
            record.defaultGroupIndex = -1;
            continue;
        }
        int before = 0;
        for (int at = found->second; at > 0; at -= at & -at)
            before += emptied[std::size_t(at)];
        record.defaultGroupIndex = found->second - before;
        for (int at = found->second + 1; at < int(emptied.size()); at += at & -at)
            ++emptied[std::size_t(at)];
    }
    group.removeMembersIf(
        [&removed](const FixOrGroupKey& member) { return removed.count(member.value()) > 0; });
}

} // namespace

bool initFixtureSettings(const FixtureModelKey& key, FixtureSettings& settings)
{
    settings.modelKey = key;
    settings.modelId = UsageTracker::findFixtureModel(key);
    const auto model = Archive::findCurrentObject<FixtureModel>(settings.modelId);
    if (!model)
        return false;
    if (model->spec().modelClass == FixtureSettings::daliModelClass) {
        DaliFixtureProperties& dali = settings.dali;
        dali.minimumLevel = 0;
        dali.maximumLevel = 254;
        dali.powerOnLevel = 1;
        dali.failureLevel = 255;
        dali.fadeTime = 0;
        dali.fadeRate = 1;
        dali.prolongTime = 0;
        dali.useProlongTime = false;
        dali.minimumColourTemperature = 2500;
        dali.maximumColourTemperature = 7000;
    } else {
        settings.output.dimmerCurve = model->spec().dimmerCurve;
        settings.output.maximumIntensity = 65536;
        settings.output.outputBytes = {{0, 0, 0}};
    }
    return true;
}

void undoFixtureCreation(PendaxOperations::CreatedFixtures& created,
                         PendaxOperations::FixtureCleaner& cleaner,
                         TimelineBuilder::OperationsMap& operations)
{
    bitvector fixtures(supportFixtureBits);
    if (auto group = Archive::editObject<Group>(created.defaultGroupId)) {
        removeCreatedMembers(*group, created.fixtures);
        if (group->members().empty()) {
            created.deletedDefaultGroup =
                PendaxOperations::deleteGroup(created.defaultGroupId, allFixturesGroupId);
            created.defaultGroupDeleted = true;
        }
    }
    for (const PendaxOperations::CreatedFixture& record : created.fixtures)
        setSupportBit(fixtures, record.fixtureId);
    cleaner.removeFromScenesAndMatrices(fixtures, operations);
    PendaxOperations::removeCreatedFixtures(created);
}

void redoFixtureCreation(PendaxOperations::CreatedFixtures& created,
                         TimelineBuilder::OperationsMap& operations,
                         PendaxOperations::FixtureCleaner& cleaner)
{
    PendaxOperations::restoreCreatedFixtures(created);
    if (created.defaultGroupDeleted) {
        PendaxOperations::restoreGroup(created.deletedDefaultGroup);
        created.defaultGroupDeleted = false;
    }
    // Each index was taken after the keys before it had gone, so the keys go back in the
    // reverse order of their removal; in creation order they would come back reordered.
    if (auto group = Archive::editObject<Group>(created.defaultGroupId)) {
        for (auto record = created.fixtures.rbegin(); record != created.fixtures.rend(); ++record)
            group->insertMember(record->defaultGroupKey, record->defaultGroupIndex);
    }
    cleaner.restoreScenesAndMatrices(operations);
}

void splitPatchedFixtures(const bitvector& instances, const PatchCacheAccess& cache,
                          bitvector& kept, bitvector& deleted)
{
    if (deleted.size() < supportFixtureBits)
        deleted.resize(supportFixtureBits);
    PendaxOperations::wholeFixturesOfInstances(instances, deleted);
    for (auto id = deleted.find_first(); id != bitvector::npos; id = deleted.find_next(id)) {
        if (!cache.hasRecords(std::uint32_t(id)))
            continue;
        setSupportBit(kept, std::uint32_t(id));
        deleted.reset(id);
    }
}

bitvector unplacedFixturesOfPatchRecords(const PatchRecordContainer& records,
                                         const PatchCacheAccess& cache)
{
    std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>> perElement;
    for (const PatchRecordContainer::Entry& entry : records) {
        if (!entry.isFixtureEntry())
            continue;
        auto& count = perElement[entry.elementId];
        count.first = entry.fixtureId;
        ++count.second;
    }
    bitvector result(supportFixtureBits);
    for (const auto& [elementId, count] : perElement)
        if (count.second >= cache.countRecords(elementId, 0xFFFFFFFFu, 0xFFFFFFFFu))
            setSupportBit(result, count.first);
    for (auto id = result.find_first(); id != bitvector::npos; id = result.find_next(id))
        if (UsageTracker::fixtureHasInstances(std::uint32_t(id)))
            result.reset(id);
    return result;
}

void deleteUnplacedFixtures(const bitvector& fixtures, TimelineBuilder::OperationsMap& operations)
{
    if (fixtures.none())
        return;
    PendaxOperations::FixtureDeletionUndoData deletion;
    PendaxOperations::deleteFixtures(deletion, fixtures, bitvector(supportInstanceBits),
                                     operations);
}

void patchUsageForFixture(PatchUsageSink& usage, const PatchRecordContainer& records,
                          std::uint32_t fixtureId)
{
    for (const PatchRecordContainer::Entry& entry : records)
        if (entry.channelOffset == 0)
            usage.addFixture(fixtureId, entry.universeId, entry.address,
                             std::uint32_t(entry.patchGroup));
}

void reassignFixtureInstance(std::uint32_t fixtureId, std::uint32_t instanceId)
{
    const auto committed = Archive::findCurrentObject<FixtureInstance>(instanceId);
    if (!committed || committed->getFixtureId() == fixtureId)
        return;
    const std::uint32_t formerFixtureId = committed->getFixtureId();
    auto instance = Archive::editObject<FixtureInstance>(instanceId);
    UsageTracker::removeFixtureInstance(*committed);
    instance->setFixtureId(fixtureId);

    const auto formerFixture = Archive::findObject<Fixture>(formerFixtureId);
    const auto newFixture = Archive::findCurrentObject<Fixture>(fixtureId);
    const auto formerModel =
        formerFixture ? Archive::findCurrentObject<FixtureModel>(formerFixture->fixtureModelId())
                      : Archive::ConstObjectPtr<FixtureModel>();
    const auto newModel =
        newFixture ? Archive::findCurrentObject<FixtureModel>(newFixture->fixtureModelId())
                   : Archive::ConstObjectPtr<FixtureModel>();
    if (formerModel && newModel && formerModel.id() != newModel.id() &&
        formerModel->spec().modelClass != newModel->spec().modelClass)
        instance->setPlanShape(ElementShape(newModel->spec().elementShape));
    UsageTracker::addFixtureInstance(*instance);
}

PatchRecordContainer retargetPatchRecords(const PatchRecordContainer& records,
                                          std::uint32_t fixtureId)
{
    PatchRecordContainer retargeted;
    for (const PatchRecordContainer::Entry& entry : records) {
        if (!entry.isFixtureEntry() || entry.address < entry.channelOffset)
            continue;
        retargeted.addFixturePatch(fixtureId, entry.patchGroup, entry.universeId,
                                   std::uint16_t(entry.address - entry.channelOffset));
    }
    return retargeted;
}

} // namespace TovikOperations
