// Fixture creation: numbers from the creation record with the forward search, the effect order,
// the default group, and the removal and restore of what a creation made; duplicating a fixture
// and adding a fixture to the groups that hold a key.
#include "operations/fixture_creation.h"
#include "operations/fixture_objects.h"

#include "operations_project.h"

#include "appengine/usage_records.h"

#include "model/custom_properties.h"

#include <gtest/gtest.h>

namespace {

class FixtureCreationTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        key = FixtureModelKey(1, 2, 0);
        modelId = addModel(key, QStringLiteral("Par"), 2);
        edit([&] {
            UsageTracker::addFixtureModel(
                *Archive::ConstObjectPtr<FixtureModel>::findCurrent(modelId));
            Archive::ObjectId all = 1;
            Archive::addObject(5, all, Archive::ObjectPtr<Group>::create(Group::BuiltIn));
            CustomProperties properties;
            properties.addProperty(2, QStringLiteral("Circuit"));
            Archive::ObjectId id = CustomProperties::singletonId;
            Archive::addObject(0, id, Archive::ObjectPtr<CustomProperties>::create(properties));
        });
        settings.modelKey = key;
        settings.modelId = modelId;
        settings.name = QStringLiteral("Par");
    }
    void useNumbers(std::initializer_list<std::uint32_t> numbers)
    {
        edit([&] {
            auto record = editUsageRecord<FixtureUsage>(FixtureUsage::recordId);
            for (const auto n : numbers)
                record->userNumbers.markUsed(n, false);
        });
    }
    PendaxOperations::CreatedFixtures create(int count)
    {
        std::vector<QPoint> positions;
        for (int i = 0; i < count; ++i)
            positions.emplace_back(100 * i, 50);
        PendaxOperations::CreatedFixtures created;
        edit([&] {
            created = PendaxOperations::createFixtures(
                positions, settings, FixtureInstanceSettings(), properties, operations);
        });
        return created;
    }
    std::vector<std::uint32_t> numbersOf(const PendaxOperations::CreatedFixtures& created)
    {
        std::vector<std::uint32_t> numbers;
        for (const auto& record : created.fixtures)
            numbers.push_back(
                Archive::ConstObjectPtr<Fixture>::find(record.fixtureId)->userId().number());
        return numbers;
    }

    FixtureModelKey key;
    Archive::ObjectId modelId = 0;
    FixtureSettings settings;
    CustomProperties::NamedValues properties;
    TimelineBuilder::OperationsMap operations;
};

TEST_F(FixtureCreationTest, NumbersFillTheGapsUpwards)
{
    useNumbers({1, 2, 4});
    std::int64_t first = 0;
    edit([&] { first = UsageTracker::nextFreeId(2, 0, true); });
    settings.number = std::uint32_t(first);
    const auto created = create(3);
    EXPECT_EQ(numbersOf(created), (std::vector<std::uint32_t>{3, 5, 6}));
    for (const std::uint32_t n : {3u, 5u, 6u})
        EXPECT_FALSE(UsageTracker::isIdFree(2, n)) << n;
}

TEST_F(FixtureCreationTest, SearchWrapsToTheLowestFreeNumber)
{
    useNumbers({99998, 99999, 1});
    settings.number = 99997;
    const auto created = create(2);
    EXPECT_EQ(numbersOf(created), (std::vector<std::uint32_t>{99997, 2}));
}

TEST_F(FixtureCreationTest, FullPoolCreatesOnlyTheFirst)
{
    edit([&] {
        auto record = editUsageRecord<FixtureUsage>(FixtureUsage::recordId);
        for (std::uint32_t n = 1; n < usageNumberPoolSize; ++n)
            record->userNumbers.markUsed(n, false);
    });
    settings.number = 0;
    const auto created = create(3);
    ASSERT_EQ(created.fixtures.size(), 1u);
    EXPECT_EQ(numbersOf(created), (std::vector<std::uint32_t>{0}));
}

