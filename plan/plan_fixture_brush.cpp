#include "plan/plan_fixture_brush.h"

PlanFixtureBrush::PlanFixtureBrush()
{
    PlanFixtureBrush::setColour(QColor());
}

PlanFixtureBrush::~PlanFixtureBrush() = default;

void PlanFixtureBrush::setFromInstance(const FixtureInstance&) {}

void PlanFixtureBrush::setShape(int) {}

void PlanFixtureBrush::paintOutline(QPainter*, const PlanFixtureRenderState&) {}

void PlanFixtureBrush::setColour(const QColor& colour)
{
    m_pen = QPen(colour.isValid() ? colour : QColor(Qt::black), 0, Qt::SolidLine, Qt::SquareCap,
                 Qt::BevelJoin);
    m_pen.setCosmetic(true);
}

void PlanFixtureBrush::setColourRgba(QRgb rgba)
{
    setColour(rgba == 0 ? QColor() : QColor::fromRgba(rgba));
}
