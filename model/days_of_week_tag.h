// A tag that is active on chosen days of the week: the tags of type-of-day sets. Week days are
// numbered 0 Sunday to 6 Saturday; 7 stands for no day. The schedule builder walks the days with
// firstDay, then nextDay until it answers 7.
#pragma once

#include "model/auto_scheduled_object.h"
#include "model/tag.h"

#include <bitset>
#include <cstddef>
#include <cstdint>

class DaysOfWeekTag : public Tag, public AutoScheduledObject
{
public:
    static int staticTypeCode() { return 505; }
    static constexpr std::uint8_t dayCount = 7;
    static constexpr std::uint8_t noDay = 7;

    // Days above 6 are ignored.
    void setDay(std::uint8_t day, bool on);
    void setDays(const std::uint8_t* days, std::size_t count, bool on);
    bool isDaySet(std::uint8_t day) const;
    // The lowest set day, 7 when none is set.
    std::uint8_t firstDay() const;
    // The lowest set day after the given one, 7 when there is none (no wrap to Sunday).
    std::uint8_t nextDay(std::uint8_t day) const;
    // Bit i set: the tag is active on day i.
    std::uint8_t dayMask() const { return static_cast<std::uint8_t>(m_days.to_ulong()); }

    // After the tag part: block 19 holding the mask byte (bit 7 written 0, ignored on reading),
    // then the scheduled event.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    DaysOfWeekTag* clone() const override;

private:
    std::bitset<dayCount> m_days;
};

template <> inline Archive::ArrayId getArrayIdForType<DaysOfWeekTag>()
{
    return 47;
}
