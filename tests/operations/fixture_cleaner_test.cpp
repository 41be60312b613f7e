// The fixture cleaner: pixel matrices, static scenes, DALI scenes and space groups lose the
// fixtures, everything comes back on undo, and the effect order of unplaced fixtures.
#include "operations/fixture_cleaner.h"

#include "operations_project.h"

#include "model/dali_scene.h"
#include "model/pixel_matrix.h"
#include "model/programming/static_scene.h"

#include <gtest/gtest.h>

namespace {

using OperationsTest::keyOf;

Lkel cleanerLevel(std::uint32_t elementId)
{
    Lkel lkel;
    lkel.setType(LKEL_LEVEL);
    lkel.setElementId(std::uint16_t(elementId));
    return lkel;
}

class FixtureCleanerTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        model = addModel(FixtureModelKey(1, 2, 0), QStringLiteral("Par"), 2);
        a = addFixture(model);
        b = addFixture(model);
        c = addFixture(model);
    }
    bitvector fixtureSet(std::initializer_list<std::uint32_t> ids)
    {
        bitvector bits(2000);
        for (const auto id : ids)
            bits.set(id);
        return bits;
    }
    template <class T> Archive::ObjectId addObject(Archive::ArrayId array, const T& object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { Archive::addObject(array, id, Archive::ObjectPtr<T>::create(object)); });
        return id;
    }
    Archive::ObjectId sceneOf(std::initializer_list<std::uint32_t> elements)
    {
        StaticScene scene;
        Look look;
        for (const auto e : elements)
            look.appendLkel(cleanerLevel(e));
        scene.setLook(look);
        return addObject(6, scene);
    }
    template <class T> Archive::ConstObjectPtr<T> current(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<T>::findCurrent(id);
    }

    Archive::ObjectId model = 0, a = 0, b = 0, c = 0;
};

TEST_F(FixtureCleanerTest, EmptySetTouchesNothing)
{
    const auto scene = sceneOf({elementsOf(a)[0]});
    const auto committed = Archive::ConstObjectPtr<StaticScene>::find(scene);
    PendaxOperations::FixtureCleaner cleaner;
    TimelineBuilder::OperationsMap operations;
    Archive::EditTransaction transaction(dbId);
    cleaner.removeFromScenesAndMatrices(fixtureSet({}), operations);
    cleaner.removeFromSpaceGroups(fixtureSet({}), operations);
    EXPECT_EQ(cleaner, PendaxOperations::FixtureCleaner());
    EXPECT_TRUE(operations.empty());
    EXPECT_EQ(current<StaticScene>(scene).get(), committed.get());
}

TEST_F(FixtureCleanerTest, UntouchedSceneIsNeverOpenedAndSharedSceneStoredOnce)
{
    const auto untouched = sceneOf({elementsOf(c)[0]});
    const auto shared = sceneOf({elementsOf(a)[0], elementsOf(c)[1], elementsOf(b)[1]});
    const auto untouchedCommitted = Archive::ConstObjectPtr<StaticScene>::find(untouched);
    const Look sharedBefore = Archive::ConstObjectPtr<StaticScene>::find(shared)->look();
    const auto timeline = addTimeline();
    const auto index = addElement(timeline, TimelineEl(), 500, 700);
    edit([&] {
        editUsageRecord<TimelineUsage>(TimelineUsage::recordId)
            ->staticSceneElements[shared][timeline]
            .insert(index);
    });

    PendaxOperations::FixtureCleaner cleaner;
    TimelineBuilder::OperationsMap operations;
    Archive::EditTransaction transaction(dbId);
    cleaner.removeFromScenesAndMatrices(fixtureSet({a, b}), operations);
    EXPECT_EQ(current<StaticScene>(untouched).get(), untouchedCommitted.get());
    ASSERT_EQ(cleaner.savedStaticSceneLooks.size(), 1u);
    EXPECT_EQ(cleaner.savedStaticSceneLooks.at(shared), sharedBefore);
    const Look& after = current<StaticScene>(shared)->look();
    ASSERT_EQ(after.lkels.size(), 1u);
    EXPECT_EQ(after.lkels[0].getElementId(), elementsOf(c)[1]);
    EXPECT_EQ(operations[timeline].size(), 2u);

    TimelineBuilder::OperationsMap undo;
    cleaner.restoreScenesAndMatrices(undo);
    EXPECT_EQ(current<StaticScene>(shared)->look(), sharedBefore);
    EXPECT_EQ(undo[timeline].codes(), operations[timeline].codes());
}

TEST_F(FixtureCleanerTest, TwoCleanersOnOneDaliSceneUndoneInReverseRestoreBoth)
{
    DaliScene scene;
    scene.setLevel(a, 10);
    scene.setLevel(b, 20);
    scene.setLevel(c, 30);
    const auto id = addObject(13, scene);
    DaliScene other;
    other.setLevel(c, 5);
    const auto otherId = addObject(13, other);
    const auto otherCommitted = Archive::ConstObjectPtr<DaliScene>::find(otherId);

    PendaxOperations::FixtureCleaner first;
    PendaxOperations::FixtureCleaner second;
    TimelineBuilder::OperationsMap operations;
    Archive::EditTransaction transaction(dbId);
    first.removeFromScenesAndMatrices(fixtureSet({a}), operations);
    second.removeFromScenesAndMatrices(fixtureSet({b}), operations);
    EXPECT_EQ(current<DaliScene>(id)->levels(), (DaliScene::Levels{{c, 30}}));
    EXPECT_EQ(current<DaliScene>(otherId).get(), otherCommitted.get());

    second.restoreScenesAndMatrices(operations);
    first.restoreScenesAndMatrices(operations);
    EXPECT_EQ(current<DaliScene>(id)->levels(), (DaliScene::Levels{{a, 10}, {b, 20}, {c, 30}}));
}

