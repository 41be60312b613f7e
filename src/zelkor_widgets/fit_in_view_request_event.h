// Sent by a scene to its views: the view zooms to the scene rectangle.
#pragma once

#include <QEvent>
#include <QRectF>

class FitInViewRequestEvent : public QEvent
{
public:
    explicit FitInViewRequestEvent(const QRectF& rect);

    // Registered on first use.
    static QEvent::Type type();

    QRectF rect() const { return m_rect; }

private:
    QRectF m_rect;
};
