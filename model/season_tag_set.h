// A tag set that follows the season by annual dates; the schedule builder makes the events
// of its tags. It has no default tag, and changes its current tag at its update time of day.
#pragma once

#include "model/daily_update_tag_set.h"

#include <chrono>

class SeasonTagSet : public DailyUpdateTagSet
{
public:
    static int staticTypeCode() { return 508; }
    static constexpr std::chrono::milliseconds defaultFadeTime = std::chrono::minutes(5);

    SeasonTagSet();

    Type type() const override { return Type::Season; }
    int typeCode() const override { return staticTypeCode(); }
    SeasonTagSet* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<SeasonTagSet>()
{
    return 46;
}