TEST_F(FixtureCreationTest, NumberZeroClaimsNothing)
{
    settings.number = 0;
    std::uint32_t fixtureId = 0;
    edit([&] { fixtureId = PendaxOperations::createFixtureFromSettings(settings); });
    EXPECT_EQ(Archive::ConstObjectPtr<Fixture>::find(fixtureId)->userId().number(), 0u);
    EXPECT_EQ(UsageTracker::peekNextFreeId(2), 1u);
}

TEST_F(FixtureCreationTest, EffectOrderCountsOnToTwoThousand)
{
    settings.number = 1;
    settings.effectOrder = 1999;
    const auto created = create(3);
    std::vector<std::uint32_t> orders;
    for (const auto& record : created.fixtures)
        orders.push_back(Archive::ConstObjectPtr<Fixture>::find(record.fixtureId)->effectOrder());
    EXPECT_EQ(orders, (std::vector<std::uint32_t>{1999, 2000, 2000}));

    settings.effectOrder = -1;
    const auto unordered = create(2);
    EXPECT_EQ(
        Archive::ConstObjectPtr<Fixture>::find(unordered.fixtures[0].fixtureId)->effectOrder(),
        0xFFFFFFFFu);
    EXPECT_EQ(
        Archive::ConstObjectPtr<Fixture>::find(unordered.fixtures[1].fixtureId)->effectOrder(), 0u);
}

TEST_F(FixtureCreationTest, CreatedFixturesJoinTheDefaultGroupWithTheirInstances)
{
    settings.number = 1;
    properties[QStringLiteral("Circuit")] = QStringLiteral("A1");
    const auto created = create(2);
    ASSERT_NE(created.defaultGroupId, Archive::INVALID_OBJECT);
    EXPECT_EQ(UsageTracker::findModelGroup(key), created.defaultGroupId);
    std::vector<FixOrGroupKey> keys;
    for (const auto& record : created.fixtures) {
        keys.push_back(record.defaultGroupKey);
        const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(record.instanceId);
        ASSERT_TRUE(instance);
        EXPECT_EQ(instance->getFixtureId(), record.fixtureId);
        EXPECT_EQ(Archive::ConstObjectPtr<CustomProperties>::find(CustomProperties::singletonId)
                      ->value(2, record.fixtureId, QStringLiteral("Circuit")),
                  QStringLiteral("A1"));
    }
    EXPECT_EQ(membersOf(created.defaultGroupId), keys);
    const bitvector ids = PendaxOperations::createdFixtureIds(created);
    EXPECT_EQ(ids.size(), 2000u);
    EXPECT_EQ(ids.count(), 2u);
}

// A removal of many takes each fixture's own values, one with none included, and leaves the
// singleton without them.
TEST_F(FixtureCreationTest, RemovalTakesEachFixturesOwnProperties)
{
    properties[QStringLiteral("Circuit")] = QStringLiteral("C3");
    auto created = create(3);
    const std::uint32_t ids[] = {created.fixtures[0].fixtureId, created.fixtures[1].fixtureId,
                                 created.fixtures[2].fixtureId};
    const QString circuit = QStringLiteral("Circuit");
    edit([&] {
        auto singleton = Archive::editObject<CustomProperties>(CustomProperties::singletonId);
        singleton->setValue(2, ids[1], circuit, QString());
        singleton->setValue(2, ids[2], circuit, QStringLiteral("D4"));
    });

    edit([&] { PendaxOperations::removeCreatedFixtures(created); });
    EXPECT_EQ(created.fixtures[0].removedProperties,
              (CustomProperties::NamedValues{{circuit, QStringLiteral("C3")}}));
    EXPECT_TRUE(created.fixtures[1].removedProperties.empty());
    EXPECT_EQ(created.fixtures[2].removedProperties,
              (CustomProperties::NamedValues{{circuit, QStringLiteral("D4")}}));
    const auto singleton =
        Archive::ConstObjectPtr<CustomProperties>::find(CustomProperties::singletonId);
    for (const std::uint32_t id : ids)
        EXPECT_TRUE(singleton->value(2, id, circuit).isEmpty());

    edit([&] { PendaxOperations::restoreCreatedFixtures(created); });
    const auto restored =
        Archive::ConstObjectPtr<CustomProperties>::find(CustomProperties::singletonId);
    EXPECT_EQ(restored->value(2, ids[0], circuit), QStringLiteral("C3"));
    EXPECT_TRUE(restored->value(2, ids[1], circuit).isEmpty());
    EXPECT_EQ(restored->value(2, ids[2], circuit), QStringLiteral("D4"));
}

