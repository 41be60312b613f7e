// Downloads and logs from a controller, with the simulated controller in-process on 127.0.0.1:
// - a 20 MB and a 300 MB project file downloaded through the download helper's own attempt
//   (the node controller's transfer into a save file, the progress, the commit), goal at least
//   12.5 MB/s (the payload rate of a 100 Mbit/s link), reported as "MB_per_s"; beside it, in
//   the same run, a plain QTcpSocket copy of the same bytes on loopback;
// - the log viewer's render of one burst of log messages (50 messages of about 1 kB) on top of
//   a history of 1 MB and of 10 MB received before (which the viewer bounds): the render costs
//   what the burst brings, whatever came before, far below the 100 ms between bursts.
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
#include <vector>

namespace {

constexpr qint64 megabyte = 1000 * 1000;

// Bytes that do not compress to nothing, the same on every run.
QByteArray servedProject(qint64 size)
{
    QByteArray bytes(int(size), Qt::Uninitialized);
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
    const QByteArray bytes = servedProject(state.range(0) * megabyte);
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
BENCHMARK(downloadFromTheSimulatedController)
    ->Arg(20)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void plainSocketCopyForInformation(benchmark::State& state)
{
    const QByteArray bytes = servedProject(state.range(0) * megabyte);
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
BENCHMARK(plainSocketCopyForInformation)
    ->Arg(20)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Log messages as a busy controller sends them, one record each of about 1 kB: the start
// byte, two unused bytes, the zone (UTC + 60 minutes) and the clock in hexadecimal, the text.
std::vector<QByteArray> logBurst(int count, qint64& seconds)
{
    std::vector<QByteArray> messages;
    for (int record = 0; record < count; ++record, ++seconds) {
        QByteArray data = "\x07"
                          "00";
        data += QByteArray::number(1440 + 60, 16).rightJustified(3, '0');
        data += QByteArray::number(seconds, 16).rightJustified(9, '0');
        for (int line = 0; line < 16; ++line)
            data += "Scene " + QByteArray::number((record + line) % 500) +
                    " started by schedule entry Sunset\n";
        messages.push_back(data);
    }
    return messages;
}

// One burst rendered on top of the history given in MB, as the render timer runs it.
void renderLogBurst(benchmark::State& state)
{
    NodeController nodes;
    ControllerLogViewerHelperModel model(nodes, QStringLiteral("9903"));
    model.setStreaming(true);
    qint64 seconds = 1767225600;
    qint64 history = 0;
    while (history < state.range(0) * megabyte) {
        for (const QByteArray& message : logBurst(100, seconds)) {
            model.onNodeLogMessage(model.nodeKey(), message);
            history += message.size();
        }
        model.renderLog();
    }
    qint64 burstBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        burstBytes = 0;
        for (const QByteArray& message : logBurst(50, seconds)) {
            model.onNodeLogMessage(model.nodeKey(), message);
            burstBytes += message.size();
        }
        state.ResumeTiming();
        model.renderLog();
        benchmark::DoNotOptimize(model.document()->characterCount());
    }
    state.counters["received_bytes"] = double(history);
    state.counters["shown_bytes"] = double(model.shownBytes());
    state.counters["shown_messages"] = double(model.shownMessages());
    state.counters["burst_bytes"] = double(burstBytes);
}
BENCHMARK(renderLogBurst)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
