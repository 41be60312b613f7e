#include "components/lx_engine/playback/schedule_engine_refresher.h"

#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/schedule_engine.h"

ScheduleEngineRefresher::ScheduleEngineRefresher(ScheduleEngine& schedule,
                                                 const PlaybackEngine& engine)
    : m_schedule(schedule), m_engine(engine)
{
}

ScheduleEngineRefresher::~ScheduleEngineRefresher() = default;

void ScheduleEngineRefresher::refreshTime(const QDate& date, const QTime& time)
{
    m_schedule.processTime(date, time, m_engine.getEngineTime());
}

void ScheduleEngineRefresher::refreshSchedule()
{
    m_schedule.processScheduleChanges(m_engine.getEngineTime());
}

std::pair<QDateTime, QDateTime> ScheduleEngineRefresher::loadedRange() const
{
    return m_schedule.model().getDateTimeRange();
}

bool ScheduleEngineRefresher::hasInstanceOn(std::int32_t eventId, const QDate& date) const
{
    const auto& byEvent = m_schedule.model().instances().get<Scheduling::AbstractModel::ByEvent>();
    const auto [first, last] = byEvent.equal_range(eventId);
    for (auto it = first; it != last; ++it) {
        const QDate day = it->seriesDate.isValid() ? it->seriesDate : it->start.date();
        if (day == date)
            return true;
    }
    return false;
}

bool ScheduleEngineRefresher::hasInstances(std::int32_t eventId) const
{
    return m_schedule.model().hasInstances(eventId);
}
