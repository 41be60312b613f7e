#include "plan/rectangular_array_creation_tool_interface.h"

#include "plan/array_creation_tool_model_access.h"
#include "plan/array_preview.h"
#include "plan/array_rotation_handle.h"
#include "plan/property_change_batch.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A fractional cell index along one axis: the first cell reaches half a fixture from the press.
double rectCellIndex(double distance, double half, double pitch)
{
    if (!(pitch > 0))
        return 0;
    if (distance > half)
        return (distance - half) / pitch;
    if (distance < -half)
        return (distance + half) / pitch;
    return 0;
}

// Rounds halves away from zero, as std::lround does, into a count that cannot overflow.
int rectRoundedCells(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int(std::lround(std::clamp(value, -1e6, 1e6)));
}

} // namespace

QTransform RectangularArrayCreationToolInterface::aboutCentre(double angle) const
{
    const QPointF c = centre();
    QTransform transform;
    transform.translate(c.x(), c.y());
    transform.rotate(angle);
    transform.translate(-c.x(), -c.y());
    return transform;
}

void RectangularArrayCreationToolInterface::updateGeometry()
{
    const int columns = value(FixtureArray::WidthKey).toInt();
    const int rows = value(FixtureArray::HeightKey).toInt();
    const double angle = value(FixtureArray::AngleKey).toUInt() & 0xFFFF;
    const QPointF c = centre();
    const QSizeF footprint = value(FixtureArray::FixtureSizeKey).toSizeF();
    const QSizeF spacing = value(FixtureArray::SpacingKey).toSizeF();
    const QSizeF pitch = footprint + spacing;
    const QSizeF extent((columns - 1) * pitch.width() + footprint.width(),
                        (rows - 1) * pitch.height() + footprint.height());
    const double margin = 4 * std::max(pitch.height(), pitch.width());
    QRectF repaint(QPointF(), extent + QSizeF(margin, margin));
    repaint.moveCenter(c);
    if (!(repaint.width() > 0 && repaint.height() > 0))
        return;
    m_gridRect = QRectF(QPointF(), extent);
    m_gridRect.moveCenter(c);
    const QTransform transform = aboutCentre(angle);
    m_outline = transform.map(QPolygonF(m_gridRect));
    QPainterPath outline;
    outline.addPolygon(m_outline);
    preview().outline = outline;
    emit rectChanged(m_gridRect);
    reportRegion(transform.mapRect(repaint).toRect().united(rotationHandle().boundingRegion()));
}

int RectangularArrayCreationToolInterface::handleAt(const QPointF& point) const
{
    const double angle = value(FixtureArray::AngleKey).toUInt() & 0xFFFF;
    const QPointF p = aboutCentre(-angle).map(point);
    const double t = 3 / scale();
    const QRectF& r = m_gridRect;
    const bool vertical = r.y() - t <= p.y() && p.y() <= r.y() + r.height() + t;
    const bool horizontal = r.x() - t <= p.x() && p.x() <= r.x() + r.width() + t;
    int edges = 0;
    if (std::abs(p.x() - (r.x() + r.width())) <= t && vertical)
        edges |= Zelkor::RightEdge;
    else if (std::abs(p.x() - r.x()) <= t && vertical)
        edges |= Zelkor::LeftEdge;
    if (std::abs(p.y() - (r.y() + r.height())) <= t && horizontal)
        edges |= Zelkor::BottomEdge;
    else if (std::abs(p.y() - r.y()) <= t && horizontal)
        edges |= Zelkor::TopEdge;
    return edges;
}

bool RectangularArrayCreationToolInterface::contains(const QPointF& point) const
{
    return m_outline.containsPoint(point, Qt::OddEvenFill);
}

void RectangularArrayCreationToolInterface::beginCreate(const QPointF& point)
{
    m_pressPoint = point;
    m_lastCell = QPoint(0, 0);
    m_creationEdges = 15;
    updateGeometry();
}

std::pair<int, int> RectangularArrayCreationToolInterface::cornerAndDirection(int i, int j)
{
    using Zelkor::BottomEdge;
    using Zelkor::LeftEdge;
    using Zelkor::RightEdge;
    using Zelkor::TopEdge;
    if (i == 0 && j == 0)
        return {TopEdge | LeftEdge, FixtureArray::HorizontalSnake};
    if (i == 0)
        return {j > 0 ? TopEdge | RightEdge : BottomEdge | RightEdge, FixtureArray::VerticalSnake};
    int corner = 0;
    bool vertical = false;
    if (i > 0 && j > 0) {
        corner = TopEdge | LeftEdge;
        vertical = i <= j;
    } else if (i > 0) {
        corner = LeftEdge | BottomEdge;
        vertical = i < -j;
    } else if (j > 0) {
        corner = TopEdge | RightEdge;
        vertical = j > -i;
    } else {
        corner = BottomEdge | RightEdge;
        vertical = i >= j;
    }
    return {corner, vertical ? FixtureArray::VerticalSnake : FixtureArray::HorizontalSnake};
}

