#include "zelkor_widgets/semi_scroll_area.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimerEvent>
#include <QWheelEvent>

#include <algorithm>

SemiScrollArea::SemiScrollArea(Qt::Orientation orientation, QWidget* parent)
    : QAbstractScrollArea(parent), m_orientation(orientation)
{
    setOrientation(orientation);
    // Sees the wheel events of the fields inside the area before the fields do.
    qApp->installEventFilter(this);
}

void SemiScrollArea::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    const bool vertical = orientation == Qt::Vertical;
    setHorizontalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    updateWidgetPosition();
}

void SemiScrollArea::setWidget(QWidget* widget)
{
    if (widget == m_widget)
        return;
    delete m_widget;
    m_widget = widget;
    if (!widget)
        return;
    widget->setParent(viewport());
    widget->move(0, 0);
    relayout();
    widget->installEventFilter(this);
    widget->show();
}

void SemiScrollArea::setFillViewport(bool fill)
{
    m_fillViewport = fill;
    relayout();
}

QScrollBar* SemiScrollArea::axisScrollBar() const
{
    return m_orientation == Qt::Vertical ? verticalScrollBar() : horizontalScrollBar();
}

int SemiScrollArea::viewportLength() const
{
    const QSize size = viewport()->size();
    return m_orientation == Qt::Vertical ? size.height() : size.width();
}

int SemiScrollArea::widgetLength() const
{
    return m_orientation == Qt::Vertical ? m_widget->height() : m_widget->width();
}

void SemiScrollArea::relayout()
{
    if (!m_widget)
        return;
    const QSize viewportSize = viewport()->size();
    const QSize acceptable = QLayout::closestAcceptableSize(m_widget, viewportSize);
    if (m_orientation == Qt::Vertical)
        m_widget->resize(viewportSize.width(),
                         std::max(acceptable.height(), m_fillViewport ? viewportSize.height() : 0));
    else
        m_widget->resize(std::max(acceptable.width(), m_fillViewport ? viewportSize.width() : 0),
                         viewportSize.height());
    updateScrollRange();
}

void SemiScrollArea::updateWidgetPosition()
{
    if (!m_widget)
        return;
    updateScrollRange();
    const int value = axisScrollBar()->value();
    if (m_orientation == Qt::Vertical)
        m_widget->move(0, -value);
    else
        m_widget->move(-value, 0);
}

void SemiScrollArea::updateScrollRange()
{
    if (!m_widget)
        return;
    QScrollBar* bar = axisScrollBar();
    const int length = viewportLength();
    const int content = widgetLength();
    const int value = bar->value();
    m_overscrolled = length + value - content > 0;
    // While the view lies beyond the end of shrunken content the range keeps that position
    // reachable, so the view does not jump; it shrinks back as the user scrolls up.
    bar->setRange(0, std::max(length + value, content) - length);
    bar->setSingleStep(length / 10);
    bar->setPageStep(length);
    moveWidgetTo(bar->value());
}

void SemiScrollArea::moveWidgetTo(int value)
{
    const int offset = -std::max(value, 0);
    if (m_orientation == Qt::Vertical)
        m_widget->move(0, offset);
    else
        m_widget->move(offset, 0);
}

void SemiScrollArea::ensureVisible(int position, int extent)
{
    QScrollBar* bar = axisScrollBar();
    const int value = bar->value();
    const int length = viewportLength();
    if (position - extent < value)
        bar->setValue(std::max(position - extent, 0));
    else if (position > value + length - extent)
        bar->setValue(std::min(bar->maximum(), position + extent - length));
}

void SemiScrollArea::ensureWidgetVisible(QWidget* child, int margin)
{
    if (!m_widget || !child)
        return;
    const QPoint topLeft = child->mapTo(m_widget, QPoint(0, 0));
    const bool vertical = m_orientation == Qt::Vertical;
    const int position = vertical ? topLeft.y() : topLeft.x();
    const int length = vertical ? child->height() : child->width();
    ensureVisible(position + length / 2, length + margin);
}

QSize SemiScrollArea::minimumSizeHint() const
{
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) +
                       2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    if (!m_widget)
        return QSize(extent + 50, 100);
    if (m_orientation == Qt::Vertical)
        return QSize(extent + m_widget->minimumSizeHint().width(), 100);
    return QSize(100, extent + m_widget->minimumSizeHint().height());
}

