#include "plan/tovik_plan_fixture_item.h"

#include "plan/plan_engine_services.h"
#include "plan/plan_fixture_renderer.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/util/object_context_menus.h"

#include "appengine/geometry_cache.h"
#include "appengine/project_simulation_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_machine.h"

#include "model/fixture_instance.h"
#include "model/object_display_names.h"

#include "archive/const_object_ptr.h"

namespace {

constexpr int fixtureSelectionKind = 2;
constexpr int elementSelectionKind = 3;
constexpr int instanceSelectionKind = 4;

} // namespace

TovikPlanFixtureItem::TovikPlanFixtureItem(AbstractPlanItemCallback<TovikPlanFixtureItem>& callback,
                                           TovikAppEngine& engine, QGraphicsItem* parent)
    : PlanFixture(enginePlanFeedback(engine), parent), m_callback(callback), m_engine(engine)
{
    setZValue(1);
}

TovikPlanFixtureItem::~TovikPlanFixtureItem()
{
    m_callback.itemDestroyed(this);
}

void TovikPlanFixtureItem::updatePosition()
{
    if (fixtureInstanceId() == PlanFixture::noId)
        return;
    const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(fixtureInstanceId());
    GeometryCache* geometry = engineGeometryCache(m_engine);
    if (!instance || !geometry)
        return;
    setPos(geometry->mapPoint(instance->getLocation()));
    setRotation(instance->getAngle());
}

bool TovikPlanFixtureItem::isElementSelected(std::uint32_t elementId) const
{
    const TovikSelectionManager* selection = engineSelectionManager(m_engine);
    return selection && selection->isSelected(elementSelectionKind, elementId) &&
           !selection->isSelected(fixtureSelectionKind, fixtureId());
}

void TovikPlanFixtureItem::showContextMenu(const QPointF&, const QPoint& screenPos)
{
    if (TovikSelectionManager* selection = engineSelectionManager(m_engine)) {
        if (!selection->isSelected(instanceSelectionKind, fixtureInstanceId()))
            selection->selectFixtureInstance(fixtureInstanceId(), 5);
    }
    EngineContextMenuHost host(m_engine);
    showFixtureContextMenu(host, screenPos, false, fixtureId(), fixtureInstanceId());
}

void TovikPlanFixtureItem::rendererChanged()
{
    const ProjectSimulationState* simulation = m_engine.stateMachine().projectSimulationActive();
    if (simulation && simulation->active() && renderer())
        renderer()->setFeedbackEnabled(true);
}

void TovikPlanFixtureItem::fixtureInstanceChanged(const FixtureInstance& instance)
{
    m_spaceId = instance.getSpaceId();
    setToolTip(fixtureDisplayName(fixtureId(), true));
    // The renderer has taken the tint of the instance's space already.
    update();
}

void TovikPlanFixtureItem::setSpaceColour(QRgb colour)
{
    setColour(colour);
    update();
}