void RectangularArrayCreationToolInterface::dragCreate(const QPointF& point)
{
    ArrayCreationToolModelAccess* access = modelAccess();
    if (access) {
        const double angle = value(FixtureArray::AngleKey).toUInt() & 0xFFFF;
        const QSizeF size = value(FixtureArray::FixtureSizeKey).toSizeF();
        const QSizeF pitch = size + value(FixtureArray::SpacingKey).toSizeF();
        const QTransform unrotate = QTransform().rotate(-angle);
        const QPointF d = unrotate.map(point) - unrotate.map(m_pressPoint);
        const int i = rectRoundedCells(rectCellIndex(d.x(), size.width() / 2, pitch.width()));
        const int j = rectRoundedCells(rectCellIndex(d.y(), size.height() / 2, pitch.height()));
        if (QPoint(i, j) != m_lastCell) {
            PropertyChangeBatch batch(*access);
            const QSize counts(std::abs(i) + 1, std::abs(j) + 1);
            batch.set(FixtureArray::SizeKey, counts);
            if (counts.width() >= 3) {
                const float halfTurn = std::tan(float(M_PI / counts.width()));
                batch.set(FixtureArray::RadiusKey,
                          (size.width() / double(halfTurn) + size.height()) / 2);
            }
            const double sx = i < 0 ? -1 : 1;
            const double sy = j < 0 ? -1 : 1;
            const QPointF half(sx * (counts.width() * pitch.width() / 2 - size.width() / 2),
                               sy * (counts.height() * pitch.height() / 2 - size.height() / 2));
            batch.set(FixtureArray::GlobalPositionKey,
                      m_pressPoint + QTransform().rotate(angle).map(half));
            const auto [corner, direction] = cornerAndDirection(i, j);
            batch.set(FixtureArray::StartCornerKey, QVariant::fromValue(Zelkor::Edge(corner)));
            batch.set(FixtureArray::DirectionKey,
                      QVariant::fromValue(FixtureArray::Direction(direction)));
            m_creationEdges = (d.x() < 0 ? Zelkor::LeftEdge : Zelkor::RightEdge) |
                              (d.y() < 0 ? Zelkor::TopEdge : Zelkor::BottomEdge);
            m_lastCell = QPoint(i, j);
        }
    }
    showResizeCursor(point, m_creationEdges);
}

void RectangularArrayCreationToolInterface::dragResize(const QPointF& point)
{
    ArrayCreationToolModelAccess* access = modelAccess();
    if (!access)
        return;
    const int columns0 = value(FixtureArray::WidthKey).toInt();
    const int rows0 = value(FixtureArray::HeightKey).toInt();
    const int angle = value(FixtureArray::AngleKey).toInt();
    const QPointF c = centre();
    const QSizeF size = value(FixtureArray::FixtureSizeKey).toSizeF();
    const QSizeF pitch = size + value(FixtureArray::SpacingKey).toSizeF();
    if (!(pitch.width() > 0 && pitch.height() > 0))
        return;
    const QPointF p = aboutCentre(-angle).map(point);
    const QRectF& r = m_gridRect;
    const int edges = activeHandle();
    double width = r.width();
    double height = r.height();
    if (edges & Zelkor::RightEdge)
        width = p.x() - r.x();
    else if (edges & Zelkor::LeftEdge)
        width = r.width() - (p.x() - r.x());
    if (edges & Zelkor::BottomEdge)
        height = p.y() - r.y();
    else if (edges & Zelkor::TopEdge)
        height = r.height() - (p.y() - r.y());
    const int columns =
        std::max(1, columns0 + rectRoundedCells((width - r.width()) / pitch.width()));
    const int rows = std::max(1, rows0 + rectRoundedCells((height - r.height()) / pitch.height()));
    PropertyChangeBatch batch(*access);
    batch.set(FixtureArray::SizeKey, QSize(columns, rows));
    QPointF shift((columns - columns0) * pitch.width() / 2, (rows - rows0) * pitch.height() / 2);
    if (edges & Zelkor::LeftEdge)
        shift.rx() = -shift.x();
    if (edges & Zelkor::TopEdge)
        shift.ry() = -shift.y();
    batch.set(FixtureArray::GlobalPositionKey, c + QTransform().rotate(angle).map(shift));
}

void RectangularArrayCreationToolInterface::showResizeCursor(const QPointF& point, int edges)
{
    ResizeCursor& cursor = preview().resizeCursor;
    const QRectF before = cursor.boundingRect();
    cursor.setVisible(edges != 0);
    double angle = value(FixtureArray::AngleKey).toUInt() & 0xFFFF;
    switch (edges) {
    case 3:
    case 12:
    case 15:
        angle += 45;
        break;
    case 1:
    case 4:
        angle += 90;
        break;
    case 6:
    case 9:
        angle -= 45;
        break;
    default:
        break;
    }
    cursor.setAngle(angle);
    cursor.setPosition(point);
    reportCursorMove(before);
}
