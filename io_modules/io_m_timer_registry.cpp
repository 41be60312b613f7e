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
    const IoMTimer* const resume = m_resume;
    const lua_State* const slow = m_slowState;
    const IoMTimer* leftDue = nullptr;
    const lua_State* lastRinging = nullptr;
    const lua_State* spentBy = nullptr;
    bool ringing = true;
    const auto step = [&](IoMTimer* timer) {
        if (ringing && !mayRing()) {
            ringing = false;
            spentBy = lastRinging;
        }
        const lua_State* state = timer->luaState();
        if (ringing)
            lastRinging = state;
        if (timer->advance(engineTime, ringing) && !leftDue)
            leftDue = timer;
    };
    const std::less<const IoMTimer*> before;
    // Each timer once: the other modules' from the resume point on, then theirs before it, then
    // the slow module's in the same order.
    for (const bool slowGroup : {false, true}) {
        if (slowGroup && !slow)
            break;
        for (const bool wrapped : {false, true}) {
            if (wrapped && !resume)
                break;
            m_timers.pass([&](IoMTimer* timer) {
                if ((slow && timer->luaState() == slow) != slowGroup)
                    return;
                if (resume && before(timer, resume) != wrapped)
                    return;
                step(timer);
            });
        }
    }
    if (ringing && lastRinging && !mayRing())
        spentBy = lastRinging;
    m_resume = leftDue;
    m_slowState = spentBy;
}
