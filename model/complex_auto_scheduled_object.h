// The second base of the tags whose rule makes several scheduled events (the open tag of an
// opening-times set, one event per open period): the ids of the events that the schedule
// builder generated, in the order it appended them.
#pragma once

#include <cstdint>
#include <vector>

class InStream;
class OutStream;

class ComplexAutoScheduledObject
{
public:
    const std::vector<std::uint32_t>& scheduledEventIds() const { return m_scheduledEventIds; }
    void setScheduledEventIds(const std::vector<std::uint32_t>& eventIds)
    {
        m_scheduledEventIds = eventIds;
    }
    void appendScheduledEvent(std::uint32_t eventId) { m_scheduledEventIds.push_back(eventId); }
    bool hasScheduledEvent(std::uint32_t eventId) const;
    // Removes every copy of the id, keeping the order of the rest.
    void removeScheduledEvent(std::uint32_t eventId);

protected:
    // Block 6: the count, then the ids.
    void readScheduledEvents(InStream& in);
    void writeScheduledEvents(OutStream& out) const;

private:
    std::vector<std::uint32_t> m_scheduledEventIds;
};
