// The counting stopwatches of one runtime context, advanced with the engine time by every
// refresh.
#pragma once

#include "io_modules/io_m_live_set.h"

#include <cstdint>

class IoMStopwatch;

class IoMStopwatchRegistry
{
public:
    void add(IoMStopwatch* stopwatch);
    void remove(IoMStopwatch* stopwatch);
    bool contains(const IoMStopwatch* stopwatch) const { return m_stopwatches.contains(stopwatch); }
    std::size_t size() const { return m_stopwatches.size(); }

    void refresh(std::int64_t engineTime);

private:
    IoMLiveSet<IoMStopwatch> m_stopwatches;
};
