#include "sampler_test_support.h"

#include "model/fixture_sampler.h"
#include "model/fixture_sampler_cache.h"
#include "model/fixture_sampler_geometry.h"
#include "model/fixture_sampler_mapping.h"

#include "archive/registry.h"

#include <QTransform>

#include <cmath>

using namespace ModelTest;
using namespace PlanTest;
using namespace SamplerTest;

namespace {

QByteArray samplerGeometryBytes(QPointF centre, QSizeF size, double angle)
{
    return Bytes().tag(448).bytes() + pointF(centre.x(), centre.y()) +
           pointF(size.width(), size.height()) + f64(angle);
}

std::unique_ptr<FixtureSampler> readSampler(const QByteArray& bytes, const FixtureSampler& start)
{
    auto sampler = std::make_unique<FixtureSampler>(start);
    EXPECT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { sampler->streamIn(in); }));
    return sampler;
}

} // namespace

TEST(FixtureSamplerTest, NewSamplerWritesNoGridAndNoGeometry)
{
    const FixtureSampler sampler;
    EXPECT_EQ(sampler.typeCode(), 447);
    EXPECT_EQ(getArrayIdForType<FixtureSampler>(), 49u);
    EXPECT_EQ(writeBytes([&](OutStream& out) { sampler.streamOut(out); }),
              Bytes().u16(0).u16(0).tag(37).boolean(false).bytes());
    EXPECT_FALSE(sampler.hasGrid());
    EXPECT_FALSE(sampler.hasGeometry());
    EXPECT_EQ(FixtureSamplerGeometry(), FixtureSamplerGeometry(QPointF(0, 0), QSizeF(-1, -1), 0));
}

TEST(FixtureSamplerTest, StoredGridAndGeometryByteForByte)
{
    FixtureSampler sampler;
    sampler.setGrid(3, 7);
    sampler.setGeometry(FixtureSamplerGeometry(QPointF(10, -20), QSizeF(70, 30), 12.5));
    const QByteArray bytes = Bytes().u16(3).u16(7).tag(37).boolean(true).bytes() +
                             samplerGeometryBytes(QPointF(10, -20), QSizeF(70, 30), 12.5);
    EXPECT_EQ(writeBytes([&](OutStream& out) { sampler.streamOut(out); }), bytes);
    const auto copy = readSampler(bytes, FixtureSampler());
    EXPECT_TRUE(copy->hasGrid());
    EXPECT_EQ(copy->getGrid(), (FixtureSampler::Grid{3, 7}));
    EXPECT_TRUE(copy->hasGeometry());
    EXPECT_EQ(copy->getGeometry(), sampler.getGeometry());
}

TEST(FixtureSamplerTest, GridStoredOnlyWhenBothCountsAreNonZero)
{
    FixtureSampler held;
    held.setGrid(4, 5);
    held.setGeometry(FixtureSamplerGeometry(QPointF(1, 1), QSizeF(2, 2), 0));
    for (auto counts : {std::pair<quint16, quint16>{0, 5}, {5, 0}, {0, 0}}) {
        const QByteArray bytes =
            Bytes().u16(counts.first).u16(counts.second).tag(37).boolean(false).bytes();
        const auto fresh = readSampler(bytes, FixtureSampler());
        EXPECT_FALSE(fresh->hasGrid());
        // What the object held stays, the geometry included.
        const auto kept = readSampler(bytes, held);
        EXPECT_EQ(kept->getGrid(), (FixtureSampler::Grid{4, 5}));
        EXPECT_TRUE(kept->hasGeometry());
    }
    const auto cleared = std::make_unique<FixtureSampler>(held);
    cleared->clearGrid();
    cleared->clearGeometry();
    EXPECT_EQ(writeBytes([&](OutStream& out) { cleared->streamOut(out); }),
              Bytes().u16(0).u16(0).tag(37).boolean(false).bytes());
}

