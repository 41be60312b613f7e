// Fixture and instance deletion: everything that only exists for the fixtures goes, default
// groups left empty are deleted, and the restore gives back exactly the former project.
#include "operations/fixture_creation.h"
#include "operations/fixture_deletion.h"

#include "operations_project.h"

#include "model/custom_properties.h"
#include "model/dali_scene.h"
#include "model/pixel_matrix.h"
#include "model/programming/static_scene.h"

#include "support/stream_bytes.h"

#include <gtest/gtest.h>

namespace {

using OperationsTest::keyOf;

// The stored form of every object of the arrays that a deletion touches.
using ProjectSnapshot = std::map<std::pair<int, std::uint32_t>, QByteArray>;

ProjectSnapshot snapshotProject()
{
    ProjectSnapshot snapshot;
    for (const Archive::ArrayId array : {0, 2, 3, 4, 5, 6, 8, 9, 13, 14, 34}) {
        Archive::ObjectIteratorBase walk(array);
        while (walk.next()) {
            const Archive::ConstObjectPtr<Archive::ObjectBase> object(walk.current());
            snapshot[{int(array), object.id()}] =
                StreamBytes::writeBytes([&](OutStream& out) { object->streamOut(out); });
        }
    }
    return snapshot;
}

Lkel deletionLevel(std::uint32_t elementId)
{
    Lkel lkel;
    lkel.setType(LKEL_LEVEL);
    lkel.setElementId(std::uint16_t(elementId));
    return lkel;
}

class FixtureDeletionTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        edit([] {
            if (!Archive::findCurrentObject<Group>(1)) {
                Archive::ObjectId all = 1;
                Archive::addObject(5, all, Archive::ObjectPtr<Group>::create(Group::BuiltIn));
            }
            CustomProperties properties;
            properties.addProperty(2, QStringLiteral("Circuit"));
            Archive::ObjectId id = CustomProperties::singletonId;
            Archive::addObject(0, id, Archive::ObjectPtr<CustomProperties>::create(properties));
        });
        parKey = FixtureModelKey(1, 2, 0);
        washKey = FixtureModelKey(1, 3, 0);
        par = registeredModel(parKey, 0);
        wash = registeredModel(washKey, 0);
    }
    Archive::ObjectId registeredModel(const FixtureModelKey& key, std::uint8_t modelClass)
    {
        const auto id = addModel(key, QStringLiteral("Model"), 2, modelClass);
        edit([&] {
            UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>::findCurrent(id));
        });
        return id;
    }
    PendaxOperations::CreatedFixtures create(const FixtureModelKey& key, Archive::ObjectId modelId,
                                             int count, std::uint32_t number)
    {
        FixtureSettings settings;
        settings.modelKey = key;
        settings.modelId = modelId;
        settings.number = number;
        std::vector<QPoint> positions;
        for (int i = 0; i < count; ++i)
            positions.emplace_back(10 * i, 0);
        PendaxOperations::CreatedFixtures created;
        TimelineBuilder::OperationsMap operations;
        edit([&] {
            created =
                PendaxOperations::createFixtures(positions, settings, FixtureInstanceSettings(),
                                                 {{QStringLiteral("Circuit"), "C"}}, operations);
        });
        return created;
    }
    static bitvector idSet(std::size_t size, std::initializer_list<std::uint32_t> ids)
    {
        bitvector bits(size);
        for (const auto id : ids)
            bits.set(id);
        return bits;
    }

    FixtureModelKey parKey, washKey;
    Archive::ObjectId par = 0, wash = 0;
};

