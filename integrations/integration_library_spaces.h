// The space operations' door to the endpoint library: a space created or deleted in a session
// enters or leaves the library's source and sink lists (array 37, object 33) inside the
// operation's own edit transaction, so the interactions helper offers it at once.
#pragma once

#include "operations/integration_services.h"

class IntegrationLibrarySpaces : public PendaxOperations::SpaceIntegrationProperties
{
public:
    void addSpace(std::uint32_t spaceId) override;
    void removeSpace(std::uint32_t spaceId) override;
};
