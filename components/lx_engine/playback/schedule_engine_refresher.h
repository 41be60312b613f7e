// ScheduleEngineRefresher: the scheduling library's refresh interface over the playback's
// schedule engine, stamping its calls with the playback engine's current time. Any holder may
// keep one; it is used on the engine thread only, like the schedule engine itself.
#pragma once

#include "scheduling/schedule_refresh_interface.h"

class PlaybackEngine;
class ScheduleEngine;

class ScheduleEngineRefresher : public Scheduling::ScheduleRefreshInterface
{
public:
    ScheduleEngineRefresher(ScheduleEngine& schedule, const PlaybackEngine& engine);
    ~ScheduleEngineRefresher() override;

    void refreshTime(const QDate& date, const QTime& time) override;
    void refreshSchedule() override;
    std::pair<QDateTime, QDateTime> loadedRange() const override;
    bool hasInstanceOn(std::int32_t eventId, const QDate& date) const override;
    bool hasInstances(std::int32_t eventId) const override;
    bool refreshesTime() const override { return true; }
    bool refreshesSchedule() const override { return true; }

private:
    ScheduleEngine& m_schedule;
    const PlaybackEngine& m_engine;
};
