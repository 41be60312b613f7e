#include "commands/set_timeline_el_linked_rows_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include "appengine/usage_tracker.h"

#include "model/programming/timeline.h"

#include <QCoreApplication>

SetTimelineElLinkedRowsCommand::SetTimelineElLinkedRowsCommand(Archive::ObjectId timeline,
                                                               std::uint32_t element,
                                                               const RowKeys& rows, int mergeKey,
                                                               QUndoCommand* parent)
    : TimelineElCommand(
          QCoreApplication::translate("SetTimelineElLinkedRowsCommand", "Link Timeline Rows"),
          timeline, mergeKey, parent),
      m_element(element), m_rows(rows)
{
}

SetTimelineElLinkedRowsCommand::~SetTimelineElLinkedRowsCommand() = default;

int SetTimelineElLinkedRowsCommand::id() const
{
    static const int id = nextUndoCommandId++;
    return id;
}

void SetTimelineElLinkedRowsCommand::doRedo()
{
    exchange();
}

void SetTimelineElLinkedRowsCommand::doUndo()
{
    exchange();
}

void SetTimelineElLinkedRowsCommand::exchange()
{
    auto timeline = editTimeline();
    if (!timeline)
        return;
    const RowKeys current = timeline->getElement(m_element).linkedRows;
    for (const FixOrGroupKey& key : current) {
        if (m_rows.count(key) == 0) {
            timeline->removeElementTarget(m_element, key.value(), operations);
            UsageTracker::updateTargetUsage(key, timelineId(), m_element, false);
        }
    }
    for (const FixOrGroupKey& key : m_rows) {
        if (current.count(key) == 0) {
            timeline->addElementTarget(m_element, key.value(), operations);
            UsageTracker::updateTargetUsage(key, timelineId(), m_element, true);
        }
    }
    m_rows = current;
}

void SetTimelineElLinkedRowsCommand::notify(TimelineElEditCallbackInterface& listener)
{
    listener.rowsLinked(timelineId(), m_element);
}
