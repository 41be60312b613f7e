// One weekly open period of an opening-times tag set, with the id of the scheduled event that
// the schedule builder made for it (-1 until it has made one). Stored inside block 513 as start
// day, start time, end day, end time and id; the five fields without the block are also the
// form of a single period streamed on its own.
#pragma once

#include "model/open_period_times.h"

#include <cstdint>

class InStream;
class OutStream;

class OpenPeriod : public OpenPeriodTimes
{
public:
    static constexpr std::uint32_t noEvent = 0xFFFFFFFFu;
    static constexpr int staticTypeCode() { return 513; }

    OpenPeriod() = default;
    OpenPeriod(std::uint8_t startDay, const QTime& startTime, std::uint8_t endDay,
               const QTime& endTime)
        : OpenPeriodTimes(startDay, startTime, endDay, endTime)
    {
    }

    OpenPeriodTimes times() const { return *this; }
    void setTimes(const OpenPeriodTimes& times) { OpenPeriodTimes::operator=(times); }

    // The fields without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    // All five fields, the id included.
    bool operator==(const OpenPeriod& other) const
    {
        return OpenPeriodTimes::operator==(other) && id == other.id;
    }
    bool operator!=(const OpenPeriod& other) const { return !(*this == other); }

    std::uint32_t id = noEvent;
};
