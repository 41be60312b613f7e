#include "commands/set_timeline_length_command.h"

#include "operations/timeline_element_operations.h"

#include "model/programming/timeline.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

QString timelineLengthText()
{
    return QCoreApplication::translate("SetTimelineLengthCommand", "Set Timeline Length");
}

} // namespace

SetTimelineLengthCommand::SetTimelineLengthCommand(Archive::ObjectId timeline, std::int32_t length,
                                                   QUndoCommand* parent)
    : ArchiveCommand(timelineLengthText(), parent)
{
    record(timeline, length);
}

SetTimelineLengthCommand::SetTimelineLengthCommand(const bitvector& timelines, std::int32_t length,
                                                   QUndoCommand* parent)
    : ArchiveCommand(timelineLengthText(), parent)
{
    for (auto id = timelines.find_first(); id != bitvector::npos; id = timelines.find_next(id))
        record(Archive::ObjectId(id), length);
}

SetTimelineLengthCommand::~SetTimelineLengthCommand() = default;

void SetTimelineLengthCommand::record(Archive::ObjectId id, std::int32_t length)
{
    const auto timeline = Archive::findObject<Timeline>(id);
    if (!timeline || length == timeline->getLength() || length < timeline->getEndTime(emptyMinimum))
        return;
    m_lengths[id] = length;
}

bool SetTimelineLengthCommand::prepare()
{
    return !m_lengths.empty();
}

void SetTimelineLengthCommand::doRedo()
{
    exchange();
}

void SetTimelineLengthCommand::doUndo()
{
    exchange();
}

void SetTimelineLengthCommand::exchange()
{
    for (auto& entry : m_lengths) {
        if (!Archive::findCurrentObject(getArrayIdForType<Timeline>(), entry.first))
            continue;
        entry.second = PendaxOperations::setTimelineLength(
            *Archive::editObject<Timeline>(entry.first), entry.second);
    }
}
