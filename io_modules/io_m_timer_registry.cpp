#include "io_modules/io_m_timer_registry.h"

#include "io_modules/io_m_timer.h"

void IoMTimerRegistry::add(IoMTimer* timer)
{
    m_timers.add(timer, timer->serial());
}

void IoMTimerRegistry::remove(IoMTimer* timer)
{
    m_timers.remove(timer);
}

void IoMTimerRegistry::refresh(std::int64_t engineTime)
{
    const auto snapshot = m_timers.snapshot();
    for (const auto& entry : snapshot.entries)
        if (m_timers.isLive(snapshot, entry))
            entry.first->advance(engineTime);
}
