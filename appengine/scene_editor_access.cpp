#include "appengine/scene_editor_access.h"

SceneEditorAccess::~SceneEditorAccess() = default;
