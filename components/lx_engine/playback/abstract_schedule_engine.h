// AbstractScheduleEngine: the engine's door to the calendar schedule playback. The engine owns
// the installed one; without it nothing is scheduled and nothing is suppressed.
#pragma once

class AbstractScheduleEngine
{
public:
    virtual ~AbstractScheduleEngine() = default;

    virtual void loadProject() = 0;
    virtual void unloadProject() = 0;
    // The schedule's suppressed flag; one byte, read without a lock.
    virtual bool isSuppressed() const = 0;
};
