#include "appengine/simulation/simulation_engine_steps.h"

#include "appengine/simulation/playback_calls.h"

#include <algorithm>
#include <limits>

namespace SimulationEngineSteps {

void runAndResume(PlaybackCalls& playback)
{
    playback.runEngine();
    resumeClock(playback);
}

void resumeClock(PlaybackCalls& playback)
{
    playback.setClockPaused(false);
}

void pauseClock(PlaybackCalls& playback)
{
    playback.setClockPaused(true);
}

void halt(PlaybackCalls& playback)
{
    playback.haltEngine();
}

std::int32_t toCentiseconds(std::int64_t ms)
{
    const std::int64_t cs = ms / 10;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        cs, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

void jumpTimeline(PlaybackCalls& playback, std::int32_t timeline, std::int64_t ms)
{
    playback.jumpClock(timeline, toCentiseconds(ms));
}

} // namespace SimulationEngineSteps
