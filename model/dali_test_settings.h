// The DALI emergency test settings of a bus or of the project: two flags and the schedules of
// the function test (kind 0) and of the duration test (any other kind).
#pragma once

#include "model/dali_test_schedule.h"

class InStream;
class OutStream;

class DaliTestSettings
{
public:
    static constexpr int staticTypeCode() { return 206; }

    const DaliTestSchedule& testSchedule(int kind) const
    {
        return kind == 0 ? functionTestSchedule : durationTestSchedule;
    }
    // Kinds other than 0 and 1 change nothing.
    void setTestSchedule(int kind, const DaliTestSchedule& schedule);

    // The two flags, then both schedules in their tags (188).
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const DaliTestSettings& other) const
    {
        return firstFlag == other.firstFlag && secondFlag == other.secondFlag &&
               functionTestSchedule == other.functionTestSchedule &&
               durationTestSchedule == other.durationTestSchedule;
    }
    bool operator!=(const DaliTestSettings& other) const { return !(*this == other); }

    bool firstFlag = false;
    bool secondFlag = false;
    DaliTestSchedule functionTestSchedule;
    DaliTestSchedule durationTestSchedule;
};
