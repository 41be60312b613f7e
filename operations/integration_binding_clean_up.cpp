#include "operations/integration_binding_clean_up.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/integration_property_library.h"

#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <vector>

namespace PendaxOperations {

namespace {

bool isOffered(const IntegrationPropertyLibrary& library, std::int32_t accessor,
               const IntegrationPropertyKey& key)
{
    return key.isEmpty() || library.contains(accessor, key);
}

} // namespace

void resetUnavailableIntegrationKinds(const IntegrationPropertyLibrary& library)
{
    // Collected first: the walk must not see its own edits.
    std::vector<Archive::ObjectId> stale;
    auto it = Archive::ObjectIterator<IntegrationBinding>::withPendingEdits();
    while (it.next()) {
        const auto& binding = *it.get();
        if (!isOffered(library, IntegrationSourceList, binding.source()) ||
            !isOffered(library, IntegrationSinkList, binding.sink()))
            stale.push_back(it.id());
    }
    for (const Archive::ObjectId id : stale) {
        auto binding = Archive::ObjectPtr<IntegrationBinding>::edit(id);
        if (!isOffered(library, IntegrationSourceList, binding->source()))
            binding->setSource(IntegrationPropertyKey());
        if (!isOffered(library, IntegrationSinkList, binding->sink()))
            binding->setSink(IntegrationPropertyKey());
    }
}

} // namespace PendaxOperations
