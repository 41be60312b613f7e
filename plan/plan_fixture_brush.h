// How a fixture's elements and outline are filled and stroked; a renderer owns one. The base
// keeps the outline pen; `TovikPlanFixture` is the canvas's brush.
#pragma once

#include <QColor>
#include <QPen>

class FixtureInstance;
class QPainter;
struct PlanFixtureRenderState;

class PlanFixtureBrush
{
public:
    PlanFixtureBrush();
    virtual ~PlanFixtureBrush();

    virtual void setFromInstance(const FixtureInstance& instance);
    virtual void setShape(int shape);
    virtual void paintOutline(QPainter* painter, const PlanFixtureRenderState& state);
    virtual void setColour(const QColor& colour);

    // 0: no colour; otherwise an RGBA value.
    void setColourRgba(QRgb rgba);
    const QPen& pen() const { return m_pen; }

protected:
    QPen m_pen;
};