TEST_F(FixtureCleanerTest, OneCleanerRunTwiceRestoresEverything)
{
    DaliScene dali;
    dali.setLevel(a, 10);
    dali.setLevel(b, 20);
    const auto daliId = addObject(13, dali);
    const auto scene = sceneOf({elementsOf(a)[0], elementsOf(b)[0]});
    const Look before = Archive::ConstObjectPtr<StaticScene>::find(scene)->look();
    PixelMatrix matrix;
    matrix.addFixture(PixmatFixtureInfo(a, PixmatFixtureInfo::wholeFixture, QPoint(0, 0)));
    matrix.addFixture(PixmatFixtureInfo(b, PixmatFixtureInfo::wholeFixture, QPoint(2, 0)));
    const auto matrixId = addObject(8, matrix);
    const auto matrixBefore = Archive::ConstObjectPtr<PixelMatrix>::find(matrixId)->fixtures();

    PendaxOperations::FixtureCleaner cleaner;
    TimelineBuilder::OperationsMap operations;
    Archive::EditTransaction transaction(dbId);
    cleaner.removeFromScenesAndMatrices(fixtureSet({a}), operations);
    cleaner.removeFromScenesAndMatrices(fixtureSet({b}), operations);
    EXPECT_TRUE(current<DaliScene>(daliId)->levels().empty());
    EXPECT_TRUE(current<PixelMatrix>(matrixId)->fixtures().empty());
    cleaner.restoreScenesAndMatrices(operations);
    EXPECT_EQ(current<DaliScene>(daliId)->levels(), dali.levels());
    EXPECT_EQ(current<StaticScene>(scene)->look(), before);
    EXPECT_EQ(current<PixelMatrix>(matrixId)->fixtures(), matrixBefore);
}

TEST_F(FixtureCleanerTest, OnlySpaceGroupsLoseMembers)
{
    const FixOrGroupKey keyA = keyOf(1, a);
    const auto ordinary = addGroup({keyA, keyOf(1, b)});
    const auto space = addGroup({keyOf(1, c), keyA}, Group::Space);
    const auto modelGroup = addGroup({keyA}, Group::FixtureModel);
    PendaxOperations::FixtureCleaner cleaner;
    TimelineBuilder::OperationsMap operations;
    edit([&] { cleaner.removeFromSpaceGroups(fixtureSet({a}), operations); });
    EXPECT_EQ(membersOf(ordinary), (std::vector<FixOrGroupKey>{keyA, keyOf(1, b)}));
    EXPECT_EQ(membersOf(modelGroup), (std::vector<FixOrGroupKey>{keyA}));
    EXPECT_EQ(membersOf(space), (std::vector<FixOrGroupKey>{keyOf(1, c)}));
    ASSERT_EQ(cleaner.removedGroupMembers.size(), 1u);
    EXPECT_EQ(cleaner.removedGroupMembers.at(space),
              (std::vector<PendaxOperations::GroupMemberPosition>{{keyA, 1}}));
    edit([&] { cleaner.restoreSpaceGroups(operations); });
    EXPECT_EQ(membersOf(space), (std::vector<FixOrGroupKey>{keyOf(1, c), keyA}));
    cleaner.clear();
    EXPECT_EQ(cleaner, PendaxOperations::FixtureCleaner());
}

TEST_F(FixtureCleanerTest, DaliFixtureLeavesSpaceGroupsUnderItsKindSevenKey)
{
    edit([&] { Archive::editObject<Fixture>(a)->setDaliType(6); });
    const auto daliKey =
        FixOrGroupKey::fromValue(Archive::ConstObjectPtr<Fixture>::find(a)->packedKey());
    ASSERT_EQ(daliKey.kind(), 7);
    const auto space = addGroup({daliKey}, Group::Space);
    PendaxOperations::FixtureCleaner cleaner;
    TimelineBuilder::OperationsMap operations;
    edit([&] { cleaner.removeFromSpaceGroups(fixtureSet({a}), operations); });
    EXPECT_TRUE(membersOf(space).empty());
}

TEST_F(FixtureCleanerTest, ClearFixtureOrderRecordsMinusOneForAFixtureAtMinusOne)
{
    edit([&] { Archive::editObject<Fixture>(a)->setEffectOrder(7); });
    PendaxOperations::SavedFixtureOrder saved;
    edit([&] { saved = PendaxOperations::clearFixtureOrder(fixtureSet({a, b})); });
    EXPECT_EQ(saved, (PendaxOperations::SavedFixtureOrder{{a, 7}, {b, -1}}));
    EXPECT_EQ(current<Fixture>(a)->effectOrder(), 0xFFFFFFFFu);
    EXPECT_EQ(current<Fixture>(b)->effectOrder(), 0xFFFFFFFFu);
    edit([&] { PendaxOperations::restoreFixtureOrder(saved); });
    EXPECT_EQ(current<Fixture>(a)->effectOrder(), 7u);
    EXPECT_EQ(current<Fixture>(b)->effectOrder(), 0xFFFFFFFFu);
}

} // namespace
