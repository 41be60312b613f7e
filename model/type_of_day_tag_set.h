// A tag set that follows the type of day (working day, weekend, holiday, ...) by days of the week;
// the schedule builder makes the events of its tags. It has no default tag, and changes its current
// tag at its update time of day.
#pragma once

#include "model/daily_update_tag_set.h"

#include <chrono>

class TypeOfDayTagSet : public DailyUpdateTagSet
{
public:
    static int staticTypeCode() { return 506; }
    static constexpr std::chrono::milliseconds defaultFadeTime = std::chrono::minutes(5);

    TypeOfDayTagSet();

    Type type() const override { return Type::TypeOfDay; }
    int typeCode() const override { return staticTypeCode(); }
    TypeOfDayTagSet* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<TypeOfDayTagSet>()
{
    return 46;
}
