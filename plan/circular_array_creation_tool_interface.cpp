#include "plan/circular_array_creation_tool_interface.h"

#include "plan/array_creation_tool_model_access.h"
#include "plan/array_preview.h"
#include "plan/array_rotation_handle.h"
#include "plan/property_change_batch.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {
// The single-precision pi the circle's arithmetic uses.
constexpr double circlePi = 3.1415927410125732;
} // namespace

double CircularArrayCreationToolInterface::squaredDistance(const QPointF& point) const
{
    const QPointF d = point - centre();
    return d.x() * d.x() + d.y() * d.y();
}

void CircularArrayCreationToolInterface::updateGeometry()
{
    const QPointF c = centre();
    const double radius = value(FixtureArray::RadiusKey).toDouble();
    const QSizeF footprint = value(FixtureArray::FixtureSizeKey).toSizeF();
    const double t = std::max(footprint.width(), footprint.height());
    const QRect repaint = QRectF(c.x() - radius - 2 * t, c.y() - radius - 2 * t, 2 * radius + 4 * t,
                                 2 * radius + 4 * t)
                              .toRect();
    reportRegion(repaint.united(rotationHandle().boundingRegion()));
    QPainterPath outline;
    outline.addEllipse(c, radius, radius);
    preview().outline = outline;
}

int CircularArrayCreationToolInterface::handleAt(const QPointF& point) const
{
    const double radius = value(FixtureArray::RadiusKey).toDouble();
    const double u = m_ringTolerance / scale();
    const double d = squaredDistance(point);
    return (radius - u) * (radius - u) <= d && d <= (radius + u) * (radius + u) ? 15 : 0;
}

bool CircularArrayCreationToolInterface::contains(const QPointF& point) const
{
    const double radius = value(FixtureArray::RadiusKey).toDouble();
    const QSizeF footprint = value(FixtureArray::FixtureSizeKey).toSizeF();
    const double u = m_ringTolerance / scale();
    const double d = squaredDistance(point);
    const double core = std::min(footprint.width(), footprint.height()) / 2;
    return d < core * core || d < (radius - u) * (radius - u);
}

void CircularArrayCreationToolInterface::dragCreate(const QPointF& point)
{
    if (ArrayCreationToolModelAccess* access = modelAccess()) {
        const QPointF c = centre();
        const double distance = QLineF(c, point).length();
        const QSize footprint = value(FixtureArray::FixtureSizeKey).toSizeF().toSize();
        const double step =
            std::atan((footprint.width() / 2.0) / (distance - footprint.height() / 2.0));
        const double count = circlePi / step;
        // Nearer than half a fixture the count turns negative, and the batch is refused whole.
        if (std::isfinite(count)) {
            PropertyChangeBatch batch(*access);
            batch.set(FixtureArray::RadiusKey, distance);
            batch.set(FixtureArray::WidthKey, int(std::lround(std::clamp(count, -1e6, 1e6))));
            batch.set(FixtureArray::DirectionKey,
                      QVariant::fromValue(point.x() < c.x() ? FixtureArray::Anticlockwise
                                                            : FixtureArray::Clockwise));
        }
    }
    showResizeCursor(point, 15);
}

void CircularArrayCreationToolInterface::dragResize(const QPointF& point)
{
    setValue(FixtureArray::RadiusKey, QLineF(centre(), point).length());
}

void CircularArrayCreationToolInterface::showResizeCursor(const QPointF& point, int edges)
{
    ResizeCursor& cursor = preview().resizeCursor;
    const QRectF before = cursor.boundingRect();
    cursor.setVisible(edges != 0);
    if (!cursor.isVisible())
        return;
    const QPointF c = centre();
    cursor.setAngle(std::atan2(point.y() - c.y(), point.x() - c.x()) * 180 / circlePi);
    cursor.setPosition(point);
    reportCursorMove(before);
}
