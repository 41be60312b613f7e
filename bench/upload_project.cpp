// A project upload at capacity (2000 fixtures, 1000 frame arrays, as bench/project_save.cpp):
// writing the upload file with the writer the upload helper uses (controller 0, resource mask
// 38, the resource list as placeholders) beside the plain controller export of the same project
// (goal: at most 1.25 times it), and the transfer of that file to the simulated controller on
// 127.0.0.1 through the node controller, from uploadProject to the result (goal: at least
// 12.5 MB/s, reported as "MB_per_s"); for information, a plain QTcpSocket copy of the same bytes
// on loopback.
#include "capacity_project.h"

#include "project/controller_project_writer.h"
#include "project/project_save_options.h"

#include "network/node_controller.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "zelkor_core/progress_handler.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The capacity project of the save benchmark, with the file the upload helper writes of it.
struct UploadCapacityProject : bench_capacity::CapacityProject
{
    QByteArray writeUploadFile()
    {
        ProjectSaveOptions options;
        options.controllerId = 0;
        options.resourceMask = 38;
        options.placeholderResources = flavour.resourceUuids();
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        ProgressHandler progress;
        projectWriteForUpload(*project, options, buffer, nullptr, &progress);
        return file;
    }
};

void writeUploadFileAtCapacity(benchmark::State& state)
{
    UploadCapacityProject capacity;
    for (auto _ : state) {
        const QByteArray file = capacity.writeUploadFile();
        state.counters["bytes"] = double(file.size());
    }
}
BENCHMARK(writeUploadFileAtCapacity)->Unit(benchmark::kMillisecond);

void controllerExportForComparison(benchmark::State& state)
{
    UploadCapacityProject capacity;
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
BENCHMARK(controllerExportForComparison)->Unit(benchmark::kMillisecond);

// Turns the event loop until the condition holds or the time is up.
template <class Condition> bool turnUntil(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

void transferToTheSimulatedController(benchmark::State& state)
{
    UploadCapacityProject capacity;
    const QByteArray bytes = capacity.writeUploadFile();
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = QStringLiteral("9901");
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    SimulatedController controller(identity);
    NodeController nodes;
    const NodeKey key(7, identity.serial);
    if (!controller.listenForSessions(QHostAddress(QHostAddress::LocalHost))) {
        state.SkipWithError("the simulated controller cannot listen");
        return;
    }
    nodes.setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(controller.sessionPort())});
    if (!turnUntil([&] { return nodes.isConnected(key); }, 20000)) {
        state.SkipWithError("the node controller does not connect");
        return;
    }
    int result = -1;
    QObject::connect(&nodes, &NodeController::nodeUploadResult,
                     [&](const NodeKey&, int code) { result = code; });
    for (auto _ : state) {
        auto file = QSharedPointer<QBuffer>::create();
        file->setData(bytes);
        file->open(QIODevice::ReadOnly);
        result = -1;
        QElapsedTimer timer;
        timer.start();
        if (!nodes.uploadProject(key, file, 1)) {
            state.SkipWithError("the upload does not start");
            return;
        }
        turnUntil([&] { return result >= 0; }, 120000);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["MB_per_s"] = double(bytes.size()) / 1e6 / seconds;
        state.counters["result"] = result;
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(transferToTheSimulatedController)->UseManualTime()->Unit(benchmark::kMillisecond);

void plainSocketCopyForInformation(benchmark::State& state)
{
    UploadCapacityProject capacity;
    const QByteArray bytes = capacity.writeUploadFile();
    QTcpServer server;
    server.listen(QHostAddress(QHostAddress::LocalHost));
    for (auto _ : state) {
        QTcpSocket sender;
        qint64 received = 0;
        QTcpSocket* peer = nullptr;
        QElapsedTimer timer;
        timer.start();
        sender.connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
        turnUntil([&] { return server.hasPendingConnections(); }, 10000);
        peer = server.nextPendingConnection();
        sender.write(bytes);
        turnUntil(
            [&] {
                if (peer)
                    received += peer->readAll().size();
                return received >= bytes.size();
            },
            60000);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["MB_per_s"] = double(bytes.size()) / 1e6 / seconds;
        delete peer;
    }
}
BENCHMARK(plainSocketCopyForInformation)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