TEST(FixtureSamplerTest, CloneAndRegistry)
{
    FixtureSampler sampler;
    sampler.id = 12;
    sampler.setGrid(2, 9);
    std::unique_ptr<FixtureSampler> copy(sampler.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->getGrid(), sampler.getGrid());
    std::unique_ptr<Archive::ObjectBase> made = Archive::Registry::createObject(447);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->typeCode(), 447);
    std::unique_ptr<FixtureSamplerGeometry> geometry(
        static_cast<FixtureSamplerGeometry*>(Archive::Registry::create(448)));
    ASSERT_TRUE(geometry);
    EXPECT_EQ(*geometry, FixtureSamplerGeometry());
    EXPECT_EQ(binaryRoundTrip(FixtureSamplerGeometry(QPointF(3, 4), QSizeF(5, 6), -45)),
              FixtureSamplerGeometry(QPointF(3, 4), QSizeF(5, 6), -45));
}

TEST(FixtureSamplerTest, TransformScalesTranslatesRotatesThenCentres)
{
    const FixtureSamplerGeometry geometry(QPointF(10, 20), QSizeF(40, 20), 30);
    const FixtureSampler::Grid grid{4, 8};
    const QTransform t = FixtureSamplerMapping::samplerTransform(geometry, grid);
    const double a = -30.0 * M_PI / 180.0;
    for (QPointF p : {QPointF(10, 20), QPointF(0, 0), QPointF(25, 13)}) {
        const double dx = p.x() - 10, dy = p.y() - 20;
        // Qt's rotation turns +x towards +y.
        const double rx = dx * std::cos(a) - dy * std::sin(a) + 20;
        const double ry = dx * std::sin(a) + dy * std::cos(a) + 10;
        const QPointF mapped = t.map(p);
        EXPECT_NEAR(mapped.x(), rx * 8 / 40, 1e-9);
        EXPECT_NEAR(mapped.y(), ry * 4 / 20, 1e-9);
    }
}

TEST(FixtureSamplerTest, CacheRefusesIdsBeyondItsSlots)
{
    const FixtureSamplerUsageAccess* previous = FixtureSamplerMapping::setUsage(nullptr);
    const auto entry = FixtureSamplerCache::getEntry(5000);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->owner(), FixtureSamplerCacheEntry::noOwner);
    EXPECT_EQ(entry->defaultGrid(), (FixtureSampler::Grid{32, 32}));
    EXPECT_NE(FixtureSamplerCache::getEntry(5000), entry);
    FixtureSamplerCache::invalidate(5000);
    FixtureSamplerCache::invalidate(0xFFFFFFFFu);
    FixtureSamplerMapping::setUsage(previous);
}

class FixtureSamplerMappingTest : public SamplerDatabaseTest
{
protected:
    void SetUp() override
    {
        SamplerDatabaseTest::SetUp();
        single = addGridModel({{0, 0}});
        projectSpace = addSpace(Archive::INVALID_OBJECT, QPointF(), 3);
    }

    Archive::ObjectId single = 0;
    Archive::ObjectId projectSpace = 0;
};

TEST_F(FixtureSamplerMappingTest, TwoSingleElementFixturesFillOneRowOfTwoCells)
{
    const auto first = addFixture(single);
    const auto second = addFixture(single);
    draw(first, projectSpace, QPointF(0, 0));
    draw(second, projectSpace, QPointF(100, 0));

    const auto entry = FixtureSamplerCache::getEntry(3);
    EXPECT_EQ(entry->ownerKind(), 45u);
    EXPECT_EQ(entry->ownerId(), projectSpace);
    EXPECT_EQ(entry->sampledFixtures().size(), 2u);
    EXPECT_EQ(entry->angleState(), FixtureSamplerCacheEntry::CommonAngle);
    EXPECT_EQ(FixtureSamplerCache::getDefaultGrid(3), (FixtureSampler::Grid{1, 2}));
    EXPECT_EQ(FixtureSamplerCache::getDefaultGeometry(3),
              FixtureSamplerGeometry(QPointF(50, 0), QSizeF(200, 100), 0));

    update(3);
    EXPECT_EQ(matrix(3)->getSize(), QSize(2, 1));
    const auto elementOf = [&](Archive::ObjectId f) { return fixture(f)->visibleElementIds()[0]; };
    using Cell = std::pair<PixmatFixtureInfo::Key, QPoint>;
    EXPECT_EQ(cellsOf(3), (std::vector<Cell>{{{first, elementOf(first)}, QPoint(0, 0)},
                                             {{second, elementOf(second)}, QPoint(1, 0)}}));
    EXPECT_EQ(collector.keys, (std::vector<FixOrGroupKey>{rowKey(4, 3), rowKey(22, projectSpace)}));
    EXPECT_EQ(collector.flags, (std::vector<bool>{false, false}));
}

