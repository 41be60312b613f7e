#include "commands/timeline_el_command.h"

#include "build/build_task.h"

#include "operations/timeline_element_operations.h"

#include "model/programming/frame_array.h"
#include "model/programming/timeline.h"

#include "archive/object_access.h"

std::function<void()> TimelineElCommand::waitForBuilds = [] { BuildTask::waitForBuilds(); };

TimelineElCommand::TimelineElCommand(const QString& text, Archive::ObjectId timeline, int mergeKey,
                                     QUndoCommand* parent)
    : ArchiveCommand(text, parent), m_timeline(timeline), m_mergeKey(mergeKey)
{
}

TimelineElCommand::~TimelineElCommand() = default;

bool TimelineElCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const TimelineElCommand*>(other);
    return command && m_mergeKey != -1 && command->m_timeline == m_timeline &&
           command->m_mergeKey == m_mergeKey;
}

void TimelineElCommand::beforeExecute()
{
    if (m_listener)
        m_listener->setEditing(true);
}

void TimelineElCommand::afterCommit()
{
    if (m_listener)
        notify(*m_listener);
    std::map<unsigned, TimelineBuilder::Operations> rebuilds;
    rebuilds[m_timeline] = std::move(operations);
    operations = TimelineBuilder::Operations();
    BuildTask::queueRebuilds(rebuilds);
}

void TimelineElCommand::afterExecute()
{
    if (m_listener)
        m_listener->setEditing(false);
}

Archive::ObjectPtr<Timeline> TimelineElCommand::editTimeline() const
{
    if (!Archive::findCurrentObject(getArrayIdForType<Timeline>(), m_timeline))
        return Archive::ObjectPtr<Timeline>();
    return Archive::editObject<Timeline>(m_timeline);
}

void TimelineElCommand::exchangeLength(Timeline& timeline, std::int32_t lengthBefore)
{
    if (m_pendingLength && *m_pendingLength != timeline.getLength() &&
        *m_pendingLength >= timeline.getEndTime(0))
        PendaxOperations::setTimelineLength(timeline, *m_pendingLength);
    m_pendingLength = lengthBefore;
}

std::int32_t TimelineElCommand::addFrameArray(const TimelineEl& element,
                                              TimelineBuilder::Operations& codes)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<FrameArray>(), id,
                       Archive::ObjectPtr<FrameArray>::create(element.getUsedObject()));
    codes.addFrameArrayCreated(id);
    return std::int32_t(id);
}
