// The canvas selection and the geometry cache over a project at the fixture capacities:
// selectFixtures of 2,000 fixtures (one element each) with 4,000 instances beside the same
// unions of boost::dynamic_bitset done by hand (goal: at most 5 times); and the Any-mode
// getContainingSpaceIds of 2,000 points over 30 spaces beside a plain QPolygonF::containsPoint
// loop over the spaces' outlines in scene coordinates (goal: at most 1 time).
#include "appengine/geometry_cache.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/space.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QPolygonF>
#include <QRectF>
#include <QStateMachine>

#include <benchmark/benchmark.h>

#include <climits>
#include <random>
#include <vector>

namespace {

constexpr int fixtureCount = 2000;
constexpr int instancesPerFixture = 2;
constexpr int spaceCount = 30;
constexpr int pointCount = 2000;
constexpr double rootWidth = 100000;
constexpr double rootHeight = 80000;

// A project database from the kind table, the default one while it lives, with its usage
// records, a space tree of 30 spaces and 2,000 fixtures of one element with two instances each
// in space 0.
class CanvasProject
{
public:
    CanvasProject()
        : m_id(Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data()))
    {
        Archive::Database::setDefaultId(m_id);
        Archive::EditTransaction transaction(m_id);
        UsageTracker::ensureUsageRecords();
        addSpaces();
        addFixtures();
        transaction.commit();
    }
    ~CanvasProject()
    {
        Archive::Database::destroy(m_id);
        Archive::Database::setDefaultId(-1);
    }
    CanvasProject(const CanvasProject&) = delete;
    CanvasProject& operator=(const CanvasProject&) = delete;

    // The outlines of the spaces in scene coordinates, by id.
    const std::vector<QPolygonF>& sceneOutlines() const { return m_sceneOutlines; }

private:
    void placeSpace(std::uint32_t id, std::uint32_t parent, const QPolygonF& outline,
                    const QPointF& position)
    {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setLocation(SpaceLocation(parent, position));
        space->setOutline(outline);
        Archive::addObject(45, id, space);
        UsageTracker::addSpace(*Archive::ConstObjectPtr<Space>::findCurrent(id));
        const QPointF offset = id == 0 ? QPointF() : m_offsets[parent] + position;
        m_offsets.push_back(offset);
        m_sceneOutlines.push_back(outline.translated(offset));
    }

    // Space 0 over the canvas; nine rooms in it, each with two sub-spaces: a rectangle and an
    // L-shaped outline (the odd-even rule); one rectangle inside the first room's sub-space.
    void addSpaces()
    {
        placeSpace(0, Archive::INVALID_OBJECT, QPolygonF(QRectF(0, 0, rootWidth, rootHeight)),
                   QPointF());
        std::uint32_t id = 1;
        for (int room = 0; room < 9; ++room) {
            const std::uint32_t roomId = id++;
            placeSpace(roomId, 0, QPolygonF(QRectF(0, 0, 20000, 15000)),
                       QPointF(5000 + (room % 3) * 30000, 5000 + (room / 3) * 25000));
            placeSpace(id++, roomId, QPolygonF(QRectF(0, 0, 6000, 5000)), QPointF(1000, 1000));
            const QPolygonF ell({QPointF(0, 0), QPointF(8000, 0), QPointF(8000, 3000),
                                 QPointF(3000, 3000), QPointF(3000, 7000), QPointF(0, 7000)});
            placeSpace(id++, roomId, ell, QPointF(10000, 6000));
        }
        for (; id < spaceCount; ++id)
            placeSpace(id, 2, QPolygonF(QRectF(0, 0, 500, 400)), QPointF(100 * id, 100));
    }

    void addFixtures()
    {
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->mutableElements().resize(1);
        Archive::addObject(getArrayIdForType<FixtureModel>(), modelId, model);
        for (int f = 0; f < fixtureCount; ++f) {
            Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<Fixture>(), fixtureId,
                               Archive::ObjectPtr<Fixture>::create());
            auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
            fixture->setModel(modelId);
            UsageTracker::addFixture(*fixture);
            for (int i = 0; i < instancesPerFixture; ++i) {
                auto instance = Archive::ObjectPtr<FixtureInstance>::create();
                instance->setFixtureId(fixtureId);
                instance->setLocation(SpaceLocation(0, QPointF(f * 40, i * 1000)));
                Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
                Archive::addObject(4, instanceId, instance);
                const auto added =
                    Archive::ConstObjectPtr<FixtureInstance>::findCurrent(instanceId);
                UsageTracker::addFixtureInstanceToSpace(*added);
                UsageTracker::addFixtureInstance(*added);
            }
        }
    }

    int m_id;
    std::vector<QPointF> m_offsets;
    std::vector<QPolygonF> m_sceneOutlines;
};

