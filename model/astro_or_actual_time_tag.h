// A tag that becomes active at a time of day: a fixed time (hour and minute) or a sun event with
// an offset in minutes. The tags of day-or-night and 24-hour-rhythm sets; the schedule builder
// makes one event for each.
#pragma once

#include "model/astronomical_event.h"
#include "model/auto_scheduled_object.h"
#include "model/tag.h"

#include <QTime>

#include <chrono>
#include <cstdint>

class AstroOrActualTimeTag : public Tag, public AutoScheduledObject
{
public:
    static int staticTypeCode() { return 459; }
    // The largest offset before or after an event: one day.
    static constexpr std::chrono::minutes maxAstroOffset{1440};

    AstronomicalEvent getAstronomicalEvent() const { return m_event; }
    // Whether the event is a sun event rather than a fixed time.
    bool isAstronomical() const { return isAstronomical(m_event); }
    static bool isAstronomical(AstronomicalEvent event)
    {
        return event != AstronomicalEvent::FixedTime;
    }
    // Stores the event and clears the time: offset 0, or 00:00 for a fixed time.
    void setAstronomicalEvent(AstronomicalEvent event);

    // 0 for a fixed time.
    std::chrono::minutes getAstroOffset() const;
    // Only on a sun event and within one day either side; otherwise nothing changes.
    void setAstroOffset(std::chrono::minutes offset);

    // Hour and minute of a fixed time; an invalid time for a sun event.
    QTime actualTime() const;
    // A valid time makes the tag a fixed-time tag at its hour and minute; an invalid one
    // changes nothing.
    void setActualTime(const QTime& time);

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    AstroOrActualTimeTag* clone() const override;

private:
    AstronomicalEvent m_event = AstronomicalEvent::FixedTime;
    std::uint8_t m_hour = 0;
    std::uint8_t m_minute = 0;
    std::int16_t m_offset = 0;
};

template <> inline Archive::ArrayId getArrayIdForType<AstroOrActualTimeTag>()
{
    return 47;
}
