#include "operations/id_set_walks.h"

#include "operations_project.h"

#include "model/programming/scene.h"
#include "model/space.h"
#include "model/touch_station.h"

namespace {

using namespace OperationsTest;
using PendaxOperations::CommonLocation;

bitvector idsOf(std::size_t size, std::initializer_list<std::size_t> ids)
{
    bitvector bits(size);
    for (const std::size_t id : ids)
        bits.set(id);
    return bits;
}

class IdSetWalksTest : public ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        model = addModel(FixtureModelKey(1, 2, 3), QStringLiteral("Bar"), 3);
    }

    Archive::ObjectId addStation(std::uint32_t spaceId)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto station = Archive::ObjectPtr<TouchStation>::create();
            station->setSpaceLocation(SpaceLocation(spaceId, QPointF()));
            Archive::addObject(50, id, station);
        });
        return id;
    }

    Archive::ObjectId addScene(std::uint32_t spaceId)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setLocation(SpaceLocation(spaceId, QPointF()));
            Archive::addObject(48, id, scene);
        });
        return id;
    }

    Archive::ObjectId addSpace(std::uint32_t parentId)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setLocation(SpaceLocation(parentId, QPointF()));
            Archive::addObject(45, id, space);
        });
        return id;
    }

    Archive::ObjectId model = Archive::INVALID_OBJECT;
};

TEST_F(IdSetWalksTest, FixturesOfInstancesClearsTheOutputAndKeepsItsSize)
{
    const Archive::ObjectId a = addFixture(model);
    const Archive::ObjectId b = addFixture(model);
    const Archive::ObjectId a1 = addInstance(a, 0);
    const Archive::ObjectId a2 = addInstance(a, 0);
    const Archive::ObjectId b1 = addInstance(b, 0);
    bitvector fixtures = idsOf(2000, {1999, 7});
    PendaxOperations::fixturesOfInstances(idsOf(4000, {a1, a2, 3999}), fixtures);
    EXPECT_EQ(fixtures, idsOf(2000, {a}));
    PendaxOperations::fixturesOfInstances(idsOf(4000, {a2, b1}), fixtures);
    EXPECT_EQ(fixtures, idsOf(2000, {a, b}));
}

TEST_F(IdSetWalksTest, OutputSetsGrowToHoldEveryIdMet)
{
    addFixture(model);
    const Archive::ObjectId b = addFixture(model);
    const Archive::ObjectId b1 = addInstance(b, 0);
    bitvector fixtures;
    PendaxOperations::fixturesOfInstances(idsOf(4000, {b1}), fixtures);
    EXPECT_EQ(fixtures.size(), std::size_t(b) + 1);
    EXPECT_TRUE(fixtures.test(b));

    bitvector elements(1);
    PendaxOperations::elementsOfFixtures(idsOf(2000, {b}), elements);
    EXPECT_EQ(elements.count(), 3u);
    for (const std::uint32_t element : elementsOf(b))
        EXPECT_TRUE(Zelkor::testBit(elements, element));
}

TEST_F(IdSetWalksTest, ElementsOfFixturesWalksEveryElement)
{
    const Archive::ObjectId a = addFixture(model);
    const Archive::ObjectId b = addFixture(model);
    bitvector elements = idsOf(2000, {1500});
    PendaxOperations::elementsOfFixtures(idsOf(2000, {a, b, 1234}), elements);
    bitvector expected(2000);
    for (const Archive::ObjectId fixture : {a, b}) {
        for (const std::uint32_t element : elementsOf(fixture))
            expected.set(element);
    }
    EXPECT_EQ(elements, expected);
    EXPECT_EQ(elements.count(), 6u);
}

TEST_F(IdSetWalksTest, WholeFixtures)
{
    const Archive::ObjectId fixture = addFixture(model);
    const Archive::ObjectId other = addFixture(model);
    const Archive::ObjectId a = addInstance(fixture, 0);
    const Archive::ObjectId b = addInstance(fixture, 0);
    const Archive::ObjectId c = addInstance(other, 0);
    bitvector fixtures(2000);
    PendaxOperations::wholeFixturesOfInstances(idsOf(4000, {}), fixtures);
    EXPECT_TRUE(fixtures.none());
    PendaxOperations::wholeFixturesOfInstances(idsOf(4000, {a}), fixtures);
    EXPECT_TRUE(fixtures.none());
    PendaxOperations::wholeFixturesOfInstances(idsOf(4000, {a, b}), fixtures);
    EXPECT_EQ(fixtures, idsOf(2000, {fixture}));
    PendaxOperations::wholeFixturesOfInstances(idsOf(4000, {a, b, c}), fixtures);
    EXPECT_EQ(fixtures, idsOf(2000, {fixture, other}));
    // An input set too short for an instance reads that instance as not selected.
    PendaxOperations::wholeFixturesOfInstances(idsOf(std::size_t(b), {a}), fixtures);
    EXPECT_TRUE(fixtures.none());
}

