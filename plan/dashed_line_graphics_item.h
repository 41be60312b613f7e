// A Qt shape item painted twice, antialiased: once with a solid underlay pen and once with one
// of two dotted pens, chosen by the pen index (0 valid, 1 invalid). The drawn previews of the
// space painter use it, so that a dotted outline stays visible over any plan colour.
#pragma once

#include <QBrush>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QPainter>
#include <QPen>

#include <type_traits>

template <class T> class DashedLineGraphicsItem : public T
{
public:
    using T::T;

    void setPens(const QPen& solid, const QPen& valid, const QPen& invalid)
    {
        m_solid = solid;
        T::setPen(solid);
        m_valid = valid;
        m_invalid = invalid;
        T::update();
    }
    void setPenIndex(int index) { m_penIndex = index; }
    int penIndex() const { return m_penIndex; }
    const QPen& solidPen() const { return m_solid; }
    const QPen& dottedPen() const { return m_penIndex == 0 ? m_valid : m_invalid; }

    // The item's own pen is the solid one; the dotted pass draws the shape itself, so that no
    // pen change during painting schedules another repaint.
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
    {
        const QPainter::RenderHints hints = painter->renderHints();
        painter->setRenderHint(QPainter::Antialiasing, true);
        T::paint(painter, option, widget);
        painter->setPen(dottedPen());
        painter->setBrush(Qt::NoBrush);
        drawShape(painter);
        painter->setRenderHints(hints, true);
        painter->setRenderHints(~hints, false);
    }

private:
    QPen m_solid;
    QPen m_valid;
    QPen m_invalid;
    int m_penIndex = 0;

    void drawShape(QPainter* painter) const
    {
        if constexpr (std::is_same<T, QGraphicsRectItem>::value)
            painter->drawRect(T::rect());
        else if constexpr (std::is_same<T, QGraphicsLineItem>::value)
            painter->drawLine(T::line());
        else
            painter->drawPath(T::path());
    }
};
