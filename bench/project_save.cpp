// A project saved at capacity: the body of the project file (the database folder packed into a
// gzip-compressed tar) and a controller's export with its cue list, frame-array entries and
// manifest, for a project of 2000 fixtures and 1000 frame arrays.
#include "capacity_project.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using bench_capacity::CapacityProject;

void saveBodyAtCapacity(benchmark::State& state)
{
    CapacityProject capacity;
    for (auto _ : state) {
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        qint64 written = 0;
        benchmark::DoNotOptimize(capacity.project->writeContents(buffer, &written, nullptr));
        state.counters["bytes"] = double(written);
    }
}
BENCHMARK(saveBodyAtCapacity)->Unit(benchmark::kMillisecond);

void controllerExportAtCapacity(benchmark::State& state)
{
    CapacityProject capacity;
    ProjectSaveOptions options;
    options.controllerId = 0;
    for (auto _ : state) {
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        qint64 written = 0;
        benchmark::DoNotOptimize(
            capacity.project->exportProject(options, buffer, nullptr, written, nullptr));
    }
}
BENCHMARK(controllerExportAtCapacity)->Unit(benchmark::kMillisecond);

} // namespace
