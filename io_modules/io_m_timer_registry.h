// The running timers of one runtime context, advanced with the engine time by every refresh.
#pragma once

#include "io_modules/io_m_live_set.h"

#include <cstdint>

class IoMTimer;

class IoMTimerRegistry
{
public:
    void add(IoMTimer* timer);
    void remove(IoMTimer* timer);
    bool contains(const IoMTimer* timer) const { return m_timers.contains(timer); }
    std::size_t size() const { return m_timers.size(); }

    // One pass with engine time `engineTime` (hundredths of a second); timers started during
    // the pass are first seen by the next one.
    void refresh(std::int64_t engineTime);

private:
    IoMLiveSet<IoMTimer> m_timers;
};
