// The canvas scene's space items, nested as the spaces nest. Within one edit a space may be
// created before its parent's item exists, or deleted with its parent: the store records such
// parent links and removals and applies them when the edit has finished.
#pragma once

#include "plan/plan_item_store.h"
#include "plan/tovik_plan_space_item.h"

#include <utility>
#include <vector>

class Space;

namespace Archive {
template <class T> class ConstObjectPtr;
}
class TovikAppEngine;

class SpacePlanItemStore : public PlanItemStore<Space, TovikPlanSpaceItem>
{
public:
    explicit SpacePlanItemStore(TovikAppEngine& engine) : m_engine(engine) {}

    TovikPlanSpaceItem* createItem(const Space& space, QGraphicsItem* parent);

    void attachToParent(TovikPlanSpaceItem* item, Archive::ObjectId parentId);
    void resolvePendingParents();
    void queueRemovedSpaces(const std::vector<Archive::ConstObjectPtr<Space>>& removed);
    void removeQueuedSpaces();
    void setActiveSpace(Archive::ObjectId oldId, Archive::ObjectId newId);
    // Shows or hides every item's edit handles as space editing turns on or off.
    void updateEditHandles();

    std::size_t pendingParentCount() const { return m_pendingParents.size(); }

private:
    TovikAppEngine& m_engine;
    std::vector<std::pair<TovikPlanSpaceItem*, Archive::ObjectId>> m_pendingParents;
    std::vector<Archive::ObjectId> m_removedSpaces;
};
