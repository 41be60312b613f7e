// What the tests of the engine's space, tag and schedule members share: scheduled events of a
// clock time and length, and a receiver of the tag and suppression events posted to the
// application object.
#pragma once

#include "components/lx_engine/playback/active_tags_change_event.h"
#include "components/lx_engine/playback/schedule_suppressed_change_event.h"

#include "scheduling/event/extent.h"
#include "scheduling/scheduling_event.h"

#include "archive/object_ptr.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>

#include <cstdint>
#include <vector>

namespace EngineMembers {

// An event of the tag or scene (kind 47 or 48) starting at a clock time of a day and lasting
// a number of seconds.
inline Archive::ObjectPtr<Tovik::SchedulingEvent>
scheduledEvent(std::uint32_t kind, std::uint32_t target, const QDate& date, const QTime& start,
               std::int64_t seconds)
{
    Scheduling::Extent extent;
    extent.setStartDate(date);
    extent.setStartTime(start);
    extent.setDuration(seconds);
    auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
    event->setTargetType(kind);
    event->setTargetId(target);
    event->setExtent(extent);
    return event;
}

// Keeps the active-tags and schedule-suppression events that reach the application object.
class TagAndScheduleEvents : public QObject
{
public:
    struct Tags
    {
        PlaybackAPI::ActiveTagsChangeEvent::Tags active;
        PlaybackAPI::ActiveTagsChangeEvent::Tags activated;
    };

    TagAndScheduleEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~TagAndScheduleEvents() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Delivers what was posted, then hands over what arrived.
    void deliver() { QCoreApplication::sendPostedEvents(QCoreApplication::instance()); }
    std::vector<Tags> takeTags()
    {
        deliver();
        std::vector<Tags> taken;
        taken.swap(m_tags);
        return taken;
    }
    std::vector<bool> takeSuppressions()
    {
        deliver();
        std::vector<bool> taken;
        taken.swap(m_suppressions);
        return taken;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != QCoreApplication::instance())
            return false;
        if (event->type() == PlaybackAPI::ActiveTagsChangeEvent::eventType()) {
            const auto* change = static_cast<const PlaybackAPI::ActiveTagsChangeEvent*>(event);
            m_tags.push_back({change->active, change->activated});
            return true;
        }
        if (event->type() == PlaybackAPI::ScheduleSuppressedChangeEvent::eventType()) {
            m_suppressions.push_back(
                static_cast<const PlaybackAPI::ScheduleSuppressedChangeEvent*>(event)->suppressed);
            return true;
        }
        return false;
    }

private:
    std::vector<Tags> m_tags;
    std::vector<bool> m_suppressions;
};

} // namespace EngineMembers
