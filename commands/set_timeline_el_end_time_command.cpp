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

void SetTimelineElEndTimeCommand::doRedo()
{
    exchangeWithPresets();
}

void SetTimelineElEndTimeCommand::doUndo()
{
    exchangeWithPresets();
}

void SetTimelineElEndTimeCommand::exchangeWithPresets()
{
    std::map<std::uint32_t, TimelineEl> before;
    if (const auto timeline = editTimeline()) {
        for (const auto& entry : pendingTimes())
            if (timeline->elementExists(entry.first))
                before.emplace(entry.first, timeline->getElement(entry.first));
    }
    // Redo and undo of the times are one and the same exchange.
    TimelineElTimesCommand::doRedo();
    if (auto timeline = editTimeline()) {
        for (const auto& [element, preset] : m_pendingPresets) {
            if (!timeline->elementExists(element))
                continue;
            const TimelineEl& current = timeline->getElement(element);
            if (current == preset || current.type() != preset.type())
                continue;
            TimelineEl written = preset;
            timeline->setElementPreset(element, written, timeline->getElementFrameArray(element),
                                       operations);
        }
    }
    m_pendingPresets = std::move(before);
}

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
