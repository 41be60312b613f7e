// What the removal of a target took out of the timelines: per timeline id and element index,
// the record of an element removed whole or of the target keys taken from it. Owned by the
// command that removed the target, for its undo.
#pragma once

#include "operations/timeline_element_record.h"

#include <cstdint>
#include <map>

using TimelineCleanUpRecord =
    std::map<std::uint32_t, std::map<std::uint32_t, TimelineElementRecord>>;
