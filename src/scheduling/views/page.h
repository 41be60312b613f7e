// The painted content of the calendar widget: a grid of cells that knows its pixel size, maps
// pixels to cells, tracks the cell under the mouse, reacts to clicks and, before each paint,
// fills the decorations that its renderer draws. Pages are objects, not widgets, so one page
// view can show either the days of a month or the months of a year.
#pragma once

#include "scheduling/views/abstract_renderer.h"
#include "scheduling/views/view_decorations.h"
#include "scheduling/views/view_transform.h"

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <memory>
#include <optional>

class QPainter;

namespace Scheduling::Calendar {

class Page : public QObject
{
    Q_OBJECT

public:
    explicit Page(QObject* parent = nullptr);
    ~Page() override;

    virtual QSize minimumSize() const { return {0, 0}; }
    virtual void rebuildDecorations(ViewDecorations& decorations) = 0;
    virtual int columnCount() const = 0;
    virtual int rowCount() const = 0;
    virtual void cellClicked(const QPoint& cell) = 0;
    virtual void resized(const QSize& size);
    virtual void paintHeaders(AbstractRenderer* renderer, QPainter* painter, const QRect& rect);

    // A null painter is ignored; the painter then draws in this page's transform.
    void setPainter(std::shared_ptr<AbstractRenderer> painter);
    const std::shared_ptr<AbstractRenderer>& painter() const { return m_painter; }
    const std::shared_ptr<ViewTransform>& viewTransform() const { return m_transform; }

    QSize size() const { return m_size; }
    void setSize(const QSize& size);
    QMargins margins() const { return m_transform->viewMargins; }
    void setMargins(const QMargins& margins);
    bool hasMouseTracking() const { return m_mouseTracking; }
    void setMouseTracking(bool enabled);
    std::optional<QPoint> hoverCell() const { return m_hoverCell; }

    void mouseMoved(const QPointF& position);
    void mousePressed(const QPointF& position);
    void clearHover();
    std::optional<QPoint> cellAt(const QPointF& position) const;

    void paint(QPainter* painter, const QRect& exposed);
    const ViewDecorations& decorations();
    bool isDirty() const { return m_dirty; }
    void markDirty();

signals:
    // A null rectangle means the whole page.
    void update(const QRect& region = QRect());
    void minimumSizeChanged(const QSize& size);

protected:
    void updateTransform();

private:
    QSize m_size{-1, -1};
    bool m_mouseTracking = false;
    std::optional<QPoint> m_hoverCell;
    std::shared_ptr<ViewTransform> m_transform;
    std::shared_ptr<AbstractRenderer> m_painter;
    ViewDecorations m_decorations;
    bool m_dirty = true;
};

} // namespace Scheduling::Calendar
