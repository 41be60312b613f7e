#include "commands/unlink_timeline_el_rows_command.h"

#include "operations/capacity_checks.h"
#include "operations/timeline_clean_up.h"
#include "operations/timeline_element_operations.h"

#include "appengine/usage_tracker.h"

#include "model/programming/timeline.h"

#include "archive/object_access.h"

#include <QCoreApplication>

UnlinkTimelineElRowsCommand::UnlinkTimelineElRowsCommand(Archive::ObjectId timeline,
                                                         std::uint32_t element,
                                                         QUndoCommand* parent)
    : TimelineElCommand(
          QCoreApplication::translate("UnlinkTimelineElRowsCommand", "Unlink Timeline Rows"),
          timeline, -1, parent),
      m_element(element)
{
    const auto committed = Archive::findObject<Timeline>(timeline);
    if (!committed || !committed->elementExists(element))
        return;
    const TimelineEl& value = committed->getElement(element);
    m_rowCount = std::uint32_t(value.linkedRows.size());
    if (value.usesFrameArray() && m_rowCount > 0)
        m_frameArraysNeeded = m_rowCount - 1;
}

UnlinkTimelineElRowsCommand::~UnlinkTimelineElRowsCommand() = default;

bool UnlinkTimelineElRowsCommand::prepare()
{
    if (m_rowCount < 2)
        return false;
    return m_frameArraysNeeded == 0 ||
           PendaxOperations::checkFrameArrayCapacity(m_frameArraysNeeded);
}

std::vector<std::uint32_t> UnlinkTimelineElRowsCommand::createdElements() const
{
    std::vector<std::uint32_t> created;
    for (const auto& entry : m_splits)
        created.push_back(entry.second.element);
    return created;
}

void UnlinkTimelineElRowsCommand::beforeExecute()
{
    if (m_wait) {
        waitForBuilds();
        m_wait = false;
    }
    TimelineElCommand::beforeExecute();
}

void UnlinkTimelineElRowsCommand::doRedo()
{
    auto timeline = editTimeline();
    if (!timeline)
        return;
    TimelineEl copy = timeline->getElement(m_element);
    if (state == 0) {
        for (auto key = std::next(copy.linkedRows.begin()); key != copy.linkedRows.end(); ++key)
            m_splits[*key] = Split{Timeline::noElement, -1, {}};
    }
    const Timeline::Span span = timeline->getElementSpan(m_element);
    const std::int32_t fade = timeline->getElementFadeIn(m_element);
    const std::int32_t release = timeline->getElementRelease(m_element);
    const QString name = timeline->getElementName(m_element);
    const bool needsFrameArray = copy.usesFrameArray();
    for (auto& [key, split] : m_splits) {
        timeline->removeElementTarget(m_element, key.value(), operations);
        UsageTracker::updateTargetUsage(key, timelineId(), m_element, false);
        copy.linkedRows = {key};
        if (needsFrameArray) {
            if (state != 0) {
                PendaxOperations::restoreFrameArray(split.heldFrameArray, operations);
                split.heldFrameArray = Archive::ConstObjectPtr<FrameArray>();
            } else {
                split.frameArrayId = addFrameArray(copy, operations);
            }
            m_wait = true;
        }
        split.element = PendaxOperations::addTimelineElement(
            *timeline, copy, span.first, span.second, fade, release, split.element,
            std::uint32_t(split.frameArrayId), name, operations);
        if (split.element == Timeline::noElement)
            throw std::runtime_error("Unable to create any more elements on timeline");
    }
}

void UnlinkTimelineElRowsCommand::doUndo()
{
    auto timeline = editTimeline();
    if (!timeline)
        return;
    for (auto& [key, split] : m_splits) {
        PendaxOperations::removeTimelineElement(*timeline, split.element, operations);
        if (split.frameArrayId != -1)
            PendaxOperations::removeFrameArray(std::uint32_t(split.frameArrayId),
                                               split.heldFrameArray, operations);
        timeline->addElementTarget(m_element, key.value(), operations);
        UsageTracker::updateTargetUsage(key, timelineId(), m_element, true);
    }
}

void UnlinkTimelineElRowsCommand::notify(TimelineElEditCallbackInterface& listener)
{
    listener.rowsUnlinked(timelineId(), m_element,
                          undoing() ? std::vector<std::uint32_t>() : createdElements());
}