// Without the singleton nothing is taken, for one fixture or many.
TEST_F(FixtureCreationTest, PropertiesAreTakenFromNoSingleton)
{
    const auto created = create(2);
    edit([&] {
        Archive::removeObject(
            0, Archive::findCurrentObject<CustomProperties>(CustomProperties::singletonId));
    });
    edit([&] {
        EXPECT_TRUE(PendaxOperations::takeFixtureProperties(created.fixtures[0].fixtureId).empty());
        const auto taken = PendaxOperations::takeFixturesProperties(
            {created.fixtures[0].fixtureId, created.fixtures[1].fixtureId});
        ASSERT_EQ(taken.size(), 2u);
        EXPECT_TRUE(taken[0].empty());
        EXPECT_TRUE(taken[1].empty());
    });
}

TEST_F(FixtureCreationTest, RemoveAndRestoreGiveBackIdsElementsInstancesAndProperties)
{
    settings.number = 1;
    properties[QStringLiteral("Circuit")] = QStringLiteral("B7");
    auto created = create(2);
    const auto fixtureA = Archive::ConstObjectPtr<Fixture>::find(created.fixtures[0].fixtureId);
    const auto elementsA = fixtureA->elementIds();
    const auto instanceA =
        Archive::ConstObjectPtr<FixtureInstance>::find(created.fixtures[0].instanceId);

    edit([&] { PendaxOperations::removeCreatedFixtures(created); });
    for (const auto& record : created.fixtures) {
        EXPECT_FALSE(Archive::ConstObjectPtr<Fixture>::find(record.fixtureId));
        EXPECT_FALSE(Archive::ConstObjectPtr<FixtureInstance>::find(record.instanceId));
        EXPECT_EQ(record.removedElements.size(), 2u);
        EXPECT_EQ(record.removedProperties.at(QStringLiteral("Circuit")), QStringLiteral("B7"));
    }
    for (const auto id : elementsA)
        EXPECT_FALSE(Archive::ConstObjectPtr<FixtureElement>::find(id));
    EXPECT_TRUE(UsageTracker::isIdFree(2, 1));
    EXPECT_FALSE(UsageTracker::fixtureHasInstances(created.fixtures[0].fixtureId));

    edit([&] { PendaxOperations::restoreCreatedFixtures(created); });
    const auto restored = Archive::ConstObjectPtr<Fixture>::find(created.fixtures[0].fixtureId);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->userId(), fixtureA->userId());
    EXPECT_EQ(restored->elementIds(), elementsA);
    for (const auto id : elementsA)
        EXPECT_TRUE(Archive::ConstObjectPtr<FixtureElement>::find(id));
    const auto instance =
        Archive::ConstObjectPtr<FixtureInstance>::find(created.fixtures[0].instanceId);
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->getPosition(), instanceA->getPosition());
    EXPECT_FALSE(UsageTracker::isIdFree(2, 1));
    EXPECT_TRUE(UsageTracker::fixtureHasInstances(created.fixtures[0].fixtureId));
    EXPECT_EQ(Archive::ConstObjectPtr<CustomProperties>::find(CustomProperties::singletonId)
                  ->value(2, created.fixtures[1].fixtureId, QStringLiteral("Circuit")),
              QStringLiteral("B7"));
    EXPECT_TRUE(created.fixtures[0].removedElements.empty());
    EXPECT_FALSE(created.fixtures[0].removedFixture);
}