TEST_F(FixtureSamplerMappingTest, UnchangedProjectEditsAndRecordsNothing)
{
    draw(addFixture(single), projectSpace, QPointF(0, 0));
    update(3);
    const auto sequence = matrix(3).sequence();
    collector.keys.clear();
    const auto changes = update(3);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(collector.keys.empty());
    EXPECT_EQ(matrix(3).sequence(), sequence);
}

TEST_F(FixtureSamplerMappingTest, EmptySpaceGroupGetsAnEmptyThirtyTwoSquare)
{
    const auto group = addSpaceGroup(projectSpace, 9, {});
    const auto entry = FixtureSamplerCache::getEntry(9);
    EXPECT_EQ(entry->ownerKind(), 5u);
    EXPECT_EQ(entry->ownerId(), group);
    EXPECT_EQ(FixtureSamplerCache::getGeometry(9), FixtureSamplerGeometry());
    EXPECT_EQ(FixtureSamplerCache::getGrid(9), (FixtureSampler::Grid{32, 32}));
    EXPECT_TRUE(FixtureSamplerMapping::computePlacements(9).empty());
    update(9);
    EXPECT_EQ(matrix(9)->getSize(), QSize(32, 32));
    EXPECT_TRUE(matrix(9)->fixtures().empty());
    EXPECT_EQ(collector.keys, (std::vector<FixOrGroupKey>{rowKey(4, 9), rowKey(3, group)}));
}

TEST_F(FixtureSamplerMappingTest, SpaceWithoutFixturesTakesItsOutlineBounds)
{
    const auto room = addSpace(projectSpace, QPointF(500, 500), 4, SpaceType::Dependent,
                               QPolygonF({QPointF(0, 0), QPointF(40, 0), QPointF(40, 10)}));
    ASSERT_EQ(FixtureSamplerCache::getEntry(4)->ownerId(), room);
    EXPECT_EQ(FixtureSamplerCache::getDefaultGeometry(4),
              FixtureSamplerGeometry(QPointF(20, 5), QSizeF(40, 10), 0));
    EXPECT_EQ(FixtureSamplerCache::getDefaultGrid(4), (FixtureSampler::Grid{32, 32}));
}

TEST_F(FixtureSamplerMappingTest, DaliFixtureCountsTowardsTheFitButIsNotPlaced)
{
    const auto lamp = addFixture(single);
    const auto dali = addFixture(single);
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Fixture>::edit(dali)->setDaliType(0);
        transaction.commit();
    }
    draw(lamp, projectSpace, QPointF(0, 0));
    draw(dali, projectSpace, QPointF(300, 0));
    EXPECT_EQ(FixtureSamplerCache::getDefaultGrid(3), (FixtureSampler::Grid{1, 4}));
    const auto placements = FixtureSamplerMapping::computePlacements(3);
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_EQ(placements.begin()->first.first, lamp);
}

TEST_F(FixtureSamplerMappingTest, MultiElementFixtureIsSampledOnlyWhenDrawnOnce)
{
    const auto bar = addGridModel({{0, 0}, {1, 0}, {2, 0}});
    const auto once = addFixture(bar);
    const auto twice = addFixture(bar);
    draw(once, projectSpace, QPointF(0, 0), 10, 90);
    draw(twice, projectSpace, QPointF(1000, 0));
    draw(twice, projectSpace, QPointF(2000, 0));
    const auto entry = FixtureSamplerCache::getEntry(3);
    ASSERT_EQ(entry->sampledFixtures().size(), 1u);
    EXPECT_EQ(entry->sampledFixtures()[0].fixtureId, once);
    EXPECT_EQ(entry->commonAngle(), 90);
    // The turned bar: 20 units long, boxed in its own frame; one cell per element.
    EXPECT_EQ(FixtureSamplerCache::getDefaultGrid(3), (FixtureSampler::Grid{1, 3}));
    const auto geometry = FixtureSamplerCache::getDefaultGeometry(3);
    EXPECT_EQ(geometry.angle, 90);
    EXPECT_EQ(geometry.size, QSizeF(30, 10));
    EXPECT_NEAR(geometry.centre.x(), 0, 1e-9);
    EXPECT_NEAR(geometry.centre.y(), 0, 1e-9);

    const auto placements = FixtureSamplerMapping::computePlacements(3);
    ASSERT_EQ(placements.size(), 3u);
    int column = 0;
    for (const auto& entry2 : placements) {
        EXPECT_EQ(entry2.first.first, once);
        EXPECT_EQ(entry2.second.position, QPoint(column++, 0));
    }
}

