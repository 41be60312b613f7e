// Live output's costs on the engine thread: the check drivers make before building a frame
// (one atomic load while live output is off) and building and posting one universe frame to a
// receiver on the main thread.
#include "output/dmx_output_event.h"
#include "output/output_live.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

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
            QCoreApplication::sendPostedEvents(&receiver);
    }
    OutputLive::setReceiver(nullptr);
    QCoreApplication::sendPostedEvents(&receiver);
}
BENCHMARK(BM_PostUniverseFrame);

} // namespace
