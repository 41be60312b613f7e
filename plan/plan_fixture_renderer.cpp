#include "plan/plan_fixture_renderer.h"

#include "plan/plan_fixture.h"
#include "plan/plan_fixture_brush.h"

#include "model/fixture_instance.h"
#include "model/space.h"

#include "archive/object_access.h"

PlanFixtureRenderer::PlanFixtureRenderer(PlanFeedback* feedback, PlanFixture* owner,
                                         PlanFixtureBrush* brush)
    : m_feedback(feedback), m_brush(brush), m_owner(owner)
{
}

PlanFixtureRenderer::~PlanFixtureRenderer() = default;

void PlanFixtureRenderer::setFeedbackEnabled(bool enabled)
{
    if (enabled == m_feedbackEnabled)
        return;
    m_feedbackEnabled = enabled;
    updateFeedback(true);
    if (m_owner)
        m_owner->update();
}

void PlanFixtureRenderer::updateFromInstance(const FixtureInstance& instance)
{
    m_brush->setFromInstance(instance);
    tintFromSpaceOf(instance);
    setElementSize(ElementSize{instance.getWidth(), instance.getHeight()});
}

void PlanFixtureRenderer::tintFromSpaceOf(const FixtureInstance& instance)
{
    const auto space = Archive::findObject<Space>(instance.getSpaceId());
    m_brush->setColourRgba(space ? space->getColour() : 0);
}

void PlanFixtureRenderer::paintItem(QPainter* painter, const QPalette& palette, bool selected,
                                    bool selectable)
{
    PlanFixtureRenderState state;
    state.flags = PlanFixtureRenderState::UseFixtureColour;
    if (selected)
        state.flags |= PlanFixtureRenderState::Selected;
    if (selectable)
        state.flags |= PlanFixtureRenderState::Selectable;
    if (m_feedbackEnabled)
        state.flags |= PlanFixtureRenderState::Feedback;
    if (m_highlightState == highlighted)
        state.flags |= PlanFixtureRenderState::Highlight3;
    state.rotation = m_owner ? m_owner->rotation() : 0;
    state.palette = palette;
    paint(painter, state);
}
