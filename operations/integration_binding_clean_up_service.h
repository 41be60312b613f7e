// The clean-up of the integration bindings as the space, scene and tag operations reach it:
// the three clean-ups over the project's integration property library. Installed by the
// application at start.
#pragma once

#include "operations/integration_services.h"

namespace PendaxOperations {

class IntegrationBindingCleanUpService : public IntegrationBindingCleanUp
{
public:
    // With no library in the project (an old or damaged file) nothing is reset.
    void resetUnavailableIntegrationKinds() override;
    void removeScenesFromIntegrationBindings(const bitvector& scenes) override;
    void removeTagsFromIntegrationBindings(const bitvector& tags) override;
};

} // namespace PendaxOperations
