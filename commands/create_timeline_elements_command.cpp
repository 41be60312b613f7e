#include "commands/create_timeline_elements_command.h"

#include "operations/capacity_checks.h"
#include "operations/timeline_clean_up.h"
#include "operations/timeline_element_operations.h"

#include "appengine/usage_tracker.h"

#include "model/programming/timeline.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Row kinds whose key names a video controller by its 16-bit number.
constexpr std::uint8_t compositionRowKinds[] = {10, 13};

// An element on a controller row without a composition plays the controller's first one.
void fillComposition(TimelineEl& element)
{
    if (element.linkedRows.empty() || element.sixthValue != -1)
        return;
    const FixOrGroupKey& first = *element.linkedRows.begin();
    if (std::find(std::begin(compositionRowKinds), std::end(compositionRowKinds), first.kind()) ==
        std::end(compositionRowKinds))
        return;
    const auto& compositions = UsageTracker::getCompositionsOfParent(first.id());
    element.sixthValue = compositions.empty() ? -1 : std::int32_t(*compositions.begin());
}

std::vector<TimelineElementRecord> numbered(std::vector<TimelineElementRecord> elements)
{
    for (TimelineElementRecord& element : elements)
        element.elementIndex = Timeline::noElement;
    return elements;
}

} // namespace

CreateTimelineElementsCommand::CreateTimelineElementsCommand(Archive::ObjectId timeline,
                                                             const TimelineElementRecord& element,
                                                             QUndoCommand* parent)
    : TimelineElCommand(
          QCoreApplication::translate("CreateTimelineElementsCommand", "New Timeline Element"),
          timeline, -1, parent),
      m_elements(numbered({element}))
{
}

CreateTimelineElementsCommand::CreateTimelineElementsCommand(
    Archive::ObjectId timeline, const std::vector<TimelineElementRecord>& elements,
    QUndoCommand* parent)
    : TimelineElCommand(
          QCoreApplication::translate("CreateTimelineElementsCommand", "New Timeline Elements"),
          timeline, -1, parent),
      m_elements(numbered(elements))
{
}

CreateTimelineElementsCommand::~CreateTimelineElementsCommand() = default;

bool CreateTimelineElementsCommand::prepare()
{
    const auto needed = std::count_if(
        m_elements.begin(), m_elements.end(),
        [](const TimelineElementRecord& element) { return element.parameters.usesFrameArray(); });
    return needed == 0 || PendaxOperations::checkFrameArrayCapacity(std::uint64_t(needed));
}

std::vector<std::uint32_t> CreateTimelineElementsCommand::elementNumbers() const
{
    std::vector<std::uint32_t> numbers;
    for (const TimelineElementRecord& element : m_elements)
        numbers.push_back(element.elementIndex);
    return numbers;
}

void CreateTimelineElementsCommand::beforeExecute()
{
    if (undoing())
        waitForBuilds();
    TimelineElCommand::beforeExecute();
}

void CreateTimelineElementsCommand::doRedo()
{
    auto timeline = editTimeline();
    if (!timeline)
        return;
    for (TimelineElementRecord& element : m_elements) {
        if (element.parameters.usesFrameArray()) {
            if (state != 0) {
                PendaxOperations::restoreFrameArray(element.removedFrameArray, operations);
                element.removedFrameArray = Archive::ConstObjectPtr<FrameArray>();
            } else {
                element.frameArrayId = addFrameArray(element.parameters, operations);
            }
        }
        fillComposition(element.parameters);
        const std::uint32_t number = PendaxOperations::addTimelineElement(
            *timeline, element.parameters, element.start, element.end, element.fadeIn,
            element.release, element.elementIndex, std::uint32_t(element.frameArrayId),
            element.name, operations);
        if (number == Timeline::noElement)
            throw std::runtime_error("Unable to create any more elements on timeline");
        element.elementIndex = number;
        // Keeps what the timeline wrote into the value (the text slot), for the next redo.
        element.parameters = timeline->getElement(number);
    }
}

void CreateTimelineElementsCommand::doUndo()
{
    auto timeline = editTimeline();
    if (!timeline)
        return;
    for (TimelineElementRecord& element : m_elements) {
        PendaxOperations::removeTimelineElement(*timeline, element.elementIndex, operations);
        if (element.frameArrayId != -1)
            PendaxOperations::removeFrameArray(std::uint32_t(element.frameArrayId),
                                               element.removedFrameArray, operations);
    }
}

void CreateTimelineElementsCommand::notify(TimelineElEditCallbackInterface& listener)
{
    if (undoing())
        listener.elementsDeleted(timelineId(), elementNumbers());
    else
        listener.elementsAdded(timelineId(), elementNumbers(), state == 2);
}