QSize SemiScrollArea::sizeHint() const
{
    return minimumSizeHint();
}

void SemiScrollArea::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    if (m_widget)
        relayout();
}

bool SemiScrollArea::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && m_widget) {
        relayout();
        updateGeometry();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void SemiScrollArea::scrollContentsBy(int, int)
{
    if (!m_widget)
        return;
    moveWidgetTo(axisScrollBar()->value());
    if (m_overscrolled)
        updateScrollRange();
}

void SemiScrollArea::wheelEvent(QWheelEvent* event)
{
    // Without wheel scrolling the event stays accepted so it does not reach the parent either.
    if (wheelScrolling)
        QAbstractScrollArea::wheelEvent(event);
}

void SemiScrollArea::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_autoScrollTimer) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    QScrollBar* bar = axisScrollBar();
    if (m_autoScrollForward) {
        bar->setValue(std::min(bar->maximum(), bar->value() + autoScrollStep));
        if (bar->value() >= bar->maximum())
            stopAutoScroll();
    } else {
        bar->setValue(std::max(bar->minimum(), bar->value() - autoScrollStep));
        if (bar->value() <= bar->minimum())
            stopAutoScroll();
    }
}

void SemiScrollArea::startAutoScroll(bool forward)
{
    m_autoScrollForward = forward;
    if (m_autoScrollTimer == -1)
        m_autoScrollTimer = startTimer(100, Qt::CoarseTimer);
}

void SemiScrollArea::stopAutoScroll()
{
    if (m_autoScrollTimer == -1)
        return;
    killTimer(m_autoScrollTimer);
    m_autoScrollTimer = -1;
}

void SemiScrollArea::checkAutoScroll(const QPoint& positionInWidget)
{
    if (!autoScroll)
        return;
    const QPoint inViewport = m_widget->mapTo(viewport(), positionInWidget);
    const int position = m_orientation == Qt::Vertical ? inViewport.y() : inViewport.x();
    if (position < autoScrollMargin)
        startAutoScroll(false);
    else if (position > viewportLength() - autoScrollMargin)
        startAutoScroll(true);
    else
        stopAutoScroll();
}

// A value field inside the area that the wheel would edit although the user never clicked into it.
bool SemiScrollArea::isUnfocusedField(QObject* object) const
{
    auto* field = qobject_cast<QWidget*>(object);
    if (!field || !m_widget || field->hasFocus() || !m_widget->isAncestorOf(field))
        return false;
    // The scroll bar of a list or text box inside the area scrolls that list, as the user means.
    if (qobject_cast<QScrollBar*>(field))
        return false;
    // In an area inside another area only the innermost one scrolls for its fields.
    for (QWidget* above = field->parentWidget(); above && above != this; above = above->parentWidget()) {
        if (qobject_cast<SemiScrollArea*>(above))
            return false;
    }
    return qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QComboBox*>(field)
           || qobject_cast<QAbstractSlider*>(field);
}

bool SemiScrollArea::eventFilter(QObject* watched, QEvent* event)
{
    // Scrolling the area over its fields scrolls on instead of changing whichever field passes under
    // the pointer; a field the user clicked into still takes the wheel. The fields no longer take the
    // focus from the wheel, or the first notch would focus them and the next ones edit them.
    if (watched != m_widget && (event->type() == QEvent::Wheel || event->type() == QEvent::Show)
        && isUnfocusedField(watched)) {
        auto* field = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) {
            if (field->focusPolicy() == Qt::WheelFocus)
                field->setFocusPolicy(Qt::StrongFocus);
            return false;
        }
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    if (watched != m_widget || !m_widget)
        return QAbstractScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::DragLeave:
    case QEvent::Drop:
        stopAutoScroll();
        break;
    case QEvent::Resize:
        updateWidgetPosition();
        break;
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() != Qt::NoButton)
            checkAutoScroll(mouse->localPos().toPoint());
        break;
    }
    case QEvent::DragMove:
        checkAutoScroll(static_cast<QDragMoveEvent*>(event)->posF().toPoint());
        break;
    default:
        break;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
