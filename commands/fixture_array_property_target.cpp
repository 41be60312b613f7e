#include "commands/fixture_array_property_target.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

FixtureArrayPropertyTarget::~FixtureArrayPropertyTarget() = default;

FixtureArrayPropertyTarget* FixtureArrayPropertyTarget::of(const TovikAppEngine& engine)
{
    EngineService* service = engine.service(member);
    return service ? dynamic_cast<FixtureArrayPropertyTarget*>(service->object()) : nullptr;
}
