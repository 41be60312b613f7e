// The panel of a timeline scene under edit: the row headers at the left, the timescale above
// the timeline view, a vertical scroll bar for the rows, and at the right the time column of
// the selected elements. Sideways wheel turns scroll the visible time; other turns scroll the
// rows.
#pragma once

#include <QWidget>

class QScrollBar;
class TimelineElementTimeWidget;
class TimelineRowsWidget;
class TimelineWidget;
class TimescaleWidget;
class TovikAppEngine;

class TimelineContextWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 31;
    static constexpr int timeColumnWidth = 300;

    // The engine's scene editor, time cursor and element painter must exist.
    explicit TimelineContextWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~TimelineContextWidget() override;

    TimelineElementTimeWidget* timeWidget() const { return m_timeWidget; }
    TimelineRowsWidget* rowsWidget() const { return m_rowsWidget; }
    TimelineWidget* timelineWidget() const { return m_timelineWidget; }
    TimescaleWidget* timescaleWidget() const { return m_timescaleWidget; }
    QScrollBar* scrollBar() const { return m_scrollBar; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void updateScrollRange();

    TovikAppEngine& m_engine;
    TimelineElementTimeWidget* m_timeWidget = nullptr;
    TimelineRowsWidget* m_rowsWidget = nullptr;
    TimelineWidget* m_timelineWidget = nullptr;
    TimescaleWidget* m_timescaleWidget = nullptr;
    QScrollBar* m_scrollBar = nullptr;
};
