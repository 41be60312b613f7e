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
    m_timers.pass([engineTime](IoMTimer* timer) { timer->advance(engineTime); },
                  [](const IoMTimer* timer) { timer->prefetch(); });
}
