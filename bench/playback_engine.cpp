// The playback engine's hot paths: posting commands into the queue of a running engine, and
// executing commands that walk every playback slot (the engine drains its queue with them).
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A timeline that starts without cues: the command path without a cue walk.
class BenchTimeline : public TimelinePlayback
{
public:
    using TimelinePlayback::TimelinePlayback;
    void start(std::int64_t time, std::int32_t) override
    {
        startTime = heldTime = time;
        active = hasStarted = cueRunning = true;
    }
};

// Posting from another thread while the engine thread drains every 60 ms.
void BM_PostCommand(benchmark::State& state)
{
    PlaybackEngine engine;
    engine.start();
    for (auto _ : state) {
        PlaybackCommand command(PlaybackCommand::SyncEngine);
        command.operand = std::make_unique<ValueBlockOperand>(std::vector<std::int32_t>(7, 0));
        engine.postCommand(command, false);
    }
    engine.stop();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostCommand);

// Commands as the drain executes them, over 500 timelines: start, pause, resume, release all.
void BM_ProcessCommands(benchmark::State& state)
{
    PlaybackEngine engine;
    for (int id = 0; id < 500; ++id)
        engine.timelines().set(id, std::make_unique<BenchTimeline>(engine, id));
    engine.tick(100);
    std::int64_t processed = 0;
    for (auto _ : state) {
        for (std::uint32_t code : {0u, 3u, 4u, 5u}) {
            for (std::uint32_t index = 0; index < 500; index += 7) {
                PlaybackCommand command(code);
                command.index = index;
                command.value = code == 5 ? 0x10000 : 0x7fffffff;
                engine.processCommand(command);
                ++processed;
            }
        }
        PlaybackCommand releaseAll(PlaybackCommand::ReleaseAll);
        releaseAll.index = 0x101;
        engine.processCommand(releaseAll);
        ++processed;
    }
    state.SetItemsProcessed(processed);
}
BENCHMARK(BM_ProcessCommands);

} // namespace
