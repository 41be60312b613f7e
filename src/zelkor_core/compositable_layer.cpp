#include "zelkor_core/compositable_layer.h"

#include <algorithm>
#include <cmath>

CompositableLayer::CompositableLayer(QObject* parent) : QObject(parent) {}

CompositableLayer::~CompositableLayer() = default;

QRectF CompositableLayer::paintRect() const
{
    return m_rect;
}

bool CompositableLayer::fuzzyEqual(double a, double b)
{
    return std::abs(a - b) * 1000000000000. <= std::min(std::abs(a), std::abs(b));
}

bool CompositableLayer::pointCoordinateEqual(double a, double b)
{
    if (a == 0 || b == 0)
        return std::abs(a - b) <= 1e-12;
    return fuzzyEqual(a, b);
}

bool CompositableLayer::fuzzyRectEqual(const QRectF& a, const QRectF& b)
{
    return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y()) &&
           fuzzyEqual(a.width(), b.width()) && fuzzyEqual(a.height(), b.height());
}

void CompositableLayer::setPos(const QPointF& pos)
{
    if (pointCoordinateEqual(pos.x(), m_rect.x()) && pointCoordinateEqual(pos.y(), m_rect.y()))
        return;
    changePaintedArea([&] { m_rect.moveTopLeft(pos); });
}

void CompositableLayer::setSize(const QSizeF& size)
{
    if (fuzzyEqual(size.width(), m_rect.width()) && fuzzyEqual(size.height(), m_rect.height()))
        return;
    changePaintedArea([&] { m_rect.setSize(size); });
}

void CompositableLayer::setRect(const QRectF& rect)
{
    if (fuzzyRectEqual(rect, m_rect))
        return;
    changePaintedArea([&] { m_rect = rect; });
}

void CompositableLayer::setOpacity(double opacity)
{
    // Written so that NaN, which is not greater than 0, gives 0.
    const double clamped = opacity > 1.0 ? 1.0 : (opacity > 0.0 ? opacity : 0.0);
    if (clamped == m_opacity)
        return;
    m_opacity = clamped;
    emit invalidated(paintRect());
}

void CompositableLayer::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit invalidated(paintRect());
}

void CompositableLayer::setCompositionMode(QPainter::CompositionMode mode)
{
    if (mode == m_compositionMode)
        return;
    m_compositionMode = mode;
    emit invalidated(m_rect);
}
