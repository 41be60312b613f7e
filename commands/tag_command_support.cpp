#include "commands/tag_command_support.h"

#include "operations/schedule_builder_access.h"

#include "appengine/usage_tracker.h"

namespace TagCommands {

void rebuildTagSetOfTag(std::uint32_t tagId)
{
    const std::uint32_t tagSetId = UsageTracker::getTagSetForTag(tagId);
    if (tagSetId != Archive::INVALID_OBJECT)
        rebuildTagSet(tagSetId);
}

void rebuildTagSet(std::uint32_t tagSetId)
{
    ScheduleBuilderAccess::buildInstalled(tagSetId, 0);
}

} // namespace TagCommands
