#include "operations/tag_creation.h"

#include "appengine/usage_tracker.h"

#include "model/tag.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

namespace TagOperations {

void addTagToTagSet(Tag& tag, std::uint32_t tagSetId)
{
    UserObjectId userId = tag.userObjectId();
    userId.setNumber(static_cast<std::uint16_t>(
        UsageTracker::peekNextFreeId(getArrayIdForType<Tag>(), tagSetId)));
    tag.setUserObjectId(userId);
    Archive::editObject<TagSet>(tagSetId)->insertTag(tag.id, -1);
    UsageTracker::addTag(tag, tagSetId);
}

int maxTagsPerTagSet(TagSet::Type type)
{
    return static_cast<int>(TagSet::tagLimitOf(type));
}

bool canAddTagsToTagSet(std::uint32_t tagSetId, int count)
{
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId);
    if (!tagSet)
        return false;
    const std::int32_t room =
        maxTagsPerTagSet(tagSet->type()) - static_cast<std::int32_t>(tagSet->tagCount());
    return room >= count;
}

} // namespace TagOperations
