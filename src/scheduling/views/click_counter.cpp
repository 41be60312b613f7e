#include "scheduling/views/click_counter.h"

#include <QApplication>
#include <QMouseEvent>

#include <chrono>
#include <cmath>

namespace Scheduling {

namespace {

std::int64_t steadyMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Presses nearer than this (Manhattan, screen pixels) continue a sequence.
constexpr double clickProximity = 3.0;

} // namespace

ClickCounter::ClickCounter(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock(steadyMicroseconds))
{
}

int ClickCounter::registerPress(const QMouseEvent& event)
{
    const std::int64_t time = m_clock();
    const QPointF offset = event.screenPos() - m_screenPosition;
    const double distance = std::abs(offset.x()) + std::abs(offset.y());
    if (int(event.button()) == m_button && distance < clickProximity) {
        const double elapsedMs = double(time - m_lastPress) / 1000.0;
        m_count = elapsedMs > QApplication::doubleClickInterval() ? 1 : m_count + 1;
    } else {
        m_button = int(event.button());
        m_screenPosition = event.screenPos();
        m_count = 1;
    }
    m_lastPress = time;
    return m_count;
}

} // namespace Scheduling
