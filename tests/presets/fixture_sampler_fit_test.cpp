#include "programming/presets/fixture_sampler_fit.h"

#include "model/sampler_test_support.h"

#include <QTransform>

#include <map>
#include <vector>

namespace {

std::uint64_t sourceKey(std::uint32_t kind, std::uint32_t id)
{
    return kind | (std::uint64_t(id) << 32);
}

// The usage records of the test database, with owners that may be given in their place.
class UsageWithOwners : public SamplerTest::UsageFromDatabase
{
public:
    std::uint64_t findPixelMatrixOwner(std::uint32_t pixelMatrixId) const override
    {
        const auto given = owners.find(pixelMatrixId);
        return given != owners.end() ? given->second
                                     : UsageFromDatabase::findPixelMatrixOwner(pixelMatrixId);
    }
    std::map<std::uint32_t, std::uint64_t> owners;
};

class FixtureSamplerFitTest : public SamplerTest::SamplerDatabaseTest
{
protected:
    void SetUp() override
    {
        SamplerDatabaseTest::SetUp();
        FixtureSamplerMapping::setUsage(&usageWithOwners);
        single = addGridModel({{0, 0}});
        bar = addGridModel({{0, 0}, {1, 0}, {2, 0}});
        projectSpace = addSpace(Archive::INVALID_OBJECT, QPointF(), 3);
    }

    // A fixture drawn once in the space with its own cell width and height.
    Archive::ObjectId drawn(Archive::ObjectId model, std::uint32_t spaceId, QPointF position,
                            std::uint16_t width, std::uint16_t height, int angle)
    {
        const auto fixtureId = addFixture(model);
        FixtureInstance instance;
        instance.setFixtureId(fixtureId);
        instance.setLocation(SpaceLocation(spaceId, position));
        instance.setCellSize(width, height);
        instance.setAngle(angle);
        add(instance, 4);
        return fixtureId;
    }

