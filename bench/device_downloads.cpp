// Downloads and logs from a controller, with the simulated controller in-process on 127.0.0.1:
// - a 20 MB project file downloaded through the download helper's own attempt (the node
//   controller's transfer into a save file, the progress handler's pump, the commit), goal at
//   least 12.5 MB/s (the payload rate of a 100 Mbit/s link), reported as "MB_per_s"; beside it,
//   for information, a plain QTcpSocket copy of the same bytes on loopback;
// - the log viewer's render of pending log records into its document: 1 MB in at most 50 ms
//   (half the 100 ms interval at which it renders a burst), and the render at growing sizes, so
//   that the largest size rendered within 100 ms can be read off.
#include "helpers/controller_log_viewer_helper_model.h"
#include "helpers/download_project_helper_model.h"

#include "network/node_controller.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "zelkor_core/progress_handler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qint64 projectBytes = 20 * 1000 * 1000;

// Bytes that do not compress to nothing, the same on every run.
QByteArray servedProject()
{
    QByteArray bytes(int(projectBytes), Qt::Uninitialized);
    std::uint32_t state = 0x2545F491u;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = char(state);
    }
    return bytes;
}

// Turns the event loop until the condition holds or the time is up.
template <class Condition> bool turnUntil(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

void downloadFromTheSimulatedController(benchmark::State& state)
{
    const QByteArray bytes = servedProject();
    QTemporaryDir folder;
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = QStringLiteral("9902");
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    identity.status.projectUuid = QUuid::createUuid();
    identity.download = bytes;
    SimulatedController controller(identity);
    NodeController nodes;
    const NodeKey key(7, identity.serial);
    if (!folder.isValid() || !controller.listenForSessions(QHostAddress(QHostAddress::LocalHost))) {
        state.SkipWithError("the simulated controller cannot listen");
        return;
    }
    nodes.setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(controller.sessionPort())});
    if (!turnUntil([&] { return nodes.isConnected(key); }, 20000)) {
        state.SkipWithError("the node controller does not connect");
        return;
    }
    DownloadProjectHelperModel model(nodes);
    model.setControllerSerial(identity.serial);
    model.setSavePath(folder.filePath(QStringLiteral("Downloaded.tsproj")));
    for (auto _ : state) {
        ProgressHandler progress;
        QElapsedTimer timer;
        timer.start();
        model.downloadProject(progress);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        if (!model.succeeded()) {
            state.SkipWithError("the download failed");
            return;
        }
        state.counters["MB_per_s"] = double(bytes.size()) / 1e6 / seconds;
    }
    state.counters["bytes"] = double(QFile(model.savePath()).size());
}
BENCHMARK(downloadFromTheSimulatedController)->UseManualTime()->Unit(benchmark::kMillisecond);

void plainSocketCopyForInformation(benchmark::State& state)
{
    const QByteArray bytes = servedProject();
    QTcpServer server;
    server.listen(QHostAddress(QHostAddress::LocalHost));
    for (auto _ : state) {
        QTcpSocket sender;
        qint64 received = 0;
        QElapsedTimer timer;
        timer.start();
        sender.connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
        turnUntil([&] { return server.hasPendingConnections(); }, 10000);
        std::unique_ptr<QTcpSocket> peer(server.nextPendingConnection());
        if (!peer) {
            state.SkipWithError("no connection on loopback");
            return;
        }
        sender.write(bytes);
        turnUntil(
            [&] {
                received += peer->readAll().size();
                return received >= bytes.size();
            },
            60000);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        state.counters["MB_per_s"] = double(received) / 1e6 / seconds;
    }
}
BENCHMARK(plainSocketCopyForInformation)->UseManualTime()->Unit(benchmark::kMillisecond);

// About that many bytes of log records as a busy controller sends them: the start byte, two
// unused bytes, the zone (UTC + 60 minutes) and the clock in hexadecimal, a line of text.
QByteArray pendingLog(int size)
{
    QByteArray data;
    data.reserve(size + 128);
    qint64 seconds = 1767225600;
    for (int record = 0; data.size() < size; ++record, ++seconds) {
        data += "\x07" "00";
        data += QByteArray::number(1440 + 60, 16).rightJustified(3, '0');
        data += QByteArray::number(seconds, 16).rightJustified(9, '0');
        data += "Scene " + QByteArray::number(record % 500) +
                " started by schedule entry Sunset on universe 3\n";
    }
    return data;
}

// The log viewer's render of the pending data, as its render timer runs it.
void renderPendingLog(benchmark::State& state)
{
    NodeController nodes;
    ControllerLogViewerHelperModel model(nodes, QStringLiteral("9903"));
    model.onNodeLogMessage(model.nodeKey(), pendingLog(int(state.range(0))));
    for (auto _ : state) {
        model.renderLog();
        benchmark::DoNotOptimize(model.document()->characterCount());
    }
    state.counters["pending_bytes"] = double(model.pendingData().size());
    state.counters["records"] = double(model.pendingData().count('\x07'));
}
BENCHMARK(renderPendingLog)
    ->Arg(1 << 20)
    ->Arg(2 << 20)
    ->Arg(5 << 19)
    ->Arg(3 << 20)
    ->Arg(4 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace
