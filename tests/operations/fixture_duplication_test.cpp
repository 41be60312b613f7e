// Duplicating a fixture and adding a fixture to the groups that hold a key: numbers, settings,
// default group, custom properties, group kinds and the timeline points collected.
#include "operations/fixture_creation.h"
#include "operations/fixture_objects.h"

#include "operations_project.h"

#include "appengine/usage_records.h"

#include "model/custom_properties.h"

#include <gtest/gtest.h>

namespace {

class FixtureDuplicationTest : public OperationsTest::ProjectTest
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
    }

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

    FixtureModelKey key;
    Archive::ObjectId modelId = 0;
    TimelineBuilder::OperationsMap operations;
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
