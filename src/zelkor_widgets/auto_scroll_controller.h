// Scrolls a scroll area by itself while the user drags near or beyond an edge of its viewport.
// The view asks scrollForPosition and starts the controller; a timer then moves the scroll bars
// in steps that grow with the pointer's distance beyond the edge, until the pointer leaves the
// edge zones, the view stops it, or a scroll bar no longer changes.
#pragma once

#include <QAbstractScrollArea>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <chrono>

class AutoScrollController : public QObject
{
    Q_OBJECT
public:
    enum Direction { Horizontal = 1, Vertical = 2 };

    struct Margins
    {
        int left = 16;
        int top = 16;
        int right = 16;
        int bottom = 16;
    };

    explicit AutoScrollController(QAbstractScrollArea* scrollArea, QObject* parent = nullptr);

    bool isEnabled() const { return m_enabled; }
    // Disabling stops a running scroll at once.
    void setEnabled(bool enabled);
    // Used by the next start.
    void setInterval(std::chrono::milliseconds interval);
    bool isActive() const { return m_timerId != 0; }

    // Whether the viewport position lies in an edge zone; it does not scroll.
    bool scrollForPosition(const QPoint& position) const;
    // Replaces the active directions and starts the timer unless it runs.
    void start(int directions);
    // Clears the given directions; without any left the timer stops.
    void stop(int directions);

    int directions = 0;
    Margins margins;
    int rampDistance = 64;
    int minimumStep = 16;
    int maximumStep = 64;

signals:
    // The requested change of the horizontal and vertical scroll bar values of one tick.
    void scrolled(QPoint delta);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int stepFor(int distance) const;
    void killScrollTimer();

    bool m_enabled = true;
    int m_timerId = 0;
    std::chrono::milliseconds m_interval{50};
    // Not owned; cleared when the area is deleted first.
    QPointer<QAbstractScrollArea> m_scrollArea;
};
