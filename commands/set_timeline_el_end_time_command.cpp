#include "commands/set_timeline_el_end_time_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/programming/timeline.h"

#include <QCoreApplication>

SetTimelineElEndTimeCommand::SetTimelineElEndTimeCommand(Archive::ObjectId timeline,
                                                         const Times& times, int mergeKey,
                                                         QUndoCommand* parent)
    : TimelineElTimesCommand(QCoreApplication::translate("SetTimelineElEndTimeCommand",
                                                         "Set Timeline Element End Time"),
                             timeline, times, mergeKey, parent)
{
}

SetTimelineElEndTimeCommand::~SetTimelineElEndTimeCommand() = default;

int SetTimelineElEndTimeCommand::id() const
{
    static const int id = nextUndoCommandId++;
    return id;
}

std::int32_t SetTimelineElEndTimeCommand::readTime(const Timeline& timeline,
                                                   std::uint32_t element) const
{
    return timeline.getElementSpan(element).second;
}

bool SetTimelineElEndTimeCommand::writeTime(Timeline& timeline, std::uint32_t element,
                                            std::int32_t& time,
                                            TimelineBuilder::Operations& codes) const
{
    return timeline.setElementEnd(element, time, codes) != 0;
}

void SetTimelineElEndTimeCommand::notify(TimelineElEditCallbackInterface& listener)
{
    listener.endTimesChanged(timelineId(), changedElements());
}
