// The playback engine's hot paths: posting commands into the queue of a running engine,
// executing commands that walk every playback slot (the engine drains its queue with them), the
// per-tick refresh of one channel with its play element, and the refresh of one play fixture
// element among 2,000; whole ticks of the project at every capacity limit (and at a quarter and
// a half of it), sent through the real output drivers, with its 500 timelines looping together
// or in turn, also with its 30 spaces playing scenes, 800 tags being re-evaluated and a day of
// 1,000 events, beside a plain loop computing as many faded sine values; the element skew of one
// pixel; the fader step with every group and space master fading; one tag activation with its
// re-evaluation of every space; one minute's step of the schedule clock over a day of 1,000
// scheduled events; a tick of 30 spaces playing scenes; and a probe of the host's memory beside
// the whole ticks.
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/element_skew.h"
#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/group_fader_change_event.h"
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/schedule_engine.h"
#include "components/lx_engine/playback/space_engine.h"
#include "components/lx_engine/playback/transparency_ltp_play_el.h"

#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/tag_engine.h"
#include "components/lx_engine/playback/timeline_playback.h"
#include "model/controller.h"
#include "model/custom_tag_set.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/parameter.h"
#include "model/patch_point_data.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/cuelist.h"
#include "model/programming/fx_table.h"
#include "model/programming/lkel.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/rotary_dial_tag_set.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/universe.h"

#include "output/dmx_output_event.h"
#include "output/live_output_frame.h"
#include "output/output_drivers.h"
#include "output/output_live.h"

#include "scheduling/scheduling_event.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include "support/main_loop_pass.h"
#include "tests/playback/capacity_engine_project.h"
#include "tests/playback/engine_arrays.h"
#include "tests/playback/engine_doubles.h"
#include "tests/playback/tag_test_project.h"
#include "tests/support/fixed_sun_times.h"

#include <benchmark/benchmark.h>

#include <valgrind/callgrind.h>

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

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

// The fader step of one tick with every group slot fading and all 30 space masters fading,
// including delivery of the two change events to the application object.
void BM_StepFadingFaders(benchmark::State& state)
{
    static const Archive::ArrayDefinition definitions[] = {
        {5, 0xBFFFFFFFu, QStringLiteral("group"), 3000}, {-1, 0, QString(), 0}};
    Archive::DatabaseSettings settings;
    settings.name = QStringLiteral("fader bench");
    const int dbId = Archive::Database::create(settings, definitions, -1);
    Archive::Database::setDefaultId(dbId);
    {
        PlaybackEngine engine;
        const std::uint32_t groups = Archive::arrayIdLimit(getArrayIdForType<Group>());
        // Fades far longer than the run, so that every fader fades on every tick.
        for (std::uint32_t id = 1; id < groups; ++id)
            engine.setGroupFader(GroupFaderKeys::forGroup(id), 0, 0, 0x7fffffff, 0);
        for (std::uint8_t space = 0; space < 30; ++space)
            engine.setGroupFader(GroupFaderKeys::forSpace(space), 0, 0, 0x7fffffff, 0);
        std::int64_t now = 0;
        for (auto _ : state) {
            engine.stepGroupFaders(now += 6);
            // The fader notices reach the application object.
            BenchMainLoop::deliverPostedEvents();
        }
        state.counters["faders"] = double(engine.groupFaderTable().size());
        state.SetItemsProcessed(state.iterations() * std::int64_t(engine.groupFaderTable().size()));
    }
    Archive::Database::destroy(dbId);
    Archive::Database::setDefaultId(-1);
}
BENCHMARK(BM_StepFadingFaders);

