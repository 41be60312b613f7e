#include "components/lx_engine/playback/play_param_base.h"

#include "components/lx_engine/playback/line_aligned_blocks.h"
#include "components/lx_engine/playback/param_change_hook.h"
#include "components/lx_engine/playback/play_el.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/playback_base.h"

#include "model/parameter.h"

#include <boost/pool/pool.hpp>

#include <algorithm>
#include <mutex>
#include <new>
#include <type_traits>

namespace {

constexpr std::size_t paramSlotAlignment = LineAlignedBlocks::alignment;
// Slot sizes up to this have a pool (each a multiple of the alignment); larger requests go to
// the heap.
constexpr std::size_t largestPooledParam = 512;
constexpr std::size_t paramPoolCount = largestPooledParam / paramSlotAlignment;
// A project's first element brings a few dozen parameters; each further block of a pool holds
// twice as many slots as the one before.
constexpr std::size_t firstParamBlockSlots = 64;

using ParamPool = boost::pool<LineAlignedBlocks>;

std::size_t paramSlotSize(std::size_t size)
{
    return (size + paramSlotAlignment - 1) / paramSlotAlignment * paramSlotAlignment;
}

// Projects load on whatever thread opens them, engines of tests on several at once: the pools
// take a lock, which costs nothing beside the loading itself. Made on first use and never
// destroyed, like the play element pools (parameters may outlive other statics at exit).
std::mutex& paramPoolMutex()
{
    static std::mutex* mutex = new std::mutex;
    return *mutex;
}

ParamPool& paramPoolOf(std::size_t slotSize)
{
    static std::array<ParamPool*, paramPoolCount>* pools =
        new std::array<ParamPool*, paramPoolCount>{};
    ParamPool*& pool = (*pools)[slotSize / paramSlotAlignment - 1];
    if (pool == nullptr)
        pool = new ParamPool(slotSize, firstParamBlockSlots);
    return *pool;
}

std::int32_t listPriority(const PlaybackBase& playback)
{
    return playback.properties.value1;
}

// Matches the entries of one playback in PlayElList::findIf.
auto ofPlayback(const PlaybackBase& playback)
{
    return [&playback](const PlayEl*, const PlaybackBase& owner) { return &owner == &playback; };
}

} // namespace

void* PlayParamBase::operator new(std::size_t size)
{
    const std::size_t slot = paramSlotSize(size);
    if (slot > largestPooledParam)
        return ::operator new(size, std::align_val_t(paramSlotAlignment));
    std::lock_guard<std::mutex> lock(paramPoolMutex());
    void* object = paramPoolOf(slot).malloc();
    if (object == nullptr)
        throw std::bad_alloc();
    return object;
}

void PlayParamBase::operator delete(void* object, std::size_t size)
{
    if (object == nullptr)
        return;
    const std::size_t slot = paramSlotSize(size);
    if (slot > largestPooledParam) {
        ::operator delete(object, std::align_val_t(paramSlotAlignment));
        return;
    }
    std::lock_guard<std::mutex> lock(paramPoolMutex());
    paramPoolOf(slot).free(object);
}

std::atomic<std::uint64_t> PlayParamBase::s_layoutCount{0};

PlayParamBase::PlayParamBase() : outputSlot(OutputStore::acquire())
{
    countLayoutChange();
}

PlayParamBase::~PlayParamBase()
{
    OutputStore::release(outputSlot);
    countLayoutChange();
}

bool PlayParamBase::hasPlaybackElement(const PlaybackBase& playback) const
{
    return elements.findIf(0, ofPlayback(playback)) < elements.size();
}

PlayParamBase::Presence PlayParamBase::presenceOf(const PlaybackBase& playback) const
{
    std::size_t place = 0;
    return presenceAndPlace(playback, place);
}

void PlayParamBase::addToClearList(std::unique_ptr<PlayEl> element)
{
    // addElement's place: below the playbacks of higher priority, above the others. Its replace
    // and prune passes look for elements of the same playback and for those of inactive
    // playbacks, and the list holds neither.
    bool passed = false;
    const std::size_t position = priorityPlace(element->playback, passed);
    addToClearListAt(position, std::move(element));
}

