// The playback engine's hot paths: posting commands into the queue of a running engine,
// executing commands that walk every playback slot (the engine drains its queue with them), and
// the per-tick refresh of one channel with its play element.
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/transparency_ltp_play_el.h"

#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"
#include "model/parameter.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/fx_table.h"
#include "model/programming/lkel.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <type_traits>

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

// One channel of the width T holding an element of class E (over a plain level for a
// transparent one), refreshed tick after tick while its fade and effect run.
template <class E, class T> void refreshElement(benchmark::State& state, bool withFx)
{
    PlaybackEngine engine;
    for (int id = 0; id < CrossfadePath::defaultCount; ++id)
        engine.setCrossfadePath(
            id, Archive::ConstObjectPtr<CrossfadePath>(
                    std::make_shared<CrossfadePath>(CrossfadePath::defaultPath(id))));
    for (int id = 0; id < FxTable::defaultCount; ++id)
        engine.setFxTable(id, Archive::ConstObjectPtr<FxTable>(
                                  std::make_shared<FxTable>(FxTable::defaultTable(id))));
    PlaybackBase playback(engine, 1);
    PlayFixElement fixture(engine, {});
    Parameter record;
    record.type = sizeof(T) == 2 ? Parameter::Ltp16Bit : Parameter::Ltp8Bit;
    record.ranges.emplace_back(0, sizeof(T) == 2 ? 0xFFFF : 0xFF);
    PlayParam param(1, fixture, record, 0, false);

    AddLookData data;
    data.elementFade = 400;
    constexpr bool transparent = !std::is_same<E, LtpPlayEl<T>>::value;
    if (transparent) {
        Lkel below;
        below.setValue(0x4000);
        auto level = std::make_unique<LtpPlayEl<T>>(playback, 1, &playback.fxTimer);
        level->initialise(below, param, data);
        param.addElement(std::move(level), false);
    }
    Lkel look;
    look.setType(transparent ? LKEL_TRANSPARENCY : LKEL_LEVEL);
    look.setValue(0xC000);
    look.setXfadePath(4);
    if (withFx) {
        look.setFxMode(4); // sine
        look.setFxSize(64);
        look.setFxTiming(100, 0, 0);
    }
    auto element = std::make_unique<E>(playback, 2, &playback.fxTimer);
    element->initialise(look, param, data);
    param.addElement(std::move(element), false);

    std::int32_t now = 0;
    for (auto _ : state) {
        // Within the fade for 400 ticks, then at the level; the effect runs throughout.
        now = now < 800 ? now + 1 : 0;
        playback.position = now;
        playback.fxTimer.elapsed = now;
        param.refresh(fixture);
        benchmark::DoNotOptimize(param.output);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlayElementRefreshLtp8(benchmark::State& state)
{
    refreshElement<LtpPlayEl<std::uint8_t>, std::uint8_t>(state, false);
}
BENCHMARK(BM_PlayElementRefreshLtp8);

void BM_PlayElementRefreshLtp16(benchmark::State& state)
{
    refreshElement<LtpPlayEl<std::uint16_t>, std::uint16_t>(state, false);
}
BENCHMARK(BM_PlayElementRefreshLtp16);

void BM_PlayElementRefreshLtp8Fx(benchmark::State& state)
{
    refreshElement<LtpPlayEl<std::uint8_t>, std::uint8_t>(state, true);
}
BENCHMARK(BM_PlayElementRefreshLtp8Fx);

void BM_PlayElementRefreshTransparent(benchmark::State& state)
{
    refreshElement<TransparencyLtpPlayEl<std::uint8_t>, std::uint8_t>(state, true);
}
BENCHMARK(BM_PlayElementRefreshTransparent);

} // namespace