// One channel of the width T holding an element of class E (over a plain level for a
// transparent one), refreshed tick after tick while its fade and effect run.
template <class E, class T> void refreshElement(benchmark::State& state, bool withFx)
{
    PlaybackEngine engine;
    installCurves(engine);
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

// The bench fixtures alone.
class FixtureBenchProject
{
public:
    FixtureBenchProject()
    {
        static const Archive::ArrayDefinition definitions[] = {
            {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 2000},
            {3, 0xBFFFFFFFu, QStringLiteral("fixture_element"), 20000},
            {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 100},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("play fixture bench");
        m_dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        elementIds = addBenchFixtures(m_dbId);
        transaction.commit();
    }
    ~FixtureBenchProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

    std::vector<Archive::ObjectId> elementIds;

private:
    int m_dbId = -1;
};

// One element's refresh, the elements taken in turn; every channel holds a fading level.
void BM_PlayFixElementRefresh(benchmark::State& state)
{
    FixtureBenchProject project;
    PlaybackEngine engine;
    installCurves(engine);
    PlaybackBase playback(engine, 1);
    AddLookData data;
    data.elementFade = 1000000;
    std::vector<std::unique_ptr<PlayFixElement>> elements;
    for (const Archive::ObjectId id : project.elementIds) {
        auto element = std::make_unique<PlayFixElement>(
            engine, Archive::ConstObjectPtr<FixtureElement>::find(id));
        element->setup();
        for (auto& [function, param] : element->params) {
            Lkel look;
            look.setParamIndex(std::uint8_t(function));
            look.setValue(std::uint16_t(40 * function + 30));
            look.setXfadePath(1);
            auto level = std::make_unique<LtpPlayEl<std::uint8_t>>(playback, 1, &playback.fxTimer);
            level->initialise(look, static_cast<PlayParam&>(*param), data);
            param->addElement(std::move(level), false);
        }
        elements.push_back(std::move(element));
    }
    std::size_t next = 0;
    playback.position = 1000;
    for (auto _ : state) {
        elements[next]->refresh();
        benchmark::DoNotOptimize(elements[next]->intensityParam->output);
        if (++next == elements.size()) {
            next = 0;
            ++playback.position;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayFixElementRefresh);

// The live-output receiver: keeps the last frame of every Art-Net universe it is sent.
class FrameKeepingReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != OutputLive::DmxOutputEvent::type())
            return QObject::event(event);
        const LiveOutputFrame& frame = static_cast<OutputLive::DmxOutputEvent*>(event)->frame();
        const auto& bytes = frame.bytes();
        const std::uint32_t universe = std::uint32_t(bytes[66]) << 8 | bytes[67];
        frames[universe] = bytes;
        ++received;
        return true;
    }

    std::map<std::uint32_t, std::array<std::uint8_t, LiveOutputFrame::frameSize>> frames;
    std::int64_t received = 0;
};

// The channel bytes the engine has computed for every patched channel, by universe.
std::map<std::uint32_t, std::array<std::uint8_t, 512>>
engineChannelBytes(PlaybackEngine& engine, const CapacityBenchProject& project)
{
    std::map<std::uint32_t, std::array<std::uint8_t, 512>> bytes;
    for (const auto& element : project.patched) {
        const PlayFixElement* playElement = engine.playFixElement(element.elementId);
        auto& row = bytes[element.universe];
        for (int c = 0; playElement != nullptr && c < capacityChannelCount(element.cell); ++c) {
            const PlayParamBase* param = playElement->param(capacityFunctions[c]);
            row[std::size_t(element.firstChannel + c)] =
                param != nullptr ? std::uint8_t(param->output) : 0;
        }
    }
    return bytes;
}

// How many loop points the timelines passed in one tick: a timeline whose cue position went
// back has looped.
class LoopCounter
{
public:
    explicit LoopCounter(PlaybackEngine& engine) : m_engine(engine) { sample(); }
    int sample()
    {
        int looped = 0;
        std::size_t i = 0;
        m_engine.timelines().forEach([&](TimelinePlayback& timeline) {
            if (i == m_positions.size())
                m_positions.push_back(timeline.cuePosition);
            else if (timeline.cuePosition < m_positions[i])
                ++looped;
            m_positions[i++] = timeline.cuePosition;
        });
        return looped;
    }

private:
    PlaybackEngine& m_engine;
    std::vector<std::int32_t> m_positions;
};

constexpr int measuredTicks = 1200;

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The kinds of tick of a run: a tick where the spaces change scene (a tag activated), one
// where timelines pass their loop points (without a scene change), one within the 3 s fades
// that follow either, and a plain one.
enum class TickKind { Plain, Fade, LoopPoint, SceneChange };
constexpr const char* tickKindNames[] = {"plain", "fade", "loop_point", "scene_change"};
// Fades of the cues and scenes last 300 centisecs: 50 ticks.
constexpr int fadeTicks = 300 / 6;

// The median, 99th percentile and maximum of one kind of tick in ms, and its number of ticks.
void reportTickKind(benchmark::State& state, const char* name, std::vector<double> ticks)
{
    std::sort(ticks.begin(), ticks.end());
    const auto at = [&ticks](double fraction) {
        return ticks.empty() ? 0.0 : ticks[std::size_t(fraction * double(ticks.size() - 1))];
    };
    const std::string prefix(name);
    state.counters[prefix + "_ticks"] = double(ticks.size());
    state.counters[prefix + "_median_ms"] = at(0.5) * 1e3;
    state.counters[prefix + "_p99_ms"] = at(0.99) * 1e3;
    state.counters[prefix + "_max_ms"] = at(1.0) * 1e3;
}

// Whole engine ticks (sending through the real Art-Net drivers to the live-output receiver,
// playbacks, every play fixture element) of the capacity project, one tick per iteration, each
// timed alone, over 1,200 ticks with seven loop points. Arguments: the share of the capacity in
// quarters, and whether the timelines are started in turn over one loop length (spread loop
// points) or all together. Counters: the median, 99th percentile and maximum tick in ms (wall
// clock, and the thread's processor time, which leaves out what other processes on the core
// add), the maximum as a share of the 60 ms period, the same three (wall clock) and the number
// of ticks for each kind of tick (plain_, fade_, loop_point_ and scene_change_), the ticks with
// loop points and their mean (both clocks: one tick's maximum moves with the host, the mean over
// seven much less), the loop points passed, and, over three more ticks, the frame bytes that differ
// from the engine's values. Run under callgrind (--cache-sim=yes), every loop point and scene
// change tick and every 25th other tick leaves a dump of its own counts named by its kind: the
// instructions and simulated cache misses of each kind of tick. With the architecture the tags
// choose the spaces' scenes (the restart command switched that on), and each tick steps the
// schedule clock by a minute and posts the loop's tag and space events; every tagTicks-th tick also
// activates the next tag of the set every space uses, so all 30 spaces change scene at once and
// release and restart every channel.
void runWholeTick(benchmark::State& state, bool architecture, int tagTicks = 1)
{
    const int quarters = int(state.range(0));
    const bool spread = state.range(1) != 0;
    const OutputDriverFactory previous = OutputDrivers::install();
    FrameKeepingReceiver receiver;
    OutputLive::setReceiver(&receiver);
    {
        CapacityBenchProject project(quarters, architecture);
        PlaybackEngine engine;
        // Between ticks: the engine's notices to the application object are dropped and the
        // frames reach the receiver.
        const auto deliver = [] {
            CapacityEngineRun::dropNotices();
            BenchMainLoop::deliverPostedEvents();
        };
        CapacityEngineRun run(engine, project, architecture, spread, tagTicks);
        deliver();

        LoopCounter loops(engine);
        std::vector<double> ticks;
        std::vector<double> cpuTicks;
        std::array<std::vector<double>, 4> ticksOfKind;
        ticks.reserve(measuredTicks);
        cpuTicks.reserve(measuredTicks);
        int loopTicksSeen = 0;
        int loopPoints = 0;
        double loopTickSeconds = 0;
        double loopTickCpuSeconds = 0;
        int sinceChange = fadeTicks;
        for (auto _ : state) {
            run.wrapClock();
            CALLGRIND_ZERO_STATS;
            const auto begin = std::chrono::steady_clock::now();
            const double cpuBegin = threadCpuSeconds();
            const bool sceneChange = run.step();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            cpuTicks.push_back(threadCpuSeconds() - cpuBegin);
            state.SetIterationTime(seconds);
            ticks.push_back(seconds);
            deliver();
            const int looped = loops.sample();
            loopPoints += looped;
            loopTicksSeen += looped > 0;
            if (looped > 0) {
                loopTickSeconds += seconds;
                loopTickCpuSeconds += cpuTicks.back();
            }
            TickKind kind = TickKind::Plain;
            if (sceneChange)
                kind = TickKind::SceneChange;
            else if (looped > 0)
                kind = TickKind::LoopPoint;
            else if (sinceChange < fadeTicks)
                kind = TickKind::Fade;
            sinceChange = sceneChange || looped > 0 ? 0 : sinceChange + 1;
            ticksOfKind[std::size_t(kind)].push_back(seconds);
            // Under callgrind: the counts of every loop point and scene change tick and of every
            // 25th other tick, each in a dump named by its kind.
            if (kind == TickKind::LoopPoint || kind == TickKind::SceneChange ||
                ticks.size() % 25 == 0)
                CALLGRIND_DUMP_STATS_AT(tickKindNames[std::size_t(kind)]);
        }

        // The frames sent at the start of a tick carry the values of the tick before.
        std::int64_t differing = 0;
        std::int64_t checked = 0;
        for (int i = 0; i < 3; ++i) {
            const auto expected = engineChannelBytes(engine, project);
            run.tickOn();
            receiver.frames.clear();
            deliver();
            for (const auto& [universe, row] : expected) {
                const auto frame = receiver.frames.find(universe);
                for (std::size_t c = 0; c < row.size(); ++c) {
                    ++checked;
                    differing += frame == receiver.frames.end() || frame->second[68 + c] != row[c];
                }
            }
        }

        std::sort(ticks.begin(), ticks.end());
        std::sort(cpuTicks.begin(), cpuTicks.end());
        const auto at = [](const std::vector<double>& sorted, double fraction) {
            return sorted.empty() ? 0.0 : sorted[std::size_t(fraction * double(sorted.size() - 1))];
        };
        state.counters["median_ms"] = at(ticks, 0.5) * 1e3;
        state.counters["p99_ms"] = at(ticks, 0.99) * 1e3;
        state.counters["max_ms"] = at(ticks, 1.0) * 1e3;
        state.counters["max_period_fraction"] = at(ticks, 1.0) / 0.060;
        state.counters["cpu_median_ms"] = at(cpuTicks, 0.5) * 1e3;
        state.counters["cpu_p99_ms"] = at(cpuTicks, 0.99) * 1e3;
        state.counters["cpu_max_ms"] = at(cpuTicks, 1.0) * 1e3;
        for (std::size_t kind = 0; kind < ticksOfKind.size(); ++kind)
            reportTickKind(state, tickKindNames[kind], std::move(ticksOfKind[kind]));
        state.counters["loop_ticks"] = loopTicksSeen;
        state.counters["loop_tick_mean_ms"] =
            loopTicksSeen ? loopTickSeconds / loopTicksSeen * 1e3 : 0;
        state.counters["cpu_loop_tick_mean_ms"] =
            loopTicksSeen ? loopTickCpuSeconds / loopTicksSeen * 1e3 : 0;
        state.counters["loop_points"] = loopPoints;
        state.counters["channels"] = double(checked / 3);
        state.counters["frame_bytes_differing"] = double(differing);
        state.counters["play_elements"] = [&engine] {
            std::int64_t elements = 0;
            engine.playFixElements().forEach([&elements](PlayFixElement& element) {
                for (const auto& param : element.params)
                    elements += std::int64_t(param.second->elements.size());
            });
            return double(elements);
        }();
        state.counters["timelines_active"] = [&engine] {
            int active = 0;
            engine.timelines().forEach([&active](TimelinePlayback& t) { active += t.active; });
            return double(active);
        }();
        if (architecture) {
            int playing = 0;
            for (std::uint32_t s = 0; s < benchSpaces; ++s)
                playing += engine.spaceEngine()->getSpaceState(int(s)).sceneId != -1;
            state.counters["spaces_playing"] = double(playing);
        }
    }
    OutputLive::setReceiver(nullptr);
    QCoreApplication::removePostedEvents(&receiver);
    ControllerOutputs::setDriverFactory(previous);
}

// The host's memory as the ticks meet it, measured beside them (the shared host's speed moves by
// half and more from one hour to the next): a dependent load over 256 MB (each 64-byte line
// holds the index of the next one, in one random cycle through all of them) and a sequential
// read of the same buffer. Counters: the mean load in ns and the read in GB/s.
void BM_MemoryProbe(benchmark::State& state)
{
    constexpr std::size_t bytes = std::size_t(256) << 20;
    constexpr std::size_t stride = 64 / sizeof(std::uint64_t);
    constexpr std::size_t lines = bytes / 64;
    std::vector<std::uint64_t> buffer(bytes / sizeof(std::uint64_t));
    // One random cycle through every line (Sattolo's shuffle of the line order).
    std::vector<std::uint32_t> order(lines);
    for (std::size_t i = 0; i < lines; ++i)
        order[i] = std::uint32_t(i);
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = lines - 1; i > 0; --i) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        std::swap(order[i], order[std::size_t(seed % i)]);
    }
    for (std::size_t i = 0; i < lines; ++i)
        buffer[std::size_t(order[i]) * stride] = std::uint64_t(order[(i + 1) % lines]) * stride;
    constexpr std::size_t loads = 4'000'000;
    double loadSeconds = 0;
    double readSeconds = 0;
    std::uint64_t sink = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        std::uint64_t at = 0;
        for (std::size_t i = 0; i < loads; ++i)
            at = buffer[at];
        const auto middle = std::chrono::steady_clock::now();
        std::uint64_t sum = 0;
        for (const std::uint64_t word : buffer)
            sum += word;
        const auto end = std::chrono::steady_clock::now();
        sink += at + sum;
        loadSeconds += std::chrono::duration<double>(middle - begin).count();
        readSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
    }
    benchmark::DoNotOptimize(sink);
    const double runs = double(state.iterations());
    state.counters["load_ns"] = loadSeconds / runs / double(loads) * 1e9;
    state.counters["read_gb_per_s"] = double(bytes) * runs / readSeconds / 1e9;
}
BENCHMARK(BM_MemoryProbe)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

void wholeTickArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"quarters", "spread"})->Iterations(measuredTicks)->UseManualTime();
    benchmark->Unit(benchmark::kMillisecond);
    for (const int spread : {0, 1})
        for (const int quarters : {1, 2, 4})
            benchmark->Args({quarters, spread});
}

void BM_WholeTick(benchmark::State& state)
{
    runWholeTick(state, false);
}
BENCHMARK(BM_WholeTick)->Apply(wholeTickArguments);

// A tag change about once a second (every 17th tick), as an installation's touch stations and
// triggers make them at their busiest.
void BM_WholeTickWithSpacesTagsAndSchedule(benchmark::State& state)
{
    runWholeTick(state, true, 17);
}
BENCHMARK(BM_WholeTickWithSpacesTagsAndSchedule)->Apply(wholeTickArguments);

// The stress case beside it: a tag change on every tick, so every space changes scene 16 times a
// second and each channel holds the release fades of the scenes before.
void BM_WholeTickTagChangeEveryTick(benchmark::State& state)
{
    runWholeTick(state, true, 1);
}
BENCHMARK(BM_WholeTickTagChangeEveryTick)
    ->ArgNames({"quarters", "spread"})
    ->Iterations(measuredTicks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Args({4, 0});

// The floor beside the whole tick: a plain loop computing as many faded sine values as the full
// capacity project has channels (40,960): a level fading between two values, plus the default
// sine table's sample at the channel's effect position, clamped to a byte.
void BM_PlainFadedSines(benchmark::State& state)
{
    constexpr std::size_t channels = 80 * 512;
    const FxTable sine = FxTable::defaultTable(4);
    std::vector<std::uint8_t> out(channels);
    std::int64_t now = 0;
    for (auto _ : state) {
        now += 6;
        const std::int64_t fade = std::min<std::int64_t>(now % 1000, 300);
        const std::int64_t fraction = (fade << 16) / 300;
        // The effect runs over a period of 100 centisecs: 655 steps of the position a centisec.
        std::int64_t position = (now % 100) * 655;
        for (std::size_t i = 0; i < channels; ++i) {
            const std::int64_t from = 0x4000 + std::int64_t(i & 7);
            const std::int64_t level = from + (((0xC000 - from) * fraction + 0x8000) >> 16);
            const std::int64_t value = level + sine.steppedValue(0x4000, position);
            out[i] = std::uint8_t(std::clamp<std::int64_t>(value >> 8, 0, 255));
            position = position + 655 < 0x10000 ? position + 655 : 0;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_value"] =
        benchmark::Counter(double(state.iterations()) * double(channels),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * std::int64_t(channels));
}
BENCHMARK(BM_PlainFadedSines)->Unit(benchmark::kMicrosecond);

// One pixel's skew over a 64 x 64 matrix, the pixels taken in turn, for each kind of 2D skew.
void BM_SkewPixel(benchmark::State& state)
{
    constexpr std::uint32_t side = 64;
    ElementSkew skew;
    skew.fromShape(std::int32_t(state.range(0)), 30, 25, side, side);
    std::uint32_t pixel = 0;
    for (auto _ : state) {
        std::int32_t fade = 1000;
        std::int32_t delay = 0;
        skew.skewPixel(pixel % side, pixel / side, fade, delay);
        benchmark::DoNotOptimize(delay);
        pixel = (pixel + 1) % (side * side);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SkewPixel)->DenseRange(ElementSkew::Wipe, ElementSkew::RadialWipeCcw);

// The refresh of a DALI fixture element patched to 64 addresses whose master changes every
// 250 ms: one level command per address per resend, the clock stepped by a tick each time.
void BM_DaliRefreshWithResends(benchmark::State& state)
{
    constexpr std::int64_t tickNs = 20'000'000;
    FixtureModelDaliRecord record;
    record.parts = {{1, 1}};
    record.parameters = {{0, 0, false}};
    EngineDoubles::CallLog log;
    EngineDoubles::RecordingTriggerManager triggers(log);
    PlaybackEngine engine;
    engine.setTriggerManager(&triggers);
    DaliPlayFixElement element(engine, {}, record);
    std::int64_t now = 0;
    element.setClock([&now] { return now; });
    for (std::uint8_t address = 0; address < 64; ++address)
        element.addAddress(0, address, 1);
    DaliEl targets;
    targets.set(DaliEl::Level, 200);
    targets.setFadeTimeCode(7);
    element.setTargets(targets, std::nullopt);
    GroupFader master;
    element.addMaster(master);
    std::size_t sent = 0;
    for (auto _ : state) {
        now += tickNs;
        master.current = (now / DaliPlayFixElement::resendInterval) % 2 ? 0x8000 : 0x10000;
        element.refresh();
        sent += triggers.daliCommands.size();
        triggers.daliCommands.clear();
    }
    element.removeMaster(master);
    state.counters["commands_per_tick"] = double(sent) / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DaliRefreshWithResends);

// A tag project at the engine's limits: 30 spaces in a binary tree, 40 tag sets of 20 tags (two
// of them rotary dials) and 500 scenes, each tagged with one tag of set 0 (so every space uses
// it), one of a second set and two of a third.
class TagBenchProject
{
public:
    static constexpr int spaces = benchSpaces;
    static constexpr int tagsPerSet = benchTagsPerSet;
    static constexpr int scenes = benchScenes;

    TagBenchProject()
    {
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("tag bench");
        m_dbId = Archive::Database::create(settings, TagProject::arrayDefinitions(), -1);
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        addBenchSpaceTree(m_dbId);
        addBenchTagSets(m_dbId);
        for (int q = 0; q < scenes; ++q)
            TagProject::addScene(m_dbId, Archive::ObjectId(q), std::uint32_t(q % spaces),
                                 benchSceneTags(q));
        transaction.commit();
    }
    ~TagBenchProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

private:
    int m_dbId = -1;
};

// Counts the scene starts and releases of the tag engine.
class CountingSpaceEngine : public AbstractSpaceEngine
{
public:
    void startScene(unsigned int, int, long long) override { ++changes; }
    void releaseScene(unsigned int, int, long long) override { ++changes; }
    void load() override {}
    void clear() override {}
    void initialiseGroupFader(std::uint8_t, GroupFader&,
                              const std::function<void(std::uint32_t)>&) override
    {
    }
    void cleanupGroupFader(std::uint8_t, GroupFader&,
                           const std::function<void(std::uint32_t)>&) override
    {
    }
    void clearGroupFaders() override {}
    void setIntensityMastersChanged(const boost::dynamic_bitset<std::uint64_t>&) override {}
    std::int64_t changes = 0;
};

// One tag activation with its re-evaluation: the tags of the set used in every space take turns,
// so each activation matches the tagged scenes of all 30 spaces (and logs its line).
void BM_TagReevaluation(benchmark::State& state)
{
    TagBenchProject project;
    CountingSpaceEngine spaces;
    const std::unique_ptr<AbstractIntegrationEngine> noIntegrations;
    PlaybackEngine engine;
    TagEngine tags(spaces, noIntegrations, engine);
    tags.load();
    tags.enableSceneControl({});
    long long time = 0;
    unsigned int tag = 0;
    for (auto _ : state) {
        tags.activateTag(tag, TagEngine::setFade, time += 6);
        tag = (tag + 1) % TagBenchProject::tagsPerSet;
    }
    std::size_t candidates = 0;
    for (int s = 0; s < TagBenchProject::spaces; ++s)
        candidates += tags.lastCandidates(s).size();
    state.counters["candidates"] = double(candidates);
    state.counters["scene_changes_per_activation"] =
        double(spaces.changes) / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TagReevaluation);

// One step of the schedule clock by a minute, over a day of 1,000 events of 40 tag sets and 30
// spaces: the actions due and the 40 + 30 slots. The loaded day is kept; the step back at the
// end of the day, which replays it, is left out of the timing.
class ScheduleBenchTagEngine : public AbstractTagEngine
{
public:
    void requestScene(unsigned int, int, bool, long long) override { ++calls; }
    void withdrawScene(unsigned int, int, long long) override { ++calls; }
    int getTagSet(unsigned int tagId) const override
    {
        return tagId < tagCount ? int(tagId / 20) : -1;
    }
    int getActiveTag(unsigned int) const override { return -1; }
    bool isTagActive(unsigned int) const override { return false; }
    void activateTag(unsigned int, int, long long) override { ++calls; }
    void load() override {}
    void clear() override {}
    bitvector getActiveTags() const override { return bitvector(tagCount); }
    std::size_t calls = 0;
};

void BM_ScheduleTimeStep(benchmark::State& state)
{
    static const Archive::ArrayDefinition definitions[] = {
        {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
        {45, 0xBFFFFFFFu, QStringLiteral("space"), 30},
        {46, 0xBFFFFFFFu, QStringLiteral("tag_set"), 40},
        {47, 0xBFFFFFFFu, QStringLiteral("tag"), 800},
        {48, 0xBFFFFFFFu, QStringLiteral("scene"), 500},
        {52, 0xBFFFFFFFu, QStringLiteral("schedule"), 1000},
        {-1, 0, QString(), 0}};
    Archive::DatabaseSettings settings;
    settings.name = QStringLiteral("schedule bench");
    const int dbId = Archive::Database::create(settings, definitions, -1);
    Archive::Database::setDefaultId(dbId);
    const QDate day = benchScheduleDay();
    {
        Archive::EditTransaction transaction(dbId);
        for (Archive::ObjectId id = 0; id < 30; ++id)
            Archive::addObject(45, id, Archive::ObjectPtr<Space>::create(), dbId);
        for (Archive::ObjectId id = 0; id < 500; ++id) {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setLocation(SpaceLocation(id % 30, QPointF()));
            Archive::addObject(48, id, scene, dbId);
        }
        for (Archive::ObjectId id = 0; id < 800; ++id)
            Archive::addObject(47, id, Archive::ObjectPtr<Tag>::create(), dbId);
        for (Archive::ObjectId id = 0; id < 40; ++id) {
            auto set = Archive::ObjectPtr<CustomTagSet>::create();
            std::vector<std::uint32_t> tags;
            for (std::uint32_t tag = id * 20; tag < id * 20 + 20; ++tag)
                tags.push_back(tag);
            set->setTagIds(tags);
            Archive::addObject(46, id, set, dbId);
        }
        addBenchScheduleEvents(dbId, day);
        transaction.commit();
    }
    ScheduleBenchTagEngine tags;
    FixedSunTimes sun;
    const std::unique_ptr<AbstractIntegrationEngine> integrations;
    ScheduleEngine schedule(tags, sun, integrations);
    schedule.loadProject();
    schedule.processTime(day, QTime(0, 0), 0);
    int minute = 0;
    for (auto _ : state) {
        if (++minute == 24 * 60) {
            state.PauseTiming();
            minute = 0;
            schedule.processTime(day, QTime(0, 0), 0);
            state.ResumeTiming();
        }
        schedule.processTime(day, QTime(0, 0).addSecs(minute * 60), minute);
    }
    state.counters["actions"] = double(schedule.actions().size());
    state.counters["calls_per_step"] = double(tags.calls) / double(state.iterations());
    Archive::Database::destroy(dbId);
    Archive::Database::setDefaultId(-1);
}
BENCHMARK(BM_ScheduleTimeStep);

// One engine tick with all 30 spaces playing scenes: each tick one space changes scene (the
// spaces in turn) and the top space's master fades, so the levels of the whole tree are worked
// out again and a states event is posted.
void BM_SpaceEngineTick(benchmark::State& state)
{
    SpaceBenchProject project;
    const std::unique_ptr<AbstractIntegrationEngine> noIntegrations;
    PlaybackEngine engine;
    auto owned = std::make_unique<SpaceEngine>(engine, noIntegrations);
    SpaceEngine& spaces = *owned;
    engine.setSpaceEngine(std::move(owned));
    engine.loadProgramming(QStringLiteral("/nonexistent"), false);
    std::int64_t now = 0;
    engine.tick(now);
    for (std::uint32_t s = SpaceBenchProject::spaces; s-- > 0;)
        spaces.startScene(SpaceBenchProject::sceneId(s, 0), 0x7fffffff, now);
    engine.setGroupFader(GroupFaderKeys::forSpace(0), now, 0, 100'000'000, 0);
    for (int i = 0; i < 10; ++i)
        engine.tick(now += 6);

    std::uint32_t next = 0;
    std::uint32_t variant = 1;
    for (auto _ : state) {
        spaces.startScene(SpaceBenchProject::sceneId(next, variant), 0x7fffffff, now);
        if (++next == SpaceBenchProject::spaces) {
            next = 0;
            variant ^= 1u;
        }
        engine.tick(now += 6);
        spaces.postChanges();
        QCoreApplication::removePostedEvents(QCoreApplication::instance());
    }
    int playing = 0;
    for (std::uint32_t s = 0; s < SpaceBenchProject::spaces; ++s)
        playing += spaces.getSpaceState(int(s)).sceneId != -1;
    state.counters["spaces_playing"] = double(playing);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpaceEngineTick)->Unit(benchmark::kMicrosecond);

} // namespace
