#include "scheduling/views/page.h"

#include "scheduling/views/basic_renderer.h"

#include <QPainter>

#include <cmath>
#include <utility>

namespace Scheduling::Calendar {

Page::Page(QObject* parent) : QObject(parent), m_transform(std::make_shared<ViewTransform>())
{
    m_transform->orientation = 1;
    auto basic = std::make_shared<BasicRenderer>();
    basic->viewTransform = m_transform;
    m_painter = std::move(basic);
}

Page::~Page() = default;

void Page::resized(const QSize&) {}

void Page::paintHeaders(AbstractRenderer*, QPainter*, const QRect&) {}

void Page::setPainter(std::shared_ptr<AbstractRenderer> painter)
{
    if (!painter)
        return;
    m_painter = std::move(painter);
    m_painter->viewTransform = m_transform;
    markDirty();
}

void Page::setSize(const QSize& size)
{
    m_size = size;
    m_transform->setViewportRect(QRect(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)));
    resized(size);
    updateTransform();
}

void Page::setMargins(const QMargins& margins)
{
    if (margins == m_transform->viewMargins)
        return;
    m_transform->viewMargins = margins;
    resized(m_size);
    updateTransform();
    emit minimumSizeChanged(minimumSize());
    markDirty();
}

void Page::setMouseTracking(bool enabled)
{
    if (enabled == m_mouseTracking)
        return;
    m_mouseTracking = enabled;
    if (m_hoverCell) {
        m_hoverCell.reset();
        markDirty();
    }
}

void Page::updateTransform()
{
    const QPoint origin = m_transform->bodyOrigin();
    const QMargins& margins = m_transform->viewMargins;
    const int width = m_size.width() - margins.right() - origin.x();
    const int height = m_size.height() - origin.y() - margins.bottom();
    const int columns = columnCount();
    const int rows = rowCount();
    // A page without rows or columns keeps a unit scale rather than dividing by zero.
    m_transform->setTransform(QTransform::fromScale(columns > 0 ? double(width) / columns : 1.0,
                                                    rows > 0 ? double(height) / rows : 1.0));
}

std::optional<QPoint> Page::cellAt(const QPointF& position) const
{
    const QPointF logical = m_transform->inverse.map(position - m_transform->bodyOrigin());
    const QPoint cell(static_cast<int>(std::floor(logical.x())),
                      static_cast<int>(std::floor(logical.y())));
    if (cell.x() < 0 || cell.x() >= columnCount() || cell.y() < 0 || cell.y() >= rowCount())
        return std::nullopt;
    return cell;
}

void Page::mouseMoved(const QPointF& position)
{
    if (!m_mouseTracking)
        return;
    const std::optional<QPoint> cell = cellAt(position);
    if (cell == m_hoverCell)
        return;
    m_hoverCell = cell;
    markDirty();
}

void Page::mousePressed(const QPointF& position)
{
    if (const std::optional<QPoint> cell = cellAt(position))
        cellClicked(*cell);
}

void Page::clearHover()
{
    if (!m_hoverCell)
        return;
    m_hoverCell.reset();
    markDirty();
}

void Page::paint(QPainter* painter, const QRect&)
{
    const ViewDecorations& record = decorations();
    const QRect rect(0, 0, m_size.width(), m_size.height());
    m_painter->paintDecorations(painter, record, rect);
    paintHeaders(m_painter.get(), painter, rect);
}

const ViewDecorations& Page::decorations()
{
    if (m_dirty) {
        rebuildDecorations(m_decorations);
        m_dirty = false;
    }
    return m_decorations;
}

void Page::markDirty()
{
    m_dirty = true;
    emit update(QRect());
}

} // namespace Scheduling::Calendar
