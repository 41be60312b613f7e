#include "zelkor_widgets/draggable_widget_item.h"

#include <QWidget>

DraggableWidgetItem::DraggableWidgetItem(QWidget* widget)
    : QWidgetItem(widget), m_baseGeometry(widget->geometry())
{
}

void DraggableWidgetItem::setGeometry(const QRect& rect)
{
    if (!m_offset.isNull())
        m_offset += m_baseGeometry.topLeft() - rect.topLeft();
    m_baseGeometry = rect;
    QWidgetItem::setGeometry(rect);
}

QRect DraggableWidgetItem::geometry() const
{
    return m_baseGeometry;
}

void DraggableWidgetItem::setOffset(const QPoint& offset)
{
    m_offset = offset;
}

void DraggableWidgetItem::setBounds(int lower, int upper)
{
    m_lowerBound = lower;
    m_upperBound = upper;
}
