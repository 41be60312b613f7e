#include "widgets/scene_painter_access.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

ScenePainterAccess::~ScenePainterAccess() = default;

ScenePainterAccess* ScenePainterAccess::of(const TovikAppEngine& engine)
{
    return engine.serviceAs<ScenePainterAccess>(member);
}
