#include "operations/fixture_creation.h"

#include "operations/default_group_editor.h"
#include "operations/fixture_objects.h"
#include "operations/timeline_rebuild_collection.h"

#include "appengine/usage_tracker.h"

#include "archive/edit_iterator.h"
#include "archive/object_access.h"

#include <algorithm>

namespace PendaxOperations {

namespace {

constexpr Archive::ArrayId creationFixtureArray = 2;
constexpr Archive::ArrayId creationElementArray = 3;
constexpr std::size_t creationFixtureBits = 2000;
constexpr std::int32_t lastEffectOrder = 2000;
// Custom properties of fixtures are kept under object kind 2; a group's row key has kind 3.
constexpr std::uint32_t creationFixtureKind = 2;
constexpr std::uint8_t creationGroupKeyKind = 3;

std::int32_t nextEffectOrder(std::int32_t order)
{
    return order >= lastEffectOrder - 1 ? lastEffectOrder : order + 1;
}

} // namespace

namespace {

// The fixtures of a creation in order; without numbers past the last free number, or stopping
// there.
CreatedFixtures createPlacedFixtures(const std::vector<FixturePlacement>& placements,
                                     FixtureSettings settings,
                                     FixtureInstanceSettings instanceSettings,
                                     const CustomProperties::NamedValues& properties,
                                     TimelineBuilder::OperationsMap& operations,
                                     bool continueWithoutNumbers)
{
    CreatedFixtures created;
    created.fixtures.reserve(placements.size());
    DefaultGroupEditor editor(operations, settings.modelKey);
    for (std::size_t i = 0; i < placements.size(); ++i) {
        if (i > 0) {
            const std::int64_t next =
                UsageTracker::nextFreeId(creationFixtureArray, settings.number, true);
            if (next <= 0 && !continueWithoutNumbers)
                break;
            settings.number = next > 0 ? std::uint32_t(next) : 0;
        }
        const std::uint32_t fixtureId = createFixtureFromSettings(settings);
        restoreFixtureProperties(fixtureId, properties);
        instanceSettings.angle = placements[i].angle;
        const std::uint32_t instanceId =
            createFixtureInstance(fixtureId, placements[i].position, instanceSettings);
        const auto fixture = Archive::findCurrentObject<Fixture>(fixtureId);
        editor.addFixture(*fixture);

        CreatedFixture record;
        record.fixtureId = fixtureId;
        record.instanceId = instanceId;
        record.defaultGroupKey = FixOrGroupKey::fromValue(fixture->packedKey());
        created.fixtures.push_back(std::move(record));
        settings.effectOrder = nextEffectOrder(settings.effectOrder);
    }
    created.defaultGroupId = editor.groupId();
    return created;
}

} // namespace

CreatedFixtures createFixtures(const std::vector<QPoint>& positions, FixtureSettings settings,
                               const FixtureInstanceSettings& instanceSettings,
                               const CustomProperties::NamedValues& properties,
                               TimelineBuilder::OperationsMap& operations)
{
    std::vector<FixturePlacement> placements;
    placements.reserve(positions.size());
    for (const QPoint& position : positions)
        placements.push_back({QPointF(position), instanceSettings.angle});
    return createPlacedFixtures(placements, std::move(settings), instanceSettings, properties,
                                operations, false);
}

CreatedFixtures createFixtures(const std::vector<FixturePlacement>& placements,
                               FixtureSettings settings,
                               const FixtureInstanceSettings& instanceSettings,
                               const CustomProperties::NamedValues& properties,
                               TimelineBuilder::OperationsMap& operations)
{
    return createPlacedFixtures(placements, std::move(settings), instanceSettings, properties,
                                operations, true);
}

bitvector createdFixtureIds(const CreatedFixtures& created)
{
    bitvector ids(creationFixtureBits);
    for (const CreatedFixture& record : created.fixtures) {
        if (record.fixtureId >= ids.size())
            ids.resize(record.fixtureId + 1);
        ids.set(record.fixtureId);
    }
    return ids;
}

void removeCreatedFixtures(CreatedFixtures& created)
{
    // The usage tracker hears of all fixtures and then of all instances at once: each of its
    // records is taken once, not once per fixture. The records of fixtures and of instances are
    // separate, so it ends where telling it of each fixture and instance in turn would.
    std::vector<const Fixture*> fixtures;
    std::vector<const FixtureInstance*> instances;
    std::vector<std::uint32_t> fixtureIds;
    fixtures.reserve(created.fixtures.size());
    instances.reserve(created.fixtures.size());
    fixtureIds.reserve(created.fixtures.size());
    for (const CreatedFixture& record : created.fixtures)
        fixtureIds.push_back(record.fixtureId);
    std::vector<CustomProperties::NamedValues> properties = takeFixturesProperties(fixtureIds);
    for (std::size_t i = 0; i < created.fixtures.size(); ++i) {
        CreatedFixture& record = created.fixtures[i];
        record.removedFixture = removeFixtureObject(record.fixtureId);
        fixtures.push_back(record.removedFixture.get());
        record.removedProperties = std::move(properties[i]);
        record.removedElements.clear();
        record.removedElements.reserve(record.removedFixture->elementIds().size());
        for (const std::uint32_t elementId : record.removedFixture->elementIds()) {
            const auto element = Archive::findCurrentObject<FixtureElement>(elementId);
            if (!element)
                continue;
            Archive::removeObject(creationElementArray, element);
            record.removedElements.push_back(element);
        }
        if (record.instanceId != Archive::INVALID_OBJECT) {
            record.removedInstance = removeFixtureInstanceObject(record.instanceId);
            instances.push_back(record.removedInstance.get());
        }
    }
    UsageTracker::removeFixtures(fixtures);
    UsageTracker::removeFixtureInstances(instances);
}

void restoreCreatedFixtures(CreatedFixtures& created)
{
    for (CreatedFixture& record : created.fixtures) {
        if (!record.removedFixture)
            continue;
        restoreFixture(record.removedFixture);
        restoreFixtureProperties(record.fixtureId, record.removedProperties);
        record.removedProperties.clear();
        for (const auto& element : record.removedElements)
            Archive::restoreObject(creationElementArray, element, Archive::INVALID_OBJECT);
        record.removedElements.clear();
        if (record.removedInstance) {
            restoreFixtureInstance(record.removedInstance);
            record.removedInstance = Archive::ConstObjectPtr<FixtureInstance>();
        }
        record.removedFixture = Archive::ConstObjectPtr<Fixture>();
    }
}

std::uint32_t duplicateFixture(std::uint32_t fixtureId, TimelineBuilder::OperationsMap& operations)
{
    const auto source = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    if (!source)
        return Archive::INVALID_OBJECT;
    auto fixture = createFixture(source->fixtureModelId());
    fixture->copyPropertiesFrom(*source);
    const std::int64_t number =
        UsageTracker::nextFreeId(creationFixtureArray, source->userId().number(), true);
    if (number > 0)
        setFixtureNumber(*fixture, std::uint32_t(number), true);
    const std::uint32_t id = fixture->id;
    addFixtureToDefaultGroup(*fixture, operations);
    if (Archive::findCurrentObject<CustomProperties>(CustomProperties::singletonId))
        Archive::editObject<CustomProperties>(CustomProperties::singletonId)
            ->copyValues(creationFixtureKind, fixtureId, id);
    return id;
}

void addFixtureToGroupsHolding(const Fixture& fixture, const FixOrGroupKey& key,
                               TimelineBuilder::OperationsMap& operations)
{
    const FixOrGroupKey fixtureKey = FixOrGroupKey::fromValue(fixture.packedKey());
    Archive::EditIterator<Group> groups;
    while (groups.next()) {
        if (groups.get()->kind() == Group::FixtureModel || !groups.get()->containsMember(key))
            continue;
        groups.edit()->insertMember(fixtureKey, -1);
        if (fixture.daliType() == Fixture::notDali)
            collectTimelineOperations(rowKeyOfKind(creationGroupKeyKind, groups.id()), operations,
                                      false);
    }
}

} // namespace PendaxOperations
