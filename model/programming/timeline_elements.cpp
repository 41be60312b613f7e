// The element accessors of a timeline and the upkeep of its time index.
#include "model/programming/timeline.h"

#include "model/programming/dali_set_rgb_colour_params.h"
#include "model/programming/frame_array.h"
#include "model/programming/text_params.h"
#include "model/programming/timeline_checks.h"
#include "model/programming/timeline_el_type.h"

#include "protocols/dali_fade_times.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

namespace {

bool playsTarget(const TimelineFragment& element, std::uint64_t target)
{
    return element.element.linkedRows.count(FixOrGroupKey::fromValue(target)) != 0;
}

void removeId(std::vector<std::uint32_t>& ids, std::uint32_t id)
{
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end())
        ids.erase(it);
}

} // namespace

TimelineFragment& Timeline::fragment(std::uint32_t id)
{
    TimelineFragment* element = m_elements.find(id);
    if (element == nullptr)
        throw std::runtime_error("element doesn't exist");
    return *element;
}

const TimelineFragment& Timeline::fragment(std::uint32_t id) const
{
    const TimelineFragment* element = m_elements.find(id);
    if (element == nullptr)
        throw std::runtime_error("element doesn't exist");
    return *element;
}

const TimelineEl& Timeline::getElement(std::uint32_t id) const
{
    return fragment(id).element;
}

TimelineEl& Timeline::getElementForEdit(std::uint32_t id)
{
    return fragment(id).element;
}

Timeline::Span Timeline::getElementSpan(std::uint32_t id) const
{
    const TimelineFragment& element = fragment(id);
    return {element.start, element.end};
}

Timeline::Span Timeline::getElementTiming(std::uint32_t id) const
{
    const TimelineFragment& element = fragment(id);
    const std::int32_t type = element.element.type();
    if (type < DaliSetLevelPresetType || type > DaliSetColourTemperaturePresetType)
        return {element.fadeIn, element.release};
    int index = element.element.value.daliFadeTimeIndex();
    if (type == DaliSetRgbColourPresetType) {
        const auto* record = element.element.value.recordAs<DaliSetRgbColourParams>();
        index = record ? record->fadeTimeIndex : 0;
    }
    return {std::int32_t(daliFadeTimeSeconds(index) * 1000.0f), 0};
}

std::int32_t Timeline::getElementFadeIn(std::uint32_t id) const
{
    return fragment(id).fadeIn;
}

std::int32_t Timeline::getElementRelease(std::uint32_t id) const
{
    return fragment(id).release;
}

std::int32_t Timeline::getElementType(std::uint32_t id) const
{
    return fragment(id).element.type();
}

std::uint32_t Timeline::getElementFrameArray(std::uint32_t id) const
{
    return fragment(id).frameArray;
}

void Timeline::setElementFrameArray(std::uint32_t id, std::uint32_t frameArray)
{
    fragment(id).frameArray = frameArray;
}

bitvector Timeline::getElementIdMask() const
{
    bitvector mask(std::size_t(m_elements.highestId() + 1));
    m_elements.forEach([&mask](const TimelineFragment& element) { mask.set(element.getId()); });
    return mask;
}

bitvector Timeline::getFrameArrayMask(std::size_t bits) const
{
    bitvector mask(bits);
    m_elements.forEach([&mask, bits](const TimelineFragment& element) {
        if (element.element.usesFrameArray() && element.frameArray < bits)
            mask.set(element.frameArray);
    });
    return mask;
}

std::uint32_t Timeline::getTextSlotElement(std::uint16_t slot) const
{
    const auto it = m_textSlots.find(slot);
    return it == m_textSlots.end() ? noElement : it->second;
}

const SequencePoint* Timeline::findSequencePoint(std::int32_t time) const
{
    const auto it = m_sequence.find(time);
    return it == m_sequence.end() ? nullptr : &it->second;
}

void Timeline::forEachElementByStart(const std::function<void(std::uint32_t)>& f) const
{
    for (const auto& point : m_sequence)
        for (std::uint32_t id : point.second.starting)
            f(id);
}

void Timeline::forEachElement(const std::function<void(const TimelineFragment&)>& f) const
{
    m_elements.forEach(f);
}

std::map<std::int32_t, std::pair<std::uint32_t, std::uint32_t>>
Timeline::getTargetTransitions(std::uint64_t target) const
{
    std::map<std::int32_t, std::pair<std::uint32_t, std::uint32_t>> transitions;
    const auto firstPlaying = [&](const std::vector<std::uint32_t>& ids) {
        for (std::uint32_t id : ids) {
            const TimelineFragment* element = m_elements.find(id);
            if (element && playsTarget(*element, target))
                return id;
        }
        return noElement;
    };
    for (const auto& point : m_sequence) {
        const std::uint32_t starting = firstPlaying(point.second.starting);
        const std::uint32_t ending = firstPlaying(point.second.ending);
        if (starting != noElement || ending != noElement)
            transitions.emplace(point.first, std::make_pair(starting, ending));
    }
    return transitions;
}

