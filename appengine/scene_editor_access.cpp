#include "appengine/scene_editor_access.h"

SceneEditorAccess::~SceneEditorAccess() = default;

int SceneEditorAccess::currentSceneId() const
{
    return -1;
}

void SceneEditorAccess::setCurrentScene(int) {}
