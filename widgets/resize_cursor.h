// The rotatable resize cursor that two canvas tools draw on the plan: a pixmap of constant
// size on screen, at a scene position and angle, scaled against the view's zoom.
#pragma once

#include <QPixmap>
#include <QPointF>
#include <QRectF>

class QPainter;

class ResizeCursor
{
public:
    // Renders the pixmap from ":/cursors/resize_cursor.svg".
    ResizeCursor();

    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // In scene units.
    void setPosition(const QPointF& position) { m_position = position; }
    QPointF position() const { return m_position; }
    // In degrees.
    void setAngle(double angle) { m_angle = angle; }
    double angle() const { return m_angle; }
    // The view's zoom; 1.0 at the start.
    void setScale(double scale) { m_scale = scale; }
    double scale() const { return m_scale; }
    // The size on screen, in pixels.
    int size() const { return m_size; }
    const QPixmap& pixmap() const { return m_pixmap; }

    // Draws the cursor when visible; the painter's transform and hints are left as they were.
    void paint(QPainter& painter) const;
    // The square, in scene units, that a drawn cursor stays inside.
    QRectF boundingRect() const;

private:
    bool m_visible = false;
    QPointF m_position;
    double m_angle = 0.0;
    double m_scale = 1.0;
    int m_size = 24;
    QPixmap m_pixmap;
};
