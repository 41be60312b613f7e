#include "plan/fixture_sampler_renderer.h"

#include "plan/fixture_sampler_editor.h"
#include "plan/tovik_plan_scene.h"

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QStyleOptionGraphicsItem>

#include <iterator>

namespace {

// The glyph's angle in degrees for handles 1 to 12.
constexpr int samplerHandleAngles[] = {90, 0, 45, 90, 0, 135, 0, 0, 135, 0, 0, 45};
constexpr double samplerDimAlpha = 0.75;
constexpr int samplerLumaLimit = 125;

bool within(double value, double low, double high)
{
    return low <= value && value <= high;
}

QRectF glyphArea(const ResizeCursor& glyph)
{
    return glyph.isVisible() ? glyph.boundingRect() : QRectF();
}

} // namespace

FixtureSamplerRenderer::FixtureSamplerRenderer(FixtureSamplerEditor* editor)
    : m_editor(editor), m_cursor(Qt::ArrowCursor)
{
    updateTransform();
    updateColours();
}

FixtureSamplerRenderer::~FixtureSamplerRenderer() = default;

void FixtureSamplerRenderer::updateColours()
{
    const QPalette palette = QApplication::palette();
    const QColor text = palette.color(QPalette::Current, QPalette::Text);
    m_outlinePen = QPen(text, 2, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin);
    m_outlinePen.setCosmetic(true);
    m_gridPen = QPen(text, 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    QColor window = palette.color(QPalette::Current, QPalette::Window);
    window.setAlphaF(samplerDimAlpha);
    m_dimBrush = QBrush(window);
}

void FixtureSamplerRenderer::setSpaceColour(QRgb colour)
{
    const QColor fill =
        colour == QColor(Qt::transparent).rgba() ? QColor(128, 128, 128) : QColor::fromRgba(colour);
    m_cellBrush = QBrush(fill);
    const int luma = (299 * fill.red() + 587 * fill.green() + 114 * fill.blue()) / 1000;
    m_cellPen = QPen(luma < samplerLumaLimit ? Qt::white : Qt::black, 0, Qt::SolidLine);
}

void FixtureSamplerRenderer::setSpaceTransform(const QTransform& transform)
{
    m_spaceTransform = transform;
    updateTransform();
    emit invalidated(QRectF());
}

void FixtureSamplerRenderer::setGeometry(const FixtureSamplerGeometry& geometry,
                                         FixtureSampler::Grid grid)
{
    const QRectF before = gridImage();
    m_position = geometry.centre;
    m_size = geometry.size;
    m_angle = geometry.angle;
    m_rows = grid.rows;
    m_columns = grid.columns;
    updateTransform();
    rebuildLines();
    rebuildCells();
    emit invalidated(before.united(gridImage()));
}

void FixtureSamplerRenderer::setOccupiedCells(const Cells& cells)
{
    if (&cells != &m_occupiedCells)
        m_occupiedCells = cells;
    rebuildCells();
    emit invalidated(gridImage());
}

QSizeF FixtureSamplerRenderer::cellSize() const
{
    return QSizeF(m_size.width() / m_columns, m_size.height() / m_rows);
}

void FixtureSamplerRenderer::updateTransform()
{
    m_gridTransform = QTransform().rotate(m_angle) *
                      QTransform::fromTranslate(m_position.x(), m_position.y()) * m_spaceTransform;
    m_localRect =
        QRectF(-m_size.width() / 2, -m_size.height() / 2, m_size.width(), m_size.height());
}

QRectF FixtureSamplerRenderer::gridImage() const
{
    return m_gridTransform.map(QPolygonF(m_localRect)).boundingRect();
}

void FixtureSamplerRenderer::rebuildLines()
{
    m_gridLines.clear();
    const double left = m_localRect.left();
    const double top = m_localRect.top();
    const double width = m_size.width();
    const double height = m_size.height();
    for (int i = 1; i < m_rows; ++i) {
        const double y = height / m_rows * i + top;
        m_gridLines.emplace_back(left, y, left + width, y);
    }
    for (int i = 1; i < m_columns; ++i) {
        const double x = width / m_columns * i + left;
        m_gridLines.emplace_back(x, top, x, top + height);
    }
}

void FixtureSamplerRenderer::rebuildCells()
{
    m_cellRects.clear();
    if (m_rows == 0 || m_columns == 0)
        return;
    const QSizeF cell = cellSize();
    const QSizeF inner = cell * 0.75;
    for (int row = 0; row < m_rows; ++row)
        for (int column = 0; column < m_columns; ++column)
            if (m_occupiedCells.count(QPoint(column, row)))
                m_cellRects.emplace_back(
                    QPointF(column * cell.width() + m_localRect.left() + cell.width() / 8,
                            row * cell.height() + m_localRect.top() + cell.height() / 8),
                    inner);
}

void FixtureSamplerRenderer::drawForeground(QPainter* painter, const QRectF& exposed)
{
    painter->save();
    painter->setClipRect(exposed);
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath outside;
    outside.addRect(exposed);
    QPainterPath grid;
    grid.addPolygon(m_gridTransform.map(QPolygonF(m_localRect)));
    grid.closeSubpath();
    painter->fillPath(outside.subtracted(grid), m_dimBrush);

    painter->setTransform(m_gridTransform, true);
    painter->setPen(m_cellPen);
    painter->setBrush(m_cellBrush);
    painter->drawRects(m_cellRects.data(), int(m_cellRects.size()));
    painter->setPen(m_gridPen);
    painter->drawLines(m_gridLines.data(), int(m_gridLines.size()));
    painter->setPen(m_outlinePen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_localRect);
    painter->restore();

    m_glyph.setScale(
        QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()));
    m_glyph.paint(*painter);
}

