// The interface of the event time page's panels (start, end, recurrence): the edited event, the
// occurrence (a valid instance date) or the series (a null one), and the generator kind, which
// says whether the user made the event (255) or which tag-set behaviour keeps it. Panels re-read
// the event on refresh and push every user input as one undo command on the engine's manager;
// they never write their own state back.
#pragma once

#include "commands/tovik_undo_manager.h"

#include "operations/schedule_generator_kind.h"

#include "scheduling/event/astro_time.h"
#include "scheduling/event/extent.h"

#include "archive/const_object_ptr.h"
#include "archive/object_base.h"

#include <QDate>
#include <QTime>

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class TovikAppEngine;

namespace Tovik {
class SchedulingEvent;
}

class ScheduledEventEditor
{
public:
    static const QTime defaultStartTime;
    static const Scheduling::AstroTime defaultStartAstroTime;

    explicit ScheduledEventEditor(TovikAppEngine& engine);
    virtual ~ScheduledEventEditor();

    // Stores the three values and calls eventAssigned; when any differs, resets the held values
    // and refreshes.
    virtual void setEvent(Archive::ObjectId eventId, std::uint8_t generatorKind,
                          const QDate& instanceDate);
    virtual void eventAssigned() {}
    virtual void refresh(Archive::ObjectId eventId) = 0;
    virtual void resetHeldValues() {}

    Archive::ObjectId eventId() const { return m_eventId; }
    const QDate& instanceDate() const { return m_instanceDate; }
    std::uint8_t generatorKind() const { return m_generatorKind; }

    // The tag the event activates, or -1 when it activates no tag.
    std::int64_t tagId() const;
    // The tag set owning that tag.
    std::uint32_t tagSetId() const;
    // Empty when the event does not exist; the occurrence on the instance date, else the
    // series' base extent.
    std::optional<Scheduling::Extent> currentExtent() const;

protected:
    Archive::ConstObjectPtr<Tovik::SchedulingEvent> findEvent() const;
    // Pushes on the engine's undo manager; false without one or when the command refuses.
    template <class Command> bool push(std::unique_ptr<Command> command) const
    {
        TovikUndoManager* undo = undoManager();
        return undo && undo->push(command);
    }
    TovikUndoManager* undoManager() const;
    TovikAppEngine& engine() const { return m_engine; }

private:
    TovikAppEngine& m_engine;
    Archive::ObjectId m_eventId = Archive::INVALID_OBJECT;
    QDate m_instanceDate;
    std::uint8_t m_generatorKind = 255;
};

// The weekday (0 Sunday .. 6 Saturday) of the lowest day flag (bit 0 Monday) in days; 7 for none.
int firstWeekdayOfDayFlags(std::uint8_t days);
// The label's text in the style's Negative colour in every colour group.
void setNegativeTextColour(QLabel* label);