bool Timeline::isTargetUsed(std::uint64_t target) const
{
    bool used = false;
    m_elements.forEach(
        [&](const TimelineFragment& element) { used = used || playsTarget(element, target); });
    return used;
}

bool Timeline::isElementFollowedOnAllTargets(std::uint32_t id) const
{
    const TimelineFragment& element = fragment(id);
    const SequencePoint* point = findSequencePoint(element.end);
    if (point == nullptr)
        return false;
    std::set<FixOrGroupKey> following;
    for (std::uint32_t next : point->starting) {
        if (const TimelineFragment* other = m_elements.find(next))
            following.insert(other->element.linkedRows.begin(), other->element.linkedRows.end());
    }
    return std::includes(following.begin(), following.end(), element.element.linkedRows.begin(),
                         element.element.linkedRows.end());
}

Timeline::Span
Timeline::findSnapTimes(std::int32_t time,
                        const std::function<bool(std::uint32_t, bool)>& exclude) const
{
    const auto snaps = [&exclude](const SequencePoint& point) {
        for (std::uint32_t id : point.starting)
            if (!exclude(id, false))
                return true;
        for (std::uint32_t id : point.ending)
            if (!exclude(id, false))
                return true;
        if (point.flag != SequencePoint::noMarker && !exclude(point.flag, true))
            return true;
        return point.waypoint != SequencePoint::noMarker && !exclude(point.waypoint, true);
    };
    Span result{0, noTime};
    const auto split = m_sequence.lower_bound(time);
    for (auto it = std::make_reverse_iterator(split); it != m_sequence.rend(); ++it) {
        if (snaps(it->second)) {
            result.first = it->first;
            break;
        }
    }
    for (auto it = split; it != m_sequence.end(); ++it) {
        if (snaps(it->second)) {
            result.second = it->first;
            break;
        }
    }
    return result;
}

SequencePoint& Timeline::pointAt(std::int32_t time)
{
    return m_sequence[time];
}

void Timeline::erasePointIfEmpty(std::int32_t time)
{
    const auto it = m_sequence.find(time);
    if (it != m_sequence.end() && it->second.isEmpty())
        m_sequence.erase(it);
}

void Timeline::addToSequence(std::uint32_t id, std::int32_t start, std::int32_t end)
{
    TIMELINE_TRAP(start % 10, "start % 10");
    TIMELINE_TRAP(end % 10, "end % 10");
    pointAt(start).starting.push_back(id);
    pointAt(end).ending.push_back(id);
}

void Timeline::removeFromSequence(const TimelineFragment& element, Operations& ops)
{
    const std::uint32_t id = element.getId();
    const auto startPoint = m_sequence.find(element.start);
    if (startPoint != m_sequence.end())
        removeId(startPoint->second.starting, id);
    const auto endPoint = m_sequence.find(element.end);
    if (endPoint != m_sequence.end())
        removeId(endPoint->second.ending, id);
    erasePointIfEmpty(element.start);
    erasePointIfEmpty(element.end);
    ops.addTimePoint(std::uint32_t(element.start));
    ops.addTimePoint(std::uint32_t(element.end));
}

void Timeline::moveInSequence(std::uint32_t id, bool start, std::int32_t oldTime,
                              std::int32_t newTime, Operations& ops)
{
    const std::int32_t oldEnd = getEndTime();
    const auto iOldPoint = m_sequence.find(oldTime);
    TIMELINE_TRAP(iOldPoint == m_sequence.end(), "iOldPoint == sequence.end()");
    TIMELINE_TRAP(newTime % 10, "newTime % 10");
    auto SequencePoint::*list = start ? &SequencePoint::starting : &SequencePoint::ending;
    removeId(iOldPoint->second.*list, id);
    (pointAt(newTime).*list).push_back(id);
    erasePointIfEmpty(oldTime);
    ops.addTimePoint(std::uint32_t(oldTime));
    ops.addTimePoint(std::uint32_t(newTime));
    recordEndChange(oldEnd, start && (oldTime == 0 || newTime == 0), ops);
}

// With option bit 5, an edit that changes the end of the timeline also marks the smaller of
// the old and new end, and an edit at time 0 the new end.
void Timeline::recordEndChange(std::int32_t oldEnd, bool atZero, Operations& ops)
{
    if (!endTimeMarksSet())
        return;
    const std::int32_t newEnd = getEndTime();
    if (newEnd != oldEnd)
        ops.addTimePoint(std::uint32_t(std::min(newEnd, oldEnd)));
    if (atZero)
        ops.addTimePoint(std::uint32_t(newEnd));
}

// A new identifier makes the build write a new frame file for the frame array.
void Timeline::renewFrameArray(const TimelineFragment& element, Operations& ops)
{
    if (element.frameArray == TimelineFragment::noFrameArray)
        return;
    if (Archive::getArray(getArrayIdForType<FrameArray>()) != nullptr) {
        if (Archive::ObjectPtr<FrameArray> frameArray =
                Archive::editObject<FrameArray>(element.frameArray))
            frameArray->renewSlot(FrameArray::identifierSlot);
    }
    ops.addElementFrameArray(element.frameArray, element.getId());
}
