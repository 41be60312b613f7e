// PlaybackCalls: the playback engine commands and queries the simulation uses, as one interface
// so that the strategies can be driven against a recorder. EnginePlaybackCalls forwards to the
// engine's flat API. Engine times are centiseconds, rates 16.16 fixed point (65536 real time).
#pragma once

#include "components/lx_engine/playback/override_data.h"
#include "components/lx_engine/playback/space_state.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class Look;
class QDateTime;

class PlaybackCalls
{
public:
    virtual ~PlaybackCalls();

    // Clears the engine's halted flag: its thread ticks the playbacks again.
    virtual void runEngine() = 0;
    // Sets the halted flag: queued commands still run, playbacks do not advance, waits return.
    virtual void haltEngine() = 0;
    // True freezes the engine clock (the rate is remembered); false resumes it.
    virtual void setClockPaused(bool paused) = 0;
    virtual void setClockRate(std::int32_t rate) = 0;
    // Timeline id or -1; signed centiseconds, never below engine time 0.
    virtual void jumpClock(std::int32_t timeline, std::int32_t delta) = 0;
    virtual void setScheduleDateTime(const QDateTime& dateTime) = 0;
    // Releases everything, resumes the clock, resets triggers and spaces; waits two ticks.
    virtual void resetPlayback() = 0;
    // As resetPlayback, without running the start-up triggers again.
    virtual void restorePlayback() = 0;
    virtual void releaseAllPlaybacks(bool wait) = 0;
    virtual void setTimelineSimulationMode(bool on) = 0;
    // Fade 0: immediate; 0x7FFFFFFF: the timeline's own. Waits two ticks.
    virtual void startSimulatedTimeline(std::int32_t timeline, std::int32_t fade) = 0;
    virtual void releaseSimulatedTimeline(std::int32_t timeline) = 0;
    // Milliseconds; 0 while the timeline does not play.
    virtual std::int32_t timelinePosition(std::int32_t timeline) = 0;
    // Centiseconds.
    virtual std::uint64_t currentTime() = 0;
    // Returns after two engine ticks, at once while halted.
    virtual void waitForEngine() = 0;
    virtual void startOverrideLook(const Look& look, bool immediate) = 0;
    virtual void releaseOverrideLook() = 0;

    // The simulated touch stations' commands and queries (engine time in centiseconds).
    // Fade 0x7FFFFFFF: the scene's own.
    virtual void startScene(std::int32_t scene, std::int32_t fade, std::uint64_t time) = 0;
    virtual void setSpaceOverride(std::int32_t key, const UserApi::OverrideData& data) = 0;
    virtual void setIntensityMaster(std::uint32_t key, std::uint64_t time, std::int32_t level,
                                    std::int32_t fade, std::int32_t delay) = 0;
    virtual void activateTag(std::int32_t tag, std::uint64_t time) = 0;
    virtual void setScheduleSuppressed(bool suppressed) = 0;
    virtual bitvector getActiveTags() = 0;
    virtual SpaceState getSpaceState(std::int32_t space) = 0;
    // Percent.
    virtual int getIntensityMasterLevel(std::uint32_t key) = 0;
    virtual bool isScheduleSuppressed() = 0;
};
