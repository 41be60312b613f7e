// The engine's view of the IO-module runtime: each tick hands it the engine time. The IO-module
// subsystem implements it.
#pragma once

#include <cstdint>

class AbstractIoModuleRuntime
{
public:
    virtual ~AbstractIoModuleRuntime() = default;

    // The engine time in centisecs, once per tick.
    virtual void refresh(std::int64_t engineTime) = 0;
};
