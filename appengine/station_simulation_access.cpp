#include "appengine/station_simulation_access.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

StationSimulationAccess::~StationSimulationAccess() = default;

StationSimulationAccess* StationSimulationAccess::of(const TovikAppEngine& engine)
{
    EngineService* service = engine.service(member);
    return service ? dynamic_cast<StationSimulationAccess*>(service->object()) : nullptr;
}
