#include "plan/space_plan_item_store.h"

#include "model/space.h"

#include "archive/const_object_ptr.h"

TovikPlanSpaceItem* SpacePlanItemStore::createItem(const Space& space, QGraphicsItem* parent)
{
    auto* created = new TovikPlanSpaceItem(callback(), m_engine, parent);
    created->updateFromSpace(space);
    storeItem(space.id, created);
    return created;
}

void SpacePlanItemStore::attachToParent(TovikPlanSpaceItem* item, Archive::ObjectId parentId)
{
    if (TovikPlanSpaceItem* parent = this->item(parentId)) {
        item->setParentItem(parent);
        return;
    }
    m_pendingParents.emplace_back(item, parentId);
    item->setParentItem(nullptr);
}

void SpacePlanItemStore::resolvePendingParents()
{
    for (const auto& [item, parentId] : m_pendingParents)
        item->setParentItem(this->item(parentId));
    m_pendingParents.clear();
}

void SpacePlanItemStore::queueRemovedSpaces(
    const std::vector<Archive::ConstObjectPtr<Space>>& removed)
{
    for (const auto& space : removed)
        m_removedSpaces.push_back(space ? space->id : Archive::INVALID_OBJECT);
}

void SpacePlanItemStore::removeQueuedSpaces()
{
    for (Archive::ObjectId id : m_removedSpaces) {
        removeItem(id);
    }
    m_removedSpaces.clear();
}

void SpacePlanItemStore::setActiveSpace(Archive::ObjectId oldId, Archive::ObjectId newId)
{
    if (TovikPlanSpaceItem* old = item(oldId))
        old->setHighlighted(false);
    if (TovikPlanSpaceItem* active = item(newId))
        active->setHighlighted(true);
}

void SpacePlanItemStore::updateEditHandles()
{
    for (TovikPlanSpaceItem* item : allItems())
        item->updateHandleVisibility();
}
