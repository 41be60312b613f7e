#include "operations/fixture_lookups.h"

#include "operations_project.h"

namespace {

using namespace OperationsTest;

class FixtureLookupsTest : public ProjectTest
{
};

TEST_F(FixtureLookupsTest, EffectOrdersOfFixturesAndElements)
{
    const Archive::ObjectId model = addModel(FixtureModelKey(1, 2, 3), QStringLiteral("Bar"), 2);
    const Archive::ObjectId ordered = addFixture(model, 12);
    const Archive::ObjectId unordered = addFixture(model);
    EXPECT_EQ(PendaxOperations::fixtureEffectOrder(ordered), 12);
    EXPECT_EQ(PendaxOperations::fixtureEffectOrder(unordered), -1);
    EXPECT_EQ(PendaxOperations::fixtureEffectOrder(1999), -1);
    EXPECT_EQ(PendaxOperations::elementEffectOrder(elementsOf(ordered)[1]), 12);
    EXPECT_EQ(PendaxOperations::elementEffectOrder(1999), -1);
    // An element whose fixture is gone.
    Archive::ObjectId orphan = Archive::INVALID_OBJECT;
    edit([&] {
        auto element = Archive::ObjectPtr<FixtureElement>::create();
        element->setOwner(1500, 0);
        Archive::addObject(3, orphan, element);
    });
    EXPECT_EQ(PendaxOperations::elementEffectOrder(orphan), -1);
}

// {effect orders of the fixtures placed in the space, expected next order}.
struct OrderCase
{
    std::vector<std::uint32_t> orders;
    std::uint32_t expected;
};

class NextEffectOrderTest : public FixtureLookupsTest,
                            public ::testing::WithParamInterface<OrderCase>
{
};

TEST_P(NextEffectOrderTest, OnePastTheHighestWithinTheCapacity)
{
    const Archive::ObjectId model = addModel(FixtureModelKey(1, 2, 3), QStringLiteral("Par"));
    for (const std::uint32_t order : GetParam().orders)
        addInstance(addFixture(model, order), 4);
    // A fixture placed elsewhere does not count.
    addInstance(addFixture(model, 1500), 5);
    EXPECT_EQ(PendaxOperations::nextEffectOrderInSpace(4), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, NextEffectOrderTest,
                         ::testing::Values(OrderCase{{3, 7}, 8}, OrderCase{{7, 3}, 8},
                                           OrderCase{{}, 1}, OrderCase{{0}, 1},
                                           OrderCase{{0, 1}, 2}, OrderCase{{1999}, 2000},
                                           OrderCase{{2000}, 2000}, OrderCase{{5, 2000}, 2000},
                                           // Compared unsigned: "not ordered" is the highest.
                                           OrderCase{{3, 0xFFFFFFFFu}, 2000}));

TEST_F(FixtureLookupsTest, NextEffectOrderOfAnUnknownSpace)
{
    EXPECT_EQ(PendaxOperations::nextEffectOrderInSpace(Archive::INVALID_OBJECT), 1u);
    EXPECT_EQ(PendaxOperations::nextEffectOrderInSpace(29), 1u);
}

TEST_F(FixtureLookupsTest, DaliModelGroup)
{
    const FixtureModelKey daliKey(5, 6, 7);
    const FixtureModelKey otherKey(5, 6, 8);
    addModel(daliKey, QStringLiteral("Ballast"), 1, 9);
    addModel(otherKey, QStringLiteral("Wash"), 1, 0);
    const auto modelGroup = [&](const FixtureModelKey& key) {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto group = Archive::ObjectPtr<Group>::create(Group::FixtureModel);
            group->setFixtureModelKey(key);
            Archive::addObject(5, id, group);
        });
        return id;
    };
    const Archive::ObjectId dali = modelGroup(daliKey);
    const Archive::ObjectId other = modelGroup(otherKey);
    const Archive::ObjectId unknown = modelGroup(FixtureModelKey(9, 9, 9));
    const Archive::ObjectId ordinary = addGroup({});
    EXPECT_TRUE(PendaxOperations::isDaliModelGroup(dali));
    EXPECT_FALSE(PendaxOperations::isDaliModelGroup(other));
    EXPECT_FALSE(PendaxOperations::isDaliModelGroup(unknown));
    EXPECT_FALSE(PendaxOperations::isDaliModelGroup(ordinary));
    EXPECT_FALSE(PendaxOperations::isDaliModelGroup(1866));
}

TEST_F(FixtureLookupsTest, InstanceFootprintIsCentredOnTheOrigin)
{
    Archive::ObjectId model = Archive::INVALID_OBJECT;
    edit([&] {
        auto bar = Archive::ObjectPtr<FixtureModel>::create();
        // Three cells in a row: two cells wide and one high between the points, plus one.
        bar->spec().geometry = {{0, 0}, {0x10000, 0}, {0x20000, 0}};
        Archive::addObject(34, model, bar);
    });
    const Archive::ObjectId fixture = addFixture(model);
    const Archive::ObjectId instance = addInstance(fixture, 0, 10, 20);
    const auto placed = Archive::ConstObjectPtr<FixtureInstance>::find(instance);
    EXPECT_EQ(PendaxOperations::instanceFootprint(*placed), QRectF(-15, -10, 30, 20));

    FixtureInstance loose;
    loose.setFixtureId(1999);
    EXPECT_TRUE(PendaxOperations::instanceFootprint(loose).isNull());
}

} // namespace
