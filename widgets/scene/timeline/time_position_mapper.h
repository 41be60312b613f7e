// The linear map between timeline milliseconds and widget pixels that the timeline view, the
// timescale and the element painter share. Both ranges are inclusive; integer arithmetic rounds
// half up, so neighbouring widgets agree on every pixel.
#pragma once

#include <cstdint>

class TimePositionMapper
{
public:
    // Each returns whether anything changed.
    bool setTimeRange(std::int64_t startTime, std::int64_t endTime);
    bool setPosRange(int startPos, int endPos);

    std::int64_t startTime() const { return m_startTime; }
    std::int64_t endTime() const { return m_endTime; }
    int startPos() const { return m_startPos; }
    int endPos() const { return m_endPos; }

    int timeToPos(std::int64_t time) const;
    std::int64_t posToTime(int pos) const;
    double pixelsPerMs() const;

    bool containsTime(std::int64_t time) const;
    bool containsPos(int pos) const;
    std::int64_t clampTime(std::int64_t time) const;
    int clampPos(int pos) const;

private:
    std::int64_t m_startTime = 0;
    std::int64_t m_endTime = 0;
    int m_startPos = 0;
    int m_endPos = 0;
};
