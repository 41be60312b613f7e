// The second base of the tags whose rule makes one scheduled event (fixed or astronomical time,
// days of the week, annual date): the id of the event that the schedule builder generated for
// the tag, so that the next rebuild updates that event instead of making a second one.
#pragma once

#include <cstdint>

class InStream;
class OutStream;

class AutoScheduledObject
{
public:
    static constexpr std::uint32_t noEvent = 0xFFFFFFFFu;

    std::uint32_t scheduledEventId() const { return m_scheduledEventId; }
    void setScheduledEventId(std::uint32_t eventId) { m_scheduledEventId = eventId; }

protected:
    // One u32; archives before version 363 have none and leave the id as it is.
    void readScheduledEvent(InStream& in);
    void writeScheduledEvent(OutStream& out) const;

private:
    std::uint32_t m_scheduledEventId = noEvent;
};
