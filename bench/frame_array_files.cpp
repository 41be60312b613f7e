// Frame-array file costs: the writer filling a 50 x 50 matrix over 1,800 frames (a minute at 30
// frames per second) and the filter copying that file for 40 controllers, each as bytes per
// second beside a plain memcpy and a write(2) of the same bytes measured in the same run (the
// ratios are reported as counters); and the queueing of the requests of 10,000 change codes.
#include "support/frame_bench_project.h"

#include "build/build_queue_state.h"
#include "build/build_task.h"
#include "build/frame_array_file_table.h"
#include "build/frame_array_writer.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QUuid>

#include <vector>

namespace {

using FrameBench::MatrixProject;
using FrameBench::matrixSide;
using FrameBench::ReferenceCopies;
using FrameBench::reportRates;
using FrameBench::secondsSince;
using BenchClock = FrameBench::BenchClock;

constexpr std::uint32_t frameCount = 1800;
constexpr int controllerCount = 40;

// Fills a new ".fa" file with every cell of every frame and puts it in place.
void fillFrames(const MatrixProject& project, std::uint32_t frameArrayId, const QUuid& uuid)
{
    FrameArrayWriter writer;
    if (writer.open(frameArrayId, project.folder(), uuid, project.cells, frameCount) != 1)
        return;
    const std::uint32_t cellCount = std::uint32_t(project.cells.size());
    for (std::uint32_t frame = 0; frame < frameCount; ++frame) {
        for (std::uint32_t cell = 0; cell < cellCount; ++cell)
            writer.writeCell(cell, frame, std::uint8_t(frame), std::uint8_t(cell),
                             std::uint8_t(frame + cell));
    }
    writer.finish();
}

void BM_WriterFillsMatrixFrames(benchmark::State& state)
{
    const MatrixProject project;
    const double bytes = 3.0 * matrixSide * matrixSide * frameCount;
    double seconds = 0;
    ReferenceCopies reference;
    for (auto _ : state) {
        const QUuid uuid = QUuid::createUuid();
        const auto start = BenchClock::now();
        fillFrames(project, 1, uuid);
        const double elapsed = secondsSince(start);
        seconds += elapsed;
        state.SetIterationTime(elapsed);
        reference.run(project.folder(), std::size_t(bytes));
        QFile::remove(project.folder() + uuid.toString() + ".fa");
    }
    reportRates(state, bytes * double(state.iterations()), seconds, reference);
}
BENCHMARK(BM_WriterFillsMatrixFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FilterForFortyControllers(benchmark::State& state)
{
    const MatrixProject project;
    fillFrames(project, 1, QUuid::createUuid());
    // Each controller outputs a band of rows; the bands overlap by one row.
    std::vector<boost::dynamic_bitset<>> controllers(controllerCount,
                                                     boost::dynamic_bitset<>(2000));
    for (std::size_t i = 0; i < project.elementIds.size(); ++i) {
        const int row = project.elementRows[i];
        for (int c = 0; c < controllerCount; ++c) {
            if (row >= c && row <= c + matrixSide - controllerCount)
                controllers[std::size_t(c)].set(project.elementIds[i]);
        }
    }
    double bytes = 0;
    double seconds = 0;
    ReferenceCopies reference;
    for (auto _ : state) {
        std::vector<QUuid> made;
        const auto start = BenchClock::now();
        for (int c = 0; c < controllerCount; ++c) {
            made.push_back(QUuid::createUuid());
            filterFrameArray(1, project.folder(), made.back(), std::uint32_t(c), project.cells,
                             controllers[std::size_t(c)]);
        }
        const double elapsed = secondsSince(start);
        seconds += elapsed;
        state.SetIterationTime(elapsed);
        double iterationBytes = 0;
        for (int c = 0; c < controllerCount; ++c) {
            const QString path = project.folder() + made[std::size_t(c)].toString() + ".ffa";
            iterationBytes += double(QFileInfo(path).size());
            removeFilteredFrameArrayFile(1, project.folder(), std::uint32_t(c));
        }
        bytes += iterationBytes;
        reference.run(project.folder(), std::size_t(iterationBytes));
    }
    reportRates(state, bytes, seconds, reference);
}
BENCHMARK(BM_FilterForFortyControllers)->UseManualTime()->Unit(benchmark::kMillisecond);

// The requests of 10,000 time-point codes spread over `range(0)` timelines, queued under the
// queue mutex as queueControllerRebuild does; no worker takes them (no permits are armed).
void BM_EnqueueTenThousandCodes(benchmark::State& state)
{
    QTemporaryDir project;
    BuildTask::startPool(project.path(), 1);
    BuildQueueState* queue = BuildQueueState::current();
    const std::uint32_t timelines = std::uint32_t(state.range(0));
    for (auto _ : state) {
        QMutexLocker lock(&queue->mutex);
        for (std::uint32_t code = 0; code < 10000; ++code) {
            const std::uint32_t timeline = code % timelines;
            BuildTask::enqueueRequest(BuildTask::buildKey(timeline, BuildTask::TimelineKey),
                                      {BuildRequest::Build, (code / timelines) * 10, 0});
        }
        state.PauseTiming();
        queue->buildQueue.clear();
        queue->updatePending();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    BuildTask::stopPool();
}
BENCHMARK(BM_EnqueueTenThousandCodes)->Arg(1)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
