#include "zelkor_widgets/drag_box_layout.h"

#include "zelkor_widgets/cursor_position_source.h"
#include "zelkor_widgets/drag_box_layout_change_event.h"
#include "zelkor_widgets/draggable_widget_item.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>

DragBoxLayout::DragBoxLayout(QBoxLayout::Direction direction, QWidget* parent)
    : QBoxLayout(direction, parent)
{
}

void DragBoxLayout::addWidget(QWidget* widget)
{
    if (!widget)
        return;
    addChildWidget(widget);
    addItem(new DraggableWidgetItem(widget));
    widget->installEventFilter(this);
}

void DragBoxLayout::insertWidget(int index, QWidget* widget)
{
    if (!widget)
        return;
    addChildWidget(widget);
    insertItem(index, new DraggableWidgetItem(widget));
    widget->installEventFilter(this);
}

void DragBoxLayout::setFlag(int flag, bool on)
{
    if (on)
        m_flags |= flag;
    else
        m_flags &= ~flag;
}

Qt::Orientation DragBoxLayout::orientation() const
{
    const Direction d = direction();
    return d == LeftToRight || d == RightToLeft ? Qt::Horizontal : Qt::Vertical;
}

int DragBoxLayout::axis(const QPoint& point) const
{
    return orientation() == Qt::Vertical ? point.y() : point.x();
}

QLayoutItem* DragBoxLayout::takeAt(int index)
{
    QLayoutItem* item = QBoxLayout::takeAt(index);
    if (!item)
        return nullptr;
    if (item == m_dragItem) {
        // A widget being deleted is no longer told anything.
        if (m_dragWidget) {
            DragBoxLayoutChangeEvent released(DragBoxLayoutChangeEvent::Released);
            QApplication::sendEvent(m_dragWidget, &released);
        }
        m_dragItem = nullptr;
        m_dragWidget = nullptr;
        m_dragging = false;
    }
    if (QWidget* widget = item->widget())
        widget->removeEventFilter(this);
    return item;
}

void DragBoxLayout::setGeometry(const QRect& rect)
{
    QBoxLayout::setGeometry(rect);
    m_stops.clear();
    const QMargins margins = contentsMargins();
    int lower = margins.top();
    switch (direction()) {
    case LeftToRight:
        lower = margins.left();
        break;
    case RightToLeft:
        lower = margins.right();
        break;
    case BottomToTop:
        lower = margins.bottom();
        break;
    default:
        break;
    }
    const QWidget* parent = parentWidget();
    const int parentLength =
        parent ? (orientation() == Qt::Vertical ? parent->height() : parent->width()) : 0;
    for (int index = 0; index < count(); ++index) {
        QLayoutItem* item = itemAt(index);
        const QRect base = item->geometry();
        const int middle = orientation() == Qt::Vertical ? (base.top() + base.bottom()) / 2
                                                         : (base.left() + base.right()) / 2;
        m_stops[middle] = index;
        if (auto* draggable = dynamic_cast<DraggableWidgetItem*>(item)) {
            draggable->setBounds(lower, parentLength - 1);
            if (draggable == m_dragItem)
                m_pressPositionInParent = base.topLeft() + m_pressPosition;
        }
    }
}

void DragBoxLayout::refreshDrag()
{
    if (!m_dragItem || !m_dragWidget)
        return;
    moveStep(m_dragWidget->mapFromGlobal(CursorPositionSource::position()));
}

bool DragBoxLayout::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (watched->isWidgetType() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            pressStep(static_cast<QWidget*>(watched),
                      static_cast<QMouseEvent*>(event)->localPos().toPoint());
        break;
    case QEvent::MouseMove:
        moveStep(static_cast<QMouseEvent*>(event)->localPos().toPoint());
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            releaseStep();
        break;
    default:
        break;
    }
    return false;
}

void DragBoxLayout::pressStep(QWidget* widget, const QPoint& position)
{
    auto* item = dynamic_cast<DraggableWidgetItem*>(itemAt(indexOf(widget)));
    if (!item)
        return;
    m_dragItem = item;
    m_dragWidget = widget;
    DragBoxLayoutChangeEvent pickedUp(DragBoxLayoutChangeEvent::PickedUp);
    QApplication::sendEvent(widget, &pickedUp);
    m_pressPosition = position;
    m_pressPositionInParent = widget->mapToParent(position);
    m_lastPosition = m_pressPositionInParent;
    if (m_flags & RaisePressedWidget)
        widget->raise();
    emit dragStarted();
}

void DragBoxLayout::moveStep(const QPoint& position)
{
    if (!m_dragItem || !m_dragWidget)
        return;
    const QPoint inParent = m_dragWidget->mapToParent(position);
    const int a = axis(inParent);
    const int b = axis(m_pressPositionInParent);
    const int last = axis(m_lastPosition);
    if (!m_dragging && std::abs(a - b) < QApplication::startDragDistance())
        return;
    m_dragging = true;
    if (a == last)
        return;

    const QRect base = m_dragItem->geometry();
    const bool vertical = orientation() == Qt::Vertical;
    const int start = vertical ? base.top() : base.left();
    const int end = vertical ? base.bottom() : base.right();
    int offset = a - b;
    if (end + offset >= m_dragItem->upperBound())
        offset = m_dragItem->upperBound() - end;
    if (start + offset < m_dragItem->lowerBound())
        offset = m_dragItem->lowerBound() - start;
    m_dragItem->setOffset(vertical ? QPoint(0, offset) : QPoint(offset, 0));

    const int itemIndex = indexOf(m_dragItem);
    if (!m_stops.empty()) {
        if (last < a) {
            auto stop = m_stops.upper_bound(end + offset);
            stop = stop == m_stops.begin() ? m_stops.begin() : std::prev(stop);
            if (stop->second > itemIndex)
                moveDragItemTo(stop->second);
        } else {
            const auto stop = m_stops.upper_bound(start + offset);
            if (stop != m_stops.end() && stop->second < itemIndex)
                moveDragItemTo(stop->second);
        }
    }
    invalidate();
    // Place the items at once, so the next move compares with the stops of the new order.
    activate();
    m_lastPosition = inParent;
}

void DragBoxLayout::moveDragItemTo(int index)
{
    QLayoutItem* item = QBoxLayout::takeAt(indexOf(m_dragItem));
    QBoxLayout::insertItem(index, item);
}

void DragBoxLayout::releaseStep()
{
    if (m_dragItem) {
        if (m_dragging) {
            emit itemDropped(m_dragWidget);
            // A handler that took the widget out of the layout has released it already (takeAt)
            // and may have deleted its item.
            if (m_dragItem)
                m_dragItem->setOffset(QPoint(0, 0));
        }
        if (m_dragItem && m_dragWidget) {
            DragBoxLayoutChangeEvent released(DragBoxLayoutChangeEvent::Released);
            QApplication::sendEvent(m_dragWidget, &released);
        }
        m_dragItem = nullptr;
        m_dragWidget = nullptr;
    }
    m_dragging = false;
    invalidate();
    emit dragEnded();
}
