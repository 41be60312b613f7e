#include "widgets/scene/timeline/timescale_model.h"

#include <algorithm>
#include <cmath>

namespace {

std::int64_t notBelowZero(std::int64_t value)
{
    return value > 0 ? value : 0;
}

} // namespace

TimescaleModel::TimescaleModel(QObject* parent) : QObject(parent) {}

TimescaleModel::~TimescaleModel() = default;

void TimescaleModel::announce()
{
    emit scaleChanged(std::chrono::milliseconds(m_visibleStart),
                      std::chrono::milliseconds(m_visibleEnd));
}

void TimescaleModel::setLength(std::int64_t length)
{
    length = std::max<std::int64_t>(length, 0);
    if (length == m_length)
        return;
    m_length = length;
    m_visibleStart = std::min(m_visibleStart, length);
    m_visibleEnd = std::min(m_visibleEnd, length);
    announce();
}

void TimescaleModel::setVisibleStart(std::int64_t time)
{
    const std::int64_t start = notBelowZero(std::min(time, m_visibleEnd - m_minimumSpan));
    if (start == m_visibleStart)
        return;
    m_visibleStart = start;
    announce();
}

void TimescaleModel::setVisibleEnd(std::int64_t time)
{
    const std::int64_t end = std::max(m_visibleStart + m_minimumSpan, std::min(m_length, time));
    if (end == m_visibleEnd)
        return;
    m_visibleEnd = end;
    announce();
}

void TimescaleModel::scrollTo(std::int64_t time)
{
    const std::int64_t span = m_visibleEnd - m_visibleStart;
    const std::int64_t start = notBelowZero(std::min(m_length - span, time));
    if (start == m_visibleStart)
        return;
    m_visibleStart = start;
    m_visibleEnd = start + span;
    announce();
}

void TimescaleModel::storeRange(std::int64_t start, std::int64_t end)
{
    start = notBelowZero(std::min(std::min(start, end), m_length - m_minimumSpan));
    end = std::max(start + m_minimumSpan, std::min(m_length, end));
    if (start == m_visibleStart && end == m_visibleEnd)
        return;
    m_visibleStart = start;
    m_visibleEnd = end;
    announce();
}

void TimescaleModel::setVisibleRange(std::int64_t start, std::int64_t end)
{
    storeRange(start, end);
}

void TimescaleModel::zoom(std::int64_t centre, int power)
{
    if (power <= 0 && m_minimumSpan >= m_visibleEnd - m_visibleStart)
        return;
    const std::int64_t c = std::clamp(centre, m_visibleStart, m_visibleEnd);
    const double factor = std::pow(1.1, power);
    const auto newStart = std::int64_t(double(c) - double(c - m_visibleStart) * factor);
    const auto newEnd = std::int64_t(double(c) + double(m_visibleEnd - c) * factor);
    storeRange(newStart, newEnd);
}

void TimescaleModel::showAll()
{
    m_visibleStart = 0;
    m_visibleEnd = m_length;
    announce();
}

bool TimescaleModel::isVisible(std::int64_t time) const
{
    return m_visibleStart <= time && time <= m_visibleEnd;
}

std::int64_t roundToTimeGrid(std::int64_t time, double pixelsPerMs)
{
    double step = std::pow(10.0, std::ceil(std::log10(4.0 / pixelsPerMs)));
    step = std::max(step, 10.0);
    if (step * pixelsPerMs >= 16)
        step *= 0.25;
    else if (step * pixelsPerMs >= 8)
        step *= 0.5;
    if (step == 0)
        return time;
    return std::int64_t(std::round(double(time) / step) * step);
}
