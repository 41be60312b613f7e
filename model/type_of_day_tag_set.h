// A tag set that follows the type of day (working day, weekend, holiday, ...) by days of the week;
// the schedule builder makes the events of its tags. It has no default tag, and changes its current
// tag at its update time of day.
#pragma once

#include "model/tag_set.h"

#include <QTime>

#include <chrono>

class TypeOfDayTagSet : public TagSet
{
public:
    static int staticTypeCode() { return 506; }
    static constexpr std::chrono::milliseconds defaultFadeTime = std::chrono::minutes(5);

    TypeOfDayTagSet();

    Type type() const override { return Type::TypeOfDay; }
    bool allowsScheduleEdits() const override { return true; }
    bool hasDefaultTag() const override { return false; }

    // The time of day at which the current tag changes; midnight for a new set.
    const QTime& updateTime() const { return m_updateTime; }
    void setUpdateTime(const QTime& time) { m_updateTime = time; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    TypeOfDayTagSet* clone() const override;

private:
    QTime m_updateTime{0, 0};
};

template <> inline Archive::ArrayId getArrayIdForType<TypeOfDayTagSet>()
{
    return 46;
}
