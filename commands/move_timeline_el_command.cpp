#include "commands/move_timeline_el_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/programming/timeline.h"

#include <QCoreApplication>

#include <limits>

MoveTimelineElCommand::MoveTimelineElCommand(Archive::ObjectId timeline, const Times& times,
                                             int mergeKey, QUndoCommand* parent)
    : TimelineElCommand(
          QCoreApplication::translate("MoveTimelineElCommand", "Move Timeline Element"), timeline,
          mergeKey, parent),
      m_pending(times)
{
}

MoveTimelineElCommand::~MoveTimelineElCommand() = default;

int MoveTimelineElCommand::id() const
{
    static const int id = nextUndoCommandId++;
    return id;
}

void MoveTimelineElCommand::doRedo()
{
    exchange();
}

void MoveTimelineElCommand::doUndo()
{
    exchange();
}

void MoveTimelineElCommand::exchange()
{
    m_changed.clear();
    m_earliestStart = std::numeric_limits<std::int32_t>::max();
    m_latestEnd = 0;
    auto timeline = editTimeline();
    if (!timeline)
        return;
    const std::int32_t lengthBefore = timeline->getLength();
    Times former;
    for (const auto& entry : m_pending)
        former[entry.first] = timeline->getElementSpan(entry.first).first;
    Times moves = m_pending;
    timeline->moveElements(moves, m_changed, m_earliestStart, m_latestEnd, operations);
    exchangeLength(*timeline, lengthBefore);
    m_pending = std::move(former);
}

void MoveTimelineElCommand::notify(TimelineElEditCallbackInterface& listener)
{
    listener.elementsMoved(timelineId(), m_changed, m_earliestStart, m_latestEnd);
}
