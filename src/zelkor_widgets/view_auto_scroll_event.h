// Sent by a canvas view to its scene after each auto-scroll step, with the step in scene units.
#pragma once

#include <QEvent>
#include <QPointF>

class ViewAutoScrollEvent : public QEvent
{
public:
    explicit ViewAutoScrollEvent(const QPointF& offset);

    // Registered on first use.
    static QEvent::Type type();

    QPointF offset() const { return m_offset; }

private:
    QPointF m_offset;
};
