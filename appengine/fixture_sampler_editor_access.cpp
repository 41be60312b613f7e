#include "appengine/fixture_sampler_editor_access.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

FixtureSamplerEditorAccess::~FixtureSamplerEditorAccess() = default;

FixtureSamplerEditorAccess* FixtureSamplerEditorAccess::of(const TovikAppEngine& engine)
{
    return engine.serviceAs<FixtureSamplerEditorAccess>(member);
}
