// The mask that shows every item of its kind: the base mask of a visible kind and the override
// that a painter or editor pushes for the kinds it works on.
#pragma once

#include "plan/plan_item_mask.h"

class AllPlanItemsVisibleMask : public PlanItemMask
{
    Q_OBJECT
public:
    bool isVisible(Archive::ObjectId) const override { return true; }
};
