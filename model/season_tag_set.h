// A tag set that follows the season by annual dates; the schedule builder makes the events
// of its tags. It has no default tag, and changes its current tag at its update time of day.
#pragma once

#include "model/tag_set.h"

#include <QTime>

#include <chrono>

class SeasonTagSet : public TagSet
{
public:
    static int staticTypeCode() { return 508; }
    static constexpr std::chrono::milliseconds defaultFadeTime = std::chrono::minutes(5);

    SeasonTagSet();

    Type type() const override { return Type::Season; }
    bool allowsScheduleEdits() const override { return true; }
    bool hasDefaultTag() const override { return false; }

    // The time of day at which the current tag changes; midnight for a new set.
    const QTime& updateTime() const { return m_updateTime; }
    void setUpdateTime(const QTime& time) { m_updateTime = time; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    SeasonTagSet* clone() const override;

private:
    QTime m_updateTime{0, 0};
};

template <> inline Archive::ArrayId getArrayIdForType<SeasonTagSet>()
{
    return 46;
}
