#include "plan/scene_plan_item_store.h"

#include "appengine/tovik_app_engine.h"

#include "model/programming/scene.h"
#include "output/scene_state_monitor.h"

ScenePlanItemStore::ScenePlanItemStore(TovikAppEngine& engine) : m_engine(engine)
{
    connect(&engine.sceneStateMonitor(), &SceneStateMonitor::sceneStateChanged, this,
            [this](Archive::ObjectId sceneId, PlaybackAPI::SceneState state) {
                if (TovikPlanSceneItem* found = item(sceneId))
                    found->setPlayState(std::uint8_t(state));
            });
}

TovikPlanSceneItem* ScenePlanItemStore::createItem(const Scene& scene)
{
    if (scene.type() >= Scene::Off)
        return nullptr;
    auto* created = new TovikPlanSceneItem(callback(), m_engine);
    created->updateFromScene(scene);
    storeItem(scene.id, created);
    return created;
}
