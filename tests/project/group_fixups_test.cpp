// The group fix-ups over test-built groups, fixtures, drawings and pixel matrices of older
// archives.
#include "fixup_test_project.h"

#include "project/group_fixups.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/fixture_sampler.h"
#include "model/group.h"
#include "model/pixel_matrix.h"

#include <gtest/gtest.h>

namespace {

class GroupFixupsTest : public FixupProjectTest
{
protected:
    void drawIn(std::uint32_t fixtureId, std::uint32_t spaceId)
    {
        auto instance = Archive::ObjectPtr<FixtureInstance>::create(fixtureId, QPointF(0, 0),
                                                                    FixtureInstanceSettings());
        instance->setLocation(SpaceLocation(spaceId, QPointF(1, 1)));
        addCommitted(instance);
    }
    Archive::ObjectId addGroup(Group::Kind kind, const std::vector<FixOrGroupKey>& members,
                               Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        auto group = Archive::ObjectPtr<Group>::create(kind);
        for (const FixOrGroupKey& key : members)
            group->insertMember(key, -1);
        return addCommitted(group, id);
    }
    std::vector<FixOrGroupKey> membersOf(Archive::ObjectId groupId)
    {
        return committed<Group>(groupId)->members();
    }
};

TEST_F(GroupFixupsTest, FixturesOfOneSpaceMakeASpaceGroupWithItsPixelMatrix)
{
    std::vector<FixOrGroupKey> inFour;
    for (int i = 0; i < 3; ++i) {
        const Archive::ObjectId fixture =
            addPlainFixture(Archive::INVALID_OBJECT, Fixture::notDali);
        drawIn(fixture, 4);
        drawIn(fixture, 4);
        inFour.push_back(FixOrGroupKey::fixture(fixture));
    }
    const Archive::ObjectId inFive = addPlainFixture(Archive::INVALID_OBJECT, Fixture::notDali);
    drawIn(inFive, 5);
    const Archive::ObjectId twoSpaces = addPlainFixture(Archive::INVALID_OBJECT, Fixture::notDali);
    drawIn(twoSpaces, 4);
    drawIn(twoSpaces, 5);
    const Archive::ObjectId undrawn = addPlainFixture(Archive::INVALID_OBJECT, Fixture::notDali);

    const Archive::ObjectId spaceGroup = addGroup(Group::Ordinary, inFour);
    const std::vector<Archive::ObjectId> removed = {
        addGroup(Group::Ordinary, {inFour[0], FixOrGroupKey::fixture(inFive)}),
        addGroup(Group::Ordinary, {}),
        addGroup(Group::Ordinary, {inFour[0], FixOrGroupKey::fixture(twoSpaces)}),
        addGroup(Group::Ordinary, {FixOrGroupKey::fixture(undrawn)}),
        addGroup(Group::Ordinary, {inFour[0], FixOrGroupKey::group(0)}),
    };
    fixup(695);

    const auto group = committed<Group>(spaceGroup);
    ASSERT_TRUE(group->isSpaceGroup());
    EXPECT_EQ(group->getSpaceId(), 4u);
    const std::uint32_t matrix = group->getPixelMatrixId();
    EXPECT_TRUE(committed<PixelMatrix>(matrix));
    EXPECT_TRUE(committed<FixtureSampler>(matrix));
    EXPECT_EQ(group->members(), inFour);
    for (const Archive::ObjectId id : removed)
        EXPECT_FALSE(committed<Group>(id)) << id;
}

TEST_F(GroupFixupsTest, LaterVersionsOnlyGiveSpaceGroupsTheirMissingPixelMatrix)
{
    const Archive::ObjectId fixture = addPlainFixture(Archive::INVALID_OBJECT, Fixture::notDali);
    drawIn(fixture, 4);
    const Archive::ObjectId plain = addGroup(Group::Ordinary, {FixOrGroupKey::fixture(fixture)});
    const Archive::ObjectId empty = addGroup(Group::Ordinary, {});
    auto lacking = Archive::ObjectPtr<Group>::create();
    lacking->setSpaceId(4);
    const Archive::ObjectId lackingId = addCommitted(lacking);
    auto complete = Archive::ObjectPtr<Group>::create();
    complete->setSpaceId(4);
    complete->setPixelMatrixId(40);
    const Archive::ObjectId completeId = addCommitted(complete);
    fixup(696);

    EXPECT_TRUE(committed<Group>(plain)->isOrdinary());
    EXPECT_TRUE(committed<Group>(empty));
    const std::uint32_t matrix = committed<Group>(lackingId)->getPixelMatrixId();
    EXPECT_TRUE(committed<PixelMatrix>(matrix));
    EXPECT_TRUE(committed<FixtureSampler>(matrix));
    EXPECT_EQ(committed<Group>(completeId)->getPixelMatrixId(), 40u);
    EXPECT_EQ(committedIds<PixelMatrix>().size(), 1u);

    fixup(731);
    auto again = Archive::ObjectPtr<Group>::create();
    again->setSpaceId(4);
    const Archive::ObjectId againId = addCommitted(again);
    fixup(731);
    EXPECT_EQ(committed<Group>(againId)->getPixelMatrixId(), Archive::INVALID_OBJECT);
}

TEST_F(GroupFixupsTest, GenericModelGroupsTakeTheirCurrentModes)
{
    auto group = Archive::ObjectPtr<Group>::create();
    group->setFixtureModelKey(FixtureModelKey(0, 12, 9));
    const Archive::ObjectId generic = addCommitted(group);
    auto other = Archive::ObjectPtr<Group>::create();
    other->setFixtureModelKey(FixtureModelKey(3, 12, 9));
    const Archive::ObjectId branded = addCommitted(other);

    fixup(273);
    EXPECT_EQ(*committed<Group>(generic)->getFixtureModelKey(), FixtureModelKey(0, 12, 9));
    fixup(272);
    EXPECT_EQ(*committed<Group>(generic)->getFixtureModelKey(), FixtureModelKey(0, 12, 67));
    EXPECT_EQ(*committed<Group>(branded)->getFixtureModelKey(), FixtureModelKey(3, 12, 9));
}

TEST_F(GroupFixupsTest, PixelMatricesLoseEntriesOfVanishedFixturesAndElements)
{
    const Archive::ObjectId fixture = addPlainFixture(Archive::INVALID_OBJECT, Fixture::notDali);
    const Archive::ObjectId neighbour = addPlainFixture(Archive::INVALID_OBJECT, Fixture::notDali);
    auto element = Archive::ObjectPtr<FixtureElement>::create();
    element->setOwner(fixture, 0);
    const Archive::ObjectId own = addCommitted(element);
    auto foreign = Archive::ObjectPtr<FixtureElement>::create();
    foreign->setOwner(neighbour, 0);
    const Archive::ObjectId foreignId = addCommitted(foreign);

    auto matrix = Archive::ObjectPtr<PixelMatrix>::create();
    const auto place = [&matrix](std::uint32_t fixtureId, std::uint32_t elementId, int x) {
        matrix->addFixture(PixmatFixtureInfo(fixtureId, elementId, QPoint(x, 0), 0));
    };
    place(fixture, PixmatFixtureInfo::wholeFixture, 0);
    place(fixture, own, 1);
    place(fixture, foreignId, 2);
    place(fixture, 999, 3);
    place(77, PixmatFixtureInfo::wholeFixture, 4);
    const Archive::ObjectId matrixId = addCommitted(matrix);

    fixup(274);
    EXPECT_EQ(committed<PixelMatrix>(matrixId)->fixtures().size(), 5u);
    fixup(273);
    std::vector<PixelMatrix::Key> kept;
    for (const auto& entry : committed<PixelMatrix>(matrixId)->fixtures())
        kept.push_back(entry.first);
    EXPECT_EQ(kept, (std::vector<PixelMatrix::Key>{{fixture, own},
                                                   {fixture, PixmatFixtureInfo::wholeFixture}}));
}

TEST_F(GroupFixupsTest, OldProjectsGetOneGroupPerFixtureModelOfTheirDaliFixtures)
{
    FixtureModel legacyModel;
    legacyModel.spec().key = FixtureModelKey(4, 2, 1);
    legacyModel.spec().name = QStringLiteral("Downlight");
    legacyModel.spec().legacy = true;
    const Archive::ObjectId modelId =
        addCommitted(Archive::ObjectPtr<FixtureModel>::create(legacyModel));
    const Archive::ObjectId eight = addPlainFixture(modelId, 3, 8);
    const Archive::ObjectId two = addPlainFixture(modelId, 0, 2);
    addPlainFixture(modelId, Fixture::notDali, 1);
    addGroup(Group::BuiltIn, {FixOrGroupKey::group(3), FixOrGroupKey::group(2)}, 0);
    addGroup(Group::BuiltIn, {FixOrGroupKey::fixture(eight)}, 1);
    addGroup(Group::BuiltIn, {}, 2);
    addGroup(Group::BuiltIn, {}, 3);
    fixup(37);

    EXPECT_FALSE(committed<Group>(3));
    EXPECT_EQ(membersOf(0), (std::vector<FixOrGroupKey>{FixOrGroupKey::group(2)}));
    const std::vector<FixOrGroupKey> all = membersOf(1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], FixOrGroupKey::fixture(eight));
    const auto modelGroup = committed<Group>(all[1].id());
    ASSERT_TRUE(modelGroup && modelGroup->isFixtureModelGroup());
    EXPECT_EQ(*modelGroup->getFixtureModelKey(), legacyModel.spec().key);
    EXPECT_EQ(modelGroup->getUserName(), QStringLiteral("All Downlight (Legacy)"));
    EXPECT_EQ(modelGroup->members(),
              (std::vector<FixOrGroupKey>{FixOrGroupKey::daliFixture(two, 0),
                                          FixOrGroupKey::daliFixture(eight, 3)}));
}

