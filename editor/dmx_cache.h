// A DMX cache: an entry per fixture element of every DMX fixture and the number of function
// states in the look (the capacity hint for the looks built from it). The editor keeps one for
// the look under edit and one more for the project operations that re-fit static scenes.
#pragma once

#include "editor/dmx_cache_entry.h"

#include <cstdint>
#include <map>

struct DmxCache
{
    std::uint32_t activeStateCount = 0;
    std::map<std::int32_t, DmxCacheEntry> entries;
};
