#include "io_modules/io_m_stopwatch_registry.h"

#include "io_modules/io_m_stopwatch.h"

void IoMStopwatchRegistry::add(IoMStopwatch* stopwatch)
{
    m_stopwatches.add(stopwatch, stopwatch->serial());
}

void IoMStopwatchRegistry::remove(IoMStopwatch* stopwatch)
{
    m_stopwatches.remove(stopwatch);
}

void IoMStopwatchRegistry::refresh(std::int64_t engineTime)
{
    // No handler runs here, but the walk keeps to the same rules as the others.
    const auto snapshot = m_stopwatches.snapshot();
    for (const auto& entry : snapshot.entries)
        if (m_stopwatches.isLive(snapshot, entry))
            entry.first->advance(engineTime);
}
