#include "zelkor_widgets/reorderable_widget_container.h"

#include "zelkor_widgets/reorderable_widget.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpacerItem>

#include <algorithm>

ReorderableWidgetContainer::ReorderableWidgetContainer(QWidget* parent)
    : QScrollArea(parent), m_inner(new QWidget), m_layout(new QBoxLayout(QBoxLayout::TopToBottom))
{
    setBackgroundRole(QPalette::Base);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_inner->setLayout(m_layout);
    m_layout->addStretch(1);
    m_endSpacer = createSpacer(m_layout->spacing() + 10);
    m_layout->insertItem(m_layout->count() - 1, m_endSpacer);
    setWidget(m_inner);
    setWidgetResizable(true);
}

ReorderableWidgetContainer::~ReorderableWidgetContainer()
{
    // Widgets deleted together with the container report nothing.
    m_beingDestroyed = true;
    // The inner widget's layout owns the spacers, the gap of a running drag included.
    delete takeWidget();
}

QSpacerItem* ReorderableWidgetContainer::createSpacer(int length) const
{
    if (m_orientation == Qt::Vertical)
        return new QSpacerItem(0, length, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    return new QSpacerItem(length, 0, QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
}

void ReorderableWidgetContainer::rebuildEndSpacer()
{
    m_layout->removeItem(m_endSpacer);
    delete m_endSpacer;
    m_endSpacer = createSpacer(m_layout->spacing() + 10);
    m_layout->insertItem(m_layout->count() - 1, m_endSpacer);
}

void ReorderableWidgetContainer::setOrientation(Qt::Orientation orientation)
{
    m_orientation = orientation;
    m_layout->setDirection(orientation == Qt::Vertical ? QBoxLayout::TopToBottom
                                                       : QBoxLayout::LeftToRight);
    rebuildEndSpacer();
}

void ReorderableWidgetContainer::addWidget(QWidget* widget)
{
    insertWidget(widget, count());
}

void ReorderableWidgetContainer::insertWidget(QWidget* widget, int index)
{
    if (!widget)
        return;
    m_layout->insertWidget(std::max(0, std::min(index, count())), widget);
    widget->installEventFilter(this);
}

int ReorderableWidgetContainer::count() const
{
    return m_layout->count() - 2;
}

QWidget* ReorderableWidgetContainer::widgetAt(int index) const
{
    QLayoutItem* item = m_layout->itemAt(index);
    return item ? item->widget() : nullptr;
}

int ReorderableWidgetContainer::indexOf(QWidget* widget) const
{
    if (!widget || m_beingDestroyed)
        return -1;
    return m_layout->indexOf(widget);
}

void ReorderableWidgetContainer::clear()
{
    // A running drag ends with the list: its gap goes, and the lifted widget, the only one out
    // of the layout, is retired with the others, so its release reorders nothing.
    if (m_gapItem) {
        m_layout->removeItem(m_gapItem);
        delete m_gapItem;
        m_gapItem = nullptr;
        for (QWidget* child :
             m_inner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (m_layout->indexOf(child) == -1 && dynamic_cast<ReorderableWidget*>(child)) {
                child->removeEventFilter(this);
                child->hide();
                child->deleteLater();
            }
        m_reorderActive = false;
        m_dragIndex = -1;
        m_targetIndex = -1;
    }
    for (int index = m_layout->count() - 1; index >= 0; --index) {
        QLayoutItem* item = m_layout->itemAt(index);
        if (QWidget* widget = item->widget()) {
            delete m_layout->takeAt(index);
            widget->deleteLater();
        }
    }
}

bool ReorderableWidgetContainer::acceptsFormat(const QString&) const
{
    return false;
}

bool ReorderableWidgetContainer::acceptsMimeData(const QMimeData* data) const
{
    if (!acceptDrops() || !data)
        return false;
    const QStringList formats = data->formats();
    return std::any_of(formats.begin(), formats.end(),
                       [this](const QString& format) { return acceptsFormat(format); });
}

QWidget* ReorderableWidgetContainer::createWidgetForMimeData(const QMimeData*)
{
    return nullptr;
}

bool ReorderableWidgetContainer::canAccept(const QMimeData* data) const
{
    return acceptDrops() && acceptsMimeData(data);
}

bool ReorderableWidgetContainer::canAcceptAnyFormat(const QStringList& formats) const
{
    return acceptDrops() && std::any_of(formats.begin(), formats.end(),
                                        [this](const QString& f) { return acceptsFormat(f); });
}

int ReorderableWidgetContainer::targetIndexAt(const QPoint& position) const
{
    if (m_layout->count() < 2)
        return 0;
    const bool vertical = m_orientation == Qt::Vertical;
    int d = vertical ? position.y() : position.x();
    int widgetsPassed = 0;
    for (int index = 0; index < m_layout->count() - 1; ++index) {
        QLayoutItem* item = m_layout->itemAt(index);
        if (QSpacerItem* spacer = item->spacerItem()) {
            // Skipping a spacer's length compares d with the widgets as if the gap were not there.
            const QSize size = spacer->sizeHint();
            d += vertical ? size.height() : size.width();
            continue;
        }
        if (!item->widget())
            continue;
        const QRect geometry = item->geometry();
        const int middle = vertical ? (geometry.top() + geometry.bottom()) / 2
                                    : (geometry.left() + geometry.right()) / 2;
        if (d < middle)
            return widgetsPassed;
        ++widgetsPassed;
    }
    return widgetsPassed;
}

void ReorderableWidgetContainer::moveSpacerTo(QSpacerItem* spacer, int index)
{
    m_layout->removeItem(spacer);
    // The spacer never moves behind the end spacer or the stretch that close the list.
    int widgets = 0;
    for (int i = 0; i < m_layout->count(); ++i)
        if (m_layout->itemAt(i)->widget())
            ++widgets;
    m_layout->insertItem(std::max(0, std::min(index, widgets)), spacer);
}

bool ReorderableWidgetContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (qobject_cast<QScrollBar*>(watched) || !watched->isWidgetType())
        return QScrollArea::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    auto* reorderable = dynamic_cast<ReorderableWidget*>(widget);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_pressPosition = mouse->localPos().toPoint();
        if (reorderable) {
            m_dragIndex = indexOf(reorderable);
            reorderable->setCursor(Qt::ClosedHandCursor);
        }
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragIndex == -1)
            break;
        if (reorderable)
            handleMove(reorderable, static_cast<QMouseEvent*>(event)->localPos().toPoint());
        return true;
    case QEvent::MouseButtonRelease: {
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
            break;
        if (reorderable)
            handleRelease(reorderable);
        return true;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void ReorderableWidgetContainer::handleMove(ReorderableWidget* widget, const QPoint& position)
{
    const QPoint delta = position - m_pressPosition;
    if (!m_gapItem && delta.manhattanLength() < QApplication::startDragDistance())
        return;
    const QPoint newPosition = widget->mapTo(m_inner, delta);
    const int target = targetIndexAt(newPosition);
    const bool vertical = m_orientation == Qt::Vertical;

    if (!m_gapItem) {
        m_layout->removeWidget(widget);
        widget->raise();
        m_reorderActive = true;
        const int spacing = std::max(0, m_layout->spacing());
        m_gapItem = vertical ? new QSpacerItem(0, widget->height() + spacing,
                                               QSizePolicy::MinimumExpanding, QSizePolicy::Fixed)
                             : new QSpacerItem(widget->width() + spacing, 0, QSizePolicy::Fixed,
                                               QSizePolicy::MinimumExpanding);
    }
    if (vertical)
        widget->move(0,
                     std::min(m_inner->height() - widget->height(), std::max(newPosition.y(), 0)));
    else
        widget->move(std::min(m_inner->width() - widget->width(), std::max(newPosition.x(), 0)), 0);

    if (target != m_targetIndex) {
        moveSpacerTo(m_gapItem, target);
        m_targetIndex = std::max(0, std::min(target, m_layout->indexOf(m_gapItem)));
        // Place the items at once, so the next move compares with the gap where it is now.
        m_layout->activate();
    }
}

void ReorderableWidgetContainer::handleRelease(ReorderableWidget* widget)
{
    if (m_gapItem) {
        const int target = m_layout->indexOf(m_gapItem);
        m_layout->removeItem(m_gapItem);
        delete m_gapItem;
        m_gapItem = nullptr;
        m_layout->insertWidget(target, widget);
        const int from = m_dragIndex;
        m_reorderActive = false;
        m_dragIndex = -1;
        m_targetIndex = -1;
        if (from != target)
            emit widgetReordered(from, target);
    }
    widget->setCursor(Qt::OpenHandCursor);
}

void ReorderableWidgetContainer::setDropIndex(int index)
{
    m_reorderActive = true;
    if (index == m_targetIndex)
        return;
    moveSpacerTo(m_endSpacer, index);
    m_targetIndex = m_layout->indexOf(m_endSpacer);
    m_layout->activate();
}

void ReorderableWidgetContainer::clearDropIndicator()
{
    if (!m_reorderActive)
        return;
    m_layout->removeItem(m_endSpacer);
    m_layout->insertItem(m_layout->count() - 1, m_endSpacer);
    m_reorderActive = false;
    m_targetIndex = -1;
}

void ReorderableWidgetContainer::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsMimeData(event->mimeData()))
        dragMoveEvent(event);
    else
        event->ignore();
}

void ReorderableWidgetContainer::dragMoveEvent(QDragMoveEvent* event)
{
    if (!acceptsMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    const QPoint position =
        event->pos() + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    setDropIndex(targetIndexAt(position));
    event->accept();
}

void ReorderableWidgetContainer::dragLeaveEvent(QDragLeaveEvent* event)
{
    clearDropIndicator();
    event->accept();
}

void ReorderableWidgetContainer::dropEvent(QDropEvent* event)
{
    if (!acceptsMimeData(event->mimeData())) {
        event->ignore();
        clearDropIndicator();
        return;
    }
    const int index = m_targetIndex < 0 ? count() : std::min(m_targetIndex, count());
    if (QWidget* widget = createWidgetForMimeData(event->mimeData())) {
        m_layout->insertWidget(index, widget);
        widget->installEventFilter(this);
        emit widgetDropped(index);
        event->accept();
    } else {
        event->ignore();
    }
    clearDropIndicator();
}