TEST_F(FixtureSamplerMappingTest, MixedAnglesBoxOnThePlanAxesAtTheFinestPitch)
{
    const auto bar = addGridModel({{0, 0}, {1, 0}});
    draw(addFixture(bar), projectSpace, QPointF(0, 0), 20, 90);
    draw(addFixture(single), projectSpace, QPointF(100, 0), 50);
    const auto entry = FixtureSamplerCache::getEntry(3);
    EXPECT_EQ(entry->angleState(), FixtureSamplerCacheEntry::MixedAngles);
    EXPECT_EQ(entry->smallestCellWidth(), 20u);
    // The turned bar spans y -10 to 10; x runs 0 to 100; pitch 20 on both axes.
    EXPECT_EQ(FixtureSamplerCache::getDefaultGrid(3), (FixtureSampler::Grid{2, 6}));
    const auto geometry = FixtureSamplerCache::getDefaultGeometry(3);
    EXPECT_EQ(geometry.angle, 0);
    EXPECT_EQ(geometry.size, QSizeF(120, 40));
    EXPECT_NEAR(geometry.centre.x(), 50, 1e-9);
    EXPECT_NEAR(geometry.centre.y(), 0, 1e-9);
}

TEST_F(FixtureSamplerMappingTest, CellsWithoutSizeAreLaidAtAUnitPitch)
{
    const auto first = addFixture(single);
    const auto second = addFixture(single);
    draw(first, projectSpace, QPointF(0, 0), 0);
    draw(second, projectSpace, QPointF(3, 0), 0);
    EXPECT_EQ(FixtureSamplerCache::getDefaultGrid(3), (FixtureSampler::Grid{1, 4}));
    EXPECT_EQ(FixtureSamplerCache::getDefaultGeometry(3),
              FixtureSamplerGeometry(QPointF(1.5, 0), QSizeF(4, 1), 0));
    // The grid has a size, so both lamps find their cells.
    const auto placements = FixtureSamplerMapping::computePlacements(3);
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_EQ(placements.begin()->second.position, QPoint(0, 0));
    EXPECT_EQ(std::next(placements.begin())->second.position, QPoint(3, 0));
}

TEST_F(FixtureSamplerMappingTest, SingleElementFixtureSampledAtTheMeanOfItsDrawings)
{
    const auto lamp = addFixture(single);
    draw(lamp, projectSpace, QPointF(0, 0), 10);
    draw(lamp, projectSpace, QPointF(100, 50), 21, 45);
    const auto records = FixtureSamplerCache::getEntry(3)->sampledFixtures();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].position, QPointF(50, 25));
    EXPECT_EQ(records[0].angle, 0);
    EXPECT_EQ(records[0].cellWidth, 15u);
}

TEST_F(FixtureSamplerMappingTest, UserGeometryCombinesWithTheDefaultGrid)
{
    const auto lamp = addFixture(single);
    draw(lamp, projectSpace, QPointF(0, 0));
    draw(addFixture(single), projectSpace, QPointF(100, 0));
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<FixtureSampler>::edit(3)->setGeometry(
            FixtureSamplerGeometry(QPointF(150, 0), QSizeF(200, 100), 0));
        transaction.commit();
    }
    EXPECT_EQ(FixtureSamplerCache::getGrid(3), (FixtureSampler::Grid{1, 2}));
    // Shifted by half the rectangle: the first lamp falls off, the second lands in cell 0.
    const auto placements = FixtureSamplerMapping::computePlacements(3);
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_NE(placements.begin()->first.first, lamp);
    EXPECT_EQ(placements.begin()->second.position, QPoint(0, 0));
}

