// What the removal of one universe took away, so that its restore can put everything back: the
// universe as the database handed it out (with its sequence number), the former universe maps of
// the DMX recordings that played on it, and the eDMX pass-through bus that listed it.
#pragma once

#include "model/programming/dmx_recording.h"
#include "model/universe.h"

#include "archive/const_object_ptr.h"

#include <cstdint>
#include <list>
#include <map>

struct RemovedUniverse
{
    static constexpr std::int32_t noBus = -1;

    Archive::ConstObjectPtr<Universe> universe;
    // Recording id -> the recording's universe map before the removal.
    std::map<std::uint32_t, DmxRecording::UniverseMap> recordings;
    std::int32_t busId = noBus;
};

// Removal records in removal order.
using RemovedUniverseList = std::list<RemovedUniverse>;
