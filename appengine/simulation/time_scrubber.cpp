#include "appengine/simulation/time_scrubber.h"

#include "appengine/simulation/time_cursor_access.h"

#include <QTimer>

TimeScrubber::TimeScrubber(TimeCursorAccess& cursor, QObject* parent)
    : QObject(parent), m_cursor(&cursor), m_timer(new QTimer(this))
{
    m_timer->setInterval(100);
    connect(m_cursor, &TimeCursorAccess::timeTypeChanged, this, &TimeScrubber::onTimeTypeChanged);
    connect(m_timer, &QTimer::timeout, this, &TimeScrubber::emitCurrentTime);
}

void TimeScrubber::onTimeTypeChanged()
{
    const std::optional<int> kind = m_cursor->currentKind();
    if (!kind || *kind != TimeCursorAccess::Drag) {
        emit finished();
        m_timer->stop();
        return;
    }
    m_timer->start();
    emitCurrentTime();
    emit started();
}

void TimeScrubber::emitCurrentTime()
{
    if (const std::optional<std::int64_t> time = m_cursor->currentTime())
        emit timeChanged(*time);
}