TEST_F(FixtureSamplerMappingTest, DependentChildSpacesAreMappedWithTheirOffsets)
{
    const auto dependent = addSpace(projectSpace, QPointF(100, 0), 4);
    const auto independent = addSpace(projectSpace, QPointF(0, 100), 5, SpaceType::Independent);
    const auto here = addFixture(single);
    const auto below = addFixture(single);
    const auto apart = addFixture(single);
    draw(here, projectSpace, QPointF(0, 0));
    draw(below, dependent, QPointF(0, 0));
    draw(apart, independent, QPointF(0, 0));
    // The fit takes every child; the mapping only dependent ones.
    EXPECT_EQ(FixtureSamplerCache::getEntry(3)->sampledFixtures().size(), 3u);
    EXPECT_EQ(FixtureSamplerCache::getDefaultGrid(3), (FixtureSampler::Grid{2, 2}));
    const auto placements = FixtureSamplerMapping::computePlacements(3);
    ASSERT_EQ(placements.size(), 2u);
    EXPECT_EQ(placements.begin()->first.first, here);
    EXPECT_EQ(placements.begin()->second.position, QPoint(0, 0));
    EXPECT_EQ(std::next(placements.begin())->first.first, below);
    EXPECT_EQ(std::next(placements.begin())->second.position, QPoint(1, 0));
}

TEST_F(FixtureSamplerMappingTest, SpaceUpdatesReachAncestorsAndSpaceGroups)
{
    const auto room = addSpace(projectSpace, QPointF(), 4);
    const auto lamp = addFixture(single);
    draw(lamp, room, QPointF(0, 0));
    const auto group = addSpaceGroup(room, 6, {FixOrGroupKey::fixture(lamp)});
    addSpaceGroup(projectSpace, 7, {});
    EXPECT_EQ(FixtureSamplerMapping::findSpaceGroupsOf(room).count(), 1u);
    EXPECT_TRUE(FixtureSamplerMapping::findSpaceGroupsOf(room).test(group));

    FixtureSamplerMapping::Changes changes;
    {
        Archive::EditTransaction transaction(dbId);
        FixtureSamplerMapping::updateForSpace(room, changes);
        transaction.commit();
    }
    // The room and the project space, then the room's group; not the project space's group.
    EXPECT_EQ(collector.keys,
              (std::vector<FixOrGroupKey>{rowKey(4, 3), rowKey(22, projectSpace), rowKey(4, 4),
                                          rowKey(22, room), rowKey(4, 6), rowKey(3, group)}));
    EXPECT_EQ(matrix(6)->fixtures().size(), 1u);
    EXPECT_EQ(matrix(7)->getSize(), QSize(50, 50));

    collector.keys.clear();
    {
        Archive::EditTransaction transaction(dbId);
        FixtureSamplerMapping::updateSpaceAndGroups(projectSpace, changes);
        transaction.commit();
    }
    EXPECT_EQ(collector.keys, (std::vector<FixOrGroupKey>{rowKey(4, 7), rowKey(3, group + 1)}));
}

TEST_F(FixtureSamplerMappingTest, UpdateAllRebuildsEverySampler)
{
    draw(addFixture(single), projectSpace, QPointF(0, 0));
    addSpaceGroup(projectSpace, 8, {});
    {
        Archive::EditTransaction transaction(dbId);
        FixtureSamplerMapping::updateAll();
        transaction.commit();
    }
    EXPECT_EQ(matrix(3)->getSize(), QSize(1, 1));
    EXPECT_EQ(matrix(3)->fixtures().size(), 1u);
    EXPECT_EQ(matrix(8)->getSize(), QSize(32, 32));
}

TEST_F(FixtureSamplerMappingTest, WithoutUsageRecordsTheMatrixIsEmptiedToItsGrid)
{
    draw(addFixture(single), projectSpace, QPointF(0, 0));
    FixtureSamplerMapping::setUsage(nullptr);
    update(3);
    EXPECT_EQ(matrix(3)->getSize(), QSize(32, 32));
    EXPECT_TRUE(matrix(3)->fixtures().empty());
    // The matrix changed, but without an owner only its own key is recorded.
    EXPECT_EQ(collector.keys, (std::vector<FixOrGroupKey>{rowKey(4, 3)}));
}
