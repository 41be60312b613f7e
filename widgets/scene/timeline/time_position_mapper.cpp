#include "widgets/scene/timeline/time_position_mapper.h"

#include <algorithm>

bool TimePositionMapper::setTimeRange(std::int64_t startTime, std::int64_t endTime)
{
    if (startTime == m_startTime && endTime == m_endTime)
        return false;
    m_startTime = startTime;
    m_endTime = endTime;
    return true;
}

bool TimePositionMapper::setPosRange(int startPos, int endPos)
{
    if (startPos == m_startPos && endPos == m_endPos)
        return false;
    m_startPos = startPos;
    m_endPos = endPos;
    return true;
}

int TimePositionMapper::timeToPos(std::int64_t time) const
{
    const std::int64_t span = m_endTime - m_startTime;
    if (span <= 0)
        return m_startPos;
    const std::int64_t width = std::int64_t(m_endPos) - m_startPos;
    return int(m_startPos + ((time - m_startTime) * width + span / 2) / span);
}

std::int64_t TimePositionMapper::posToTime(int pos) const
{
    const std::int64_t width = std::int64_t(m_endPos) - m_startPos;
    if (width <= 0)
        return m_startTime;
    const std::int64_t span = m_endTime - m_startTime;
    return m_startTime + ((std::int64_t(pos) - m_startPos) * span + width / 2) / width;
}

double TimePositionMapper::pixelsPerMs() const
{
    if (m_endTime == m_startTime)
        return 0.0;
    return double(m_endPos - m_startPos) / double(m_endTime - m_startTime);
}

bool TimePositionMapper::containsTime(std::int64_t time) const
{
    return time >= m_startTime && time <= m_endTime;
}

bool TimePositionMapper::containsPos(int pos) const
{
    return pos >= m_startPos && pos <= m_endPos;
}

std::int64_t TimePositionMapper::clampTime(std::int64_t time) const
{
    return std::max(m_startTime, std::min(time, m_endTime));
}

int TimePositionMapper::clampPos(int pos) const
{
    return std::max(m_startPos, std::min(pos, m_endPos));
}
