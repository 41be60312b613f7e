#include "widgets/scene/timeline/timeline_widget.h"

#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/timeline_element_painter.h"
#include "widgets/scene/timeline/timeline_row_renderer.h"
#include "widgets/scene/timeline/timescale_model.h"

#include "widgets/theme_brushes.h"
#include "widgets/tovik_style.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <limits>

using TimeType = TimeCursor::TimeType;

TimelineWidget::TimelineWidget(TimelineRowModel& rowModel, TimelineElEditor& elementEditor,
                               TimelineElementPainter* painter, TimescaleModel& timescaleModel,
                               TimeCursor& timeCursor, int rowHeight, QWidget* parent)
    : TranslatableWidget(parent), m_rowModel(rowModel), m_elementEditor(elementEditor),
      m_painter(painter), m_timescaleModel(timescaleModel), m_timeCursor(timeCursor),
      m_selectAllAction(new QAction(this)), m_rowHeight(rowHeight)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::WheelFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu;
        menu.addAction(m_selectAllAction);
        menu.exec(mapToGlobal(pos));
    });
    m_selectAllAction->setShortcut(QKeySequence::SelectAll);
    m_selectAllAction->setShortcutVisibleInContextMenu(true);
    m_selectAllAction->setEnabled(m_rowModel.getElementCount() != 0);
    connect(m_selectAllAction, &QAction::triggered, &m_elementEditor, &TimelineElEditor::selectAll);

    connect(&m_timeCursor, &TimeCursorAccess::timeChanged, this, [this] { update(); });
    if (m_painter) {
        connect(m_painter, &TimelineElementPainter::presetTemplateIdChanged, this,
                [this] { update(); });
        connect(m_painter, &TimelineElementPainter::activeChanged, this, [this] { update(); });
    }
    connect(&m_elementEditor, &TimelineElEditor::selectionChanged, this, [this] {
        syncMarker();
        update();
    });
    connect(&m_rowModel, &TimelineRowModel::modelReset, this, &TimelineWidget::onRowsChanged);
    connect(&m_rowModel, qOverload<const bitvector&>(&TimelineRowModel::elementsAdded), this,
            &TimelineWidget::onRowsChanged);
    connect(&m_rowModel, &TimelineRowModel::elementsChanged, this, &TimelineWidget::onRowsChanged);
    connect(&m_rowModel, qOverload<const bitvector&>(&TimelineRowModel::elementsDeleted), this,
            &TimelineWidget::onRowsChanged);
    connect(&m_timescaleModel, &TimescaleModel::scaleChanged, this,
            [this](std::chrono::milliseconds start, std::chrono::milliseconds end) {
                if (m_mapper.setTimeRange(start.count(), end.count()))
                    update();
            });
    m_mapper.setTimeRange(m_timescaleModel.visibleStart(), m_timescaleModel.visibleEnd());
}

TimelineWidget::~TimelineWidget() = default;

void TimelineWidget::retranslate()
{
    m_selectAllAction->setText(tr("Select all"));
}

void TimelineWidget::setScrollOffset(int y)
{
    m_scrollOffset = y;
    update();
}

std::optional<TimelineRowModel::RowKey> TimelineWidget::rowAt(int y) const
{
    if (m_rowHeight <= 0 || y + m_scrollOffset < 0)
        return std::nullopt;
    return m_rowModel.getRowKey((y + m_scrollOffset) / m_rowHeight);
}

void TimelineWidget::syncMarker()
{
    const bitvector& selection = m_elementEditor.selection();
    if (selection.none()) {
        m_timeCursor.clearTime(TimeType::Marker);
        return;
    }
    std::int64_t earliest = std::numeric_limits<std::int64_t>::max();
    for (auto id = selection.find_first(); id != bitvector::npos; id = selection.find_next(id))
        earliest = std::min(earliest, m_elementEditor.getStartTime(std::uint32_t(id)));
    m_timeCursor.setTime(earliest, TimeType::Marker);
}

void TimelineWidget::onRowsChanged()
{
    if (m_timeCursor.timeType() != TimeType::Pointer)
        syncMarker();
    m_selectAllAction->setEnabled(m_rowModel.getElementCount() != 0);
    update();
}

bool TimelineWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
        event->accept();
        return true;
    }
    return TranslatableWidget::event(event);
}

void TimelineWidget::resizeEvent(QResizeEvent* event)
{
    m_mapper.setPosRange(0, width());
    QWidget::resizeEvent(event);
}

