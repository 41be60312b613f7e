#include "integrations/integration_library_spaces.h"

#include "model/integrations/integration_property_library.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

namespace {

// The library as the open transaction edits it; null when the project has none.
Archive::ObjectPtr<IntegrationPropertyLibrary> editedIntegrationLibrary()
{
    return Archive::ObjectPtr<IntegrationPropertyLibrary>(Archive::editObject(
        getArrayIdForType<IntegrationPropertyLibrary>(), IntegrationPropertyLibrary::fixedId));
}

} // namespace

void IntegrationLibrarySpaces::addSpace(std::uint32_t spaceId)
{
    if (const auto library = editedIntegrationLibrary())
        library->addSpace(spaceId);
}

void IntegrationLibrarySpaces::removeSpace(std::uint32_t spaceId)
{
    if (const auto library = editedIntegrationLibrary())
        library->removeSpace(spaceId);
}
