#include "commands/timeline_el_times_command.h"

#include "model/programming/timeline.h"

TimelineElTimesCommand::TimelineElTimesCommand(const QString& text, Archive::ObjectId timeline,
                                               const Times& times, int mergeKey,
                                               QUndoCommand* parent)
    : TimelineElCommand(text, timeline, mergeKey, parent), m_pending(times)
{
}

TimelineElTimesCommand::~TimelineElTimesCommand() = default;

void TimelineElTimesCommand::doRedo()
{
    exchange();
}

void TimelineElTimesCommand::doUndo()
{
    exchange();
}

void TimelineElTimesCommand::exchange()
{
    m_changed.clear();
    auto timeline = editTimeline();
    if (!timeline)
        return;
    const std::int32_t lengthBefore = timeline->getLength();
    Times former;
    for (const auto& [element, wanted] : m_pending) {
        former[element] = readTime(*timeline, element);
        std::int32_t time = wanted;
        if (writeTime(*timeline, element, time, operations))
            m_changed[element] = 1;
    }
    exchangeLength(*timeline, lengthBefore);
    m_pending = std::move(former);
}
