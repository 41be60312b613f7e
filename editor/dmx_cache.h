// A DMX cache: an entry per fixture element of every DMX fixture and the number of function
// states in the look (the capacity hint for the looks built from it). The editor keeps one for
// the look under edit and one more for the project operations that re-fit static scenes. The
// entries lie ascending by element id in one block, as the looks built from them walk them.
#pragma once

#include "editor/dmx_cache_entry.h"
#include "editor/sorted_id_map.h"

#include <cstdint>

struct DmxCache
{
    std::uint32_t activeStateCount = 0;
    SortedIdMap<DmxCacheEntry> entries;
};
