// "Set Timeline Element End Time": gives elements new end times, which the timeline adjusts to
// its grid and limits and keeps clear of later elements on shared rows.
#pragma once

#include "commands/timeline_el_times_command.h"

class SetTimelineElEndTimeCommand : public TimelineElTimesCommand
{
public:
    // times: element number -> the wanted time.
    SetTimelineElEndTimeCommand(Archive::ObjectId timeline, const Times& times, int mergeKey,
                                QUndoCommand* parent = nullptr);
    ~SetTimelineElEndTimeCommand() override;

    int id() const override;

protected:
    std::int32_t readTime(const Timeline& timeline, std::uint32_t element) const override;
    bool writeTime(Timeline& timeline, std::uint32_t element, std::int32_t& time,
                   TimelineBuilder::Operations& codes) const override;
    void notify(TimelineElEditCallbackInterface& listener) override;
};
