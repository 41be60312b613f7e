// A tag set that switches between day and night at time-of-day tags (fixed times or sun
// events); the schedule builder makes their events. Its default tag may be scheduled.
#pragma once

#include "model/tag_set.h"

class DayNightTagSet : public TagSet
{
public:
    static int staticTypeCode() { return 458; }

    DayNightTagSet();

    Type type() const override { return Type::DayNight; }
    bool allowsScheduleEdits() const override { return true; }

    void streamIn(InStream& in) override;
    int typeCode() const override { return staticTypeCode(); }
    DayNightTagSet* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<DayNightTagSet>()
{
    return 46;
}
