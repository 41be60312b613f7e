#include "plan/static_scene_fixture_selection_interface.h"

#include "plan/plan_fixture_renderer.h"
#include "plan/tovik_plan_fixture_item.h"

#include "appengine/scene_editor_access.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker_access.h"

void StaticSceneFixtureSelectionInterface::collect(const QGraphicsItem* item, const QRectF& band,
                                                   bitvector& ids) const
{
    if (!m_editor || item->type() != TovikPlanFixtureItem::Type)
        return;
    const auto* fixture = static_cast<const TovikPlanFixtureItem*>(item);
    const PlanFixtureRenderer* renderer = fixture->renderer();
    if (!renderer || !UsageAccess::testBit(m_editor->editableFixtures(), fixture->fixtureId()))
        return;
    const auto elements =
        renderer->elementsIn(band, item->sceneTransform(), Qt::IntersectsItemShape);
    UsageAccess::forEachSetBit(elements, [&ids](std::uint32_t element) {
        if (element < ids.size())
            ids.set(element);
    });
}

void StaticSceneFixtureSelectionInterface::apply(TovikSelectionManager& selection,
                                                 const bitvector& ids, int flags) const
{
    selection.selectFixtureElements(ids, flags);
}
