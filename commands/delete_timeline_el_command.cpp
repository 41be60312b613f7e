#include "commands/delete_timeline_el_command.h"

#include "operations/timeline_clean_up.h"
#include "operations/timeline_element_operations.h"

#include "model/programming/timeline.h"

#include "archive/object_access.h"

#include <QCoreApplication>

DeleteTimelineElCommand::DeleteTimelineElCommand(Archive::ObjectId timeline,
                                                 const std::set<std::uint32_t>& elements,
                                                 QUndoCommand* parent)
    : TimelineElCommand(
          QCoreApplication::translate("DeleteTimelineElCommand", "Delete Timeline Element"),
          timeline, -1, parent),
      m_numbers(elements.begin(), elements.end())
{
    const auto committed = Archive::findObject<Timeline>(timeline);
    if (!committed)
        return;
    for (const std::uint32_t number : m_numbers) {
        if (!committed->elementExists(number))
            continue;
        const Timeline::Span span = committed->getElementSpan(number);
        TimelineElementRecord record(committed->getElement(number), span.first, span.second,
                                     committed->getElementFadeIn(number),
                                     committed->getElementRelease(number));
        record.elementIndex = number;
        const std::uint32_t frameArray = committed->getElementFrameArray(number);
        record.frameArrayId = frameArray == Timeline::noId ? -1 : std::int32_t(frameArray);
        record.name = committed->getElementName(number);
        m_records.emplace(number, std::move(record));
    }
}

DeleteTimelineElCommand::~DeleteTimelineElCommand() = default;

void DeleteTimelineElCommand::beforeExecute()
{
    if (!undoing())
        waitForBuilds();
    TimelineElCommand::beforeExecute();
}

void DeleteTimelineElCommand::doRedo()
{
    auto timeline = editTimeline();
    if (!timeline)
        return;
    for (const std::uint32_t number : m_numbers) {
        // A number without a record makes the timeline throw "element doesn't exist".
        PendaxOperations::removeTimelineElement(*timeline, number, operations);
        TimelineElementRecord& record = m_records.at(number);
        if (record.frameArrayId != -1)
            PendaxOperations::removeFrameArray(std::uint32_t(record.frameArrayId),
                                               record.removedFrameArray, operations);
    }
}

void DeleteTimelineElCommand::doUndo()
{
    auto timeline = editTimeline();
    if (!timeline)
        return;
    for (auto& [number, record] : m_records) {
        PendaxOperations::restoreFrameArray(record.removedFrameArray, operations);
        record.removedFrameArray = Archive::ConstObjectPtr<FrameArray>();
        PendaxOperations::addTimelineElement(
            *timeline, record.parameters, record.start, record.end, record.fadeIn, record.release,
            number, std::uint32_t(record.frameArrayId), record.name, operations);
    }
}

void DeleteTimelineElCommand::notify(TimelineElEditCallbackInterface& listener)
{
    if (undoing())
        listener.elementsAdded(timelineId(), m_numbers, true);
    else
        listener.elementsDeleted(timelineId(), m_numbers);
}