void TimelineWidget::paintEvent(QPaintEvent*)
{
    if (m_rowModel.getTimelineId() < 0 || width() <= 0 || height() <= 0 || m_rowHeight <= 0)
        return;
    QPainter painter(this);
    const QPalette& colours = palette();
    const QPen separator(colours.color(QPalette::AlternateBase));
    const double h = separator.widthF() / 2.0;
    const int rowCount = int(m_rowModel.rows().size());
    int i = std::max(0, m_scrollOffset / m_rowHeight);
    int y = m_rowHeight * i - m_scrollOffset;
    while (i < rowCount && y < height()) {
        painter.setPen(separator);
        painter.drawLine(QPointF(0, y + h), QPointF(width(), y + h));
        if (const TimelineRowModel::Boundaries* boundaries = m_rowModel.getRowBoundariesAt(i)) {
            TimelineRowRenderer renderer(m_rowModel, m_mapper, m_elementEditor, y, m_rowHeight);
            renderer.paintRow(painter, *boundaries);
        }
        paintPainterOverlay(painter, i, y);
        y += m_rowHeight;
        ++i;
    }
    painter.setPen(separator);
    painter.drawLine(QPointF(0, y + h), QPointF(width(), y + h));
    paintPreview(painter);

    if (const auto time = m_timeCursor.time()) {
        const int x = m_mapper.timeToPos(*time);
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawLine(x, 0, x, height());
    }
}

bool TimelineWidget::painterActive() const
{
    return m_painter && m_painter->isActive();
}

void TimelineWidget::paintPainterOverlay(QPainter& painter, int row, int y)
{
    if (!painterActive())
        return;
    const auto key = m_rowModel.getRowKey(row);
    if (!key || m_painter->canPlace(*key))
        return;
    // Rows that refuse the preset are hatched.
    QColor stripe = palette().color(QPalette::Text);
    QColor background = palette().color(QPalette::AlternateBase);
    stripe.setAlphaF(0.25);
    background.setAlphaF(0.25);
    painter.fillRect(QRect(0, y + 1, width(), m_rowHeight - 1),
                     hatchBrush(8, background, stripe, devicePixelRatioF()));
}

void TimelineWidget::paintPreview(QPainter& painter)
{
    if (!m_painter || m_painter->state() != TimelineElementPainter::Placing)
        return;
    const auto [row, found] = m_rowModel.getRowIndex(m_painter->row());
    if (!found)
        return;
    const int x1 = m_mapper.timeToPos(m_painter->previewStart());
    const int x2 = m_mapper.timeToPos(m_painter->previewEnd());
    if (!m_mapper.containsPos(x1) || !m_mapper.containsPos(x2))
        return;
    const int top = m_rowHeight * row - m_scrollOffset;
    QColor colour =
        m_painter->placementValid()
            ? palette().color(QPalette::AlternateBase)
            : TovikStyle::colourOf(style(), palette().currentColorGroup(), TovikStyle::Negative);
    colour.setAlphaF(0.5);
    painter.fillRect(QRect(QPoint(x1, top), QPoint(x2 - 1, top + m_rowHeight - 1)), colour);
}

void TimelineWidget::trackPointerAt(const QPoint& pos)
{
    if (m_painter->state() != TimelineElementPainter::Placing) {
        const auto row = rowAt(pos.y());
        if (!row) {
            m_timeCursor.clear();
            return;
        }
        m_painter->setRow(*row);
    }
    m_painter->trackPointer(m_mapper.posToTime(pos.x()), m_mapper.pixelsPerMs());
    update();
}

void TimelineWidget::painterPress(QMouseEvent* event)
{
    // A press outside the widget (a zero-sized one has no inside) places nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) &&
        rowAt(event->pos().y())) {
        m_pressPos = event->pos();
        m_pressPending = true;
    }
}

void TimelineWidget::painterMove(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) &&
        m_painter->state() != TimelineElementPainter::Placing) {
        // Only a drag to the right starts a placement.
        const int dx = event->pos().x() - m_pressPos.x();
        if (!m_painter->canPlace() || !m_pressPending ||
            std::max(dx, 0) < QApplication::startDragDistance() / 2)
            return;
        m_pressPending = false;
        m_painter->beginPlacing();
    }
    trackPointerAt(event->pos());
}

void TimelineWidget::painterRelease(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        switch (m_painter->state()) {
        case TimelineElementPainter::Cancelled:
            m_painter->resumeHovering();
            break;
        case TimelineElementPainter::Placing:
            m_painter->commitPlacement();
            break;
        case TimelineElementPainter::Hovering:
            if (m_painter->canPlace() && m_pressPending)
                m_painter->placeAt(m_mapper.posToTime(m_pressPos.x()), m_mapper.pixelsPerMs());
            break;
        case TimelineElementPainter::Inactive:
            break;
        }
        if (painterActive())
            trackPointerAt(event->pos());
        update();
    }
    endPress();
}

void TimelineWidget::endPress()
{
    m_timeCursor.clearTime(TimeType::Pointer);
    m_pressPending = false;
    m_pendingSelection.pending = false;
}

void TimelineWidget::scrubTo(int x)
{
    const std::int64_t t = m_elementEditor.snapTime(m_mapper.posToTime(x), m_mapper.pixelsPerMs());
    m_timeCursor.setTime(t, TimeType::Marker);
    m_timeCursor.setTime(t, TimeType::Pointer);
}

