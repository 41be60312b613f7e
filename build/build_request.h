// One rebuild request of the build queue: what to do (`kind`) and its two operands, whose
// meaning depends on the key kind of the queue entry it waits in (a timeline's cue list or a
// frame array's files). Equal requests of one entry are de-duplicated by the queue.
#pragma once

#include <cstdint>

struct BuildRequest
{
    enum Kind : std::int32_t {
        Build = 1,
        Distribute = 2,
        SetAside = 3,
        Restore = 4,
        AddController = 5,
        RemoveController = 6
    };

    std::int32_t kind = Build;
    std::uint32_t primary = 0;
    std::uint32_t secondary = 0;

    bool operator==(const BuildRequest& other) const
    {
        return kind == other.kind && primary == other.primary && secondary == other.secondary;
    }
    bool operator!=(const BuildRequest& other) const { return !(*this == other); }
};
