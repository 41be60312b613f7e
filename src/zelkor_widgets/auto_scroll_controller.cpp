#include "zelkor_widgets/auto_scroll_controller.h"

#include "zelkor_widgets/cursor_position_source.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTimerEvent>

#include <algorithm>

AutoScrollController::AutoScrollController(QAbstractScrollArea* scrollArea, QObject* parent)
    : QObject(parent), m_scrollArea(scrollArea)
{
}

void AutoScrollController::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled) {
        directions = 0;
        killScrollTimer();
    }
}

void AutoScrollController::setInterval(std::chrono::milliseconds interval)
{
    m_interval = interval;
}

bool AutoScrollController::scrollForPosition(const QPoint& position) const
{
    if (!m_enabled || !m_scrollArea)
        return false;
    const QSize size = m_scrollArea->viewport()->size();
    return position.x() < margins.left || position.x() >= size.width() - 1 - margins.right ||
           position.y() < margins.top || position.y() >= size.height() - 1 - margins.bottom;
}

void AutoScrollController::start(int newDirections)
{
    if (!m_enabled)
        return;
    if (m_timerId == 0)
        m_timerId = startTimer(m_interval, Qt::CoarseTimer);
    directions = newDirections;
}

void AutoScrollController::stop(int cleared)
{
    directions &= ~cleared;
    if ((directions & (Horizontal | Vertical)) == 0)
        killScrollTimer();
}

void AutoScrollController::killScrollTimer()
{
    if (m_timerId == 0)
        return;
    killTimer(m_timerId);
    m_timerId = 0;
}

int AutoScrollController::stepFor(int distance) const
{
    if (rampDistance == 0)
        return minimumStep;
    const double fraction = std::min(1.0, double(distance) / rampDistance);
    return int((maximumStep - minimumStep) * fraction + minimumStep);
}

void AutoScrollController::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId || m_timerId == 0) {
        QObject::timerEvent(event);
        return;
    }
    if (!m_scrollArea) {
        directions = 0;
        killScrollTimer();
        return;
    }
    QWidget* viewport = m_scrollArea->viewport();
    const int width = viewport->width();
    const int height = viewport->height();
    const QPoint cursor = viewport->mapFromGlobal(CursorPositionSource::position());
    QScrollBar* horizontalBar = m_scrollArea->horizontalScrollBar();
    QScrollBar* verticalBar = m_scrollArea->verticalScrollBar();
    const int h = horizontalBar->value();
    const int v = verticalBar->value();

    // The new value along one axis for a pointer coordinate and the zone limits of that axis.
    const auto next = [this](int value, int coordinate, int length, int low, int high) {
        if (coordinate < low)
            return value - stepFor(coordinate < 0 ? -coordinate : 0);
        if (coordinate >= length - 1 - high) {
            const int beyond = coordinate - (length - 1);
            return value + stepFor(beyond > 0 ? beyond : 0);
        }
        return value;
    };
    int newH =
        (directions & Horizontal) ? next(h, cursor.x(), width, margins.left, margins.right) : h;
    int newV =
        (directions & Vertical) ? next(v, cursor.y(), height, margins.top, margins.bottom) : v;

    // A bar held at its end no longer changes: that direction stops like one whose pointer left
    // its zone, and no movement is reported for it.
    if (newH != h) {
        horizontalBar->setValue(newH);
        if (horizontalBar->value() == h)
            newH = h;
    }
    if (newV != v) {
        verticalBar->setValue(newV);
        if (verticalBar->value() == v)
            newV = v;
    }
    if (newH == h)
        directions &= ~Horizontal;
    if (newV == v)
        directions &= ~Vertical;
    if ((directions & (Horizontal | Vertical)) == 0)
        killScrollTimer();
    if (newH == h && newV == v)
        return;
    emit scrolled(QPoint(newH - h, newV - v));
}
