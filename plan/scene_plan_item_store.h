// The canvas scene's scene items, one per Static, Dynamic or Timeline scene; follows the scene
// state monitor so that a playing scene glows.
#pragma once

#include "plan/plan_item_store.h"
#include "plan/tovik_plan_scene_item.h"

class Scene;
class TovikAppEngine;

class ScenePlanItemStore : public PlanItemStore<Scene, TovikPlanSceneItem>
{
public:
    explicit ScenePlanItemStore(TovikAppEngine& engine);

    // Builds the item of a scene; null for a scene of type Off or above.
    TovikPlanSceneItem* createItem(const Scene& scene);

private:
    TovikAppEngine& m_engine;
};
