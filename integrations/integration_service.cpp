#include "integrations/integration_service.h"

#include "integrations/integration_engine.h"

std::unique_ptr<AbstractIntegrationEngine> IntegrationService::takeIntegrationEngine()
{
    return std::make_unique<IntegrationEngine>();
}