TEST_F(FixtureDeletionTest, DeletionThenRestoreEqualsTheSnapshot)
{
    const auto pars = create(parKey, par, 2, 1);
    const auto washes = create(washKey, wash, 1, 10);
    const auto f1 = pars.fixtures[0].fixtureId;
    const auto f2 = pars.fixtures[1].fixtureId;
    const auto f3 = washes.fixtures[0].fixtureId;
    const auto e1 = elementsOf(f1);
    const FixOrGroupKey k1 =
        FixOrGroupKey::fromValue(Archive::ConstObjectPtr<Fixture>::find(f1)->packedKey());
    const auto ordinary = addGroup({k1, FixOrGroupKey::element(f1, e1[1]), keyOf(1, f2)});
    const auto timeline = addTimeline();
    const auto frameArray = addFrameArray();
    addElement(timeline, OperationsTest::elementOn(0, {k1}), 100, 200, frameArray);
    addElement(timeline, OperationsTest::elementOn(0, {k1, keyOf(1, f2)}), 300, 400);
    Archive::ObjectId sceneId = Archive::INVALID_OBJECT, matrixId = Archive::INVALID_OBJECT,
                      daliId = Archive::INVALID_OBJECT;
    edit([&] {
        auto scene = Archive::ObjectPtr<StaticScene>::create();
        Look look;
        look.appendLkel(deletionLevel(e1[0]));
        look.appendLkel(deletionLevel(elementsOf(f2)[0]));
        scene->setLook(look);
        Archive::addObject(6, sceneId, scene);
        auto matrix = Archive::ObjectPtr<PixelMatrix>::create();
        matrix->addFixture(PixmatFixtureInfo(f1, PixmatFixtureInfo::wholeFixture, QPoint(1, 1)));
        Archive::addObject(8, matrixId, matrix);
        auto dali = Archive::ObjectPtr<DaliScene>::create();
        dali->setLevel(f1, 100);
        dali->setLevel(f2, 50);
        Archive::addObject(13, daliId, dali);
    });
    const ProjectSnapshot before = snapshotProject();
    const OperationsTest::UsageSnapshot usageBefore = OperationsTest::snapshotUsage();
    const auto fixtureNumbersBefore =
        currentUsageRecord<FixtureUsage>(FixtureUsage::recordId)->userNumbers.freeBits();
    const std::uint32_t washGroup = washes.defaultGroupId;

    PendaxOperations::FixtureDeletionUndoData data;
    TimelineBuilder::OperationsMap operations;
    edit([&] {
        PendaxOperations::deleteFixtures(
            data, idSet(2000, {f1, f3}),
            idSet(4000, {pars.fixtures[0].instanceId, washes.fixtures[0].instanceId}), operations);
    });
    EXPECT_FALSE(Archive::ConstObjectPtr<Fixture>::find(f1));
    EXPECT_FALSE(Archive::ConstObjectPtr<Fixture>::find(f3));
    for (const auto id : e1)
        EXPECT_FALSE(Archive::ConstObjectPtr<FixtureElement>::find(id));
    // The wash's default group emptied and went; the par's still holds f2.
    EXPECT_FALSE(Archive::ConstObjectPtr<Group>::find(washGroup));
    EXPECT_EQ(membersOf(pars.defaultGroupId), (std::vector<FixOrGroupKey>{keyOf(1, f2)}));
    EXPECT_EQ(membersOf(ordinary), (std::vector<FixOrGroupKey>{keyOf(1, f2)}));
    EXPECT_EQ(Archive::ConstObjectPtr<DaliScene>::find(daliId)->levels(),
              (DaliScene::Levels{{f2, 50}}));
    EXPECT_TRUE(Archive::ConstObjectPtr<PixelMatrix>::find(matrixId)->fixtures().empty());
    EXPECT_EQ(Archive::ConstObjectPtr<StaticScene>::find(sceneId)->look().lkels.size(), 1u);
    EXPECT_TRUE(UsageTracker::isIdFree(2, 1));
    EXPECT_TRUE(Archive::ConstObjectPtr<CustomProperties>::find(CustomProperties::singletonId)
                    ->value(2, f1, QStringLiteral("Circuit"))
                    .isEmpty());
    // The element that played f1 alone went; the other lost f1's key.
    EXPECT_EQ(Archive::ConstObjectPtr<Timeline>::find(timeline)->getElementCount(), 1u);
    EXPECT_FALSE(Archive::ConstObjectPtr<FrameArray>::find(frameArray));
    EXPECT_GT(before.size(), 20u);
    EXPECT_NE(snapshotProject(), before);
    EXPECT_EQ(data.removedFixtures.size(), 2u);
    EXPECT_EQ(data.removedInstances.size(), 2u);
    EXPECT_EQ(data.removedElements.size(), 4u);
    EXPECT_EQ(data.deletedGroups.size(), 1u);
    EXPECT_FALSE(operations.empty());

    edit([&] { PendaxOperations::restoreDeletedFixtures(data, operations); });
    EXPECT_EQ(snapshotProject(), before);
    EXPECT_EQ(OperationsTest::snapshotUsage(), usageBefore);
    EXPECT_EQ(currentUsageRecord<FixtureUsage>(FixtureUsage::recordId)->userNumbers.freeBits(),
              fixtureNumbersBefore);
    EXPECT_FALSE(UsageTracker::isIdFree(2, 1));
    EXPECT_FALSE(UsageTracker::isIdFree(2, 10));
    EXPECT_EQ(UsageTracker::findModelGroup(washKey), washGroup);
    EXPECT_TRUE(UsageTracker::fixtureHasInstances(f1));

    data.clear();
    EXPECT_EQ(data.cleaner, PendaxOperations::FixtureCleaner());
    EXPECT_TRUE(data.removedFixtures.empty() && data.removedElements.empty() &&
                data.removedInstances.empty() && data.removedProperties.empty() &&
                data.modelKeys.empty() && data.groupMembers.empty() && data.deletedGroups.empty() &&
                data.timelineRecord.empty() && data.removedModels.empty());
}

