#include "operations/integration_binding_clean_up.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/integration_property_library.h"
#include "model/integrations/scene_advance_transform_definition.h"
#include "model/integrations/scene_equality_transform_definition.h"
#include "model/integrations/scene_lookup_transform_definition.h"
#include "model/integrations/scene_number_transform_definition.h"
#include "model/integrations/scene_pair_transform_definition.h"
#include "model/integrations/tag_advance_transform_definition.h"
#include "model/integrations/tag_equality_transform_definition.h"
#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/integrations/tag_lookup_transform_definition.h"
#include "model/integrations/tag_pair_transform_definition.h"

#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <memory>
#include <typeinfo>
#include <vector>

namespace PendaxOperations {

namespace {

bool isOffered(const IntegrationPropertyLibrary& library, std::int32_t accessor,
               const IntegrationPropertyKey& key)
{
    return key.isEmpty() || library.contains(accessor, key);
}

// The transform with its references to the ids removed, when it is exactly of the class and
// names one of them; null otherwise.
template <class Definition>
std::shared_ptr<const IntegrationTransformDefinition>
withoutReferences(const IntegrationTransformDefinition& transform, const bitvector& ids)
{
    if (typeid(transform) != typeid(Definition))
        return nullptr;
    const auto& definition = static_cast<const Definition&>(transform);
    if (!definition.referencesAny(ids))
        return nullptr;
    auto copy = std::static_pointer_cast<Definition>(definition.clone());
    copy->removeReferences(ids);
    return copy;
}

// Gives every binding whose transform names one of the ids an edited copy of it, trying the
// definition classes in turn.
template <class... Definitions> void removeReferencesFromBindings(const bitvector& ids)
{
    using Replacement =
        std::pair<Archive::ObjectId, std::shared_ptr<const IntegrationTransformDefinition>>;
    std::vector<Replacement> replacements;
    auto it = Archive::ObjectIterator<IntegrationBinding>::withPendingEdits();
    while (it.next()) {
        const auto& transform = it.get()->transform();
        if (!transform)
            continue;
        std::shared_ptr<const IntegrationTransformDefinition> replacement;
        ((replacement =
              replacement ? replacement : withoutReferences<Definitions>(*transform, ids)),
         ...);
        if (replacement)
            replacements.emplace_back(it.id(), std::move(replacement));
    }
    for (auto& [id, replacement] : replacements)
        Archive::ObjectPtr<IntegrationBinding>::edit(id)->setTransform(std::move(replacement));
}

} // namespace

void removeScenesFromIntegrationBindings(const bitvector& sceneIds)
{
    removeReferencesFromBindings<SceneAdvanceTransformDefinition, SceneEqualityTransformDefinition,
                                 SceneLookupTransformDefinition, SceneNumberTransformDefinition,
                                 ScenePairTransformDefinition>(sceneIds);
}

void removeTagsFromIntegrationBindings(const bitvector& tagIds)
{
    removeReferencesFromBindings<TagAdvanceTransformDefinition, TagEqualityTransformDefinition,
                                 TagFractionTransformDefinition, TagLookupTransformDefinition,
                                 TagPairTransformDefinition>(tagIds);
}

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
