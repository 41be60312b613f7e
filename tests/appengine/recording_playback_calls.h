// Playback calls for tests: every call is logged as one line ("jumpClock -1 60000"), queries
// answer scripted values.
#pragma once

#include "appengine/simulation/playback_calls.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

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
};
