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
