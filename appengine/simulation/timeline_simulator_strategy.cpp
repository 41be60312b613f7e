#include "appengine/simulation/timeline_simulator_strategy.h"

#include "appengine/simulation/playback_calls.h"
#include "appengine/simulation/simulation_engine_steps.h"
#include "appengine/simulation/simulation_host.h"
#include "appengine/simulation/time_cursor_access.h"

#include "model/programming/timeline.h"

#include "archive/object_access.h"

#include <algorithm>

namespace {

std::int64_t timelineEndTime(std::uint32_t id)
{
    if (!Archive::getArray(getArrayIdForType<Timeline>()))
        return 0;
    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(Archive::ObjectId(id));
    return timeline ? timeline->getEndTime() : 0;
}

} // namespace

TimelineSimulatorStrategy::TimelineSimulatorStrategy(SimulationHost& host, std::uint32_t timeline,
                                                     std::int32_t fade)
    : m_host(host), m_timeline(timeline), m_fade(fade)
{
}

void TimelineSimulatorStrategy::start(bool)
{
    PlaybackCalls& playback = m_host.playback();
    playback.setTimelineSimulationMode(true);
    playback.releaseAllPlaybacks(true);
    m_released = true;
    playback.startSimulatedTimeline(engineId(), m_fade);
    SimulationEngineSteps::runAndResume(playback);
    playback.waitForEngine();
}

void TimelineSimulatorStrategy::resume()
{
    SimulationEngineSteps::resumeClock(m_host.playback());
}

void TimelineSimulatorStrategy::pause()
{
    SimulationEngineSteps::pauseClock(m_host.playback());
}

void TimelineSimulatorStrategy::stop(bool)
{
    PlaybackCalls& playback = m_host.playback();
    playback.releaseSimulatedTimeline(engineId());
    playback.waitForEngine();
    SimulationEngineSteps::halt(playback);
    playback.setTimelineSimulationMode(false);
    m_host.timeCursor().removeTime(TimeCursorAccess::Playback);
}

void TimelineSimulatorStrategy::refresh()
{
    stop(false);
    start(false);
}

void TimelineSimulatorStrategy::jump(std::int64_t ms)
{
    SimulationEngineSteps::jumpTimeline(m_host.playback(), engineId(), ms);
}

void TimelineSimulatorStrategy::setTime(std::int64_t ms)
{
    const std::int64_t target =
        std::max<std::int64_t>(0, std::min(ms, timelineEndTime(m_timeline)));
    SimulationEngineSteps::jumpTimeline(m_host.playback(), engineId(), target - time());
}

std::int64_t TimelineSimulatorStrategy::time()
{
    return m_host.playback().timelinePosition(engineId());
}

void TimelineSimulatorStrategy::tick()
{
    m_host.timeCursor().setTime(TimeCursorAccess::Playback, time());
}
