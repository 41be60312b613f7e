// The part of a timeline the timeline views show: the timeline's length and the visible range,
// in milliseconds, with scrolling and zooming that keep a minimum span where the length allows.
// The scene editor owns one and sets its length from the timeline; the views redraw on
// scaleChanged. Beside it, the rounding of times to the grid the element editor and painter
// snap to when no element edge is near.
#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>

class TimescaleModel : public QObject
{
    Q_OBJECT
public:
    explicit TimescaleModel(QObject* parent = nullptr);
    ~TimescaleModel() override;

    std::int64_t length() const { return m_length; }
    std::int64_t visibleStart() const { return m_visibleStart; }
    std::int64_t visibleEnd() const { return m_visibleEnd; }
    std::int64_t minimumSpan() const { return m_minimumSpan; }

    void setLength(std::int64_t length);
    void setVisibleStart(std::int64_t time);
    void setVisibleEnd(std::int64_t time);
    // Moves the view to start at the time, keeping its span.
    void scrollTo(std::int64_t time);
    void setVisibleRange(std::int64_t start, std::int64_t end);
    // Power above 0 widens the view around the centre, below 0 narrows it (by 1.1 per step).
    void zoom(std::int64_t centre, int power);
    void showAll();
    bool isVisible(std::int64_t time) const;

signals:
    void scaleChanged(std::chrono::milliseconds start, std::chrono::milliseconds end);

private:
    // Stores a range limited to the length and the minimum span; emits when it changed.
    void storeRange(std::int64_t start, std::int64_t end);
    void announce();

    std::int64_t m_length = 0;
    std::int64_t m_visibleStart = 0;
    std::int64_t m_visibleEnd = 0;
    std::int64_t m_minimumSpan = 1000;
};

// The time on the nearest line of the grid drawn at that scale: steps of a power of ten of at
// least 10 ms spanning at least 4 pixels, refined to a half or a quarter when it spans 8 or 16.
std::int64_t roundToTimeGrid(std::int64_t time, double pixelsPerMs);
