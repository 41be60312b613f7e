#include "plan/array_rotation_handle.h"

#include <QPainter>
#include <QPalette>
#include <QTransform>

ArrayRotationHandle::ArrayRotationHandle()
{
    rebuildPaths();
}

void ArrayRotationHandle::moveTo(const QPointF& centre)
{
    const QPointF delta = centre - m_centre;
    m_marker.translate(delta);
    m_cross.translate(delta);
    m_knobCircle.translate(delta);
    m_knobStem.translate(delta);
    m_centre = centre;
}

void ArrayRotationHandle::setAngle(double angle)
{
    m_angle = angle;
    rebuildKnob();
}

void ArrayRotationHandle::setScale(double scale)
{
    if (scale == m_scale || !(scale > 0))
        return;
    m_scale = scale;
    rebuildPaths();
}

void ArrayRotationHandle::rebuildPaths()
{
    const double s = sideLength();
    m_marker = QPainterPath();
    m_marker.addEllipse(m_centre, s / 2, s / 2);
    m_marker.addEllipse(m_centre, 3 * s / 8, 3 * s / 8);
    m_cross = QPainterPath();
    m_cross.moveTo(m_centre - QPointF(3 * s / 8, 0));
    m_cross.lineTo(m_centre + QPointF(3 * s / 8, 0));
    m_cross.moveTo(m_centre - QPointF(0, 3 * s / 8));
    m_cross.lineTo(m_centre + QPointF(0, 3 * s / 8));
    rebuildKnob();
}

// The knob is built in the handle's own frame (origin at the centre, turned by the angle).
static QTransform handleFrame(const QPointF& centre, double angle)
{
    QTransform frame;
    frame.translate(centre.x(), centre.y());
    frame.rotate(angle);
    return frame;
}

void ArrayRotationHandle::rebuildKnob()
{
    const double s = sideLength();
    const QTransform frame = handleFrame(m_centre, m_angle);
    QPainterPath circle;
    circle.addEllipse(QPointF(0, -5 * s / 4), s / 4, s / 4);
    m_knobCircle = frame.map(circle);
    QPainterPath stem;
    stem.moveTo(0, -s / 2);
    stem.lineTo(0, -s);
    m_knobStem = frame.map(stem);
}

QPolygonF ArrayRotationHandle::knobArea() const
{
    const double s = sideLength();
    // The 2 is in scene units, so it does not follow the zoom.
    const QRectF area(QPointF(-s / 2, -3 * s / 2 + 2), QPointF(s / 2, -s / 2 + 2));
    return handleFrame(m_centre, m_angle).map(QPolygonF(area));
}

bool ArrayRotationHandle::knobContains(const QPointF& scenePoint) const
{
    return knobArea().containsPoint(scenePoint, Qt::OddEvenFill);
}

QRect ArrayRotationHandle::boundingRegion() const
{
    const double s = sideLength();
    const QRectF marker(m_centre - QPointF(s / 2, s / 2), QSizeF(s, s));
    return marker.united(knobArea().boundingRect()).toRect();
}

void ArrayRotationHandle::paint(QPainter& painter, const QPalette& palette) const
{
    painter.save();
    painter.setBrush(palette.color(QPalette::Button));
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(palette.color(QPalette::Text), 2);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.drawPath(m_cross);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPath(m_knobStem);
    QPen outline(Qt::black, 1, Qt::SolidLine);
    outline.setCosmetic(true);
    painter.setPen(outline);
    painter.drawPath(m_marker);
    painter.drawPath(m_knobCircle);
    painter.restore();
}
