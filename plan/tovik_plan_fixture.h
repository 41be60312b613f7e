// The canvas's fixture brush: elements filled with their live colour in simulation, with the
// selection colour when selected, else with a pale tint of the space's colour; rectangles or
// ellipses by the element shape; outlines dropped where elements are smaller than 3 pixels.
#pragma once

#include "plan/plan_fixture_brush.h"

#include <QColor>

class FixtureModelSpec;
class QPainterPath;
class QRectF;
struct ElementFeedbackColour;

class TovikPlanFixture : public PlanFixtureBrush
{
public:
    // The process-wide accent colour of highlighted outlines (initially blue).
    static const QColor& accentColour();
    static void setAccentColour(const QColor& colour);
    // Elements smaller than this many pixels lose their outlines.
    static constexpr double minimumOutlinedPixels = 3.0;

    void setFromInstance(const FixtureInstance& instance) override;
    void setShape(int shape) override { m_shape = shape; }
    void paintOutline(QPainter* painter, const PlanFixtureRenderState& state) override;
    void setColour(const QColor& colour) override;

    void setShapeFromModel(const FixtureModelSpec& model);
    void addShape(QPainterPath& path, const QRectF& rect) const;
    void paintElement(QPainter* painter, const PlanFixtureRenderState& state,
                      const ElementFeedbackColour& colour) const;

    int shape() const { return m_shape; }
    const QColor& fillColour() const { return m_fillColour; }

private:
    int m_shape = 0;
    QColor m_fillColour;
};
