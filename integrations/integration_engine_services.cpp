#include "integrations/integration_engine_services.h"

#include "integrations/integration_library_spaces.h"
#include "integrations/integration_service.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

void registerIntegrationEngineServices()
{
    EngineServiceFactories::set(IntegrationService::member, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<IntegrationService>());
    });
    // Lives to the end of the program; its destructor uninstalls it.
    static IntegrationLibrarySpaces spaces;
    PendaxOperations::SpaceIntegrationProperties::setInstance(&spaces);
}

const IntegrationTransformLibrary* engineTransformLibrary(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<IntegrationService>(IntegrationService::member);
    return service ? &service->transformLibrary() : nullptr;
}
