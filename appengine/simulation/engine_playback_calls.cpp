#include "appengine/simulation/engine_playback_calls.h"

#include "components/lx_engine/playback/playback_api.h"

void EnginePlaybackCalls::runEngine()
{
    PlaybackAPI::resumeTicks();
}

void EnginePlaybackCalls::haltEngine()
{
    PlaybackAPI::suspendTicks();
}

void EnginePlaybackCalls::setClockPaused(bool paused)
{
    PlaybackAPI::setClockFrozen(paused);
}

void EnginePlaybackCalls::setClockRate(std::int32_t rate)
{
    PlaybackAPI::setClockRate(rate);
}

void EnginePlaybackCalls::jumpClock(std::int32_t timeline, std::int32_t delta)
{
    PlaybackAPI::jumpClock(timeline, delta);
}

void EnginePlaybackCalls::setScheduleDateTime(const QDateTime& dateTime)
{
    PlaybackAPI::setSimulatedDateTime(dateTime);
}

void EnginePlaybackCalls::resetPlayback()
{
    PlaybackAPI::startProjectSimulation();
}

void EnginePlaybackCalls::restorePlayback()
{
    PlaybackAPI::restoreProjectSimulation();
}

void EnginePlaybackCalls::releaseAllPlaybacks(bool wait)
{
    PlaybackAPI::resetSimulation(wait);
}

void EnginePlaybackCalls::setTimelineSimulationMode(bool on)
{
    PlaybackAPI::setSimulationTiming(on);
}

void EnginePlaybackCalls::startSimulatedTimeline(std::int32_t timeline, std::int32_t fade)
{
    PlaybackAPI::startTimelineSimulated(timeline, fade);
}

void EnginePlaybackCalls::releaseSimulatedTimeline(std::int32_t timeline)
{
    PlaybackAPI::releaseTimelineSimulated(timeline);
}

std::int32_t EnginePlaybackCalls::timelinePosition(std::int32_t timeline)
{
    return PlaybackAPI::getTimelinePosition(timeline);
}

std::uint64_t EnginePlaybackCalls::currentTime()
{
    return PlaybackAPI::getCurrentTime();
}

void EnginePlaybackCalls::waitForEngine()
{
    PlaybackAPI::waitForEngine();
}

void EnginePlaybackCalls::startOverrideLook(const Look& look, bool immediate)
{
    PlaybackAPI::startOverrideLook(look, immediate);
}

void EnginePlaybackCalls::releaseOverrideLook()
{
    PlaybackAPI::releaseOverrideLook();
}

void EnginePlaybackCalls::startScene(std::int32_t scene, std::int32_t fade, std::uint64_t time)
{
    PlaybackAPI::startScene(scene, fade, time);
}

void EnginePlaybackCalls::setSpaceOverride(std::int32_t key, const UserApi::OverrideData& data)
{
    PlaybackAPI::setSpaceOverride(key, data);
}

void EnginePlaybackCalls::setIntensityMaster(std::uint32_t key, std::uint64_t time,
                                             std::int32_t level, std::int32_t fade,
                                             std::int32_t delay)
{
    PlaybackAPI::setIntensityMaster(key, time, level, fade, delay);
}

void EnginePlaybackCalls::activateTag(std::int32_t tag, std::uint64_t time)
{
    PlaybackAPI::activateTag(tag, time);
}

void EnginePlaybackCalls::setScheduleSuppressed(bool suppressed)
{
    PlaybackAPI::setScheduleSuppressed(suppressed);
}

bitvector EnginePlaybackCalls::getActiveTags()
{
    return PlaybackAPI::getActiveTags();
}

SpaceState EnginePlaybackCalls::getSpaceState(std::int32_t space)
{
    return PlaybackAPI::getSpaceState(space);
}

int EnginePlaybackCalls::getIntensityMasterLevel(std::uint32_t key)
{
    return PlaybackAPI::getIntensityMasterLevel(key);
}

bool EnginePlaybackCalls::isScheduleSuppressed()
{
    return PlaybackAPI::isScheduleSuppressed();
}