PlayParamBase::Presence PlayParamBase::presenceAndPlace(const PlaybackBase& playback,
                                                        std::size_t& place) const
{
    const std::int32_t priority = listPriority(playback);
    const std::size_t size = elements.size();
    place = size;
    bool inactive = false;
    std::size_t position = 0;
    // A pass of its own for a playback that nothing covers, without the covers' test on every
    // entry.
    const auto scan = [&](auto coveredKind) {
        constexpr bool covered = decltype(coveredKind)::value;
        const std::uint64_t coverMark = covered ? playback.markCovers() : 0;
        return elements.findIf(0, [&](const PlayEl*, const PlaybackBase& owner) {
            if (&owner == &playback)
                return true;
            inactive |= !owner.active.load(std::memory_order_relaxed);
            // priorityPlace's answer: the first entry whose priority is not above the
            // playback's, or just below the last of equal priority that covers it.
            const std::int32_t ownerPriority = listPriority(owner);
            if (place == size && !(priority < ownerPriority))
                place = position;
            if (covered && ownerPriority == priority &&
                PlaybackBase::carriesCoverMark(owner, coverMark))
                place = position + 1;
            ++position;
            return false;
        });
    };
    const std::size_t found =
        playback.stacksBelowAny() ? scan(std::true_type{}) : scan(std::false_type{});
    if (found < size)
        return Presence::Placed;
    return inactive ? Presence::Absent : Presence::Clear;
}

void PlayParamBase::addToClearListAt(std::size_t place, std::unique_ptr<PlayEl> element)
{
    element->playback.placements.add(owningElement);
    elements.insert(place, std::move(element));
    tellIfOnHeap();
}

std::size_t PlayParamBase::priorityPlace(const PlaybackBase& playback, bool& passed) const
{
    // Below the playbacks of higher priority, above the others; a playback that is covered goes
    // just below the last of equal priority that covers it above its own elements (an add
    // without replace finds them in the list), never below them.
    const std::int32_t priority = listPriority(playback);
    std::size_t position =
        elements.stepFrom(0, [&](std::size_t, const PlayEl* element, const PlaybackBase* owner) {
            if (!(priority < listPriority(*owner)))
                return true;
            passed = passed || element == currentElement;
            return false;
        });
    if (!playback.stacksBelowAny())
        return position;
    std::size_t below = position;
    const std::uint64_t coverMark = playback.markCovers();
    elements.stepFrom(position, [&](std::size_t i, const PlayEl*, const PlaybackBase* owner) {
        if (owner == &playback || listPriority(*owner) != priority)
            return true;
        if (PlaybackBase::carriesCoverMark(*owner, coverMark))
            below = i + 1;
        return false;
    });
    if (position == below)
        return position;
    elements.stepFrom(position, [&](std::size_t i, const PlayEl* element, const PlaybackBase*) {
        if (i >= below)
            return true;
        passed = passed || element == currentElement;
        return false;
    });
    return below;
}

void PlayParamBase::notifyChange(PlayFixElement& fixtureElement)
{
    // applyChangeHook has found a hook installed; notify tells nothing where it went since.
    if (ParamChangeHook::notify(fixtureElement.objectId(), functionId, notified))
        dirty = false;
}

void PlayParamBase::elementRemoved(std::size_t, bool) {}

std::unique_ptr<PlayEl> PlayParamBase::detachElement(std::size_t position)
{
    std::unique_ptr<PlayEl> element = elements.take(position);
    // The refresh marker moves to the element above, so every remaining element keeps its side
    // of it; with none above nothing counts as passed. It never points at a destroyed element.
    if (currentElement == element.get())
        currentElement = position > 0 ? elements[position - 1].get() : nullptr;
    return element;
}

void PlayParamBase::tellIfOnHeap()
{
    if (elements.onHeap() && owningElement != nullptr)
        owningElement->listMovedToHeap();
}

