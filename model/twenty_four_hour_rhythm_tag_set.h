// A tag set that steps through the day at time-of-day tags; it has no default tag.
#pragma once

#include "model/tag_set.h"

class TwentyFourHourRhythmTagSet : public TagSet
{
public:
    static int staticTypeCode() { return 463; }

    TwentyFourHourRhythmTagSet();

    Type type() const override { return Type::TwentyFourHourRhythm; }
    bool allowsScheduleEdits() const override { return true; }
    bool hasDefaultTag() const override { return false; }

    int typeCode() const override { return staticTypeCode(); }
    TwentyFourHourRhythmTagSet* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<TwentyFourHourRhythmTagSet>()
{
    return 46;
}
