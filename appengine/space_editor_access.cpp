#include "appengine/space_editor_access.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

SpaceEditorAccess::~SpaceEditorAccess() = default;

void SpaceEditorAccess::notifySpacesRemoved(const TovikAppEngine& engine, const bitvector& spaceIds)
{
    if (auto* editor = engine.serviceAs<SpaceEditorAccess>(member))
        editor->onSpacesRemoved(spaceIds);
}
