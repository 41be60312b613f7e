#include "zelkor_widgets/reorderable_widget.h"

#include "zelkor_widgets/reorderable_widget_container.h"

#include <QBoxLayout>

ReorderableWidget::ReorderableWidget(ReorderableWidgetContainer* container)
    : QWidget(container), m_container(container)
{
    if (container)
        container->addWidget(this);
}

ReorderableWidget::~ReorderableWidget()
{
    if (m_container && !m_container->isBeingDestroyed())
        emit m_container->widgetRemoved(m_container->forgetWidget(this), this);
}

int ReorderableWidget::index() const
{
    if (!m_container || m_container->isBeingDestroyed())
        return -1;
    return m_container->indexOf(const_cast<ReorderableWidget*>(this));
}

void ReorderableWidget::moveToContainer(ReorderableWidgetContainer* container, int index)
{
    if (m_container) {
        m_container->forgetWidget(this);
        m_container->m_layout->removeWidget(this);
        removeEventFilter(m_container);
    }
    setParent(container);
    m_container = container;
    if (!container)
        return;
    container->insertWidget(this, index < 0 ? container->count() : index);
}

void ReorderableWidget::removeFromContainer()
{
    if (m_container)
        m_container->forgetWidget(this);
    setParent(nullptr);
    if (m_container) {
        m_container->m_layout->removeWidget(this);
        removeEventFilter(m_container);
    }
    m_container = nullptr;
}

bool ReorderableWidget::isReordering() const
{
    return m_container && m_container->isReorderActive();
}

void ReorderableWidget::enterEvent(QEvent* event)
{
    setCursor(Qt::OpenHandCursor);
    QWidget::enterEvent(event);
}

void ReorderableWidget::leaveEvent(QEvent* event)
{
    unsetCursor();
    QWidget::leaveEvent(event);
}