int FixtureSamplerRenderer::handleAngle(int handle)
{
    if (handle < 1 || handle > int(std::size(samplerHandleAngles)))
        return 0;
    return samplerHandleAngles[handle - 1];
}

int FixtureSamplerRenderer::handleAngle() const
{
    return handleAngle(m_handle);
}

void FixtureSamplerRenderer::hover(const QPointF& scenePoint, double viewScale)
{
    const QPointF local = m_gridTransform.inverted().map(scenePoint);
    const double x = local.x();
    const double y = local.y();
    const double d = m_tolerance / (viewScale > 0 ? viewScale : 1.0);
    const double l = m_localRect.left();
    const double t = m_localRect.top();
    const double r = m_localRect.right();
    const double b = m_localRect.bottom();
    int handle = NoHandle;
    if (within(y, t - d, b + d))
        handle = within(x, r - d, r + d) ? Right : within(x, l - d, l + d) ? Left : NoHandle;
    if (within(x, l - d, r + d))
        handle |= within(y, b - d, b + d) ? Bottom : within(y, t - d, t + d) ? Top : NoHandle;
    if (handle == NoHandle && m_localRect.contains(local))
        handle = Inside;
    m_handle = handle;
    m_glyph.setScale(viewScale > 0 ? viewScale : 1.0);
    showHandle(scenePoint);
}

void FixtureSamplerRenderer::showHandle(const QPointF& scenePoint)
{
    const QRectF before = glyphArea(m_glyph);
    const QPointF formerPosition = m_glyph.position();
    const bool wasVisible = m_glyph.isVisible();
    if (m_handle == NoHandle || m_handle == Inside) {
        m_cursor = QCursor(m_handle == Inside ? Qt::SizeAllCursor : Qt::ArrowCursor);
        m_glyph.setVisible(false);
    } else {
        m_cursor = QCursor(Qt::BlankCursor);
        m_glyph.setVisible(true);
        m_glyph.setPosition(scenePoint);
        m_glyph.setAngle(handleAngle() + m_angle);
    }
    if (wasVisible == m_glyph.isVisible() && formerPosition == m_glyph.position())
        return;
    const QRectF area = before.united(glyphArea(m_glyph));
    if (!area.isEmpty())
        emit invalidated(area);
}

void FixtureSamplerRenderer::mousePress(QGraphicsSceneMouseEvent* event)
{
    if (m_handle == NoHandle)
        return;
    if (m_handle != Inside) {
        m_interaction = Resizing;
        return;
    }
    m_pressOffset =
        m_spaceTransform.inverted().map(event->buttonDownScenePos(Qt::LeftButton)) - m_position;
    m_interaction = Moving;
}

void FixtureSamplerRenderer::mouseMove(QGraphicsSceneMouseEvent* event)
{
    const QPointF scenePoint = event->scenePos();
    switch (m_interaction) {
    case Idle:
        hover(scenePoint, TovikPlanScene::viewScale(event));
        break;
    case Moving:
        if (m_editor)
            m_editor->setPosition(m_spaceTransform.inverted().map(scenePoint) - m_pressOffset);
        break;
    case Resizing: {
        const QPointF p = m_gridTransform.inverted().map(scenePoint);
        const double left = (m_handle & Left) ? p.x() : m_localRect.left();
        const double top = (m_handle & Top) ? p.y() : m_localRect.top();
        const double right = (m_handle & Right) ? p.x() : m_localRect.right();
        const double bottom = (m_handle & Bottom) ? p.y() : m_localRect.bottom();
        const QSizeF size(right - left, bottom - top);
        const QPointF localCentre = QPointF(left, top) + QPointF(size.width(), size.height()) / 2;
        const QPointF centre = m_spaceTransform.inverted().map(m_gridTransform.map(localCentre));
        if (m_editor)
            m_editor->setRect(centre, size);
        showHandle(scenePoint);
        break;
    }
    }
}

void FixtureSamplerRenderer::mouseRelease(QGraphicsSceneMouseEvent* event)
{
    if (m_interaction == Idle)
        return;
    m_interaction = Idle;
    showHandle(event->scenePos());
}

void FixtureSamplerRenderer::resetInteraction()
{
    m_interaction = Idle;
}
