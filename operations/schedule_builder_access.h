// The schedule builder as the tag-set and open-period operations reach it: it turns a tag set's
// timed tags or open periods into the scheduling events (typed array 52) that switch them,
// creating the missing events, writing their ids back into the tags and periods, and rewriting
// the timing of the existing ones. The scheduling core implements it and the application
// installs it at start; with none installed the operations make no events. Every call runs
// inside the caller's open edit transaction.
#pragma once

#include <cstdint>

class ScheduleBuilderAccess
{
public:
    virtual ~ScheduleBuilderAccess();

    // Builds the events of the tag set as the calling thread sees it, in that database; a set
    // of a kind without events, or no set at all, is left alone.
    virtual void buildTagSet(std::uint32_t tagSetId, int dbId) = 0;

    // The installed builder, null until the application installs one.
    static ScheduleBuilderAccess* instance();
    static void setInstance(ScheduleBuilderAccess* builder);
    // Builds through the installed builder; nothing when none is installed.
    static void buildInstalled(std::uint32_t tagSetId, int dbId);
};
