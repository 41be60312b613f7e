#include "operations/integration_binding_clean_up_service.h"

#include "operations/integration_binding_clean_up.h"

#include "model/integrations/integration_property_library.h"

#include "archive/const_object_ptr.h"

namespace PendaxOperations {

void IntegrationBindingCleanUpService::resetUnavailableIntegrationKinds()
{
    const auto library = Archive::ConstObjectPtr<IntegrationPropertyLibrary>::findCurrent(
        IntegrationPropertyLibrary::fixedId);
    if (library)
        PendaxOperations::resetUnavailableIntegrationKinds(*library);
}

void IntegrationBindingCleanUpService::removeScenesFromIntegrationBindings(const bitvector& scenes)
{
    PendaxOperations::removeScenesFromIntegrationBindings(scenes);
}

void IntegrationBindingCleanUpService::removeTagsFromIntegrationBindings(const bitvector& tags)
{
    PendaxOperations::removeTagsFromIntegrationBindings(tags);
}

} // namespace PendaxOperations
