#include "commands/modify_timeline_el_command.h"

#include "zelkor_widgets/undo_command_id.h"

#include "operations/capacity_checks.h"
#include "operations/timeline_clean_up.h"
#include "operations/timeline_element_operations.h"

#include "appengine/usage_tracker.h"

#include "model/programming/timeline.h"

#include "archive/object_access.h"

#include <QCoreApplication>

namespace {

QString modifyText(const QString& text)
{
    return text.isEmpty()
               ? QCoreApplication::translate("ModifyTimelineElCommand", "Modify Timeline Element")
               : text;
}

} // namespace

ModifyTimelineElCommand::ModifyTimelineElCommand(Archive::ObjectId timeline, const Values& values,
                                                 const QString& text, int mergeKey,
                                                 QUndoCommand* parent)
    : TimelineElCommand(modifyText(text), timeline, mergeKey, parent), m_values(values)
{
}

ModifyTimelineElCommand::~ModifyTimelineElCommand() = default;

int ModifyTimelineElCommand::id() const
{
    static const int id = nextUndoCommandId++;
    return id;
}

bool ModifyTimelineElCommand::prepare()
{
    const auto timeline = Archive::findObject<Timeline>(timelineId());
    if (m_values.empty() || !timeline)
        return true;
    std::int64_t needed = 0;
    for (const auto& [number, value] : m_values) {
        if (!timeline->elementExists(number))
            continue;
        const bool has = timeline->getElement(number).usesFrameArray();
        if (value.usesFrameArray() && !has) {
            ++needed;
        } else if (has && !value.usesFrameArray()) {
            --needed;
            m_wait = true;
        }
    }
    return needed <= 0 || PendaxOperations::checkFrameArrayCapacity(std::uint64_t(needed));
}

void ModifyTimelineElCommand::beforeExecute()
{
    if (m_wait) {
        waitForBuilds();
        m_wait = false;
    }
    TimelineElCommand::beforeExecute();
}

void ModifyTimelineElCommand::doRedo()
{
    exchange();
}

void ModifyTimelineElCommand::doUndo()
{
    exchange();
}

void ModifyTimelineElCommand::exchange()
{
    auto timeline = editTimeline();
    if (!timeline)
        return;
    Values former;
    for (auto& [number, value] : m_values) {
        const TimelineEl current = timeline->getElement(number);
        former.emplace(number, current);
        std::uint32_t frameArray = timeline->getElementFrameArray(number);
        if (current.usesFrameArray()) {
            if (!value.usesFrameArray()) {
                PendaxOperations::removeFrameArray(frameArray, m_heldFrameArrays[number],
                                                   operations);
                frameArray = Timeline::noId;
            }
        } else if (value.usesFrameArray()) {
            const auto held = m_heldFrameArrays.find(number);
            if (state != 0 && held != m_heldFrameArrays.end() && held->second) {
                PendaxOperations::restoreFrameArray(held->second, operations);
                frameArray = held->second.id();
                m_heldFrameArrays.erase(held);
            } else {
                frameArray = std::uint32_t(addFrameArray(value, operations));
            }
            m_wait = true;
        }
        TimelineEl written = value;
        timeline->setElementPreset(number, written, frameArray, operations);
        const TimelineEl& stored = timeline->getElement(number);
        UsageTracker::updateLookUsage(timelineId(), number, &current, &stored);
        PendaxOperations::updateElementGuiFeatureUsage(current, false);
        PendaxOperations::updateElementGuiFeatureUsage(stored, true);
    }
    m_values = std::move(former);
}

void ModifyTimelineElCommand::notify(TimelineElEditCallbackInterface& listener)
{
    std::set<std::uint32_t> numbers;
    for (const auto& entry : m_values)
        numbers.insert(entry.first);
    listener.elementsModified(timelineId(), numbers);
}