TEST_F(FixtureCreationTest, SettingsCopyTheBlockOfTheModelClass)
{
    const auto daliModel = addModel(FixtureModelKey(1, 3, 0), QStringLiteral("Ballast"), 1, 9);
    FixtureSettings dali = settings;
    dali.modelId = daliModel;
    dali.dali.maximumLevel = 200;
    dali.dali.maximumColourTemperature = 6500;
    dali.output.maximumIntensity = 1234; // not copied for a DALI model
    FixtureSettings plain = settings;
    plain.output = FixtureOutputSettings{3, 32768, {{1, 0, 1}}};
    plain.dali.maximumLevel = 17; // not copied for other models
    std::uint32_t daliId = 0, plainId = 0;
    edit([&] {
        daliId = PendaxOperations::createFixtureFromSettings(dali);
        plainId = PendaxOperations::createFixtureFromSettings(plain);
    });
    const auto daliFixture = Archive::ConstObjectPtr<Fixture>::find(daliId);
    const auto plainFixture = Archive::ConstObjectPtr<Fixture>::find(plainId);
    EXPECT_EQ(daliFixture->daliProperties(), dali.dali);
    EXPECT_EQ(daliFixture->maximumIntensity(), Fixture::fullIntensity);
    EXPECT_EQ(plainFixture->maximumIntensity(), 32768u);
    EXPECT_EQ(plainFixture->daliProperties(), DaliFixtureProperties());

    FixtureSettings readBack;
    edit([&] { readBack = PendaxOperations::getFixtureSettings(*plainFixture); });
    EXPECT_EQ(readBack.output, plain.output);
    EXPECT_EQ(readBack.modelKey, key);
    EXPECT_EQ(readBack.name, plain.name);

    FixtureInstanceSettings instanceSettings;
    FixtureModelSpec spec;
    spec.elementWidth = 40;
    spec.elementHeight = 60;
    spec.elementShape = 2;
    PendaxOperations::applyModelInstanceDefaults(instanceSettings, spec);
    EXPECT_EQ(instanceSettings.width, 40);
    EXPECT_EQ(instanceSettings.height, 60);
    EXPECT_EQ(int(instanceSettings.shape), 2);
}

// Duplicating a fixture and adding a fixture to the groups that hold a key.
class FixtureDuplicationTest : public FixtureCreationTest
{
protected:
    std::uint32_t makeFixture(std::uint32_t number, const QString& name)
    {
        FixtureSettings settings;
        settings.modelKey = key;
        settings.modelId = modelId;
        settings.name = name;
        settings.number = number;
        settings.output.maximumIntensity = 80;
        std::uint32_t id = 0;
        edit([&] {
            id = PendaxOperations::createFixtureFromSettings(settings);
            Archive::editObject<CustomProperties>(CustomProperties::singletonId)
                ->setValue(2, id, QStringLiteral("Circuit"), QStringLiteral("C") + name);
        });
        return id;
    }

    std::uint32_t numberOf(std::uint32_t fixtureId)
    {
        return Archive::ConstObjectPtr<Fixture>::find(fixtureId)->userId().number();
    }

    std::uint32_t addGroup(Group::Kind kind, const std::vector<FixOrGroupKey>& members)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto group = Archive::ObjectPtr<Group>::create(kind);
            for (const auto& member : members)
                group->insertMember(member, -1);
            Archive::addObject(5, id, group);
        });
        return id;
    }
};

