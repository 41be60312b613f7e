// The central area of a timeline scene's panel: one band per row of the row model with the
// timeline's elements drawn along the time axis and the time cursor's line. The mouse selects
// elements (Control toggles), drags their bodies and edges, and scrubs the cursor over empty
// space; Control with the wheel zooms around the pointer; Escape cancels a drag. While the
// element painter is active the mouse places new elements instead: rows that refuse its preset
// are hatched and the span being dragged shows as a preview. The panel's scroll bar sets the
// vertical offset.
#pragma once

#include "widgets/scene/timeline/time_position_mapper.h"
#include "widgets/scene/timeline/timeline_el_editor.h"
#include "widgets/scene/timeline/timeline_row_model.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <optional>

class QAction;
class QPainter;
class TimeCursor;
class TimelineElementPainter;
class TimescaleModel;

class TimelineWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    // Without a painter the view only selects and drags.
    TimelineWidget(TimelineRowModel& rowModel, TimelineElEditor& elementEditor,
                   TimelineElementPainter* painter, TimescaleModel& timescaleModel,
                   TimeCursor& timeCursor, int rowHeight, QWidget* parent = nullptr);
    ~TimelineWidget() override;

    void setScrollOffset(int y);
    int scrollOffset() const { return m_scrollOffset; }
    const TimePositionMapper& timePositionMapper() const { return m_mapper; }
    QAction* selectAllAction() const { return m_selectAllAction; }
    // The row at a widget y, none past the last row.
    std::optional<TimelineRowModel::RowKey> rowAt(int y) const;

    void retranslate() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void syncMarker();
    void onRowsChanged();
    void updateHover(const QPoint& pos);
    void scrubTo(int x);
    bool painterActive() const;
    void paintPainterOverlay(QPainter& painter, int row, int y);
    void paintPreview(QPainter& painter);
    void painterPress(QMouseEvent* event);
    void painterMove(QMouseEvent* event);
    void painterRelease(QMouseEvent* event);
    void trackPointerAt(const QPoint& pos);
    // Every release ends so.
    void endPress();

    TimelineRowModel& m_rowModel;
    TimelineElEditor& m_elementEditor;
    TimelineElementPainter* m_painter;
    TimescaleModel& m_timescaleModel;
    TimeCursor& m_timeCursor;
    TimePositionMapper m_mapper;
    QAction* m_selectAllAction;
    int m_rowHeight;
    int m_scrollOffset = 0;

    // The selection a release applies unless a drag starts first.
    struct PendingSelection
    {
        std::int64_t markerTime = 0;
        std::int32_t elementId = -1;
        int flags = 0;
        bool pending = false;
    } m_pendingSelection;
    QPoint m_pressPos;
    bool m_pressPending = false;
    TimelineElHit m_hoverHit;
    bool m_hoverValid = false;
};
