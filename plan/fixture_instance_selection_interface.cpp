#include "plan/fixture_instance_selection_interface.h"

#include "plan/tovik_plan_fixture_item.h"

#include "appengine/tovik_selection_manager.h"

void FixtureInstanceSelectionInterface::collect(const QGraphicsItem* item, const QRectF&,
                                                bitvector& ids) const
{
    if (item->type() != TovikPlanFixtureItem::Type)
        return;
    const Archive::ObjectId id = static_cast<const TovikPlanFixtureItem*>(item)->objectId();
    if (id < ids.size())
        ids.set(id);
}

void FixtureInstanceSelectionInterface::apply(TovikSelectionManager& selection,
                                              const bitvector& ids, int flags) const
{
    selection.selectFixtureInstances(ids, flags);
}