    UsageWithOwners usageWithOwners;
    Archive::ObjectId single = 0;
    Archive::ObjectId bar = 0;
    Archive::ObjectId projectSpace = 0;
};

void expectNear(const QPointF& actual, const QPointF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

TEST_F(FixtureSamplerFitTest, ACommonAngleBoxesAlongTheTurnedAxes)
{
    QTransform turn;
    turn.rotate(30);
    drawn(bar, projectSpace, QPointF(0, 0), 10, 10, 30);
    drawn(bar, projectSpace, turn.map(QPointF(100, 0)), 10, 10, 30);

    const FixtureSamplerFit fit(3);
    EXPECT_EQ(fit.source, sourceKey(45, projectSpace));
    EXPECT_EQ(fit.elements.size(), 2u);
    EXPECT_EQ(fit.angles, CommonValue<std::int32_t>(30));
    EXPECT_EQ(fit.angle, 30);
    EXPECT_EQ(fit.minPitchX, 10u);
    EXPECT_EQ(fit.minPitchY, 10u);
    // Along the turned axes the bars span -10 to 110 on one line: 13 columns of one row.
    EXPECT_EQ(fit.columns, 13);
    EXPECT_EQ(fit.rows, 1);
    EXPECT_EQ(fit.size, QSizeF(130, 10));
    expectNear(fit.centre, turn.map(QPointF(50, 0)));
}

TEST_F(FixtureSamplerFitTest, MixedAnglesBoxOnThePlanAxesAtTheSmallerPitch)
{
    drawn(bar, projectSpace, QPointF(0, 0), 20, 30, 0);
    drawn(bar, projectSpace, QPointF(100, 0), 40, 10, 90);

    const FixtureSamplerFit fit(3);
    EXPECT_TRUE(fit.angles.isMixed());
    EXPECT_EQ(fit.angle, 0);
    EXPECT_EQ(fit.minPitchX, 20u);
    EXPECT_EQ(fit.minPitchY, 10u);
    // x -20 to 100, y -40 to 40 (the turned bar), both at pitch 10.
    EXPECT_EQ(fit.columns, 13);
    EXPECT_EQ(fit.rows, 9);
    EXPECT_EQ(fit.size, QSizeF(130, 90));
    expectNear(fit.centre, QPointF(40, 0));
}

TEST_F(FixtureSamplerFitTest, CountsRoundTheExtentHalvesAwayFromZero)
{
    struct Case
    {
        double x;
        std::uint16_t columns;
    };
    const std::vector<Case> cases = {{1000, 11}, {99.4, 1}, {99.5, 2}, {199.5, 3}, {200, 3}};
    // One space per case, each with its own sampler.
    Archive::ObjectId sampler = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const auto space = addSpace(projectSpace, QPointF(), sampler);
        drawn(single, space, QPointF(0, 0), 100, 100, 0);
        drawn(single, space, QPointF(c.x, 0), 100, 100, 0);
        const FixtureSamplerFit fit(sampler++);
        EXPECT_EQ(fit.columns, c.columns);
        EXPECT_EQ(fit.rows, 1);
        EXPECT_EQ(fit.size, QSizeF(100.0 * c.columns, 100));
        expectNear(fit.centre, QPointF(c.x / 2, 0));
    }
}

TEST_F(FixtureSamplerFitTest, AZeroPitchCountsAsOneAndCountsStopAtSixteenBits)
{
    drawn(single, projectSpace, QPointF(0, 0), 0, 0, 0);
    drawn(single, projectSpace, QPointF(10, 0), 0, 0, 0);
    const FixtureSamplerFit unsized(3);
    EXPECT_EQ(unsized.minPitchX, 0u);
    EXPECT_EQ(unsized.columns, 11);
    EXPECT_EQ(unsized.rows, 1);
    EXPECT_EQ(unsized.size, QSizeF(11, 1));

    const auto wide = addSpace(projectSpace, QPointF(), 4);
    drawn(single, wide, QPointF(0, 0), 1, 1, 0);
    drawn(single, wide, QPointF(1e6, 5e5), 1, 1, 0);
    const FixtureSamplerFit capped(4);
    EXPECT_EQ(capped.columns, 65535);
    EXPECT_EQ(capped.rows, 65535);
    EXPECT_EQ(capped.size, QSizeF(65535, 65535));
}

TEST_F(FixtureSamplerFitTest, EmptySourcesGetThirtyTwoSquare)
{
    const auto group = addSpaceGroup(projectSpace, 9, {});
    const FixtureSamplerFit emptyGroup(9);
    EXPECT_EQ(emptyGroup.source, sourceKey(5, group));
    EXPECT_TRUE(emptyGroup.elements.empty());
    EXPECT_TRUE(emptyGroup.angles.isUnset());
    EXPECT_EQ(emptyGroup.rows, 32);
    EXPECT_EQ(emptyGroup.columns, 32);
    EXPECT_EQ(emptyGroup.centre, QPointF(0, 0));
    EXPECT_EQ(emptyGroup.size, QSizeF(-1, -1));
    EXPECT_EQ(emptyGroup.angle, 0);
    EXPECT_EQ(emptyGroup.minPitchX, 0xFFFFFFFFu);

    // An empty space takes the bounds of its outline.
    addSpace(projectSpace, QPointF(500, 500), 4, SpaceType::Dependent,
             QPolygonF({QPointF(10, 0), QPointF(50, 0), QPointF(50, 10)}));
    const FixtureSamplerFit emptySpace(4);
    EXPECT_EQ(emptySpace.rows, 32);
    EXPECT_EQ(emptySpace.columns, 32);
    EXPECT_EQ(emptySpace.centre, QPointF(30, 5));
    EXPECT_EQ(emptySpace.size, QSizeF(40, 10));
}

TEST_F(FixtureSamplerFitTest, SourcesThatAreGoneOrMissingGiveTheEmptyFit)
{
    usageWithOwners.owners = {{3, sourceKey(5, 77)}, {4, sourceKey(45, 29)}};
    drawn(single, projectSpace, QPointF(0, 0), 100, 100, 0);
    for (const std::uint32_t sampler : {3u, 4u, 1000u}) {
        SCOPED_TRACE(sampler);
        const FixtureSamplerFit fit(sampler);
        EXPECT_TRUE(fit.elements.empty());
        EXPECT_EQ(fit.rows, 32);
        EXPECT_EQ(fit.columns, 32);
        EXPECT_EQ(fit.size, QSizeF(-1, -1));
    }
    EXPECT_EQ(FixtureSamplerFit(3).source, sourceKey(5, 77));
    EXPECT_EQ(FixtureSamplerFit(1000).source, FixtureSamplerFit::noSource);

    FixtureSamplerMapping::setUsage(nullptr);
    EXPECT_EQ(FixtureSamplerFit(3).source, FixtureSamplerFit::noSource);
}

TEST_F(FixtureSamplerFitTest, ChildSpaceFixturesAreShiftedByTheirSpacesPositions)
{
    const auto child = addSpace(projectSpace, QPointF(100, 50), 4);
    const auto grandchild = addSpace(child, QPointF(5, 5), 5, SpaceType::Independent);
    const auto here = drawn(single, projectSpace, QPointF(0, 0), 10, 10, 0);
    const auto below = drawn(single, child, QPointF(10, 0), 10, 10, 0);
    const auto deeper = drawn(single, grandchild, QPointF(0, 1), 10, 10, 0);

    const FixtureSamplerFit fit(3);
    ASSERT_EQ(fit.elements.size(), 3u);
    EXPECT_EQ(fit.elements[0].fixtureId, here);
    EXPECT_EQ(fit.elements[0].position, QPointF(0, 0));
    EXPECT_EQ(fit.elements[1].fixtureId, below);
    EXPECT_EQ(fit.elements[1].position, QPointF(110, 50));
    EXPECT_EQ(fit.elements[2].fixtureId, deeper);
    EXPECT_EQ(fit.elements[2].position, QPointF(105, 56));

    // The child's own sampler sees its fixtures where they sit in it.
    const FixtureSamplerFit childFit(4);
    ASSERT_EQ(childFit.elements.size(), 2u);
    EXPECT_EQ(childFit.elements[0].position, QPointF(10, 0));
    EXPECT_EQ(childFit.elements[1].position, QPointF(5, 6));

    // A group's members are taken where they are drawn, without space offsets.
    const auto group = addSpaceGroup(projectSpace, 9,
                                     {FixOrGroupKey::fixture(below), FixOrGroupKey::fixture(here)});
    const FixtureSamplerFit groupFit(9);
    EXPECT_EQ(groupFit.source, sourceKey(5, group));
    ASSERT_EQ(groupFit.elements.size(), 2u);
    EXPECT_EQ(groupFit.elements[0].fixtureId, here);
    EXPECT_EQ(groupFit.elements[1].fixtureId, below);
    EXPECT_EQ(groupFit.elements[1].position, QPointF(10, 0));
    EXPECT_EQ(groupFit.columns, 2);
    EXPECT_EQ(groupFit.size, QSizeF(20, 10));
}

TEST_F(FixtureSamplerFitTest, ASpaceCycleIsGatheredOnce)
{
    const auto first = addSpace(projectSpace, QPointF(), 4);
    const auto second = addSpace(first, QPointF(100, 0), 5);
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Space>::edit(first)->setLocation(SpaceLocation(second, QPointF(7, 0)));
        transaction.commit();
    }
    drawn(single, first, QPointF(0, 0), 10, 10, 0);
    drawn(single, second, QPointF(0, 0), 10, 10, 0);

    const FixtureSamplerFit fit(4);
    ASSERT_EQ(fit.elements.size(), 2u);
    EXPECT_EQ(fit.elements[1].position, QPointF(100, 0));
    EXPECT_EQ(fit.columns, 11);
}

} // namespace