void PlayParamBase::addElement(std::unique_ptr<PlayEl> element, bool replace)
{
    if (!element)
        return;
    element->playback.placements.add(owningElement);
    const std::size_t count = elements.size();
    std::size_t position = count;
    bool passed = false;
    bool found = false;
    if (replace) {
        const PlaybackBase* const own = &element->playback;
        position =
            elements.stepFrom(0, [&](std::size_t, const PlayEl* listed, const PlaybackBase* owner) {
                if (owner == own)
                    return true;
                passed = passed || listed == currentElement;
                return false;
            });
        found = position < count;
    }
    if (!found) {
        passed = false;
        position = priorityPlace(element->playback, passed);
        if (position == count) {
            elements.push_back(std::move(element));
            tellIfOnHeap();
            return;
        }
    }
    insertAt(position, std::move(element), passed);
}

PlayEl* PlayParamBase::findRenewableBelow(const PlaybackBase& playback, std::uint16_t elementKey,
                                          std::uint16_t lookInstance, Renewal& renewal) const
{
    // The steps of addElement with replace and of insertAt for a non-transparent element.
    bool passed = false;
    const std::size_t position =
        elements.findIf(0, [&](const PlayEl* element, const PlaybackBase& owner) {
            if (&owner == &playback)
                return true;
            passed = passed || element == currentElement;
            return false;
        });
    bool hidden = passed;
    bool keyed = false;
    const std::size_t i =
        elements.stepFrom(position, [&](std::size_t, const PlayEl* old, const PlaybackBase* owner) {
            if (owner != &playback)
                return true;
            if (old->elementKey == elementKey)
                return keyed = true;
            hidden = hidden || old == currentElement;
            return false;
        });
    if (!keyed)
        return nullptr;
    // In its own place unless an element of the new one's look with a greater key lies above
    // it; else insertAt moves the new element up.
    if (i > position && !(elements[i - 1]->lookInstance == lookInstance &&
                          elements[i - 1]->elementKey > elementKey))
        return nullptr;
    renewal.position = i;
    renewal.hidden = hidden;
    renewal.passed = passed;
    return elements[i].get();
}

void PlayParamBase::insertAt(std::size_t position, std::unique_ptr<PlayEl> element, bool passed)
{
    PlayEl& added = *element;
    const bool transparent = added.isTransparent();
    bool hidden = passed;
    std::size_t placed = elements.size();
    // The element of the playback and key that the new one replaces, among the playback's
    // elements from position on.
    bool replacing = false;
    const std::size_t i =
        elements.stepFrom(position, [&](std::size_t, const PlayEl* old, const PlaybackBase* owner) {
            if (owner != &added.playback)
                return true;
            if (old->elementKey == added.elementKey &&
                (hidden || !(old->hasFlag(PlayEl::Contributed) && transparent) ||
                 old->getState() == PlayEl::Finished))
                return replacing = true;
            hidden = hidden || old == currentElement;
            return false;
        });
    if (replacing) {
        elementRemoved(i, hidden);
        std::size_t slot = i;
        while (slot > position && !(elements[slot - 1]->lookInstance == added.lookInstance &&
                                    elements[slot - 1]->elementKey > added.elementKey))
            --slot;
        std::unique_ptr<PlayEl> replaced;
        if (slot == i) {
            // In the old element's place: the list keeps its order, and the refresh marker
            // moves off the old element as detachElement moves it.
            if (currentElement == elements[i].get())
                currentElement = i > 0 ? elements[i - 1].get() : nullptr;
            replaced = elements.replace(i, std::move(element));
        } else {
            replaced = detachElement(i);
            elements.insert(slot, std::move(element));
        }
        placed = slot;
    }
    if (placed == elements.size() && element) {
        placed = elements.stepFrom(
            position, [&added](std::size_t, const PlayEl* listed, const PlaybackBase* owner) {
                return !(owner == &added.playback && listed->lookInstance == added.lookInstance &&
                         listed->elementKey > added.elementKey);
            });
        elements.insert(placed, std::move(element));
        tellIfOnHeap();
    }
    pruneBelow(placed + 1, added, passed);
}

