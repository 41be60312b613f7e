#include "operations/integration_services.h"

namespace PendaxOperations {

namespace {
SpaceIntegrationProperties* installedSpaceIntegrationProperties = nullptr;
IntegrationBindingCleanUp* installedIntegrationBindingCleanUp = nullptr;
} // namespace

SpaceIntegrationProperties::~SpaceIntegrationProperties()
{
    // Services that go away must not be handed out afterwards.
    if (installedSpaceIntegrationProperties == this)
        installedSpaceIntegrationProperties = nullptr;
}

SpaceIntegrationProperties* SpaceIntegrationProperties::instance()
{
    return installedSpaceIntegrationProperties;
}

void SpaceIntegrationProperties::setInstance(SpaceIntegrationProperties* properties)
{
    installedSpaceIntegrationProperties = properties;
}

IntegrationBindingCleanUp::~IntegrationBindingCleanUp()
{
    if (installedIntegrationBindingCleanUp == this)
        installedIntegrationBindingCleanUp = nullptr;
}

void IntegrationBindingCleanUp::removeTagsFromIntegrationBindings(const bitvector&) {}

IntegrationBindingCleanUp* IntegrationBindingCleanUp::instance()
{
    return installedIntegrationBindingCleanUp;
}

void IntegrationBindingCleanUp::setInstance(IntegrationBindingCleanUp* cleanUp)
{
    installedIntegrationBindingCleanUp = cleanUp;
}

} // namespace PendaxOperations
