#include "commands/operations/schedule_builder_service.h"

#include "commands/operations/schedule_builder.h"

namespace TovikOperations {

void ScheduleBuilderService::buildTagSet(std::uint32_t tagSetId, int dbId)
{
    ScheduleBuilder(dbId).buildTagSet(tagSetId);
}

} // namespace TovikOperations
