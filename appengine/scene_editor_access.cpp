#include "appengine/scene_editor_access.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

SceneEditorAccess::~SceneEditorAccess() = default;

SceneEditorAccess* SceneEditorAccess::of(const TovikAppEngine& engine)
{
    return engine.serviceAs<SceneEditorAccess>(member);
}

int SceneEditorAccess::currentSceneId() const
{
    return -1;
}

void SceneEditorAccess::setCurrentScene(int) {}

void SceneEditorAccess::applyMediaClip(int) {}

void SceneEditorAccess::followCurrentScene(QObject*, std::function<void(int)>) {}