bitvector allFixtures()
{
    bitvector fixtures(TovikSelectionManager::capacity(2));
    fixtures.set();
    return fixtures;
}

void BM_SelectFixtures(benchmark::State& state)
{
    const CanvasProject project;
    QStateMachine machine;
    TovikContextManager contexts(machine);
    TovikSelectionManager manager(&contexts);
    const bitvector fixtures = allFixtures();
    for (auto _ : state) {
        manager.selectFixtures(fixtures, SelectionManager::ClearAndSelect);
        state.PauseTiming();
        state.counters["elements"] = double(manager.selectedCount(3));
        state.counters["instances"] = double(manager.selectedCount(4));
        manager.clearSelection(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectFixtures)->Unit(benchmark::kMicrosecond);

// The same sets gathered from the same records (each fixture's element ids, the usage
// tracker's instances of the fixtures) and united into three selection sets.
void BM_SelectFixturesByHand(benchmark::State& state)
{
    const CanvasProject project;
    const bitvector fixtures = allFixtures();
    bitvector selectedFixtures(TovikSelectionManager::capacity(2));
    bitvector selectedElements(TovikSelectionManager::capacity(3));
    bitvector selectedInstances(TovikSelectionManager::capacity(4));
    for (auto _ : state) {
        bitvector elements(selectedElements.size());
        for (std::size_t id = fixtures.find_first(); id != bitvector::npos;
             id = fixtures.find_next(id)) {
            if (const auto fixture = Archive::ConstObjectPtr<Fixture>::find(id))
                for (std::uint32_t element : fixture->elementIds())
                    elements.set(element);
        }
        bitvector instances(selectedInstances.size());
        UsageTracker::getInstancesOfFixtures(fixtures, instances);
        selectedFixtures |= fixtures;
        selectedElements |= elements;
        selectedInstances |= instances;
        benchmark::DoNotOptimize(selectedInstances);
        state.PauseTiming();
        state.counters["elements"] = double(selectedElements.count());
        state.counters["instances"] = double(selectedInstances.count());
        selectedFixtures.reset();
        selectedElements.reset();
        selectedInstances.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectFixturesByHand)->Unit(benchmark::kMicrosecond);

// Points over the whole canvas, the same in every run.
std::vector<QPointF> canvasPoints()
{
    std::mt19937 random(93);
    std::uniform_real_distribution<double> x(0, rootWidth);
    std::uniform_real_distribution<double> y(0, rootHeight);
    std::vector<QPointF> points(pointCount);
    for (QPointF& point : points)
        point = QPointF(x(random), y(random));
    return points;
}

void BM_ContainingSpacesAny(benchmark::State& state)
{
    const CanvasProject project;
    const std::vector<QPointF> points = canvasPoints();
    GeometryCache cache;
    bitvector spaces;
    for (auto _ : state) {
        spaces = cache.getContainingSpaceIds(points.cbegin(), points.cend(), ContainerMode::Any);
        benchmark::DoNotOptimize(spaces);
    }
    state.counters["spaces"] = double(spaces.count());
}
BENCHMARK(BM_ContainingSpacesAny)->Unit(benchmark::kMicrosecond);

// Every space whose scene outline holds at least one point, by QPolygonF::containsPoint.
void BM_ContainingSpacesByContainsPoint(benchmark::State& state)
{
    const CanvasProject project;
    const std::vector<QPointF> points = canvasPoints();
    const std::vector<QPolygonF>& outlines = project.sceneOutlines();
    bitvector spaces(spaceCount);
    for (auto _ : state) {
        spaces.reset();
        for (std::size_t id = 0; id < outlines.size(); ++id) {
            for (const QPointF& point : points) {
                if (outlines[id].containsPoint(point, Qt::OddEvenFill)) {
                    spaces.set(id);
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(spaces);
    }
    state.counters["spaces"] = double(spaces.count());
}
BENCHMARK(BM_ContainingSpacesByContainsPoint)->Unit(benchmark::kMicrosecond);

} // namespace
