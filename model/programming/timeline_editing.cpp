// Element editing of a timeline: adding, removing, moving, resizing and retargeting elements
// with the clamping rules (no overlap on a shared target, at least 100 ms, the 10 ms grid).
#include "model/programming/timeline.h"

#include "model/programming/chase_2d_params.h"
#include "model/programming/chase_params.h"
#include "model/programming/random_params.h"
#include "model/programming/text_params.h"
#include "model/programming/timeline_checks.h"
#include "model/programming/timeline_el_type.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>

namespace {

constexpr std::uint8_t startLockedTargetKind = 6;
constexpr std::uint8_t field6TargetKind = 10;
constexpr std::uint8_t bounceMode = 2;

// step time = duration / steps when the steps do not fit the duration. The period is the time
// of all the steps (the step time is the period / steps); a count of repeats over the element
// fits any duration.
void fitPeriod(PresetFields::Period& period, std::uint32_t steps, std::int32_t duration)
{
    if (!period.periodMode || steps == 0 || duration < 0)
        return;
    if (period.periodOrCount > std::uint32_t(duration))
        period.periodOrCount = std::uint32_t(duration) / steps * steps;
}

// The steps of a colour list: forth and back in bounce mode.
std::uint32_t colourSteps(std::size_t colours, bool bounce)
{
    return bounce && colours > 1 ? std::uint32_t(2 * colours - 2) : std::uint32_t(colours);
}

TextParams* textRecord(TimelineEl& el)
{
    return el.type() == TextPresetType ? el.value.recordAs<TextParams>() : nullptr;
}

const TextParams* textRecord(const TimelineEl& el)
{
    return el.type() == TextPresetType ? el.value.recordAs<TextParams>() : nullptr;
}

} // namespace

bool Timeline::sharesTarget(const TimelineFragment& a, const TimelineFragment& b) const
{
    const auto& left = a.element.linkedRows;
    const auto& right = b.element.linkedRows;
    auto i = left.begin();
    auto j = right.begin();
    while (i != left.end() && j != right.end()) {
        if (*i < *j)
            ++i;
        else if (*j < *i)
            ++j;
        else
            return true;
    }
    return false;
}

bool Timeline::sharesTarget(const TimelineFragment& a, std::uint32_t otherId) const
{
    const TimelineFragment* other = m_elements.find(otherId);
    return other != nullptr && other != &a && sharesTarget(a, *other);
}

Timeline::Clamp Timeline::canMoveStart(const TimelineFragment& element, std::int32_t& t) const
{
    t = roundDownToTimeGrid(t);
    if (t > maximumTime)
        t = maximumTime - (element.end - element.start);
    // No element starts before time 0.
    if (t < 0)
        t = 0;
    if (t == element.start)
        return {false, noElement};
    std::uint32_t blocker = noElement;
    if (t < element.start) {
        auto it = m_sequence.upper_bound(element.start);
        while (it != m_sequence.begin()) {
            --it;
            if (it->first <= t)
                break;
            const auto& ending = it->second.ending;
            const auto found = std::find_if(ending.begin(), ending.end(), [&](std::uint32_t id) {
                return sharesTarget(element, id);
            });
            if (found != ending.end()) {
                t = it->first;
                blocker = *found;
                break;
            }
        }
    } else {
        const std::int32_t latest = element.end - minimumDuration;
        if (element.start == latest)
            return {false, noElement};
        t = std::min(t, latest);
    }
    return {true, blocker};
}

Timeline::Clamp Timeline::canMoveEnd(const TimelineFragment& element, std::int32_t& t)
{
    t = std::min(roundDownToTimeGrid(t), maximumTime);
    if (t == element.end)
        return {false, noElement};
    std::uint32_t blocker = noElement;
    if (t > element.end) {
        for (auto it = m_sequence.lower_bound(element.end); it != m_sequence.end() && it->first < t;
             ++it) {
            const auto& starting = it->second.starting;
            const auto found =
                std::find_if(starting.begin(), starting.end(),
                             [&](std::uint32_t id) { return sharesTarget(element, id); });
            if (found != starting.end()) {
                t = it->first;
                blocker = *found;
                break;
            }
        }
    } else {
        if (element.end - element.start == minimumDuration)
            return {false, noElement};
        t = std::max(t, element.start + minimumDuration);
    }
    // The timeline grows only to the end the element really gets: an end stopped by a later
    // element leaves the length as it was.
    if (t > getLength()) {
        setLength(t);
        t = getLength();
    }
    return {true, blocker};
}

