#include "plan/array_creation_tool_model_access.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

ArrayCreationToolModelAccess::~ArrayCreationToolModelAccess() = default;

ArrayCreationToolModelAccess* ArrayCreationToolModelAccess::of(const TovikAppEngine& engine)
{
    EngineService* service = engine.service(member);
    return service ? dynamic_cast<ArrayCreationToolModelAccess*>(service->object()) : nullptr;
}
