#include "commands/set_timeline_el_start_time_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/programming/timeline.h"

#include <QCoreApplication>

SetTimelineElStartTimeCommand::SetTimelineElStartTimeCommand(Archive::ObjectId timeline,
                                                             const Times& times, int mergeKey,
                                                             QUndoCommand* parent)
    : TimelineElCommand(QCoreApplication::translate("SetTimelineElStartTimeCommand",
                                                    "Set Timeline Element Start Time"),
                        timeline, mergeKey, parent),
      m_pending(times)
{
}

SetTimelineElStartTimeCommand::~SetTimelineElStartTimeCommand() = default;

int SetTimelineElStartTimeCommand::id() const
{
    static const int id = nextUndoCommandId++;
    return id;
}

void SetTimelineElStartTimeCommand::doRedo()
{
    exchange();
}

void SetTimelineElStartTimeCommand::doUndo()
{
    exchange();
}

void SetTimelineElStartTimeCommand::exchange()
{
    m_changed = exchangeTimes(
        m_pending,
        [](const Timeline& timeline, std::uint32_t element) {
            return timeline.getElementSpan(element).first;
        },
        [](Timeline& timeline, std::uint32_t element, std::int32_t& time,
           TimelineBuilder::Operations& codes) {
            return timeline.setElementStart(element, time, codes);
        });
}

void SetTimelineElStartTimeCommand::notify(TimelineElEditCallbackInterface& listener)
{
    listener.startTimesChanged(timelineId(), m_changed);
}