TEST_F(FixtureDuplicationTest, CopyTakesTheNextFreeNumberSettingsGroupAndProperties)
{
    const std::uint32_t source = makeFixture(4, QStringLiteral("Wash"));
    makeFixture(5, QStringLiteral("Other"));
    std::uint32_t copy = Archive::INVALID_OBJECT;
    edit([&] { copy = PendaxOperations::duplicateFixture(source, operations); });
    ASSERT_NE(copy, Archive::INVALID_OBJECT);
    ASSERT_NE(copy, source);
    EXPECT_EQ(numberOf(copy), 6u);
    EXPECT_EQ(numberOf(source), 4u);
    EXPECT_FALSE(UsageTracker::isIdFree(2, 6));
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(copy);
    EXPECT_EQ(fixture->getUserName(), QStringLiteral("Wash"));
    EXPECT_EQ(fixture->fixtureModelId(), modelId);
    EXPECT_EQ(fixture->maximumIntensity(),
              Archive::ConstObjectPtr<Fixture>::find(source)->maximumIntensity());
    const Archive::ObjectId group = UsageTracker::findModelGroup(key);
    ASSERT_NE(group, Archive::INVALID_OBJECT);
    EXPECT_TRUE(Archive::ConstObjectPtr<Group>::find(group)->containsMember(
        FixOrGroupKey::fromValue(fixture->packedKey())));
    EXPECT_EQ(Archive::ConstObjectPtr<CustomProperties>::find(CustomProperties::singletonId)
                  ->value(2, copy, QStringLiteral("Circuit")),
              QStringLiteral("CWash"));
}

TEST_F(FixtureDuplicationTest, NumberSearchWrapsAndAMissingSourceMakesNothing)
{
    edit([&] {
        auto record = editUsageRecord<FixtureUsage>(FixtureUsage::recordId);
        for (const std::uint32_t n : {99998u, 99999u, 1u})
            record->userNumbers.markUsed(n, false);
    });
    const std::uint32_t source = makeFixture(99997, QStringLiteral("Last"));
    std::uint32_t copy = Archive::INVALID_OBJECT;
    edit([&] { copy = PendaxOperations::duplicateFixture(source, operations); });
    EXPECT_EQ(numberOf(copy), 2u);
    std::uint32_t none = 0;
    edit([&] { none = PendaxOperations::duplicateFixture(1999, operations); });
    EXPECT_EQ(none, Archive::INVALID_OBJECT);
}

TEST_F(FixtureDuplicationTest, OnlyOrdinaryAndSpaceGroupsHoldingTheKeyDirectlyGainTheFixture)
{
    const std::uint32_t source = makeFixture(1, QStringLiteral("A"));
    const std::uint32_t added = makeFixture(2, QStringLiteral("B"));
    const auto sourceKey =
        FixOrGroupKey::fromValue(Archive::ConstObjectPtr<Fixture>::find(source)->packedKey());
    const auto addedKey =
        FixOrGroupKey::fromValue(Archive::ConstObjectPtr<Fixture>::find(added)->packedKey());
    const std::uint32_t holding = addGroup(Group::Ordinary, {sourceKey});
    const std::uint32_t other = addGroup(Group::Ordinary, {addedKey});
    const std::uint32_t byModel = addGroup(Group::FixtureModel, {sourceKey});
    const std::uint32_t outer = addGroup(Group::Ordinary, {FixOrGroupKey::group(holding)});
    edit([&] {
        PendaxOperations::addFixtureToGroupsHolding(
            *Archive::ConstObjectPtr<Fixture>::findCurrent(added), sourceKey, operations);
    });
    EXPECT_EQ(membersOf(holding), (std::vector<FixOrGroupKey>{sourceKey, addedKey}));
    EXPECT_EQ(membersOf(other), (std::vector<FixOrGroupKey>{addedKey}));
    EXPECT_EQ(membersOf(byModel), (std::vector<FixOrGroupKey>{sourceKey}));
    EXPECT_EQ(membersOf(outer).size(), 1u);
}

} // namespace
