// Frame-array file costs: the writer filling a 50 x 50 matrix over 1,800 frames (a minute at 30
// frames per second) and the filter copying that file for 40 controllers, each as bytes per
// second beside a plain memcpy and a write(2) of the same bytes measured in the same run (the
// ratios are reported as counters); and the queueing of the requests of 10,000 change codes.
#include "build/build_queue_state.h"
#include "build/build_task.h"
#include "build/frame_array_file_table.h"
#include "build/frame_array_writer.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/well_known_function.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QUuid>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr int matrixSide = 50;
constexpr std::uint32_t frameCount = 1800;
constexpr int controllerCount = 40;

using BenchClock = std::chrono::steady_clock;

double secondsSince(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

// A project of 25 bars of 50 colour cells each; bar b fills rows 2b and 2b + 1 of a 50 x 50
// matrix (a project holds at most 2,000 fixture elements), so every cell has its own pixel.
class MatrixProject
{
public:
    MatrixProject()
        : m_id(Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data()))
    {
        Archive::Database::setDefaultId(m_id);
        std::vector<FixtureModelElement> definitions(matrixSide);
        for (int i = 0; i < matrixSide; ++i) {
            definitions[std::size_t(i)].index = std::uint16_t(i);
            definitions[std::size_t(i)].flags = FixtureModelElement::ColourMixing;
            for (const std::uint32_t function : {FunctionCyan, FunctionMagenta, FunctionYellow}) {
                Parameter parameter;
                parameter.type = Parameter::Ltp8Bit;
                parameter.ranges.push_back(ParamRange(0, 255, QString(), ParamRange::Proportional));
                definitions[std::size_t(i)].parameters[function] = parameter;
            }
        }
        Archive::EditTransaction transaction(m_id);
        Archive::ObjectId model = Archive::INVALID_OBJECT;
        auto bar = Archive::ObjectPtr<FixtureModel>::create();
        bar->setElements(definitions);
        Archive::addObject(34, model, bar);
        std::vector<Archive::ObjectId> fixtures;
        for (int b = 0; b < matrixSide / 2; ++b) {
            Archive::ObjectId fixture = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixture, Archive::ObjectPtr<Fixture>::create());
            Archive::editObject<Fixture>(fixture)->setModel(model);
            fixtures.push_back(fixture);
        }
        transaction.commit();
        for (int row = 0; row < matrixSide; ++row) {
            const Archive::ObjectId fixture = fixtures[std::size_t(row / 2)];
            const auto& elements = Archive::ConstObjectPtr<Fixture>::find(fixture)->elementIds();
            for (int x = 0; x < matrixSide; ++x) {
                cells[QPoint(x, row)].push_back({fixture, elements[std::size_t(x)]});
                elementRows.push_back(row);
                elementIds.push_back(elements[std::size_t(x)]);
            }
        }
    }
    ~MatrixProject()
    {
        clearFrameArrayFileTable(false);
        Archive::Database::destroy(m_id);
        Archive::Database::setDefaultId(-1);
    }

    QString folder() const { return m_root.path() + "/"; }

    PixelOccupancy::Cells cells;
    std::vector<int> elementRows;
    std::vector<std::uint32_t> elementIds;

private:
    int m_id;
    QTemporaryDir m_root;
};

// The same bytes moved by memcpy and written by write(2), for the ratios.
struct ReferenceCopies
{
    double memcpySeconds = 0;
    double writeSeconds = 0;

    void run(const QString& folder, std::size_t bytes)
    {
        std::vector<std::uint8_t> source(bytes, 0x5A);
        std::vector<std::uint8_t> target(bytes);
        auto start = BenchClock::now();
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        memcpySeconds += secondsSince(start);
        const QByteArray path = QFile::encodeName(folder + "reference.bin");
        start = BenchClock::now();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            std::size_t written = 0;
            while (written < bytes) {
                const ssize_t n = ::write(fd, source.data() + written, bytes - written);
                if (n <= 0)
                    break;
                written += std::size_t(n);
            }
            ::close(fd);
        }
        writeSeconds += secondsSince(start);
        QFile::remove(QFile::decodeName(path));
    }
};

void reportRates(benchmark::State& state, double bytes, double seconds,
                 const ReferenceCopies& reference)
{
    const double rate = seconds > 0 ? bytes / seconds : 0;
    const double memcpyRate = reference.memcpySeconds > 0 ? bytes / reference.memcpySeconds : 0;
    const double writeRate = reference.writeSeconds > 0 ? bytes / reference.writeSeconds : 0;
    state.counters["bytes_per_second"] = rate;
    state.counters["memcpy_bytes_per_second"] = memcpyRate;
    state.counters["write_bytes_per_second"] = writeRate;
    state.counters["ratio_to_memcpy"] = memcpyRate > 0 ? rate / memcpyRate : 0;
    state.counters["ratio_to_write"] = writeRate > 0 ? rate / writeRate : 0;
}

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
