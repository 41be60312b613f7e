// The simulation's engine calls on the process-wide playback engine.
#pragma once

#include "appengine/simulation/playback_calls.h"

class EnginePlaybackCalls : public PlaybackCalls
{
public:
    void runEngine() override;
    void haltEngine() override;
    void setClockPaused(bool paused) override;
    void setClockRate(std::int32_t rate) override;
    void jumpClock(std::int32_t timeline, std::int32_t delta) override;
    void setScheduleDateTime(const QDateTime& dateTime) override;
    void resetPlayback() override;
    void restorePlayback() override;
    void releaseAllPlaybacks(bool wait) override;
    void setTimelineSimulationMode(bool on) override;
    void startSimulatedTimeline(std::int32_t timeline, std::int32_t fade) override;
    void releaseSimulatedTimeline(std::int32_t timeline) override;
    std::int32_t timelinePosition(std::int32_t timeline) override;
    std::uint64_t currentTime() override;
    void waitForEngine() override;
    void startOverrideLook(const Look& look, bool immediate) override;
    void releaseOverrideLook() override;
    void startScene(std::int32_t scene, std::int32_t fade, std::uint64_t time) override;
    void setSpaceOverride(std::int32_t key, const UserApi::OverrideData& data) override;
    void setIntensityMaster(std::uint32_t key, std::uint64_t time, std::int32_t level,
                            std::int32_t fade, std::int32_t delay) override;
    void activateTag(std::int32_t tag, std::uint64_t time) override;
    void setScheduleSuppressed(bool suppressed) override;
    bitvector getActiveTags() override;
    SpaceState getSpaceState(std::int32_t space) override;
    int getIntensityMasterLevel(std::uint32_t key) override;
    bool isScheduleSuppressed() override;
};
