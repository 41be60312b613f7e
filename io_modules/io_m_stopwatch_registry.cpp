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
    m_stopwatches.pass([engineTime](auto* object) { object->advance(engineTime); });
}
