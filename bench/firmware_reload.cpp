// A firmware reload's transfer rate: an 8 MB image sent through ReloadFirmwarePage and the node
// controller to the simulated controller in-process on 127.0.0.1, as a controller takes it
// (1024-byte chunks, a 32 KB window and the MD5 trailer; goal at least 12.5 MB/s, the payload
// rate of a 100 Mbit/s link) and as a small device takes it (512-byte chunks, a 1024-byte
// window, each chunk acknowledged; a figure without a goal, since its window bounds it by
// design), beside a plain QTcpSocket copy of the same bytes over loopback for information.
// Each run reports "MB_per_s" over the upload alone (manual time), five runs of each with their
// mean, median and spread; the device comes back after each upload (the node controller drops
// its record when a firmware upload succeeds) before the next run's clock starts.
#include "helpers/reload_firmware_page.h"

#include "network/message/discovery_datagram.h"
#include "network/node_controller.h"
#include "network/node_watcher.h"

#include "widgets/util/helper/helper_widget.h"

#include "tests/tools/simulated_controller/simulated_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr qint64 imageBytes = 8 * 1024 * 1024;

template <typename Condition> bool turnUntil(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
    return condition();
}

// The 8 MB image in a temporary folder.
class BenchImage
{
public:
    BenchImage()
    {
        QByteArray bytes(int(imageBytes), '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 131 + 17) & 0xFF);
        m_bytes = bytes;
        QFile file(path());
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
    QString path() const { return m_folder.filePath(QStringLiteral("image.app")); }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QTemporaryDir m_folder;
    QByteArray m_bytes;
};

const BenchImage& image()
{
    static const BenchImage shared;
    return shared;
}

// Runs the page once for the key; the seconds the upload took, or a negative value when it did
// not succeed.
double uploadSeconds(NodeController& nodes, const NodeKey& key)
{
    HelperWidget helper(nullptr);
    ReloadFirmwarePage page(&helper, nodes, image().path());
    page.setNodeKey(key);
    const auto before = std::chrono::steady_clock::now();
    page.startWork();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    return page.result() == ReloadFirmwarePage::Success ? seconds : -1.0;
}

void report(benchmark::State& state, double seconds)
{
    if (seconds <= 0) {
        state.SkipWithError("the upload did not succeed");
        return;
    }
    state.SetIterationTime(seconds);
    state.counters["MB_per_s"] = double(imageBytes) / (1024.0 * 1024.0) / seconds;
}

void BM_ControllerFirmwareReload(benchmark::State& state)
{
    NodeController nodes;
    QTimer walk;
    QObject::connect(&walk, &QTimer::timeout, &nodes, [&nodes] { nodes.walkDirectNodes(); });
    walk.start(50);
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = QStringLiteral("9801");
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    SimulatedController controller(identity);
    if (!controller.listenForSessions(QHostAddress(QHostAddress::LocalHost))) {
        state.SkipWithError("no session port");
        return;
    }
    nodes.setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(controller.sessionPort())});
    const NodeKey key(7, identity.serial);
    for (auto _ : state) {
        if (!turnUntil([&] { return nodes.isConnected(key); }, 30000)) {
            state.SkipWithError("the controller did not connect");
            return;
        }
        report(state, uploadSeconds(nodes, key));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * imageBytes);
}
BENCHMARK(BM_ControllerFirmwareReload)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_SmallDeviceFirmwareReload(benchmark::State& state)
{
    NodeController nodes;
    SimulatedController::Identity identity;
    identity.type = QStringLiteral("MUVG4");
    identity.port = 0;
    identity.serial = QStringLiteral("9802");
    identity.version = QStringLiteral("2.15.1");
    identity.subnet = QStringLiteral("8");
    identity.wheel = 2;
    SimulatedController device(identity);
    if (!device.listenForSessions(QHostAddress(QHostAddress::LocalHost))) {
        state.SkipWithError("no session port");
        return;
    }
    const NodeKey key(114, identity.serial);
    const int loopback = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
    NodeWatcher watcher(&nodes);
    watcher.setNodeKey(key);
    for (auto _ : state) {
        NetMessage::Beacon beacon = NetMessage::parseBeaconText(device.beaconText());
        beacon[QStringLiteral("port")] = QString::number(device.sessionPort());
        nodes.onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007, loopback);
        if (!turnUntil([&] { return watcher.isOnline(); }, 30000)) {
            state.SkipWithError("the device was not found");
            return;
        }
        report(state, uploadSeconds(nodes, key));
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * imageBytes);
}
BENCHMARK(BM_SmallDeviceFirmwareReload)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same bytes written through one QTcpSocket to a QTcpServer's socket on 127.0.0.1 in the
// same event loop, 1024 bytes a write, until the reader holds them all.
void BM_PlainSocketCopy(benchmark::State& state)
{
    QTcpServer server;
    if (!server.listen(QHostAddress(QHostAddress::LocalHost))) {
        state.SkipWithError("no server port");
        return;
    }
    for (auto _ : state) {
        QTcpSocket sender;
        sender.connectToHost(QHostAddress(QHostAddress::LocalHost), server.serverPort());
        if (!turnUntil([&] { return server.hasPendingConnections(); }, 10000) ||
            !turnUntil([&] { return sender.state() == QAbstractSocket::ConnectedState; }, 10000)) {
            state.SkipWithError("no connection");
            return;
        }
        std::unique_ptr<QTcpSocket> receiver(server.nextPendingConnection());
        qint64 received = 0;
        QObject::connect(receiver.get(), &QTcpSocket::readyRead,
                         [&] { received += receiver->readAll().size(); });
        const QByteArray& bytes = image().bytes();
        const auto before = std::chrono::steady_clock::now();
        for (qint64 offset = 0; offset < imageBytes; offset += 1024)
            sender.write(bytes.constData() + offset, 1024);
        turnUntil([&] { return received >= imageBytes; }, 60000);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        if (received < imageBytes) {
            state.SkipWithError("the copy did not arrive");
            return;
        }
        report(state, seconds);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * imageBytes);
}
BENCHMARK(BM_PlainSocketCopy)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
