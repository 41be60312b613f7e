#include "operations/fixture_deletion.h"

#include "operations/fixture_objects.h"
#include "operations/timeline_clean_up.h"

#include "appengine/usage_tracker.h"

#include "model/fix_or_group_key.h"
#include "model/fixture_model.h"
#include "model/group.h"

#include "archive/object_access.h"

namespace PendaxOperations {

namespace {

constexpr Archive::ArrayId deletionElementArray = 3;
constexpr Archive::ArrayId deletionInstanceArray = 4;
constexpr std::size_t deletionModelBits = 64;

// The function codes of the model's parameters, each once.
std::set<std::uint32_t> distinctParameterCodes(const FixtureModel& model)
{
    std::set<std::uint32_t> codes;
    for (const FixtureModelElement& element : model.elements())
        for (const auto& parameter : element.parameters)
            codes.insert(parameter.first);
    return codes;
}

void removeKeyEverywhere(FixtureDeletionUndoData& data, const FixOrGroupKey& key,
                         TimelineBuilder::OperationsMap& operations)
{
    removeTargetFromTimelines(key.value(), data.timelineRecord, operations);
    removeKeyFromGroups(key, data.groupMembers, operations);
}

void deleteOneFixture(FixtureDeletionUndoData& data, std::uint32_t fixtureId,
                      TimelineBuilder::OperationsMap& operations)
{
    const auto fixture = removeFixture(fixtureId);
    data.removedFixtures.push_back(fixture);
    const auto model = Archive::findCurrentObject<FixtureModel>(fixture->fixtureModelId());

    if (fixture->daliType() != Fixture::notDali && model)
        for (const std::uint32_t code : distinctParameterCodes(*model))
            removeKeyFromGroups(daliParameterKey(fixtureId, std::uint8_t(code)), data.groupMembers,
                                operations);

    if (model) {
        data.modelKeys.insert(model->spec().key.value());
        const std::uint32_t modelId = fixture->fixtureModelId();
        if (modelId >= data.modelIds.size())
            data.modelIds.resize(std::max<std::size_t>(modelId + 1, deletionModelBits));
        data.modelIds.set(modelId);
    }

    removeKeyEverywhere(data, FixOrGroupKey::fromValue(fixture->packedKey()), operations);

    for (const std::uint32_t elementId : fixture->elementIds()) {
        const auto element = Archive::findCurrentObject<FixtureElement>(elementId);
        if (!element)
            continue;
        Archive::removeObject(deletionElementArray, element);
        data.removedElements.push_back(element);
        removeKeyEverywhere(data, FixOrGroupKey::element(fixtureId, elementId), operations);
    }

    CustomProperties::NamedValues properties = takeFixtureProperties(fixtureId);
    if (!properties.empty())
        data.removedProperties[fixtureId] = std::move(properties);
}

} // namespace

void FixtureDeletionUndoData::clear()
{
    cleaner.clear();
    removedFixtures.clear();
    removedElements.clear();
    removedInstances.clear();
    removedProperties.clear();
    modelKeys.clear();
    modelIds.clear();
    groupMembers.clear();
    deletedGroups.clear();
    timelineRecord.clear();
    removedModels.clear();
}

FixOrGroupKey daliParameterKey(std::uint32_t fixtureId, std::uint8_t parameterCode)
{
    return FixOrGroupKey::fromValue(20u | (std::uint64_t((fixtureId >> 8) & 0xFFu) << 8) |
                                    (std::uint64_t(fixtureId & 0xFFu) << 16) |
                                    (std::uint64_t(parameterCode) << 24));
}

void deleteFixtures(FixtureDeletionUndoData& data, const bitvector& fixtures,
                    const bitvector& instances, TimelineBuilder::OperationsMap& operations)
{
    if (fixtures.none() && instances.none())
        return;
    if (data.modelIds.size() < deletionModelBits)
        data.modelIds.resize(deletionModelBits);
    data.cleaner.removeFromScenesAndMatrices(fixtures, operations);

    for (auto id = instances.find_first(); id != bitvector::npos; id = instances.find_next(id))
        data.removedInstances.push_back(removeFixtureInstance(std::uint32_t(id)));
    for (auto id = fixtures.find_first(); id != bitvector::npos; id = fixtures.find_next(id))
        deleteOneFixture(data, std::uint32_t(id), operations);

    std::set<std::uint32_t> emptied;
    for (const std::uint32_t key : data.modelKeys) {
        const std::uint32_t groupId = UsageTracker::findModelGroup(FixtureModelKey::fromValue(key));
        const auto group = Archive::findCurrentObject<Group>(groupId);
        if (group && group->members().empty())
            emptied.insert(groupId);
    }
    if (!emptied.empty()) {
        prepareGroupDeletion(emptied, data.deletedGroups);
        deleteGroups(data.deletedGroups, data.timelineRecord, operations);
    }
}

void restoreDeletedFixtures(FixtureDeletionUndoData& data,
                            TimelineBuilder::OperationsMap& operations)
{
    restoreFixtureModels(data.removedModels);
    // The timelines, the groups' included, come back from the one record below.
    restoreGroups(data.deletedGroups, nullptr, operations);
    for (const auto& fixture : data.removedFixtures)
        restoreFixture(fixture);
    for (const auto& element : data.removedElements)
        Archive::restoreObject(deletionElementArray, element, Archive::INVALID_OBJECT);
    for (const auto& instance : data.removedInstances)
        restoreFixtureInstance(instance);
    restoreTargetInTimelines(data.timelineRecord, operations);
    restoreGroupMembers(data.groupMembers, operations);
    data.cleaner.restoreScenesAndMatrices(operations);
    for (const auto& [fixtureId, values] : data.removedProperties)
        restoreFixtureProperties(fixtureId, values);
}

void removeUnusedModelsOfDeletion(FixtureDeletionUndoData& data)
{
    removeUnusedModels(data.modelIds, data.removedModels);
}

} // namespace PendaxOperations
