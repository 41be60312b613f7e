// AbstractScheduleEngine: the engine's door to the calendar schedule playback. The engine owns
// one (its ScheduleEngine, or a double a test installs).
#pragma once

#include "archive/array_object_change.h"

#include <QDate>
#include <QTime>

#include <cstddef>
#include <cstdint>
#include <memory>

class PlaybackEngine;

namespace Scheduling {
class ScheduleRefreshInterface;
}

class AbstractScheduleEngine
{
public:
    // The schedule keeps one slot per tag set and per space, indexed by object id; scenes and
    // tags beyond the engine's tables are not scheduled.
    static constexpr std::size_t tagSetSlotCount = 40;
    static constexpr std::size_t spaceSlotCount = 30;
    static constexpr std::size_t sceneCount = 500;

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

    // What the engine's commands and the schedule's holders ask, engine thread. Times of the
    // schedule clock are wall-clock values; engine times are passed on to the tag engine.
    // The schedule clock moves to the date and time of day (command 108).
    virtual void processTime(const QDate& /*date*/, const QTime& /*time*/,
                             std::int64_t /*engineTime*/)
    {
    }
    // Switches the schedule off or on again (command 34).
    virtual void setSuppressed(bool /*suppressed*/, std::int64_t /*engineTime*/) {}
    // Forgets the loaded day and what the schedule put in force (command 104).
    virtual void reset() {}
    // A new refresher over this schedule, reading the engine's time; null when there is none.
    virtual std::shared_ptr<Scheduling::ScheduleRefreshInterface>
    makeRefresher(const PlaybackEngine& /*engine*/)
    {
        return nullptr;
    }
};
