// A tag that becomes active on one date each year: the tags of season sets. A new tag stands for
// 1 January.
#pragma once

#include "model/auto_scheduled_object.h"
#include "model/tag.h"

#include <QDate>

#include <cstdint>

class AnnualEventTag : public Tag, public AutoScheduledObject
{
public:
    static int staticTypeCode() { return 507; }

    std::uint8_t day() const { return m_day; }
    // 1 = January.
    std::uint8_t month() const { return m_month; }
    void setDate(std::uint8_t day, std::uint8_t month)
    {
        m_day = day;
        m_month = month;
    }
    // 0 = January.
    int monthIndex() const { return m_month - 1; }
    void setMonthIndex(int index) { m_month = static_cast<std::uint8_t>(index + 1); }

    // Whether day and month form a date of some year (29 February counts).
    bool isValidDate() const;
    // The next date on or after today on which the tag falls; a null date when day and month
    // form no date. 29 February falls in every year divisible by four that the calendar has.
    QDate nextOccurrence(const QDate& today) const;
    QDate nextOccurrence() const;

    // After the tag part: day, month, then the scheduled event.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    AnnualEventTag* clone() const override;

private:
    std::uint8_t m_day = 1;
    std::uint8_t m_month = 1;
};

template <> inline Archive::ArrayId getArrayIdForType<AnnualEventTag>()
{
    return 47;
}
