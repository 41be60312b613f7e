#include "plan/tovik_plan_fixture.h"

#include "plan/feedback_element.h"
#include "plan/plan_fixture_renderer.h"

#include "model/fixture_instance.h"
#include "model/fixture_model_spec.h"

#include "zelkor_core/painting_helpers.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

QColor& accent()
{
    static QColor colour(Qt::blue);
    return colour;
}

bool isSquareTurn(double rotation)
{
    return std::fmod(rotation, 90.0) == 0.0;
}

QPen fixturePen(const QColor& colour, double pixels, double levelOfDetail)
{
    QPen pen(colour, scaledPixels(pixels) / levelOfDetail, Qt::SolidLine, Qt::SquareCap,
             Qt::MiterJoin);
    return pen;
}

bool elementsTooSmall(const QRectF& element, double levelOfDetail)
{
    return std::min(element.width(), element.height()) * levelOfDetail <
           TovikPlanFixture::minimumOutlinedPixels;
}

// The 3-pixel selection ring inside the rectangle.
void paintHighlightRing(QPainter* painter, const PlanFixtureRenderState& state, const QRectF& rect)
{
    const double lod = state.levelOfDetail;
    const double inset = scaledPixels(1.0) / lod;
    painter->setBrush(Qt::NoBrush);
    painter->setPen(fixturePen(state.palette.color(QPalette::Highlight), 3.0, lod));
    painter->drawRect(rect.adjusted(inset, inset, -inset, -inset));
}

void paintRectOutline(QPainter* painter, const QColor& colour, double lod, const QRectF& rect)
{
    painter->setBrush(Qt::NoBrush);
    painter->setPen(fixturePen(colour, 1.0, lod));
    painter->drawRect(rect);
}

} // namespace

const QColor& TovikPlanFixture::accentColour()
{
    return accent();
}

void TovikPlanFixture::setAccentColour(const QColor& colour)
{
    accent() = colour;
}

void TovikPlanFixture::setFromInstance(const FixtureInstance& instance)
{
    m_shape = int(instance.getPlanShape());
}

void TovikPlanFixture::setColour(const QColor& colour)
{
    PlanFixtureBrush::setColour(colour);
    if (!colour.isValid()) {
        m_fillColour = QColor(Qt::white);
        return;
    }
    // The colour at 25 % over opaque white.
    const double sourceAlpha = 0.25;
    const QColor white(Qt::white);
    const double k = (1 - sourceAlpha) * white.alphaF();
    m_fillColour =
        QColor::fromRgbF(white.redF() * k + colour.redF() * sourceAlpha,
                         white.greenF() * k + colour.greenF() * sourceAlpha,
                         white.blueF() * k + colour.blueF() * sourceAlpha, k + sourceAlpha);
}

void TovikPlanFixture::setShapeFromModel(const FixtureModelSpec& model)
{
    m_shape = model.elementShape;
}

void TovikPlanFixture::addShape(QPainterPath& path, const QRectF& rect) const
{
    if (m_shape != 0)
        path.addEllipse(rect);
    else
        path.addRect(rect);
}

void TovikPlanFixture::paintElement(QPainter* painter, const PlanFixtureRenderState& state,
                                    const ElementFeedbackColour& colour) const
{
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, m_shape != 0 || !isSquareTurn(state.rotation));
    const double lod = state.levelOfDetail;
    const QRectF& rect = state.elementRect;
    const bool elementPass = state.has(PlanFixtureRenderState::ElementPass);
    const bool tiny = elementPass && elementsTooSmall(rect, lod);

    // A brush never given a colour (a model preview) fills white, as without a fixture colour.
    QColor fill(Qt::white);
    if (state.has(PlanFixtureRenderState::Feedback))
        fill = colour.displayColour;
    else if (state.has(PlanFixtureRenderState::Selected))
        fill = state.palette.color(QPalette::Highlight);
    else if (state.has(PlanFixtureRenderState::UseFixtureColour) && m_fillColour.isValid())
        fill = m_fillColour;
    const bool ringed = state.has(PlanFixtureRenderState::Feedback) &&
                        state.has(elementPass ? PlanFixtureRenderState::ElementSelected
                                              : PlanFixtureRenderState::Selected);
    const bool outlined = !tiny;
    const QPen outline =
        outlined ? fixturePen(state.has(PlanFixtureRenderState::Highlight3) && !elementPass
                                  ? accent()
                                  : QColor(Qt::black),
                              1.0, lod)
                 : QPen(Qt::NoPen);
    const auto drawShape = [&](bool asRect) {
        if (asRect)
            painter->drawRect(rect);
        else
            painter->drawEllipse(rect);
    };
    // Without a ring between them, the fill and the outline are one draw.
    painter->setBrush(fill);
    painter->setPen(ringed ? QPen(Qt::NoPen) : outline);
    drawShape(tiny || m_shape == 0);
    if (ringed) {
        paintHighlightRing(painter, state, rect);
        if (outlined) {
            painter->setBrush(Qt::NoBrush);
            painter->setPen(outline);
            drawShape(m_shape == 0);
        }
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void TovikPlanFixture::paintOutline(QPainter* painter, const PlanFixtureRenderState& state)
{
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, !isSquareTurn(state.rotation));
    const double lod = state.levelOfDetail;
    const bool highlighted = state.has(PlanFixtureRenderState::Highlight3);
    if (state.has(PlanFixtureRenderState::Feedback) &&
        state.has(PlanFixtureRenderState::Selected)) {
        paintHighlightRing(painter, state, state.bounds);
        paintRectOutline(painter, highlighted ? accent() : QColor(Qt::black), lod, state.bounds);
    } else if (highlighted) {
        paintRectOutline(painter, accent(), lod, state.bounds);
    } else if (elementsTooSmall(state.elementRect, lod)) {
        paintRectOutline(painter, QColor(Qt::black), lod, state.bounds);
    }
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}
