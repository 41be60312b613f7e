// The integration services that the space and scene operations reach in the subsystems above
// them: the project's integration property library, which offers properties for every space,
// and the clean-up of the integration bindings after spaces or scenes go. The owning subsystems
// implement these interfaces and the application installs them at start; with none installed
// the operations leave the integrations alone. Every call runs inside the caller's open edit
// transaction.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

namespace PendaxOperations {

class SpaceIntegrationProperties
{
public:
    virtual ~SpaceIntegrationProperties();
    // Opens the library for editing and enters the space's properties (kind 45, the id) into
    // its source and sink lists.
    virtual void addSpace(std::uint32_t spaceId) = 0;
    // Opens the library for editing and removes every entry of the space from both lists.
    virtual void removeSpace(std::uint32_t spaceId) = 0;

    static SpaceIntegrationProperties* instance();
    static void setInstance(SpaceIntegrationProperties* properties);
};

class IntegrationBindingCleanUp
{
public:
    virtual ~IntegrationBindingCleanUp();
    // Resets the source or sink of every binding whose kind the library no longer offers.
    virtual void resetUnavailableIntegrationKinds() = 0;
    // Clears the deleted scenes (a 500-bit scene set) from the bindings' scene transforms.
    virtual void removeScenesFromIntegrationBindings(const bitvector& scenes) = 0;
    // Clears the deleted tags (an 800-bit tag set) from the bindings' tag transforms; nothing
    // unless the implementation handles tags.
    virtual void removeTagsFromIntegrationBindings(const bitvector& tags);

    static IntegrationBindingCleanUp* instance();
    static void setInstance(IntegrationBindingCleanUp* cleanUp);
};

} // namespace PendaxOperations