void Timeline::fitStepTime(TimelineFragment& element) const
{
    const std::int32_t duration = element.end - element.start;
    TimelineEl& el = element.element;
    switch (el.type()) {
    case RandomPresetType:
        if (auto* random = el.value.recordAs<RandomParams>())
            fitPeriod(random->period, random->colourCount, duration);
        break;
    case ChasePresetType:
        if (auto* chase = el.value.recordAs<ChaseParams>())
            fitPeriod(chase->period, colourSteps(chase->colours.size(), chase->mode == bounceMode),
                      duration);
        break;
    case Chase2DPresetType:
        if (auto* chase = el.value.recordAs<Chase2DParams>())
            fitPeriod(chase->period,
                      colourSteps(chase->colours.size(), chase->playMode == bounceMode), duration);
        break;
    default:
        break;
    }
}

std::uint16_t Timeline::takeTextSlot(const TimelineEl& el)
{
    // An element that held a slot before (put back by undo or redo) gets the same one again.
    const TextParams* record = textRecord(el);
    if (record && record->textSlot < textSlotCount && m_freeTextSlots.test(record->textSlot)) {
        m_freeTextSlots.reset(record->textSlot);
        return record->textSlot;
    }
    for (std::uint16_t slot = 0; slot < textSlotCount; ++slot) {
        if (m_freeTextSlots.test(slot)) {
            m_freeTextSlots.reset(slot);
            return slot;
        }
    }
    throw std::runtime_error("Unable to create any more dynamic text elements on timeline");
}

void Timeline::freeTextSlot(const TimelineFragment& element, Operations& ops)
{
    const TextParams* text = textRecord(element.element);
    if (text == nullptr || text->textSlot >= textSlotCount)
        return;
    const auto owner = m_textSlots.find(text->textSlot);
    if (owner != m_textSlots.end() && owner->second == element.getId()) {
        m_textSlots.erase(owner);
        m_freeTextSlots.set(text->textSlot);
    }
    ops.addTextSlot(text->textSlot);
}

void Timeline::eraseElement(std::uint32_t id)
{
    m_elements.erase(id);
    m_elementNames.erase(id);
}

std::uint32_t Timeline::addElement(TimelineEl& el, std::int32_t start, std::int32_t end,
                                   std::int32_t fadeIn, std::int32_t release, std::uint32_t id,
                                   std::uint32_t frameArray, Operations& ops)
{
    TIMELINE_TRAP(end > m_properties.getLength(), "end > properties.getLength()");
    if (m_elements.count() >= elementCapacity)
        throw std::runtime_error("Unable to create any more elements on timeline");
    const bool text = el.type() == TextPresetType;
    std::uint16_t slot = 0;
    if (text) {
        slot = takeTextSlot(el);
        if (TextParams* record = textRecord(el))
            record->textSlot = slot;
    }
    const std::int32_t oldEnd = getEndTime();
    auto element = std::make_unique<TimelineFragment>(el, frameArray, start, end, fadeIn, release);
    const std::uint32_t newId = m_elements.insert(element, id);
    if (newId == sortvector<TimelineFragment>::npos) {
        if (text)
            m_freeTextSlots.set(slot);
        return noElement;
    }
    if (text) {
        m_textSlots[slot] = newId;
        ops.addTextSlot(slot);
    }
    addToSequence(newId, start, end);
    ops.addTimePoint(std::uint32_t(start));
    ops.addTimePoint(std::uint32_t(end));
    if (el.usesFrameArray())
        ops.addElementFrameArray(frameArray, newId);
    recordEndChange(oldEnd, start == 0, ops);
    return newId;
}

void Timeline::removeElement(std::uint32_t id, Operations& ops)
{
    const TimelineFragment& element = fragment(id);
    freeTextSlot(element, ops);
    const std::int32_t oldEnd = getEndTime();
    removeFromSequence(element, ops);
    recordEndChange(oldEnd, element.start == 0, ops);
    eraseElement(id);
}

