// "Set Timeline Element Start Time": gives elements new start times. The timeline snaps each to
// its 10 ms grid and keeps it within its limits and clear of earlier elements on shared rows.
#pragma once

#include "commands/timeline_el_times_command.h"

class SetTimelineElStartTimeCommand : public TimelineElTimesCommand
{
public:
    // times: element number -> the wanted time.
    SetTimelineElStartTimeCommand(Archive::ObjectId timeline, const Times& times, int mergeKey,
                                  QUndoCommand* parent = nullptr);
    ~SetTimelineElStartTimeCommand() override;

    int id() const override;

protected:
    std::int32_t readTime(const Timeline& timeline, std::uint32_t element) const override;
    bool writeTime(Timeline& timeline, std::uint32_t element, std::int32_t& time,
                   TimelineBuilder::Operations& codes) const override;
    void notify(TimelineElEditCallbackInterface& listener) override;
};
