#include "operations/schedule_builder_access.h"

namespace {
ScheduleBuilderAccess* installedScheduleBuilder = nullptr;
}

ScheduleBuilderAccess::~ScheduleBuilderAccess()
{
    // A builder that goes away must not be handed out afterwards.
    if (installedScheduleBuilder == this)
        installedScheduleBuilder = nullptr;
}

ScheduleBuilderAccess* ScheduleBuilderAccess::instance()
{
    return installedScheduleBuilder;
}

void ScheduleBuilderAccess::setInstance(ScheduleBuilderAccess* builder)
{
    installedScheduleBuilder = builder;
}

void ScheduleBuilderAccess::buildInstalled(std::uint32_t tagSetId, int dbId)
{
    if (installedScheduleBuilder != nullptr)
        installedScheduleBuilder->buildTagSet(tagSetId, dbId);
}
