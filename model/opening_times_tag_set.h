// A tag set that keeps a site's weekly opening hours: its default tag (position 0) stands for
// closed, the open tag (a `ComplexScheduleTag` at position 1) is active during the open periods.
// The schedule builder makes one weekly event per period, writes its id into the period (the
// first period without an id at each step) and appends the same id to the open tag.
#pragma once

#include "model/open_period.h"
#include "model/tag_set.h"

#include <QTime>

#include <cstdint>
#include <vector>

class OpeningTimesTagSet : public TagSet
{
public:
    static int staticTypeCode() { return 512; }

    OpeningTimesTagSet();

    Type type() const override { return Type::OpeningTimes; }
    bool allowsScheduleEdits() const override { return true; }

    const std::vector<OpenPeriod>& openPeriods() const { return m_openPeriods; }
    void setOpenPeriods(const std::vector<OpenPeriod>& periods) { m_openPeriods = periods; }
    // Appends a period without an event id; the reference lasts until the list changes.
    OpenPeriod& addOpenPeriod(std::uint8_t startDay, const QTime& start, std::uint8_t endDay,
                              const QTime& end);
    // Erases the first period with the id; nothing when there is none.
    void removeOpenPeriod(std::uint32_t id);
    // The first period with the id, null when there is none.
    OpenPeriod* findEntry(std::uint32_t id);
    const OpenPeriod* findEntry(std::uint32_t id) const;

    // After the base form: the periods as block 6 of 513 records.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    OpeningTimesTagSet* clone() const override;

private:
    std::vector<OpenPeriod> m_openPeriods;
};

template <> inline Archive::ArrayId getArrayIdForType<OpeningTimesTagSet>()
{
    return 46;
}
