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

void IoMTimerRegistry::refresh(std::int64_t engineTime, const std::function<bool()>& mayRing)
{
    if (!mayRing) {
        m_timers.pass([engineTime](IoMTimer* timer) { timer->advance(engineTime); },
                      [](const IoMTimer* timer) { timer->prefetch(); });
        return;
    }
    // The timers from the resume point on, then those before it; each is advanced once.
    const IoMTimer* resume = m_resume;
    const IoMTimer* leftDue = nullptr;
    bool ringing = true;
    const auto step = [&](IoMTimer* timer) {
        ringing = ringing && mayRing();
        if (timer->advance(engineTime, ringing) && !leftDue)
            leftDue = timer;
    };
    m_timers.pass([&](IoMTimer* timer) {
        if (!resume || !std::less<const IoMTimer*>()(timer, resume))
            step(timer);
    });
    if (resume)
        m_timers.pass([&](IoMTimer* timer) {
            if (std::less<const IoMTimer*>()(timer, resume))
                step(timer);
        });
    m_resume = leftDue;
}