void TimelineWidget::mousePressEvent(QMouseEvent* event)
{
    if (painterActive()) {
        painterPress(event);
        return;
    }
    const QPoint pos = event->pos();
    const auto row = rowAt(pos.y());
    if (!row)
        return;
    if (event->button() == Qt::LeftButton) {
        m_pressPos = pos;
        m_pressPending = true;
    }
    const std::int64_t t = m_mapper.posToTime(pos.x());
    const std::int32_t e = m_rowModel.elementAt(*row, t);
    const bool control = event->modifiers() & Qt::ControlModifier;
    if (e == -1) {
        const std::int64_t m = m_elementEditor.snapTime(t, m_mapper.pixelsPerMs());
        if (event->button() == Qt::LeftButton) {
            if (m_hoverValid)
                m_pendingSelection = {m, -1, TimelineElEditor::Clear, true};
            else
                m_elementEditor.clearSelection();
            m_timeCursor.setTime(m, TimeType::Pointer);
        }
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
            m_timeCursor.setTime(m, TimeType::Marker);
    } else if (m_elementEditor.isSelected(std::uint32_t(e))) {
        if (event->button() == Qt::LeftButton) {
            const int flags = control ? TimelineElEditor::Deselect
                                      : TimelineElEditor::Clear | TimelineElEditor::Select;
            m_pendingSelection = {t, e, flags, true};
        }
    } else {
        const int flags =
            control ? TimelineElEditor::Select : TimelineElEditor::Clear | TimelineElEditor::Select;
        if (!m_hoverValid)
            m_elementEditor.select(std::uint32_t(e), flags);
        else
            m_pendingSelection = {t, e, flags, true};
    }
    update();
}

void TimelineWidget::updateHover(const QPoint& pos)
{
    const auto row = rowAt(pos.y());
    std::optional<TimelineElHit> hit;
    if (row)
        hit = m_rowModel.hitTest(*row, m_mapper.posToTime(pos.x()), m_mapper.pixelsPerMs());
    m_hoverValid = bool(hit);
    if (hit) {
        m_hoverHit = *hit;
        setCursor(hit->part == TimelineElHit::Body ? Qt::PointingHandCursor : Qt::SplitHCursor);
    } else {
        m_hoverHit = TimelineElHit{};
        unsetCursor();
    }
}

void TimelineWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (painterActive()) {
        painterMove(event);
        return;
    }
    const QPoint pos = event->pos();
    if (m_elementEditor.isDragging()) {
        const std::int64_t t = m_mapper.posToTime(pos.x());
        const std::int64_t at =
            m_elementEditor.updateDrag(t - m_hoverHit.time, m_mapper.pixelsPerMs());
        m_timeCursor.setTime(at, TimeType::Marker);
        m_timeCursor.setTime(at, TimeType::Pointer);
        update();
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        updateHover(pos);
        return;
    }
    if (!m_hoverValid) {
        scrubTo(pos.x());
        return;
    }
    if (m_pressPending &&
        std::abs(pos.x() - m_pressPos.x()) >= QApplication::startDragDistance() / 2) {
        m_pressPending = false;
        m_elementEditor.beginDrag(m_hoverHit);
        m_pendingSelection.pending = false;
    }
}

void TimelineWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (painterActive()) {
        painterRelease(event);
        return;
    }
    if (m_elementEditor.isDragging()) {
        if (event->button() == Qt::LeftButton) {
            m_elementEditor.endDrag();
            updateHover(event->pos());
        }
    } else if (m_pendingSelection.pending) {
        m_elementEditor.select(std::uint32_t(m_pendingSelection.elementId),
                               m_pendingSelection.flags);
        if (m_pendingSelection.flags == TimelineElEditor::Clear)
            m_timeCursor.setTime(m_pendingSelection.markerTime, TimeType::Marker);
    }
    endPress();
    update();
}

void TimelineWidget::leaveEvent(QEvent* event)
{
    if (painterActive())
        m_timeCursor.clearTime(TimeType::Pointer);
    QWidget::leaveEvent(event);
}

void TimelineWidget::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    const int power = event->angleDelta().y() / -120;
    const QPoint pos = event->position().toPoint();
    m_timescaleModel.zoom(m_mapper.posToTime(pos.x()), power);
    if (painterActive())
        trackPointerAt(pos);
    event->accept();
}

void TimelineWidget::keyPressEvent(QKeyEvent* event)
{
    event->ignore();
    if (event->matches(QKeySequence::SelectAll)) {
        m_elementEditor.selectAll();
        event->accept();
        return;
    }
    if (event->key() != Qt::Key_Escape)
        return;
    if (m_painter && m_painter->state() == TimelineElementPainter::Placing) {
        m_painter->cancelPlacing();
    } else if (m_elementEditor.isDragging()) {
        m_elementEditor.cancelDrag();
        syncMarker();
        m_timeCursor.clearTime(TimeType::Pointer);
    } else {
        return;
    }
    update();
    event->accept();
}