TEST_F(IdSetWalksTest, SpacesOfInstancesSeesPendingEdits)
{
    const Archive::ObjectId fixture = addFixture(model);
    const Archive::ObjectId a = addInstance(fixture, 3);
    const Archive::ObjectId b = addInstance(fixture, 5);
    const Archive::ObjectId unplaced = addInstance(fixture, Archive::INVALID_OBJECT);
    EXPECT_EQ(PendaxOperations::spacesOfInstances(idsOf(4000, {a, b, unplaced, 3000})),
              idsOf(30, {3, 5}));
    Archive::EditTransaction transaction(dbId);
    Archive::editObject<FixtureInstance>(b)->setLocation(SpaceLocation(7, QPointF()));
    EXPECT_EQ(PendaxOperations::spacesOfInstances(idsOf(4000, {a, b})), idsOf(30, {3, 7}));
}

TEST_F(IdSetWalksTest, SpacesOfStations)
{
    const Archive::ObjectId a = addStation(4);
    const Archive::ObjectId b = addStation(29);
    const Archive::ObjectId c = addStation(40);
    const bitvector spaces = PendaxOperations::spacesOfStations(idsOf(100, {a, b, c, 99}));
    EXPECT_EQ(spaces.size(), 41u);
    EXPECT_EQ(spaces.count(), 3u);
    EXPECT_TRUE(spaces.test(4) && spaces.test(29) && spaces.test(40));
    EXPECT_EQ(PendaxOperations::spacesOfStations(idsOf(100, {})), bitvector(30));
}

TEST_F(IdSetWalksTest, CommonStationSpace)
{
    const Archive::ObjectId a = addStation(4);
    const Archive::ObjectId b = addStation(4);
    const Archive::ObjectId c = addStation(4);
    const Archive::ObjectId d = addStation(5);
    EXPECT_EQ(PendaxOperations::commonStationSpace(idsOf(100, {a, b, c})),
              (CommonLocation{4, CommonLocation::SameSpace}));
    EXPECT_EQ(PendaxOperations::commonStationSpace(idsOf(100, {a, b, c, d})),
              (CommonLocation{4, CommonLocation::DifferentSpaces}));
    EXPECT_EQ(PendaxOperations::commonStationSpace(idsOf(100, {d, a})),
              (CommonLocation{4, CommonLocation::DifferentSpaces}));
    edit([&] {
        for (const Archive::ObjectId id : {a, b})
            Archive::removeObject(50, Archive::findObject(50, id));
    });
    EXPECT_EQ(PendaxOperations::commonStationSpace(idsOf(100, {a, b})).state,
              CommonLocation::NoObject);
    EXPECT_EQ(PendaxOperations::commonStationSpace(idsOf(100, {a, b, d})),
              (CommonLocation{5, CommonLocation::SameSpace}));
}

TEST_F(IdSetWalksTest, CommonSceneAndParentSpace)
{
    const Archive::ObjectId s1 = addScene(2);
    const Archive::ObjectId s2 = addScene(2);
    const Archive::ObjectId s3 = addScene(6);
    EXPECT_EQ(PendaxOperations::commonSceneSpace(idsOf(500, {s1, s2})),
              (CommonLocation{2, CommonLocation::SameSpace}));
    EXPECT_EQ(PendaxOperations::commonSceneSpace(idsOf(500, {s1, s3})).state,
              CommonLocation::DifferentSpaces);
    EXPECT_EQ(PendaxOperations::commonSceneSpace(idsOf(500, {499})).state,
              CommonLocation::NoObject);

    const Archive::ObjectId root = addSpace(Archive::INVALID_OBJECT);
    const Archive::ObjectId left = addSpace(root);
    const Archive::ObjectId right = addSpace(root);
    const Archive::ObjectId inner = addSpace(left);
    EXPECT_EQ(PendaxOperations::commonParentSpace(idsOf(30, {left, right})),
              (CommonLocation{root, CommonLocation::SameSpace}));
    EXPECT_EQ(PendaxOperations::commonParentSpace(idsOf(30, {left, inner})),
              (CommonLocation{root, CommonLocation::DifferentSpaces}));
    EXPECT_EQ(PendaxOperations::commonParentSpace(idsOf(30, {root})),
              (CommonLocation{Archive::INVALID_OBJECT, CommonLocation::SameSpace}));
}

} // namespace