bool Timeline::setElementStart(std::uint32_t id, std::int32_t& start, Operations& ops)
{
    TimelineFragment& fragment = this->fragment(id);
    const auto& targets = fragment.getTimelineEl().linkedRows;
    TIMELINE_TRAP(!targets.empty() && targets.begin()->kind() == startLockedTargetKind,
                  "(*fragment.getTimelineEl().linkedRows.begin()).isDaliInterface()");
    std::int32_t t = start;
    const bool changed = canMoveStart(fragment, t).mayChange;
    if (changed) {
        const std::int32_t old = fragment.start;
        fragment.start = t;
        moveInSequence(id, true, old, t, ops);
        start = old;
    }
    renewFrameArray(fragment, ops);
    return changed;
}

int Timeline::setElementEnd(std::uint32_t id, std::int32_t& end, Operations& ops)
{
    TimelineFragment& element = fragment(id);
    std::int32_t t = end;
    int answer = 0;
    if (canMoveEnd(element, t).mayChange) {
        const std::int32_t old = element.end;
        element.end = t;
        fitStepTime(element);
        moveInSequence(id, false, old, t, ops);
        end = old;
        ops.addTimePoint(std::uint32_t(element.start));
        const std::int32_t type = element.element.type();
        answer = type == RandomPresetType || type == ChasePresetType ? 9 : 1;
    }
    renewFrameArray(element, ops);
    return answer;
}

bool Timeline::moveElement(std::uint32_t id, std::int32_t& start, Operations& ops)
{
    TimelineFragment& element = fragment(id);
    std::int32_t t = roundDownToTimeGrid(start);
    std::int32_t newStart = 0;
    if (t < element.start) {
        if (!canMoveStart(element, t).mayChange)
            return false;
        newStart = t;
    } else {
        const std::int32_t d = roundDownToTimeGrid(element.end - element.start);
        std::int32_t newEnd = t + d;
        if (!canMoveEnd(element, newEnd).mayChange)
            return false;
        newStart = newEnd - d;
    }
    const std::int32_t oldStart = element.start;
    const std::int32_t oldEnd = element.end;
    element.start = newStart;
    element.end = newStart + (oldEnd - oldStart);
    moveInSequence(id, true, oldStart, element.start, ops);
    moveInSequence(id, false, oldEnd, element.end, ops);
    start = oldStart;
    return true;
}

std::uint32_t Timeline::findBlockingElement(std::uint32_t id, std::int32_t start)
{
    const TimelineFragment& element = fragment(id);
    std::int32_t t = roundDownToTimeGrid(start);
    if (t < element.start)
        return canMoveStart(element, t).blocker;
    std::int32_t newEnd = t + roundDownToTimeGrid(element.end - element.start);
    return canMoveEnd(element, newEnd).blocker;
}

void Timeline::moveElements(std::map<std::uint32_t, std::int32_t>& moves,
                            std::map<std::uint32_t, std::int32_t>& moved, std::int32_t& minStart,
                            std::int32_t& maxEnd, Operations& ops)
{
    minStart = noTime;
    maxEnd = 0;
    std::map<std::uint32_t, std::int32_t> oldStarts;
    // An entry hands its turn to its waiting blocker at most once, so entries that block each
    // other end the walk.
    std::set<std::uint32_t> redirected;
    while (!moves.empty()) {
        auto entry = moves.begin();
        for (;;) {
            const std::uint32_t blocker = findBlockingElement(entry->first, entry->second);
            const auto waiting = moves.find(blocker);
            if (waiting == moves.end() || !redirected.insert(entry->first).second)
                break;
            entry = waiting;
        }
        const std::uint32_t id = entry->first;
        std::int32_t start = entry->second;
        if (moveElement(id, start, ops)) {
            moved[id] = 1;
            oldStarts[id] = start;
        }
        const TimelineFragment& element = fragment(id);
        minStart = std::min(minStart, element.start);
        maxEnd = std::max(maxEnd, element.end);
        moves.erase(entry);
    }
    moves = std::move(oldStarts);
}

