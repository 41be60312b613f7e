// Playback calls for tests: every call is logged as one line ("jumpClock -1 60000"), queries
// answer scripted values.
#pragma once

#include "appengine/simulation/playback_calls.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <map>

class RecordingPlaybackCalls : public PlaybackCalls
{
public:
    void runEngine() override { log << QStringLiteral("runEngine"); }
    void haltEngine() override { log << QStringLiteral("haltEngine"); }
    void setClockPaused(bool paused) override
    {
        log << QStringLiteral("setClockPaused %1").arg(paused ? 1 : 0);
    }
    void setClockRate(std::int32_t rate) override
    {
        log << QStringLiteral("setClockRate %1").arg(rate);
    }
    void jumpClock(std::int32_t timeline, std::int32_t delta) override
    {
        log << QStringLiteral("jumpClock %1 %2").arg(timeline).arg(delta);
        if (timeline == -1)
            engineTime = std::max<std::int64_t>(0, static_cast<std::int64_t>(engineTime) + delta);
    }
    void setScheduleDateTime(const QDateTime& dateTime) override
    {
        log << QStringLiteral("setScheduleDateTime ") + dateTime.toString(Qt::ISODate);
    }
    void resetPlayback() override { log << QStringLiteral("resetPlayback"); }
    void restorePlayback() override { log << QStringLiteral("restorePlayback"); }
    void releaseAllPlaybacks(bool wait) override
    {
        log << QStringLiteral("releaseAllPlaybacks %1").arg(wait ? 1 : 0);
    }
    void setTimelineSimulationMode(bool on) override
    {
        log << QStringLiteral("setTimelineSimulationMode %1").arg(on ? 1 : 0);
    }
    void startSimulatedTimeline(std::int32_t timeline, std::int32_t fade) override
    {
        log << QStringLiteral("startSimulatedTimeline %1 %2").arg(timeline).arg(fade);
    }
    void releaseSimulatedTimeline(std::int32_t timeline) override
    {
        log << QStringLiteral("releaseSimulatedTimeline %1").arg(timeline);
    }
    std::int32_t timelinePosition(std::int32_t) override { return position; }
    std::uint64_t currentTime() override { return engineTime; }
    void waitForEngine() override { log << QStringLiteral("waitForEngine"); }
    void startOverrideLook(const Look&, bool immediate) override
    {
        log << QStringLiteral("startOverrideLook %1").arg(immediate ? 1 : 0);
    }
    void releaseOverrideLook() override { log << QStringLiteral("releaseOverrideLook"); }
    void startScene(std::int32_t scene, std::int32_t fade, std::uint64_t time) override
    {
        log << QStringLiteral("startScene %1 %2 %3").arg(scene).arg(fade).arg(time);
    }
    void setSpaceOverride(std::int32_t key, const UserApi::OverrideData& d) override
    {
        log << QStringLiteral("setSpaceOverride %1 %2 %3 %4 %5 %6 %7 %8")
                   .arg(quint32(key), 8, 16, QChar('0'))
                   .arg(d.intensity)
                   .arg(d.red)
                   .arg(d.green)
                   .arg(d.blue)
                   .arg(d.temperature)
                   .arg(d.fade)
                   .arg(d.crossfadePath);
    }
    void setIntensityMaster(std::uint32_t key, std::uint64_t time, std::int32_t level,
                            std::int32_t fade, std::int32_t delay) override
    {
        log << QStringLiteral("setIntensityMaster %1 %2 %3 %4 %5")
                   .arg(key)
                   .arg(time)
                   .arg(level)
                   .arg(fade)
                   .arg(delay);
    }
    void activateTag(std::int32_t tag, std::uint64_t time) override
    {
        log << QStringLiteral("activateTag %1 %2").arg(tag).arg(time);
    }
    void setScheduleSuppressed(bool suppressed) override
    {
        log << QStringLiteral("setScheduleSuppressed %1").arg(suppressed ? 1 : 0);
    }
    bitvector getActiveTags() override { return activeTags; }
    SpaceState getSpaceState(std::int32_t space) override
    {
        const auto found = spaceStates.find(space);
        return found == spaceStates.end() ? SpaceState() : found->second;
    }
    int getIntensityMasterLevel(std::uint32_t key) override
    {
        const auto found = masterLevels.find(key);
        return found == masterLevels.end() ? 100 : found->second;
    }
    bool isScheduleSuppressed() override { return scheduleSuppressed; }

    // The lines logged since the last take, and a fresh log.
    QStringList take()
    {
        QStringList lines = log;
        log.clear();
        return lines;
    }

    QStringList log;
    // Milliseconds.
    std::int32_t position = 0;
    // Centiseconds.
    std::uint64_t engineTime = 0;
    bitvector activeTags;
    std::map<std::int32_t, SpaceState> spaceStates;
    std::map<std::uint32_t, int> masterLevels;
    bool scheduleSuppressed = false;
};
