// Counts the presses of one click sequence: presses of the same button close together in place
// and time. Times come from a monotonic clock, so that a step of the wall clock cannot split or
// join clicks.
#pragma once

#include <QPointF>

#include <cstdint>
#include <functional>

class QMouseEvent;

namespace Scheduling {

class ClickCounter
{
public:
    // Microseconds of a monotonic clock.
    using Clock = std::function<std::int64_t()>;

    // Without a clock, std::chrono::steady_clock.
    explicit ClickCounter(Clock clock = {});

    // The click count of the press, 1 for the first of a sequence.
    int registerPress(const QMouseEvent& event);
    std::int64_t now() const { return m_clock(); }
    std::int64_t lastPressTime() const { return m_lastPress; }
    int count() const { return m_count; }

private:
    Clock m_clock;
    QPointF m_screenPosition;
    std::int32_t m_button = 0;
    std::int32_t m_count = 0;
    std::int64_t m_lastPress = 0;
};

} // namespace Scheduling
