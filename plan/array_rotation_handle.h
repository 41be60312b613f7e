// The knob with which the array creation tool turns an array: a ring marker with a cross at the
// array's centre and a knob on a stem above it, turned with the array. Sizes are screen pixels,
// divided by the view's scale. Owned by the tool; the interfaces move it and test the knob.
#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRect>

#include <cstdint>

class QPainter;
class QPalette;

class ArrayRotationHandle
{
public:
    ArrayRotationHandle();

    QPointF centre() const { return m_centre; }
    double angle() const { return m_angle; }
    double scale() const { return m_scale; }
    std::uint32_t size() const { return m_size; }

    // Moves every path by the difference to the new centre.
    void moveTo(const QPointF& centre);
    // Degrees; rebuilds the knob.
    void setAngle(double angle);
    // The view's level of detail; rebuilds the paths when it changed.
    void setScale(double scale);

    bool knobContains(const QPointF& scenePoint) const;
    QRect boundingRegion() const;

    const QPainterPath& marker() const { return m_marker; }
    const QPainterPath& cross() const { return m_cross; }
    const QPainterPath& knobCircle() const { return m_knobCircle; }
    const QPainterPath& knobStem() const { return m_knobStem; }

    void paint(QPainter& painter, const QPalette& palette) const;

private:
    double sideLength() const { return m_size / m_scale; }
    void rebuildPaths();
    void rebuildKnob();
    // The knob's hit area in scene coordinates.
    QPolygonF knobArea() const;

    QPointF m_centre;
    double m_angle = 0.0;
    std::uint32_t m_size = 25;
    double m_scale = 1.0;
    QPainterPath m_marker;
    QPainterPath m_cross;
    QPainterPath m_knobCircle;
    QPainterPath m_knobStem;
};