void Timeline::setElementPreset(std::uint32_t id, TimelineEl& el, std::uint32_t frameArray,
                                Operations& ops)
{
    TimelineFragment& element = fragment(id);
    const std::int32_t oldType = element.element.type();
    const std::int32_t newType = el.type();
    const bool oldText = oldType == TextPresetType;
    const bool newText = newType == TextPresetType;
    if (newText) {
        TextParams* record = textRecord(el);
        std::uint16_t slot = 0;
        if (oldText) {
            const TextParams* old = textRecord(element.element);
            slot = old ? old->textSlot : 0;
        } else {
            slot = takeTextSlot(el);
            m_textSlots[slot] = id;
        }
        if (record)
            record->textSlot = slot;
        ops.addTextSlot(slot);
    } else if (oldText) {
        freeTextSlot(element, ops);
    }
    bool renew = false;
    if (newType == oldType) {
        renew = element.frameArray != TimelineFragment::noFrameArray &&
                element.element.frameArrayDiffers(el);
    } else if (newType != NoPresetType) {
        element.frameArray = frameArray;
        renew = frameArray != TimelineFragment::noFrameArray;
    }
    element.element = el;
    ops.addTimePoint(std::uint32_t(element.start));
    ops.addTimePoint(std::uint32_t(element.end));
    if (renew)
        renewFrameArray(element, ops);
}

bool Timeline::setElementFadeIn(std::uint32_t id, std::int32_t& t, Operations& ops)
{
    TimelineFragment& element = fragment(id);
    if (t > maximumTime)
        t = 0;
    if (t == element.fadeIn)
        return false;
    element.fadeIn = t;
    ops.addTimePoint(std::uint32_t(element.start));
    return true;
}

// The release ends before the next element on a shared target and within the length.
std::int32_t Timeline::limitRelease(const TimelineFragment& element, std::int32_t release) const
{
    std::int32_t limit = getLength();
    for (auto it = m_sequence.lower_bound(element.end); it != m_sequence.end(); ++it) {
        if (it->first >= limit)
            break;
        const auto& starting = it->second.starting;
        if (std::any_of(starting.begin(), starting.end(),
                        [&](std::uint32_t id) { return sharesTarget(element, id); })) {
            limit = it->first;
            break;
        }
    }
    const std::int32_t room = std::max(limit - element.end, 0);
    return std::min(release, room);
}

bool Timeline::setElementRelease(std::uint32_t id, std::int32_t& t, Operations& ops)
{
    TimelineFragment& element = fragment(id);
    if (t > maximumTime)
        t = 0;
    t = limitRelease(element, t);
    if (t == element.release)
        return false;
    element.release = t;
    ops.addTimePoint(std::uint32_t(element.end));
    return true;
}

void Timeline::addElementTarget(std::uint32_t id, std::uint64_t target, Operations& ops)
{
    TimelineFragment& element = fragment(id);
    element.element.linkedRows.insert(FixOrGroupKey::fromValue(target));
    ops.addTimePoint(std::uint32_t(element.start));
    ops.addTimePoint(std::uint32_t(element.end));
    renewFrameArray(element, ops);
}

void Timeline::removeElementTarget(std::uint32_t id, std::uint64_t target, Operations& ops)
{
    TimelineFragment& element = fragment(id);
    element.element.linkedRows.erase(FixOrGroupKey::fromValue(target));
    ops.addTimePoint(std::uint32_t(element.start));
    ops.addTimePoint(std::uint32_t(element.end));
    renewFrameArray(element, ops);
}

const TimelineFragment& Timeline::setElementField6(std::uint32_t id, std::int32_t value)
{
    TimelineFragment& element = fragment(id);
    element.element.sixthValue = value;
    return element;
}

void Timeline::remapElementField6(const std::map<std::uint16_t, std::int32_t>& values)
{
    m_elements.forEach([&values](TimelineFragment& element) {
        const auto& targets = element.element.linkedRows;
        if (targets.empty() || targets.begin()->kind() != field6TargetKind)
            return;
        const auto it = values.find(std::uint16_t(targets.begin()->id()));
        if (it != values.end())
            element.element.sixthValue = it->second;
    });
}

void Timeline::recordSoleTargetStarts(std::uint64_t target, Operations& ops)
{
    const FixOrGroupKey key = FixOrGroupKey::fromValue(target);
    m_elements.forEach([&](const TimelineFragment& element) {
        const auto& targets = element.element.linkedRows;
        if (targets.size() == 1 && *targets.begin() == key)
            ops.addTimePoint(std::uint32_t(element.start));
    });
}
