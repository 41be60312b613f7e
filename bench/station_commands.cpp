// A drag of 100 stations: 1,000 "Set Device Position" offset commands pushed in a row, merged
// into one undo step, against a plain loop that cuts each station's move back to its space and
// swaps the positions in one edit transaction per step, the same run. Goal: the pushes within
// 3x of the plain loop. Each run ends with the stations back where they started.
#include "commands/offset_station_position_command.h"

#include "support/fixture_bench_project.h"

#include "operations/space_moves.h"
#include "operations/station_operations.h"

#include "appengine/station_library.h"

#include "model/station.h"

#include "zelkor_core/identity.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int draggedStations = 100;
constexpr int dragSteps = 1000;
// Moves are cut to whole plan units.
const QPointF dragStep(2, 1);
const FixtureModelKey stationBenchModelKey(1, 43, 0);

class StationDragProject : public BenchSupport::FixtureProject
{
public:
    StationDragProject() : BenchSupport::FixtureProject(stationBenchModelKey), m_stations(100)
    {
        Archive::EditTransaction transaction(dbId());
        for (int i = 0; i < draggedStations; ++i) {
            StationCreationParameters parameters;
            parameters.model = *engine().stationLibrary().entryAt(0);
            parameters.number = std::uint32_t(i + 1);
            parameters.location =
                SpaceLocation(spaceId(), QPointF(1000 + (i % 10) * 500, 1000 + (i / 10) * 500));
            m_stations.set(PendaxOperations::createStation(parameters));
        }
        transaction.commit();
        QCoreApplication::processEvents();
    }

    bool pushStep()
    {
        std::unique_ptr<OffsetStationPositionCommand> command =
            std::make_unique<OffsetStationPositionCommand>(m_stations, dragStep);
        return undoManager().push(command);
    }

    // One step of the plain loop: the cut-back moves, then the swap.
    void plainStep(const QPointF& step)
    {
        Archive::EditTransaction transaction(dbId());
        PendaxOperations::PositionMap positions;
        for (auto id = m_stations.find_first(); id != bitvector::npos;
             id = m_stations.find_next(id)) {
            const auto station = Archive::findObject<Station>(std::uint32_t(id));
            const SpaceLocation& location = station->getSpaceLocation();
            const QPointF allowed = PendaxOperations::clampMoveToSpace(
                location.spaceId, location.position, step, Zelkor::identity);
            positions[std::uint32_t(id)] = location.position + allowed;
        }
        PendaxOperations::swapStationPositions(positions);
        transaction.commit();
    }

private:
    bitvector m_stations;
};

void BM_PlainStationDrag(benchmark::State& state)
{
    StationDragProject project;
    for (auto _ : state) {
        for (int step = 0; step < dragSteps; ++step)
            project.plainStep(dragStep);
        state.PauseTiming();
        project.plainStep(-dragStep * dragSteps);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainStationDrag)->Unit(benchmark::kMillisecond);

void BM_MergedStationDragPushes(benchmark::State& state)
{
    StationDragProject project;
    for (auto _ : state) {
        bool pushed = true;
        for (int step = 0; step < dragSteps && pushed; ++step)
            pushed = project.pushStep();
        if (!pushed || project.stack().count() != 1) {
            state.SkipWithError(pushed ? "the drag was not merged into one step"
                                       : "the drag step was refused");
            break;
        }
        state.PauseTiming();
        project.stack().undo();
        project.stack().clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MergedStationDragPushes)->Unit(benchmark::kMillisecond);

} // namespace
