// The touch station configuration's working copy over an engine activated on a project of 30
// spaces (the project space and 29 below it), space groups spread over them, 40 tag sets and 100
// touch stations in the project space whose page sets name every space:
// - opening it (the stations' property model, the theme and the page coordinators), the wait
//   after "Edit interface...": goals, doubling the groups (500 -> 1,000) at most 2.2 times the
//   time, doubling the stations (50 -> 100) at most 2 times;
// - switching a page template on for a large selection and off again through the page's undo
//   stack, with the tree and the property model following: doubling the selected keys (500 ->
//   1,000) at most 2.2 times the time;
// - writing it to 100 stations against the part that the page set operation alone does
//   (the same page sets to the same stations in one edit transaction): at most 2 times.
#include "support/touch_station_bench_project.h"

#include "helpers/touch_station/active_fixture_page_templates.h"
#include "helpers/touch_station/fixture_page_model.h"
#include "helpers/touch_station/fixture_page_property_model.h"
#include "helpers/touch_station/page_model_coordinator.h"
#include "helpers/touch_station/theme_model_coordinator.h"

#include "operations/station_page_operations.h"
#include "property_models/touch_station_property_model.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"
#include "archive/edit_transaction.h"

#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace TouchStationBench;

// What "Edit interface..." makes before the first page shows.
struct WorkingCopy
{
    WorkingCopy(const bitvector& stations, TovikAppEngine& engine)
        : properties(stations, engine), themes(stations, &properties, engine),
          pages(stations, engine)
    {
    }
    TouchStationPropertyModel properties;
    ThemeModelCoordinator themes;
    PageModelCoordinator pages;
};

// The first keys of the tree below the root row: the groups of each space, then the spaces.
Touch::FixturePageKeys treeKeys(const FixturePageModel& tree, std::size_t count)
{
    Touch::FixturePageKeys keys;
    std::vector<QModelIndex> pending{tree.index(0, 0)};
    while (!pending.empty() && keys.size() < count) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        for (int row = 0; row < tree.rowCount(parent) && keys.size() < count; ++row) {
            const QModelIndex child = tree.index(row, 0, parent);
            keys.push_back(Touch::fixturePageKeyFromVariant(child.data(FixturePageModel::KeyRole)));
            pending.push_back(child);
        }
    }
    return keys;
}

// Arguments: groups, stations.
void BM_OpenWorkingCopy(benchmark::State& state)
{
    WorkingCopyProject& ground = project(int(state.range(0)));
    const bitvector stations = ground.stations(int(state.range(1)));
    for (auto _ : state) {
        auto copy = std::make_unique<WorkingCopy>(stations, ground.engine());
        benchmark::DoNotOptimize(copy->pages.fixturePageModel()->rowCount());
        state.PauseTiming();
        copy.reset();
        state.ResumeTiming();
    }
    const WorkingCopy copy(stations, ground.engine());
    state.counters["owners"] = double(treeKeys(*copy.pages.fixturePageModel(), 100000).size());
    state.counters["pages"] = double(copy.pages.currentPageSet.fixturePages.size());
}
BENCHMARK(BM_OpenWorkingCopy)
    ->Args({500, 100})
    ->Args({1000, 100})
    ->Args({1000, 50})
    ->Unit(benchmark::kMillisecond);

// Argument: selected keys.
void BM_SwitchPageForSelection(benchmark::State& state)
{
    WorkingCopyProject& ground = project(1000);
    PageModelCoordinator pages(ground.stations(stationCount), ground.engine());
    QUndoStack stack;
    FixturePagePropertyModel properties(pages.activeTemplates(), &stack);
    const Touch::FixturePageKeys keys =
        treeKeys(*pages.fixturePageModel(), std::size_t(state.range(0)));
    if (keys.size() != std::size_t(state.range(0)))
        state.SkipWithError("the tree has too few keys");
    properties.setSelectedKeys(keys);
    const int overrideId = int(Touch::PageTemplateType::IntensityOverride);
    for (auto _ : state) {
        properties.setValue(overrideId, true);
        stack.undo();
        benchmark::DoNotOptimize(properties.value(overrideId));
        state.PauseTiming();
        stack.clear();
        state.ResumeTiming();
    }
    state.counters["keys"] = double(keys.size());
}
BENCHMARK(BM_SwitchPageForSelection)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// The working copy written to 100 stations: pages, names, images, hidden tag sets.
void BM_ApplyToStations(benchmark::State& state)
{
    WorkingCopyProject& ground = project(1000);
    PageModelCoordinator pages(ground.stations(stationCount), ground.engine());
    pages.storeCurrentPageSet();
    // A failed write would be quick: it counts as no result.
    bool failed = false;
    ArchiveCommand::archiveErrorHandler =
        [&failed](const QString&, const Archive::archive_exception&) { failed = true; };
    ArchiveCommand::errorHandler = [&failed](const QString&) { failed = true; };
    for (auto _ : state)
        pages.applyToStations();
    ArchiveCommand::archiveErrorHandler = {};
    ArchiveCommand::errorHandler = {};
    if (failed)
        state.SkipWithError("the write failed");
}
BENCHMARK(BM_ApplyToStations)->Unit(benchmark::kMillisecond);

// The page set operation alone: the same list to the same stations in one transaction.
void BM_SetStationPagesReference(benchmark::State& state)
{
    WorkingCopyProject& ground = project(1000);
    PageModelCoordinator pages(ground.stations(stationCount), ground.engine());
    pages.storeCurrentPageSet();
    const bitvector stations = ground.stations(stationCount);
    for (auto _ : state) {
        Archive::EditTransaction transaction(ground.dbId());
        PendaxOperations::setStationPages(stations, pages.pageSets());
        transaction.commit();
    }
}
BENCHMARK(BM_SetStationPagesReference)->Unit(benchmark::kMillisecond);

} // namespace
