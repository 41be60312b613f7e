// The static scenes that lose a fixture when one of its instances moves into another space, the
// group member mask and the move of a look.
#include "commands/operations/fixture_relocation.h"

#include "operations/operations_project.h"

#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/space.h"

#include <gtest/gtest.h>

namespace {

Lkel relocationLevel(std::uint32_t elementId)
{
    Lkel lkel;
    lkel.setType(LKEL_LEVEL);
    lkel.setElementId(std::uint16_t(elementId));
    return lkel;
}

class FixtureRelocationTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        root = addSpace(Archive::INVALID_OBJECT, 0);
        left = addSpace(root);
        right = addSpace(root);
        model = addModel(FixtureModelKey(1, 2, 0), QStringLiteral("Par"), 2);
        fixture = addFixture(model);
        other = addFixture(model);
    }
    Archive::ObjectId addSpace(std::uint32_t parent, Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        edit([&] {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setLocation(SpaceLocation{parent, QPointF()});
            Archive::addObject(45, id, space);
        });
        return id;
    }
    // A scene of the type in the space, playing a new static scene with levels for the elements.
    std::uint32_t placeScene(std::uint32_t spaceId, std::uint8_t type,
                             const std::vector<std::uint32_t>& elements, bool daliOnly = false)
    {
        Archive::ObjectId staticId = Archive::INVALID_OBJECT;
        edit([&] {
            auto staticScene = Archive::ObjectPtr<StaticScene>::create();
            Look look;
            for (const auto e : elements) {
                if (daliOnly)
                    look.daliEls[e] = DaliEl();
                else
                    look.appendLkel(relocationLevel(e));
            }
            staticScene->setLook(look);
            Archive::addObject(6, staticId, staticScene);
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(type);
            scene->setLocation(SpaceLocation{spaceId, QPointF()});
            scene->setContent(staticId);
            Archive::ObjectId sceneId = Archive::INVALID_OBJECT;
            Archive::addObject(48, sceneId, scene);
            UsageTracker::moveObjectToSpace(48, sceneId, Archive::INVALID_OBJECT, spaceId);
        });
        return staticId;
    }
    Look lookOf(std::uint32_t staticId)
    {
        return Archive::ConstObjectPtr<StaticScene>::find(staticId)->look();
    }
    void relocate(const std::vector<TovikOperations::FixtureRelocation>& relocations)
    {
        edit([&] { TovikOperations::cleanUpRelocatedFixtures(relocations); });
    }

    Archive::ObjectId root = 0, left = 0, right = 0, model = 0, fixture = 0, other = 0;
};

TEST_F(FixtureRelocationTest, BetweenSiblingsTheParentKeepsTheFixtureTheOldSpaceLosesIt)
{
    const auto elements = elementsOf(fixture);
    const auto otherElements = elementsOf(other);
    const auto ofRoot = placeScene(root, Scene::Static, elements);
    const auto ofLeft = placeScene(left, Scene::Static, {elements[0], otherElements[0]});
    const auto ofRight = placeScene(right, Scene::Static, elements);
    const auto offScene = placeScene(left, Scene::Off, elements);
    const Look rootBefore = lookOf(ofRoot);
    const auto rightCommitted = Archive::ConstObjectPtr<StaticScene>::find(ofRight);

    EXPECT_TRUE(TovikOperations::staticScenesInSpace(left).test(ofLeft));
    EXPECT_FALSE(TovikOperations::staticScenesInSpace(left).test(offScene));
    relocate({{fixture, left, right}});
    EXPECT_EQ(lookOf(ofRoot), rootBefore);
    ASSERT_EQ(lookOf(ofLeft).lkels.size(), 1u);
    EXPECT_EQ(lookOf(ofLeft).lkels[0].getElementId(), otherElements[0]);
    EXPECT_EQ(lookOf(offScene).lkels.size(), 2u); // Off scenes never change
    EXPECT_EQ(Archive::ConstObjectPtr<StaticScene>::find(ofRight).get(), rightCommitted.get());
}

TEST_F(FixtureRelocationTest, DaliTableOnlyUseIsCleaned)
{
    const auto elements = elementsOf(fixture);
    const auto scene = placeScene(left, Scene::Static, {elements[1]}, true);
    ASSERT_EQ(lookOf(scene).daliEls.size(), 1u);
    relocate({{fixture, left, right}});
    EXPECT_TRUE(lookOf(scene).daliEls.empty());
}

TEST_F(FixtureRelocationTest, NoTargetSpaceCleansTheWholeOldTree)
{
    const auto elements = elementsOf(fixture);
    const auto ofRoot = placeScene(root, Scene::Static, elements);
    const auto ofLeft = placeScene(left, Scene::Static, elements);
    relocate({{fixture, left, Archive::INVALID_OBJECT}});
    EXPECT_TRUE(lookOf(ofRoot).lkels.empty());
    EXPECT_TRUE(lookOf(ofLeft).lkels.empty());
    EXPECT_TRUE(TovikOperations::staticScenesInSpaceTree(Archive::INVALID_OBJECT).none());
}

TEST_F(FixtureRelocationTest, OnlyTheFirstTripleOfAFixtureCounts)
{
    const auto elements = elementsOf(fixture);
    const auto ofLeft = placeScene(left, Scene::Static, elements);
    const auto ofRight = placeScene(right, Scene::Static, elements);
    // The second instance's move (right to left) is ignored.
    relocate({{fixture, left, right}, {fixture, right, left}});
    EXPECT_TRUE(lookOf(ofLeft).lkels.empty());
    EXPECT_EQ(lookOf(ofRight).lkels.size(), 2u);
}

TEST_F(FixtureRelocationTest, ParentCycleEndsTheAncestorWalk)
{
    const auto a = addSpace(Archive::INVALID_OBJECT);
    const auto b = addSpace(a);
    edit([&] { Archive::editObject<Space>(a)->setLocation(SpaceLocation{b, QPointF()}); });
    const auto scene = placeScene(a, Scene::Static, elementsOf(fixture));
    const bitvector tree = TovikOperations::staticScenesInSpaceTree(b);
    EXPECT_TRUE(tree.test(scene));
    EXPECT_EQ(tree.size(), 500u);
}

TEST(GroupMemberMaskTest, FixtureKindsSetTheirBits)
{
    Group group;
    group.insertMember(OperationsTest::keyOf(1, 5), -1);
    group.insertMember(OperationsTest::keyOf(7, 300), -1);
    group.insertMember(OperationsTest::keyOf(2, 6), -1);
    group.insertMember(OperationsTest::keyOf(3, 7), -1);
    group.insertMember(OperationsTest::keyOf(1, 2500), -1); // beyond the mask
    Group::Bits mask(2000);
    group.addMemberElementsToMask(mask);
    EXPECT_EQ(mask.count(), 2u);
    EXPECT_TRUE(mask.test(5));
    EXPECT_TRUE(mask.test(300));
}

TEST(LookMoveTest, MoveTakesEveryMemberAndLeavesTheSourceEmpty)
{
    Look source;
    source.appendLkel(relocationLevel(4));
    source.daliEls[4] = DaliEl();
    source.setFadeTime(1500);
    source.skewSteps = 3;
    LookSequence sequence;
    source.addSequence(sequence);
    const Look copy = source;
    Look target;
    target.appendLkel(relocationLevel(9));
    target = std::move(source);
    EXPECT_EQ(target, copy);
    EXPECT_EQ(source, Look());
}

} // namespace