TEST_F(GroupFixupsTest, GroupZeroDropsItsMemberForAMissingGroupThree)
{
    addGroup(Group::BuiltIn, {FixOrGroupKey::group(3), FixOrGroupKey::group(2)}, 0);
    fixup(307);
    EXPECT_EQ(membersOf(0).size(), 2u);
    fixup(306);
    EXPECT_EQ(membersOf(0), (std::vector<FixOrGroupKey>{FixOrGroupKey::group(2)}));
}

TEST_F(GroupFixupsTest, GroupZeroKeepsItsMemberForAnExistingGroupThree)
{
    addGroup(Group::BuiltIn, {FixOrGroupKey::group(3)}, 0);
    addGroup(Group::BuiltIn, {}, 3);
    fixup(306);
    EXPECT_EQ(membersOf(0), (std::vector<FixOrGroupKey>{FixOrGroupKey::group(3)}));
}

TEST_F(GroupFixupsTest, DaliKeysOfMembersTakeTheFixturesDaliTypeInPlace)
{
    addPlainFixture(Archive::INVALID_OBJECT, Fixture::notDali);
    addPlainFixture(Archive::INVALID_OBJECT, Fixture::notDali);
    const Archive::ObjectId five = addPlainFixture(Archive::INVALID_OBJECT, 3);
    const Archive::ObjectId plain = addPlainFixture(Archive::INVALID_OBJECT, Fixture::notDali);
    auto group = Archive::ObjectPtr<Group>::create(Group::BuiltIn);
    group->insertMember(FixOrGroupKey::group(2), -1);
    group->insertMember(FixOrGroupKey::daliFixture(five, 255), -1);
    group->insertMember(FixOrGroupKey::daliFixture(plain, 255), -1);
    group->insertMember(FixOrGroupKey::daliFixture(60, 4), -1);
    const Archive::ObjectId groupId = addCommitted(group, 0);
    fixup(150);
    EXPECT_EQ(membersOf(groupId)[1], FixOrGroupKey::daliFixture(five, 255));
    fixup(149);
    EXPECT_EQ(membersOf(groupId),
              (std::vector<FixOrGroupKey>{
                  FixOrGroupKey::group(2), FixOrGroupKey::daliFixture(five, 3),
                  FixOrGroupKey::daliFixture(plain, 255), FixOrGroupKey::daliFixture(60, 255)}));
}

} // namespace
