// "Set Timeline Element End Time": gives elements new end times, which the timeline adjusts to
// its grid and limits and keeps clear of later elements on shared rows. A shorter end may fit a
// preset's step time to the new duration; undo gives the step time back.
#pragma once

#include "commands/timeline_el_times_command.h"

#include "model/programming/timeline_el.h"

#include <map>

class SetTimelineElEndTimeCommand : public TimelineElTimesCommand
{
public:
    // times: element number -> the wanted time.
    SetTimelineElEndTimeCommand(Archive::ObjectId timeline, const Times& times, int mergeKey,
                                QUndoCommand* parent = nullptr);
    ~SetTimelineElEndTimeCommand() override;

    int id() const override;

protected:
    void doRedo() override;
    void doUndo() override;
    std::int32_t readTime(const Timeline& timeline, std::uint32_t element) const override;
    bool writeTime(Timeline& timeline, std::uint32_t element, std::int32_t& time,
                   TimelineBuilder::Operations& codes) const override;
    void notify(TimelineElEditCallbackInterface& listener) override;

private:
    // Writes the pending times, then puts back the presets from before the previous execution
    // (the step times an end fitted) and keeps those from before this one for the next.
    void exchangeWithPresets();

    std::map<std::uint32_t, TimelineEl> m_pendingPresets;
};
