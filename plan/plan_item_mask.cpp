#include "plan/plan_item_mask.h"

PlanItemMask::PlanItemMask() = default;

PlanItemMask::~PlanItemMask() = default;
