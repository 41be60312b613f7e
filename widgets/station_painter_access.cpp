#include "widgets/station_painter_access.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

StationPainterAccess::~StationPainterAccess() = default;

StationPainterAccess* StationPainterAccess::of(const TovikAppEngine& engine)
{
    return engine.serviceAs<StationPainterAccess>(member);
}
