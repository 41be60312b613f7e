#include "plan/fixture_plan_item_store.h"

#include "plan/plan_fixture_renderer.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"

#include "model/fixture_instance.h"

TovikPlanFixtureItem* FixturePlanItemStore::createItem(const FixtureInstance& instance)
{
    auto* created = new TovikPlanFixtureItem(callback(), m_engine);
    created->setFixtureInstance(instance);
    storeItem(instance.id, created);
    return created;
}

void FixturePlanItemStore::refreshHover()
{
    const ItemUnderMouse* hover = engineItemUnderMouse(m_engine);
    for (TovikPlanFixtureItem* item : allItems())
        item->setHighlightState(hover && hover->isHovered(int(item->fixtureId())) ? 3 : 0);
}

void FixturePlanItemStore::setSimulationActive(bool active)
{
    m_simulationActive = active;
    for (TovikPlanFixtureItem* item : allItems())
        if (item->renderer()) {
            item->renderer()->setFeedbackEnabled(active);
            item->update();
        }
}

void FixturePlanItemStore::refreshFeedback()
{
    for (TovikPlanFixtureItem* item : allItems())
        item->refreshFeedback();
}
