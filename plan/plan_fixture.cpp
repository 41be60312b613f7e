#include "plan/plan_fixture.h"

#include "plan/composite_plan_fixture.h"
#include "plan/plan_fixture_brush.h"
#include "plan/simple_plan_fixture.h"
#include "plan/tovik_plan_fixture.h"

#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"

#include "archive/object_access.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QStyleOptionGraphicsItem>

namespace {

enum DrawnClass { FirstGridClass = 1, LastGridClass = 4, LastDrawnClass = 11 };

std::unique_ptr<PlanFixtureRenderer> rendererForModel(const FixtureModelData& model,
                                                      PlanFeedback* feedback, PlanFixture* owner)
{
    const int modelClass = model.modelClass;
    if (modelClass < FirstGridClass || modelClass > LastDrawnClass)
        return nullptr;
    if (modelClass <= LastGridClass && model.geometry.size() >= 2)
        return std::make_unique<CompositePlanFixture<TovikPlanFixture>>(feedback, owner);
    return std::make_unique<SimplePlanFixture<TovikPlanFixture>>(feedback, owner);
}

} // namespace

PlanFixture::PlanFixture(PlanFeedback* feedback, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_feedback(feedback)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
}

PlanFixture::~PlanFixture() = default;

bool PlanFixture::createRenderer(const FixtureModelData& model, const ElementSize& size,
                                 const std::vector<std::uint32_t>* visibleElementIds,
                                 const FixtureInstance* instance)
{
    bool feedbackEnabled = false;
    int highlight = 0;
    if (m_renderer) {
        feedbackEnabled = m_renderer->isFeedbackEnabled();
        highlight = m_renderer->highlightState();
    }
    prepareGeometryChange();
    m_renderer = rendererForModel(model, m_feedback, this);
    m_state &= std::uint8_t(~GridRenderer);
    if (!m_renderer)
        return false;
    if (m_renderer->isComposite())
        m_state |= GridRenderer;
    m_renderer->setModel(model, isCornerAnchored(), size, visibleElementIds, instance);
    m_renderer->setHighlightState(highlight);
    m_renderer->setFeedbackEnabled(feedbackEnabled);
    return true;
}

void PlanFixture::setFixtureModel(const FixtureModelData& model, bool cornerAnchored)
{
    if (cornerAnchored) {
        m_state |= CornerAnchored;
    } else {
        m_state &= std::uint8_t(~CornerAnchored);
        m_spaceId = noId;
    }
    m_fixtureId = noId;
    m_instanceId = noId;
    if (!createRenderer(model, ElementSize{model.elementWidth, model.elementHeight}, nullptr))
        return;
    updatePosition();
}

void PlanFixture::setFixtureInstance(const FixtureInstance& instance)
{
    m_state &= std::uint8_t(~CornerAnchored);
    m_fixtureId = instance.getFixtureId();
    m_instanceId = instance.id;
    m_spaceId = UsageTracker::getContainingSpace(m_fixtureId);
    const auto fixture = Archive::findObject<Fixture>(m_fixtureId);
    const auto model = fixture ? Archive::findObject<FixtureModel>(fixture->fixtureModelId())
                               : Archive::ConstObjectPtr<FixtureModel>();
    if (!model) {
        prepareGeometryChange();
        m_renderer.reset();
        m_state &= std::uint8_t(~GridRenderer);
        return;
    }
    const ElementSize size{instance.getWidth(), instance.getHeight()};
    // The renderer takes the instance's shape and size at once: its path is built one time.
    if (!createRenderer(model->spec(), size, &fixture->visibleElementIds(), &instance))
        return;
    m_renderer->tintFromSpaceOf(instance);
    updatePosition();
    fixtureInstanceChanged(instance);
    rendererChanged();
}

void PlanFixture::updateFixtureInstance(const FixtureInstance& instance)
{
    prepareGeometryChange();
    if (m_renderer)
        m_renderer->updateFromInstance(instance);
    updatePosition();
    fixtureInstanceChanged(instance);
}

void PlanFixture::setElementSize(const ElementSize& size)
{
    prepareGeometryChange();
    if (m_renderer)
        m_renderer->setElementSize(size);
    updatePosition();
}

void PlanFixture::setElementShape(int shape)
{
    if (m_renderer)
        m_renderer->brush().setShape(shape);
}

void PlanFixture::setColour(QRgb rgba)
{
    if (m_renderer)
        m_renderer->brush().setColourRgba(rgba);
}

void PlanFixture::setDimmed(bool dimmed)
{
    if (dimmed)
        m_state |= Dimmed;
    else
        m_state &= std::uint8_t(~Dimmed);
    setOpacity(dimmed ? 0.25 : 1.0);
    update();
}

void PlanFixture::refreshFeedback()
{
    if (m_renderer && m_renderer->updateFeedback(false))
        update();
}

void PlanFixture::setHighlightState(int state)
{
    if (!m_renderer || m_renderer->highlightState() == state)
        return;
    m_renderer->setHighlightState(state);
    update();
}

QRectF PlanFixture::boundingRect() const
{
    if (!m_renderer)
        return QRectF();
    const QRectF& bounds = m_renderer->bounds();
    if (m_renderer->isFeedbackEnabled())
        return bounds.adjusted(-1, -1, 1, 1);
    return bounds;
}

QPainterPath PlanFixture::shape() const
{
    return m_renderer ? m_renderer->shape() : QPainterPath();
}

void PlanFixture::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (!m_renderer)
        return;
    const QPalette palette = scene() ? scene()->palette() : QPalette();
    const bool selected = (option->state & QStyle::State_Selected) && !isDimmed();
    m_renderer->paintItem(painter, palette, selected, flags() & QGraphicsItem::ItemIsSelectable);
}

void PlanFixture::updatePosition() {}

bool PlanFixture::showsElementSelection() const
{
    return false;
}

bool PlanFixture::isElementSelected(std::uint32_t) const
{
    return false;
}

void PlanFixture::showContextMenu(const QPointF&, const QPoint&) {}

void PlanFixture::rendererChanged() {}

void PlanFixture::fixtureInstanceChanged(const FixtureInstance&) {}

void PlanFixture::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (m_instanceId == noId) {
        event->ignore();
        return;
    }
    showContextMenu(event->scenePos(), event->screenPos());
}
