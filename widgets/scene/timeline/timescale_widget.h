// The strip above the timeline view: a thin range bar showing which part of the timeline is
// visible, whose handles and body drag the visible start, end or whole range, and below it a
// time ruler with ticks and labels for the visible range. Pressing or dragging on the ruler
// moves the time cursor; Control with the wheel zooms, the wheel alone scrolls.
#pragma once

#include "widgets/scene/timeline/time_position_mapper.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

class TimeCursor;
class TimelineElEditor;
class TimescaleModel;

// Label step and tick step of the ruler, in ms, from the finest; the first whose label step
// holds a label is used.
extern const std::array<std::pair<std::int64_t, std::int64_t>, 18> timescaleTickSteps;

class TimescaleWidget : public QWidget
{
    Q_OBJECT
public:
    enum class Hit { None = 0, StartHandle = 1, EndHandle = 2, Range = 3, Ruler = 4 };

    TimescaleWidget(TimescaleModel& model, TimelineElEditor& elementEditor, TimeCursor& timeCursor,
                    QWidget* parent = nullptr);
    ~TimescaleWidget() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    Hit hit() const { return m_hit; }
    double labelWidth() const { return m_labelWidth; }
    // The (label step, tick step) for a visible span across a width with a label width; none
    // when the span needs more than the coarsest step or the width is 0.
    static std::optional<std::pair<std::int64_t, std::int64_t>>
    tickSteps(std::int64_t span, int labelWidth, int width);
    // Ruler geometry of the visible range across the widget.
    std::int64_t rulerTimeAt(double x) const;
    double rulerX(std::int64_t time) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double barX(std::int64_t time) const;
    std::int64_t barTime(double x) const;
    Hit hitTest(double x, double y);
    void moveCursorTo(double x);

    TimescaleModel& m_model;
    TimelineElEditor& m_elementEditor;
    TimeCursor& m_timeCursor;
    TimePositionMapper m_mapper;
    Hit m_hit = Hit::None;
    double m_grabOffset = 0.0;
    double m_labelWidth = 0.0;
};
