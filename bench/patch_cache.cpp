// Patch cache costs at the arrays' capacities (40 controllers, 80 universes, 2000 fixture
// elements, each universe holding 500 one-channel records, so every element is patched twenty
// times): equal-range lookups by universe and address, by element and by fixture; the rebuild of
// a controller's element mask after its universes changed; and the capacity check of the patch
// commands on a controller whose capacity its patch fills exactly.
#include "output/patch_cache.h"
#include "output/patch_usage_calculator.h"

#include "appengine/usage_tracker.h"
#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/universe.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>

namespace {

constexpr std::uint32_t controllerCount = 40;
constexpr std::uint32_t universeCount = 80;
constexpr std::uint32_t fixtureCount = 80;
constexpr std::uint32_t elementsPerFixture = 25;
constexpr std::uint32_t recordsPerUniverse = 500;

// The project, the default database while it lives, and the filled cache.
class PatchedProject
{
public:
    PatchedProject()
        : m_id(Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data()))
    {
        Archive::Database::setDefaultId(m_id);
        std::vector<std::uint32_t> elements;
        {
            Archive::EditTransaction transaction(m_id);
            UsageTracker::ensureUsageRecords();
            FixtureModel model;
            model.setElements(std::vector<FixtureModelElement>(elementsPerFixture, [] {
                FixtureModelElement element;
                element.patchPoints = {PatchPointData(0, 1)};
                return element;
            }()));
            Archive::ObjectId modelId = Archive::INVALID_OBJECT;
            Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(model));
            for (std::uint32_t c = 0; c < controllerCount; ++c) {
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                Archive::ObjectId id = c;
                Archive::addObject(19, id, controller);
            }
            for (std::uint32_t f = 0; f < fixtureCount; ++f) {
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(2, id, Archive::ObjectPtr<Fixture>::create());
                auto fixture = Archive::ObjectPtr<Fixture>::edit(id);
                fixture->setModel(modelId);
                elements.insert(elements.end(), fixture->elementIds().begin(),
                                fixture->elementIds().end());
            }
            transaction.commit();
        }
        Archive::EditTransaction transaction(m_id);
        for (std::uint32_t u = 0; u < universeCount; ++u) {
            auto universe = Archive::ObjectPtr<Universe>::create(
                u / 2, UniverseAddress(OutputDriverType::Dmx, u % 2));
            for (std::uint32_t r = 0; r < recordsPerUniverse; ++r)
                universe->addPatchRecord(
                    PatchRecord(elements[(u * recordsPerUniverse + r) % elements.size()], 0,
                                std::uint16_t(r), 1));
            Archive::ObjectId id = u;
            Archive::addObject(30, id, universe);
        }
        transaction.commit();
        Archive::EditTransaction usage(m_id);
        UsageTracker::activateProject();
        usage.commit();
        PatchCache::instance()->activateProject();
    }
    ~PatchedProject()
    {
        PatchCache::instance()->deactivateProject();
        Archive::Database::destroy(m_id);
        Archive::Database::setDefaultId(-1);
    }

private:
    int m_id;
};

PatchedProject& project()
{
    static PatchedProject made;
    return made;
}

void BM_UniverseAndAddressRange(benchmark::State& state)
{
    project();
    const PatchRecordContainer& records = PatchCache::instance()->records();
    std::uint32_t universe = 0;
    for (auto _ : state) {
        auto it = records.lowerBound(universe, 200);
        const auto range = records.universeRange(universe);
        std::uint32_t channels = 0;
        for (int i = 0; i < 16 && it != range.second; ++i, ++it)
            channels += it->channelCount;
        benchmark::DoNotOptimize(channels);
        universe = (universe + 1) % universeCount;
    }
}
BENCHMARK(BM_UniverseAndAddressRange);

void BM_ElementRange(benchmark::State& state)
{
    project();
    const PatchRecordContainer& records = PatchCache::instance()->records();
    std::uint32_t element = 0;
    for (auto _ : state) {
        const auto range = records.elementRange(element);
        benchmark::DoNotOptimize(std::distance(range.first, range.second));
        element = (element + 1) % (fixtureCount * elementsPerFixture);
    }
}
BENCHMARK(BM_ElementRange);

void BM_FixtureRange(benchmark::State& state)
{
    project();
    const PatchRecordContainer& records = PatchCache::instance()->records();
    std::uint32_t fixture = 0;
    for (auto _ : state) {
        const auto range = records.fixtureRange(fixture);
        benchmark::DoNotOptimize(std::distance(range.first, range.second));
        fixture = (fixture + 1) % fixtureCount;
    }
}
BENCHMARK(BM_FixtureRange);

// Each round moves universe 0 to controller 1 and back (both controllers go dirty), then asks
// for controller 0's mask, which is rebuilt from its universes' thousand entries.
void BM_ControllerElementMaskRebuild(benchmark::State& state)
{
    project();
    PatchCache& cache = *PatchCache::instance();
    const Archive::ConstObjectPtr<Universe> home = Archive::ConstObjectPtr<Universe>::find(0);
    auto away = Archive::ObjectPtr<Universe>::create(*home);
    away->setControllerId(1);
    const auto signal = [&](const ObjectSlot& before, const ObjectSlot& after) {
        auto changes = std::make_shared<Archive::ArrayObjectChanges>();
        changes->insert(Archive::ArrayObjectChange{0, after, before});
        return Archive::ArrayChangeSignal(0, 30, changes);
    };
    const Archive::ArrayChangeSignal leave = signal(home.slot(), away.slot());
    const Archive::ArrayChangeSignal back = signal(away.slot(), home.slot());
    for (auto _ : state) {
        state.PauseTiming();
        cache.onUniverseArrayChanged(leave);
        cache.onUniverseArrayChanged(back);
        state.ResumeTiming();
        const PatchCache::ElementMask held = cache.controllerElementMask(0);
        benchmark::DoNotOptimize(held.mask->count());
    }
    cache.flushChanges();
}
BENCHMARK(BM_ControllerElementMaskRebuild);

void BM_CheckPatchCapacityOnAFullController(benchmark::State& state)
{
    project();
    const std::uint32_t used = PatchUsageCalculator(0).total;
    {
        Archive::EditTransaction transaction(0);
        Archive::ObjectPtr<Controller>::edit(0)->setCapacity(used);
        transaction.commit();
    }
    if (used == 0) {
        state.SkipWithError("controller 0 has no patch");
        return;
    }
    const PatchRecordContainer existing;
    for (auto _ : state) {
        const bool fits = checkPatchCapacity(existing, [](PatchUsageCalculator&) {});
        benchmark::DoNotOptimize(fits);
    }
}
BENCHMARK(BM_CheckPatchCapacityOnAFullController);

} // namespace
