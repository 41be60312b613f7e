// The common part of the tag sets whose current tag changes once a day at an update time of day
// (season and type-of-day tag sets): the schedule builder makes the events of their tags, and they
// have no default tag.
#pragma once

#include "model/tag_set.h"

#include <QTime>

class DailyUpdateTagSet : public TagSet
{
public:
    bool allowsScheduleEdits() const override { return true; }
    bool hasDefaultTag() const override { return false; }

    // The time of day at which the current tag changes; midnight for a new set.
    const QTime& updateTime() const { return m_updateTime; }
    void setUpdateTime(const QTime& time) { m_updateTime = time; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;

private:
    QTime m_updateTime{0, 0};
};