TEST_F(FixtureDeletionTest, InstancesAloneLeaveTheFixtures)
{
    const auto pars = create(parKey, par, 1, 1);
    const auto fixtureId = pars.fixtures[0].fixtureId;
    PendaxOperations::FixtureDeletionUndoData data;
    TimelineBuilder::OperationsMap operations;
    edit([&] {
        PendaxOperations::deleteFixtures(data, idSet(2000, {}),
                                         idSet(4000, {pars.fixtures[0].instanceId}), operations);
    });
    EXPECT_TRUE(Archive::ConstObjectPtr<Fixture>::find(fixtureId));
    EXPECT_FALSE(Archive::ConstObjectPtr<FixtureInstance>::find(pars.fixtures[0].instanceId));
    EXPECT_EQ(membersOf(pars.defaultGroupId).size(), 1u);
    EXPECT_EQ(Archive::ConstObjectPtr<CustomProperties>::find(CustomProperties::singletonId)
                  ->value(2, fixtureId, QStringLiteral("Circuit")),
              QStringLiteral("C"));
}

TEST_F(FixtureDeletionTest, DaliFixtureParameterKeysLeaveEveryGroup)
{
    const FixtureModelKey daliKey(1, 9, 0);
    const auto daliModel = registeredModel(daliKey, 9);
    edit([&] {
        auto model = Archive::editObject<FixtureModel>(daliModel);
        model->mutableElements()[0].parameters[0] = Parameter();
        model->mutableElements()[1].parameters[5] = Parameter();
    });
    const auto created = create(daliKey, daliModel, 1, 1);
    const auto fixtureId = created.fixtures[0].fixtureId;
    edit([&] { Archive::editObject<Fixture>(fixtureId)->setDaliType(6); });
    const auto level = PendaxOperations::daliParameterKey(fixtureId, 0);
    const auto colour = PendaxOperations::daliParameterKey(fixtureId, 5);
    EXPECT_EQ(level.kind(), 20);
    EXPECT_EQ(level.id(), fixtureId);
    EXPECT_EQ(colour.byte(3), 5);
    const auto first = addGroup({level, keyOf(1, 77)});
    const auto second = addGroup({colour, level});
    PendaxOperations::FixtureDeletionUndoData data;
    TimelineBuilder::OperationsMap operations;
    edit([&] {
        PendaxOperations::deleteFixtures(data, idSet(2000, {fixtureId}), idSet(4000, {}),
                                         operations);
    });
    EXPECT_EQ(membersOf(first), (std::vector<FixOrGroupKey>{keyOf(1, 77)}));
    EXPECT_TRUE(membersOf(second).empty());
    edit([&] { PendaxOperations::restoreDeletedFixtures(data, operations); });
    EXPECT_EQ(membersOf(first), (std::vector<FixOrGroupKey>{level, keyOf(1, 77)}));
    EXPECT_EQ(membersOf(second), (std::vector<FixOrGroupKey>{colour, level}));
}

TEST_F(FixtureDeletionTest, UnusedModelsOfTheDeletionGoAndComeBack)
{
    const auto pars = create(parKey, par, 1, 1);
    const auto washes = create(washKey, wash, 1, 2);
    PendaxOperations::FixtureDeletionUndoData data;
    TimelineBuilder::OperationsMap operations;
    edit([&] {
        PendaxOperations::deleteFixtures(data, idSet(2000, {pars.fixtures[0].fixtureId}),
                                         idSet(4000, {pars.fixtures[0].instanceId}), operations);
        PendaxOperations::removeUnusedModelsOfDeletion(data);
    });
    ASSERT_EQ(data.removedModels.size(), 1u);
    EXPECT_FALSE(Archive::ConstObjectPtr<FixtureModel>::find(par));
    EXPECT_TRUE(Archive::ConstObjectPtr<FixtureModel>::find(wash));
    edit([&] { PendaxOperations::restoreDeletedFixtures(data, operations); });
    EXPECT_TRUE(Archive::ConstObjectPtr<FixtureModel>::find(par));
    EXPECT_EQ(UsageTracker::findFixtureModel(parKey), par);
    EXPECT_TRUE(Archive::ConstObjectPtr<Fixture>::find(pars.fixtures[0].fixtureId));
    (void)washes;
}

TEST_F(FixtureDeletionTest, EmptySetsDoNothing)
{
    PendaxOperations::FixtureDeletionUndoData data;
    TimelineBuilder::OperationsMap operations;
    edit([&] {
        PendaxOperations::deleteFixtures(data, idSet(2000, {}), idSet(4000, {}), operations);
    });
    EXPECT_TRUE(operations.empty());
    EXPECT_TRUE(data.removedInstances.empty());
}

} // namespace
