#include "commands/set_timeline_el_end_time_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/programming/timeline.h"

#include <QCoreApplication>

SetTimelineElEndTimeCommand::SetTimelineElEndTimeCommand(Archive::ObjectId timeline,
                                                         const Times& times, int mergeKey,
                                                         QUndoCommand* parent)
    : TimelineElCommand(QCoreApplication::translate("SetTimelineElEndTimeCommand",
                                                    "Set Timeline Element End Time"),
                        timeline, mergeKey, parent),
      m_pending(times)
{
}

SetTimelineElEndTimeCommand::~SetTimelineElEndTimeCommand() = default;

int SetTimelineElEndTimeCommand::id() const
{
    static const int id = nextUndoCommandId++;
    return id;
}

void SetTimelineElEndTimeCommand::doRedo()
{
    exchange();
}

void SetTimelineElEndTimeCommand::doUndo()
{
    exchange();
}

void SetTimelineElEndTimeCommand::exchange()
{
    m_changed = exchangeTimes(
        m_pending,
        [](const Timeline& timeline, std::uint32_t element) {
            return timeline.getElementSpan(element).second;
        },
        [](Timeline& timeline, std::uint32_t element, std::int32_t& time,
           TimelineBuilder::Operations& codes) {
            return timeline.setElementEnd(element, time, codes) != 0;
        });
}

void SetTimelineElEndTimeCommand::notify(TimelineElEditCallbackInterface& listener)
{
    listener.endTimesChanged(timelineId(), m_changed);
}
