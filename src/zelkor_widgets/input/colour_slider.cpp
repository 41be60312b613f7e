#include "zelkor_widgets/input/colour_slider.h"

#include "zelkor_core/painting_helpers.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

QColor opaqueHsv(int h, int s, int v)
{
    return QColor::fromHsv(h, s, v, 255);
}

} // namespace

ColourSlider::ColourSlider(Component component, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_component(component), m_orientation(orientation)
{
    qRegisterMetaType<ColourSlider::Component>("ColourSlider::Component");
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setFocusPolicy(Qt::WheelFocus);
    rebuildGradient();
}

ColourSlider::ColourSlider(QWidget* parent) : ColourSlider(None, Qt::Vertical, parent) {}

void ColourSlider::setComponent(Component component)
{
    if (component == m_component)
        return;
    m_component = component;
    rebuildGradient();
    update();
}

void ColourSlider::setReferenceColour(const QColor& colour)
{
    if (colour == m_referenceColour)
        return;
    m_referenceColour = colour;
    rebuildGradient();
    if (isVisible())
        repaint();
}

void ColourSlider::setGradientStops(const QGradientStops& stops)
{
    if (m_component != Temperature || stops == m_stops)
        return;
    m_stops = stops;
    rebuildGreyStops();
    update();
}

void ColourSlider::setLevel(float level)
{
    if (level == m_level)
        return;
    m_level = level;
    repaint();
}

void ColourSlider::clearLevel()
{
    if (m_level == -1.0f)
        return;
    m_level = -1.0f;
    repaint();
}

void ColourSlider::stepLevel(float steps)
{
    // No steps (a sideways scroll) changes nothing, also on a slider that shows no level.
    if (steps == 0.0f)
        return;
    const float divisor = m_component == Hue ? 360.0f : 255.0f;
    const float level = std::clamp(m_level + steps / divisor, 0.0f, 1.0f);
    if (level == m_level)
        return;
    m_level = level;
    repaint();
    emit levelChanged(m_level);
    emit levelChanged(m_component, m_level);
}

QSize ColourSlider::sizeHint() const
{
    const int fontHeight = int(QFontMetricsF(font()).height());
    const int extent = scaledPixels(200);
    return m_orientation == Qt::Horizontal ? QSize(extent, fontHeight) : QSize(fontHeight, extent);
}

QSize ColourSlider::minimumSizeHint() const
{
    const int fontHeight = int(QFontMetricsF(font()).height());
    const int extent = scaledPixels(50);
    return m_orientation == Qt::Horizontal ? QSize(extent, fontHeight) : QSize(fontHeight, extent);
}

void ColourSlider::rebuildGradient()
{
    if (m_component == Temperature)
        return;
    m_stops.clear();
    const QColor& c = m_referenceColour;
    const int r = c.red(), g = c.green(), b = c.blue();
    int h = 0, s = 0, v = 0;
    c.getHsv(&h, &s, &v);
    switch (m_component) {
    case Red:
        m_stops = {{0.0, QColor(0, g, b)}, {1.0, QColor(255, g, b)}};
        break;
    case Green:
        m_stops = {{0.0, QColor(r, 0, b)}, {1.0, QColor(r, 255, b)}};
        break;
    case Blue:
        m_stops = {{0.0, QColor(r, g, 0)}, {1.0, QColor(r, g, 255)}};
        break;
    case Cyan:
        m_stops = {{0.0, QColor(255, g, b)}, {1.0, QColor(0, g, b)}};
        break;
    case Magenta:
        m_stops = {{0.0, QColor(r, 255, b)}, {1.0, QColor(r, 0, b)}};
        break;
    case Yellow:
        m_stops = {{0.0, QColor(r, g, 255)}, {1.0, QColor(r, g, 0)}};
        break;
    case Hue:
        for (int k = 0; k < 6; ++k)
            m_stops.append({k / 6.0, opaqueHsv(60 * k, s, v)});
        m_stops.append({1.0, opaqueHsv(0, s, v)});
        break;
    case Saturation:
        m_stops = {{0.0, opaqueHsv(h, 0, v)}, {1.0, opaqueHsv(h, 255, v)}};
        break;
    case Intensity:
        m_stops = {{0.0, opaqueHsv(h, s, 0)}, {1.0, opaqueHsv(h, s, 255)}};
        break;
    case Alpha:
        m_stops = {{0.0, QColor(r, g, b, 0)}, {1.0, c}};
        break;
    case Temperature:
    case None:
        break;
    }
    rebuildGreyStops();
}

void ColourSlider::rebuildGreyStops()
{
    m_greyStops.clear();
    for (const auto& stop : m_stops) {
        const QColor& c = stop.second;
        const int grey = (11 * c.red() + 16 * c.green() + 5 * c.blue()) / 32;
        m_greyStops.append({stop.first, QColor(grey, grey, grey, c.alpha())});
    }
}

int ColourSlider::length() const
{
    return m_orientation == Qt::Horizontal ? width() : height();
}

void ColourSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient =
        m_orientation == Qt::Horizontal ? QLinearGradient(0, 0, 1, 0) : QLinearGradient(0, 1, 0, 0);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setStops(isEnabled() ? m_stops : m_greyStops);

    const int m = scaledPixels(1);
    const QRect bar = m_orientation == Qt::Horizontal ? QRect(0, m, width(), height() - 2 * m)
                                                      : QRect(m, 0, width() - 2 * m, height());
    painter.fillRect(bar, gradient);

    if (m_level == -1.0f)
        return;
    const int t = scaledPixels(3);
    const int p = int((length() - 1) * m_level);
    QPolygon black, white;
    if (m_orientation == Qt::Horizontal) {
        const int x = p;
        const int h = height();
        black << QPoint(x - t, m) << QPoint(x + t, m) << QPoint(x, m + t);
        white << QPoint(x - t, h - m) << QPoint(x + t, h - m) << QPoint(x, h - m - t);
    } else {
        const int y = height() - 1 - p;
        const int w = width();
        black << QPoint(m, y - t) << QPoint(m, y + t) << QPoint(m + t, y);
        white << QPoint(w - m, y - t) << QPoint(w - m, y + t) << QPoint(w - m - t, y);
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(black);
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawPolygon(white);
}

void ColourSlider::setLevelFromPosition(const QPointF& position)
{
    const int q = int(std::lround(m_orientation == Qt::Horizontal ? position.x() : position.y()));
    const int span = std::max(1, length() - 1);
    float level = std::clamp(float(q) / float(span), 0.0f, 1.0f);
    if (m_orientation == Qt::Vertical)
        level = 1.0f - level;
    m_level = level;
    repaint();
    emit levelChanged(m_level);
    emit levelChanged(m_component, m_level);
}

void ColourSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    emit pressed();
    setLevelFromPosition(event->localPos());
}

void ColourSlider::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::LeftButton)
        setLevelFromPosition(event->localPos());
}

void ColourSlider::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit released();
}

void ColourSlider::wheelEvent(QWheelEvent* event)
{
    stepLevel(event->angleDelta().y() / 120.0f);
    event->accept();
}
