// The schedule builder as the tag-set and open-period operations reach it: one ScheduleBuilder
// for each build, in the database named by the call. The application installs it at start.
#pragma once

#include "operations/schedule_builder_access.h"

namespace TovikOperations {

class ScheduleBuilderService : public ScheduleBuilderAccess
{
public:
    void buildTagSet(std::uint32_t tagSetId, int dbId) override;
};

} // namespace TovikOperations
