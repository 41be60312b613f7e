// The running timers of one runtime context, advanced with the engine time by every refresh.
#pragma once

#include "io_modules/io_m_live_set.h"

#include <cstdint>
#include <functional>

class IoMTimer;
struct lua_State;

class IoMTimerRegistry
{
public:
    void add(IoMTimer* timer);
    void remove(IoMTimer* timer);
    bool contains(const IoMTimer* timer) const { return m_timers.contains(timer); }
    std::size_t size() const { return m_timers.size(); }

    // One pass with engine time `engineTime` (hundredths of a second); timers started during
    // the pass are first seen by the next one. Once `mayRing` answers false, timers that are
    // due stay due: the next pass begins with the first of them, so every timer gets its turn,
    // and the timers of the module whose handler spent the budget come after all others, so
    // one slow module cannot hold back the timers of the rest.
    void refresh(std::int64_t engineTime, const std::function<bool()>& mayRing = {});

private:
    IoMLiveSet<IoMTimer> m_timers;
    // Where the next pass begins: the first timer left due by the last one.
    const IoMTimer* m_resume = nullptr;
    // The module state whose handler spent the last pass's budget.
    const lua_State* m_slowState = nullptr;
};
