// The mask that hides every item of its kind: the base mask of a kind the user has hidden.
#pragma once

#include "plan/plan_item_mask.h"

class NoPlanItemsVisibleMask : public PlanItemMask
{
    Q_OBJECT
public:
    bool isVisible(Archive::ObjectId) const override { return false; }
};
