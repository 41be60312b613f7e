// Live output's costs on the engine thread: the check drivers make before building a frame
// (one atomic load while live output is off) and building and posting one universe frame to a
// receiver on the main thread.
// And live output through the node controller: batches of posted DmxOutputEvents for one project
// controller, each delivered as a 615-byte LIVE_OUTPUT on the session to an in-process simulated
// controller on 127.0.0.1 (reached by its direct address), beside a bare UDP sendto of the same
// 615 bytes to a loopback socket in the same run. Goal: at least half the bare send's frames per
// second, and no allocation per frame in the delivery (counted around it).
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"
#include "model/controller.h"
#include "network/message/output_payloads.h"
#include "network/node_controller.h"
#include "network/node_entry.h"
#include "output/dmx_output_event.h"
#include "output/live_output_frame.h"
#include "output/output_live.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"
#include "support/main_loop_pass.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <memory>
#include <netinet/in.h>
#include <new>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<long> liveOutputAllocations{0};

} // namespace

void* operator new(std::size_t size)
{
    ++liveOutputAllocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

constexpr int framesPerBatch = 100;

template <typename Condition> bool spinFor(Condition condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

void postedFramesToTheSimulatedController(benchmark::State& state)
{
    const int dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                               projectKindTable().data());
    Archive::Database::setDefaultId(dbId);
    auto record = Archive::ObjectPtr<Controller>::create();
    record->setKind(7);
    record->setSerialNumber(0, QStringLiteral("8800"));
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(getArrayIdForType<Controller>(), id, record);
        transaction.commit();
    }
    SimulatedController::Identity identity;
    identity.port = 0;
    identity.serial = QStringLiteral("8800");
    identity.version = QStringLiteral("2.0.3");
    identity.subnet = QStringLiteral("8");
    identity.keepLiveOutput = false;
    SimulatedController simulated(identity);
    NodeController controller;
    const NodeKey key(7, identity.serial);
    if (!simulated.listenForSessions(QHostAddress(QHostAddress::LocalHost))) {
        state.SkipWithError("no session port");
        return;
    }
    controller.setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated.sessionPort())});
    if (!spinFor([&] { return controller.isConnected(key); }, 5000)) {
        state.SkipWithError("the simulated controller did not connect");
        return;
    }
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < framesPerBatch; ++i)
            QCoreApplication::postEvent(&controller, new OutputLive::DmxOutputEvent(
                                                         id, std::make_unique<LiveOutputFrame>()));
        const long before = liveOutputAllocations;
        state.ResumeTiming();
        QCoreApplication::sendPostedEvents(&controller, OutputLive::DmxOutputEvent::type());
        state.PauseTiming();
        allocations += liveOutputAllocations - before;
        frames += framesPerBatch;
        // Let the session's bytes reach the simulated controller before the next batch.
        spinFor([&] { return simulated.recorded().liveOutputCount >= frames; }, 5000);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(frames);
    state.counters["allocations_per_frame"] = double(allocations) / double(std::max(1L, frames));
    state.counters["received"] = double(simulated.recorded().liveOutputCount);
    controller.stop();
    Archive::Database::destroy(dbId);
    Archive::Database::setDefaultId(-1);
}
BENCHMARK(postedFramesToTheSimulatedController)->UseRealTime();

void bareUdpSendOfTheSameBytes(benchmark::State& state)
{
    QUdpSocket receiver;
    receiver.bind(QHostAddress(QHostAddress::LocalHost), 0);
    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(receiver.localPort());
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    NetMessage::Buffer buffer;
    LiveOutputFrame frame;
    const int length = NetMessage::buildLiveOutput(
        buffer, QUuid(), reinterpret_cast<const char*>(frame.bytes().data()));
    long frames = 0;
    char sink[2048];
    for (auto _ : state) {
        for (int i = 0; i < framesPerBatch; ++i)
            ::sendto(sender, buffer.data(), std::size_t(length), 0,
                     reinterpret_cast<const sockaddr*>(&target), sizeof target);
        frames += framesPerBatch;
        state.PauseTiming();
        while (::recv(int(receiver.socketDescriptor()), sink, sizeof sink, MSG_DONTWAIT) > 0) {
        }
        state.ResumeTiming();
    }
    ::close(sender);
    state.SetItemsProcessed(frames);
}
BENCHMARK(bareUdpSendOfTheSameBytes)->UseRealTime();

// Accepts every live-output event and drops it.
class DiscardingReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        return event->type() == OutputLive::DmxOutputEvent::type() || QObject::event(event);
    }
};

void BM_LiveOutputInactiveCheck(benchmark::State& state)
{
    OutputLive::setReceiver(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(OutputLive::isActive());
}
BENCHMARK(BM_LiveOutputInactiveCheck);

void BM_PostUniverseFrame(benchmark::State& state)
{
    DiscardingReceiver receiver;
    OutputLive::setReceiver(&receiver);
    const std::vector<std::uint8_t> channels(512, 128);
    std::size_t posted = 0;
    for (auto _ : state) {
        auto frame = std::make_unique<LiveOutputFrame>();
        frame->reset(OutputDriverType::Dmx, true);
        frame->setChannels(channels.data(), channels.size());
        OutputLive::postDmxOutput(1, frame);
        // The receiver's thread empties its queue now and then, as the main loop would.
        if (++posted % 256 == 0)
            BenchMainLoop::deliverPostedEvents();
    }
    OutputLive::setReceiver(nullptr);
    QCoreApplication::sendPostedEvents(&receiver);
}
BENCHMARK(BM_PostUniverseFrame);

} // namespace
