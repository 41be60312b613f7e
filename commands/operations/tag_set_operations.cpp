#include "commands/operations/tag_set_operations.h"

#include "operations/tag_set_builder.h"

#include "appengine/usage_tracker.h"

#include "model/integrations/integration_property_library.h"
#include "model/tag.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <algorithm>
#include <array>

namespace TovikOperations {

namespace {

constexpr int projectDatabase = 0;

// Registers the set's endpoints in the project's library; a project without the library (it is
// made with the project's default objects) has nothing to register them in.
void addIntegrationProperties(std::uint32_t tagSetId)
{
    const Archive::ConstObjectPtr<IntegrationPropertyLibrary> present(Archive::findCurrentObject(
        getArrayIdForType<IntegrationPropertyLibrary>(), IntegrationPropertyLibrary::fixedId));
    if (!present)
        return;
    Archive::editObject<IntegrationPropertyLibrary>(IntegrationPropertyLibrary::fixedId)
        ->addTagSet(tagSetId);
}

// The palette colour that the fewest other tag sets of the project (as the transaction sees
// them) use, the earlier colour on a tie.
std::uint32_t leastUsedTagSetColour(std::uint32_t excludedTagSetId)
{
    std::array<std::uint32_t, TagSet::colourPalette.size()> counts{};
    auto tagSets = Archive::ObjectIterator<TagSet>::withPendingEdits(projectDatabase);
    while (tagSets.next()) {
        if (tagSets.id() == excludedTagSetId)
            continue;
        const auto colour = std::find(TagSet::colourPalette.begin(), TagSet::colourPalette.end(),
                                      tagSets.get()->getColour());
        if (colour != TagSet::colourPalette.end())
            ++counts[std::size_t(colour - TagSet::colourPalette.begin())];
    }
    const auto fewest = std::min_element(counts.begin(), counts.end());
    return TagSet::colourPalette[std::size_t(fewest - counts.begin())];
}

} // namespace

std::uint32_t createTagSet(TagSet::Type kind, const FlavourDefinition& flavour)
{
    const Archive::ObjectPtr<TagSet> tagSet = TagSetBuilder(flavour, projectDatabase).build(kind);
    if (!tagSet)
        return Archive::INVALID_OBJECT;
    UserObjectId userId = tagSet->userObjectId();
    userId.setNumber(UsageTracker::peekNextFreeId(getArrayIdForType<TagSet>()));
    tagSet->setUserObjectId(userId);
    tagSet->setColour(leastUsedTagSetColour(tagSet->id));
    UsageTracker::addTagSet(*tagSet);
    addIntegrationProperties(tagSet->id);
    for (const std::uint32_t tagId : tagSet->tagIds()) {
        if (const auto tag = Archive::ConstObjectPtr<Tag>::findCurrent(tagId))
            UsageTracker::addTag(*tag, tagSet->id);
    }
    return tagSet->id;
}

} // namespace TovikOperations
