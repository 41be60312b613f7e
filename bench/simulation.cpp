// The project simulation's schedule following: a simulated hour at rate 3600, one clock tick
// every 16 ms of real time, each tick handed to the project strategy (which sets the schedule
// again whenever a full minute is passed) against counting engine calls. Reports the cost per
// tick.
#include "appengine/mode_state_host.h"
#include "appengine/selection_filter.h"
#include "appengine/simulation/playback_calls.h"
#include "appengine/simulation/project_simulator_strategy.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulation_host.h"
#include "appengine/simulation/time_cursor_access.h"
#include "appengine/tovik_state_machine.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

class QuietModeHost : public ModeStateHost
{
public:
    void setSelectionFilter(std::unique_ptr<SelectionFilter> filter) override
    {
        m_filter = std::move(filter);
    }
    std::unique_ptr<SelectionFilter> takeSelectionFilter() override { return std::move(m_filter); }
    void pushHelpContextTopic(QLatin1String) override {}
    void popHelpContextTopic() override {}
    SceneEditorAccess* sceneEditor() override { return nullptr; }

private:
    std::unique_ptr<SelectionFilter> m_filter;
};

class CountingCalls : public PlaybackCalls
{
public:
    void runEngine() override {}
    void haltEngine() override {}
    void setClockPaused(bool) override {}
    void setClockRate(std::int32_t) override {}
    void jumpClock(std::int32_t, std::int32_t) override {}
    void setScheduleDateTime(const QDateTime&) override { ++scheduleSets; }
    void resetPlayback() override {}
    void restorePlayback() override {}
    void releaseAllPlaybacks(bool) override {}
    void setTimelineSimulationMode(bool) override {}
    void startSimulatedTimeline(std::int32_t, std::int32_t) override {}
    void releaseSimulatedTimeline(std::int32_t) override {}
    std::int32_t timelinePosition(std::int32_t) override { return 0; }
    std::uint64_t currentTime() override { return 0; }
    void waitForEngine() override {}
    void startOverrideLook(const Look&, bool) override {}
    void releaseOverrideLook() override {}
    void startScene(std::int32_t, std::int32_t, std::uint64_t) override {}
    void setSpaceOverride(std::int32_t, const UserApi::OverrideData&) override {}
    void setIntensityMaster(std::uint32_t, std::uint64_t, std::int32_t, std::int32_t,
                            std::int32_t) override
    {
    }
    void activateTag(std::int32_t, std::uint64_t) override {}
    void setScheduleSuppressed(bool) override {}
    bitvector getActiveTags() override { return {}; }
    SpaceState getSpaceState(std::int32_t) override { return {}; }
    int getIntensityMasterLevel(std::uint32_t) override { return 100; }
    bool isScheduleSuppressed() override { return false; }

    std::int64_t scheduleSets = 0;
};

class NoTimeCursor : public TimeCursorAccess
{
public:
    void setTime(int, std::int64_t) override {}
    void removeTime(int) override {}
    std::optional<std::int64_t> currentTime() const override { return std::nullopt; }
    std::optional<int> currentKind() const override { return std::nullopt; }
};

class BenchHost : public SimulationHost
{
public:
    TovikStateMachine& stateMachine() override { return machine; }
    TimeCursorAccess& timeCursor() override { return cursor; }
    PlaybackCalls& playback() override { return calls; }
    bool copyEditorLook(Look&) override { return false; }

    QuietModeHost modeHost;
    TovikStateMachine machine{modeHost};
    NoTimeCursor cursor;
    CountingCalls calls;
};

void BM_SimulatedHourAtRate3600(benchmark::State& state)
{
    BenchHost host;
    SimulatedAbsoluteTime::Instant instant{1s};
    SimulatedAbsoluteTime clock([&] { return instant; }, [] { return QDateTime(); });
    clock.setDateTime(QDateTime(QDate(2026, 6, 1), QTime(0, 0), Qt::UTC));
    clock.setRate(SimulatedAbsoluteTime::maximumRate);
    ProjectSimulatorStrategy strategy(host, clock);
    strategy.start(false);

    const auto tick = std::chrono::milliseconds(clock.tickInterval());
    const std::int64_t ticksPerHour = 3600 * 1000 / (tick.count() * clock.rate()) + 1;
    std::int64_t ticks = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < ticksPerHour; ++i) {
            instant += tick;
            // What the clock's timer emits on each tick.
            strategy.synchronise(clock.dateTime());
        }
        ticks += ticksPerHour;
    }
    strategy.stop(false);
    state.SetItemsProcessed(ticks);
    state.counters["schedule_sets_per_tick"] = benchmark::Counter(
        static_cast<double>(host.calls.scheduleSets) / static_cast<double>(ticks));
}
BENCHMARK(BM_SimulatedHourAtRate3600);

} // namespace
