// AbstractScheduleEngine: the engine's door to the calendar schedule playback. The engine owns
// the installed one; without it nothing is scheduled and nothing is suppressed.
#pragma once

#include "archive/array_object_change.h"

#include <cstdint>

class AbstractScheduleEngine
{
public:
    virtual ~AbstractScheduleEngine() = default;

    virtual void loadProject() = 0;
    virtual void unloadProject() = 0;
    // Committed changes (scenes, spaces, tag sets), engine thread.
    virtual void processChanges(Archive::ArrayId, const Archive::ArrayObjectChanges&) {}
    // The project properties or the schedule events changed, engine thread.
    virtual void processProjectPropertiesChanges(std::int64_t /*engineTime*/) {}
    virtual void processScheduleChanges(std::int64_t /*engineTime*/) {}
    // The schedule's suppressed flag; one byte, read without a lock.
    virtual bool isSuppressed() const = 0;
};
