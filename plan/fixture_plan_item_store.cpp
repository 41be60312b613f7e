#include "plan/fixture_plan_item_store.h"

#include "plan/plan_fixture_renderer.h"
#include "plan/scene_editing.h"

#include "appengine/scene_editor_access.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"

#include "model/fixture_instance.h"

#include <QRectF>

namespace {

// A flat item still meets what crosses it: it gets a hair of width or height, as the scene's
// own item search gives its items.
QRectF widenedIfFlat(QRectF rect)
{
    constexpr qreal hair = 0.00001;
    if (rect.width() == 0)
        rect.adjust(-hair, 0, hair, 0);
    if (rect.height() == 0)
        rect.adjust(0, -hair, 0, hair);
    return rect;
}

} // namespace

TovikPlanFixtureItem* FixturePlanItemStore::createItem(const FixtureInstance& instance)
{
    auto* created = new TovikPlanFixtureItem(callback(), m_engine);
    created->setFixtureInstance(instance);
    storeItem(instance.id, created);
    applyFeedbackState(*created);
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
    applyFeedbackStates();
}

void FixturePlanItemStore::setSceneEditMode(bool active)
{
    m_sceneEditMode = active;
    applyFeedbackStates();
}

void FixturePlanItemStore::applyFeedbackState(TovikPlanFixtureItem& item) const
{
    if (!item.renderer())
        return;
    bool enabled = m_simulationActive;
    if (!enabled && m_sceneEditMode) {
        const SceneEditorAccess* editor = SceneEditing::editor(m_engine);
        const std::uint32_t fixture = item.fixtureId();
        enabled = editor && fixture < editor->editableFixtures().size() &&
                  editor->editableFixtures().test(fixture);
    }
    item.renderer()->setFeedbackEnabled(enabled);
    item.update();
}

void FixturePlanItemStore::applyFeedbackStates() const
{
    for (TovikPlanFixtureItem* item : allItems())
        applyFeedbackState(*item);
}

void FixturePlanItemStore::refreshFeedback()
{
    for (TovikPlanFixtureItem* item : allItems())
        item->refreshFeedback();
}

void FixturePlanItemStore::forEachItemInRect(
    const QRectF& area, const std::function<void(TovikPlanFixtureItem*)>& visit) const
{
    // The edges are compared inline: the walk meets every fixture of the plan. A flat band meets
    // nothing, as QRectF::intersects has it.
    const QRectF band = area.normalized();
    if (band.width() <= 0 || band.height() <= 0)
        return;
    const qreal left = band.left(), right = band.right(), top = band.top(), bottom = band.bottom();
    for (TovikPlanFixtureItem* item : orderedItems()) {
        if (!item->isVisible() || !item->scene())
            continue;
        const QRectF bounds = widenedIfFlat(item->sceneBoundingRect());
        if (bounds.left() < right && left < bounds.right() && bounds.top() < bottom &&
            top < bounds.bottom() && item->effectiveOpacity() > 0)
            visit(item);
    }
}

std::vector<TovikPlanFixtureItem*>
FixturePlanItemStore::itemsDrawingElements(const bitvector& elements) const
{
    std::vector<TovikPlanFixtureItem*> result;
    for (TovikPlanFixtureItem* item : orderedItems())
        if (item->hasGridRenderer() && item->renderer()->drawsAnyElementOf(elements))
            result.push_back(item);
    return result;
}