void PlayParamBase::pruneBelow(std::size_t position, const PlayEl& added, bool passed)
{
    const bool transparent = added.isTransparent();
    int transparentBelow = 0;
    // Elements of other, active playbacks stay and change nothing unless they are the refresh
    // marker: the scan passes over them.
    const auto candidate = [this, &added](const PlayEl* element, const PlaybackBase& owner) {
        return &owner == &added.playback || !owner.active || element == currentElement;
    };
    std::size_t i = position;
    while ((i = elements.findIf(i, candidate)) < elements.size()) {
        const PlaybackBase& playback = *elements.playbackAt(i);
        const bool wasCurrent = elements[i].get() == currentElement;
        bool erase;
        // Only elements of the added playback, and those of inactive playbacks, are read.
        if (&playback == &added.playback && elements[i]->elementKey == added.elementKey) {
            const PlayEl& element = *elements[i];
            if (element.isTransparent())
                erase = ++transparentBelow > maxTransparentBelow;
            else
                erase = passed || element.getState() == PlayEl::Finished ||
                        !(element.hasFlag(PlayEl::Contributed) || transparent);
        } else {
            erase = !playback.active && elements[i]->getState() == PlayEl::Finished;
        }
        i = erase ? eraseElement(i) : i + 1;
        passed = passed || wasCurrent;
    }
}

void PlayParamBase::releaseElementKey(PlaybackBase& playback, std::int32_t time,
                                      std::uint16_t elementKey, std::int32_t fade)
{
    if (elements.size() == 1)
        releaseSole(playback, time, fade, true, elementKey);
    else
        releaseMatching(playback, time, fade, true, elementKey);
}

void PlayParamBase::releasePlayback(PlaybackBase& playback, std::int32_t time, std::int32_t fade)
{
    if (elements.size() == 1)
        releaseSole(playback, time, fade, false, 0);
    else
        releaseMatching(playback, time, fade, false, 0);
}

inline void PlayParamBase::releaseSole(PlaybackBase& playback, std::int32_t time, std::int32_t fade,
                                       bool byKey, std::uint16_t elementKey)
{
    // Nothing lies above the element: it is not hidden, and it is the first released.
    PlayEl* const element = elements[0].get();
    if (elements.playbackAt(0) == &playback && (!byKey || element->elementKey == elementKey) &&
        !element->release(*this, time, fade, true))
        eraseElement(0);
}

void PlayParamBase::releaseMatching(PlaybackBase& playback, std::int32_t time, std::int32_t fade,
                                    bool byKey, std::uint16_t elementKey)
{
    bool passed = false;
    bool first = true;
    // One pass in list order; elements past the refresh marker are hidden. Up to the first
    // element released, only the marker is looked for: a tight pass over the list's entries.
    std::size_t i = elements.findIf(0, [&](const PlayEl* element, const PlaybackBase& owner) {
        if (&owner == &playback && (!byKey || element->elementKey == elementKey))
            return true;
        passed = passed || element == currentElement;
        return false;
    });
    while (i < elements.size()) {
        PlayEl* const element = elements[i].get();
        const bool wasCurrent = element == currentElement;
        if (elements.playbackAt(i) == &playback && (!byKey || element->elementKey == elementKey)) {
            // A hidden element does not fade out.
            if (passed)
                element->clearFlag(PlayEl::Contributed);
            const bool kept = element->release(*this, time, fade, first);
            first = false;
            i = kept ? i + 1 : eraseElement(i);
        } else {
            ++i;
        }
        passed = passed || wasCurrent;
    }
}

void PlayParamBase::restackPlayback(PlaybackBase& playback)
{
    const std::size_t first = elements.findIf(0, ofPlayback(playback));
    if (first == elements.size())
        return;
    // Hidden when the refresh marker lies above it.
    const PlayEl* marker = currentElement;
    if (elements.findIf(0, [marker](const PlayEl* element, const PlaybackBase&) {
            return element == marker;
        }) < first)
        elements[first]->clearFlag(PlayEl::Contributed);
    std::unique_ptr<PlayEl> element = elements.take(first);
    const std::int32_t priority = listPriority(playback);
    const std::size_t target =
        elements.findIf(0, [priority](const PlayEl*, const PlaybackBase& owner) {
            return listPriority(owner) <= priority;
        });
    elements.insert(target, std::move(element));
}

void PlayParamBase::removePlayback(PlaybackBase& playback)
{
    std::size_t i = 0;
    while ((i = elements.findIf(i, ofPlayback(playback))) < elements.size())
        i = eraseElement(i);
}
