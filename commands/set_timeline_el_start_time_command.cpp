#include "commands/set_timeline_el_start_time_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/programming/timeline.h"

#include <QCoreApplication>

SetTimelineElStartTimeCommand::SetTimelineElStartTimeCommand(Archive::ObjectId timeline,
                                                             const Times& times, int mergeKey,
                                                             QUndoCommand* parent)
    : TimelineElTimesCommand(QCoreApplication::translate("SetTimelineElStartTimeCommand",
                                                         "Set Timeline Element Start Time"),
                             timeline, times, mergeKey, parent)
{
}

SetTimelineElStartTimeCommand::~SetTimelineElStartTimeCommand() = default;

int SetTimelineElStartTimeCommand::id() const
{
    static const int id = nextUndoCommandId++;
    return id;
}

std::int32_t SetTimelineElStartTimeCommand::readTime(const Timeline& timeline,
                                                     std::uint32_t element) const
{
    return timeline.getElementSpan(element).first;
}

bool SetTimelineElStartTimeCommand::writeTime(Timeline& timeline, std::uint32_t element,
                                              std::int32_t& time,
                                              TimelineBuilder::Operations& codes) const
{
    return timeline.setElementStart(element, time, codes);
}

void SetTimelineElStartTimeCommand::notify(TimelineElEditCallbackInterface& listener)
{
    listener.startTimesChanged(timelineId(), changedElements());
}
