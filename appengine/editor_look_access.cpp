#include "appengine/editor_look_access.h"

EditorLookAccess::~EditorLookAccess() = default;
