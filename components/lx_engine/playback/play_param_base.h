// PlayParamBase: the engine's state for one function of one fixture element, the base of every
// play parameter. It owns the channel's play elements, highest playback priority first, and
// offers the element-list operations the playbacks use: insert by priority (replacing what the
// new element hides), release by element key or playback, restack and remove a playback. The
// fields below are what the elements read and write during a refresh (the values handed down
// the list, the registered modifiers, the owner of this refresh) and the channel's output.
//
// Engine thread only, except `notified`, which the plan feedback clears from its thread.
#pragma once

#include "components/lx_engine/playback/output_store.h"
#include "components/lx_engine/playback/param_change_hook.h"
#include "components/lx_engine/playback/play_el.h"
#include "components/lx_engine/playback/play_el_list.h"

#include "model/parameter.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class Parameter;
class PlaybackBase;
class PlayEl;
class PlayFixElement;
class PlayParam;

class PlayParamBase
{
public:
    static constexpr std::size_t maxModifiers = 4;
    // Transparent elements of one playback and element key kept below a new one.
    static constexpr int maxTransparentBelow = 3;

    PlayParamBase();
    virtual ~PlayParamBase();
    PlayParamBase(const PlayParamBase&) = delete;
    PlayParamBase& operator=(const PlayParamBase&) = delete;

    // The channel's default crossfade path (low 4 bits used).
    virtual std::uint32_t defaultPath() const = 0;
    // Inserts the element by its playback's priority; with replace, at the playback's first
    // element. Elements it hides are replaced or pruned.
    virtual void addElement(std::unique_ptr<PlayEl> element, bool replace);
    // Releases the playback's elements of one element key, or all of them, at time with fade.
    virtual void releaseElementKey(PlaybackBase& playback, std::int32_t time,
                                   std::uint16_t elementKey, std::int32_t fade);
    virtual void releasePlayback(PlaybackBase& playback, std::int32_t time, std::int32_t fade);
    // Moves the playback's first element to the top of its priority band.
    virtual void restackPlayback(PlaybackBase& playback);
    // Erases every element of the playback.
    virtual void removePlayback(PlaybackBase& playback);
    // Told before the element at position leaves the list.
    virtual void elementRemoved(std::size_t position, bool hidden);
    // Removes and destroys the element at position; returns the position of the next one.
    virtual std::size_t eraseElement(std::size_t position) = 0;
    // Once per tick: the elements, the release to the default, the output stage.
    virtual void refresh(PlayFixElement& fixtureElement) = 0;
    // The parameter as an ordinary play parameter, which look elements play on; null for other
    // kinds.
    virtual PlayParam* asPlayParam() { return nullptr; }
    // True for a hue-table emitter channel (HueTablePlayParam): a cheap test where every
    // parameter of a scene's elements asks it.
    virtual bool isHueTable() const { return false; }

    bool hasPlaybackElement(const PlaybackBase& playback) const;
    // hasPlaybackElement's answer, told apart further where it is false: Clear where no element
    // of an inactive playback lies in the list either. An add of an element of a playback to a
    // list that is Clear for it finds nothing to replace or prune.
    enum class Presence : std::uint8_t { Placed, Absent, Clear };
    Presence presenceOf(const PlaybackBase& playback) const;
    // addElement(element, false) where the list is Clear for the element's playback (and has not
    // changed since presenceOf said so): the same place, without the passes that would replace
    // or prune nothing. A mask completion adds such an element on every channel it completes.
    // It does this class's steps: an override of addElement that adds steps of its own (none
    // does; DaliPlayParam's only ignores replace) must add them here too.
    void addToClearList(std::unique_ptr<PlayEl> element);
    // presenceOf, and where it answers Clear the place addToClearList would give an element of
    // the playback, in one pass over the list: a mask completion asks both on every channel.
    Presence presenceAndPlace(const PlaybackBase& playback, std::size_t& place) const;
    // addToClearList at the place presenceAndPlace gave, the list unchanged since.
    void addToClearListAt(std::size_t place, std::unique_ptr<PlayEl> element);

    // Counts the changes of what the play parameters are: one made or destroyed, given another
    // channel record, or its fixture element's fixture or model read again. What a playback
    // keeps of the parameters its looks reach holds for one count.
    static std::uint64_t layoutCount() { return s_layoutCount.load(std::memory_order_relaxed); }
    static void countLayoutChange() { s_layoutCount.fetch_add(1, std::memory_order_relaxed); }

    // A replacing add whose new element takes the list place of one of its playback's own: where
    // addElement(element, true) would put a non-transparent element of the playback, element key
    // and look instance in the place of an element with no other change to the list,
    // findRenewable answers that element (null otherwise). The caller may then make the new
    // element in the old one's storage, as the loop points of a timeline do: beginRenewal takes
    // the old element off the parameter's references as addElement does before replacing it, the
    // caller destroys it and makes the new one there, and endRenewal completes the add.
    struct Renewal
    {
        std::size_t position = 0;
        bool hidden = false;
        bool passed = false;
    };
    // Inline, as beginRenewal: at a loop point every channel of the look takes both, and mostly
    // the playback's element of the key comes first, with nothing above it.
    PlayEl* findRenewable(const PlaybackBase& playback, std::uint16_t elementKey,
                          std::uint16_t lookInstance, Renewal& renewal) const;
    // placed: the caller has recorded the parameter's fixture element in the playback's
    // placements already (a look plan records each fixture element's run once).
    void beginRenewal(PlaybackBase& playback, const Renewal& renewal, bool placed = false);
    // Inline: mostly the renewed element is the last of the list, and nothing lies below it.
    void endRenewal(const Renewal& renewal, const PlayEl& renewed)
    {
        if (renewal.position + 1 < elements.size())
            pruneBelow(renewal.position + 1, renewed, renewal.passed);
    }
    // Registers an element to blend into the lower values (at most four; more are ignored).
    void registerModifier(PlayEl& element)
    {
        if (modifierCount < maxModifiers)
            modifiers[modifierCount++] = &element;
    }
    // The change-hook rule: unless the plan has yet to read the last report, calls the hook
    // when the shown value, the owner or the feedback switch changed (or the value is dirty).
    // Inline: every channel asks it every tick, and mostly nothing changed.
    void applyChangeHook(PlayFixElement& fixtureElement)
    {
        // Mostly no hook is installed (no live view runs): that is asked first.
        if (!ParamChangeHook::isInstalled() || notified.load())
            return;
        const bool changed = lastOutput != prevOutput || dirty || lastOwner != prevOwner;
        if ((feedbackEnabled && changed) || feedbackEnabled != prevFeedback)
            notifyChange(fixtureElement);
    }
    bool is16Bit() const { return info != nullptr && info->is16Bit(); }
    // Full scale of the channel: 0xFFFF for a 16-bit channel, else 255.
    std::int32_t maxValue() const { return is16Bit() ? 0xFFFF : 0xFF; }

    // Play parameters are made in one go when a project loads, element by element and function
    // by function, and every tick walks them in that order: they take 64-byte aligned slots of
    // one pool per size, so an element's parameters, and the elements one after another, lie
    // together in memory and the fields below fill whole cache lines.
    static void* operator new(std::size_t size);
    static void operator delete(void* object, std::size_t size);

    // The fields every tick reads and writes come first, in the first two cache lines of the
    // slot; those of fades, looks and lookups follow.

    // A channel mostly holds one element, two while a look crosses over into the next: those
    // lie in the parameter itself, so the per-tick walk and the loop points reach them without
    // a separate heap block. Each element's playback lies beside it, for the scans by playback.
    // With the walk marker and the owning element the list fills the first cache line: a
    // timeline's loop point renews its elements in place reading nothing else of the parameter.
    PlayElList elements;
    PlayEl* currentElement = nullptr;
    PlayEl* ownerElement = nullptr;
    const Parameter* info = nullptr;
    const PlaybackBase* owner = nullptr;
    PlayEl* delayedElement = nullptr;
    const PlaybackBase* lastOwner = nullptr;
    const PlaybackBase* prevOwner = nullptr;
    std::int32_t fxSum = 0;
    std::uint16_t output = 0;
    std::uint16_t level = 0;
    std::uint16_t current = 0;
    std::uint16_t lastOutput = 0;
    std::uint16_t prevOutput = 0;
    std::uint16_t base = 0;
    std::uint16_t opaqueBase = 0;
    std::uint8_t modifierCount = 0;
    bool inverted = false;
    bool feedbackEnabled = false;
    bool dirty = false;
    bool prevFeedback = false;
    std::atomic<bool> notified{false};

    std::uint16_t curve = 0;
    // The output as the drivers read it: this slot of the output store. The fixture element
    // publishes the outputs at the end of its refresh, when they are final; whoever writes the
    // output elsewhere publishes it.
    const std::uint32_t outputSlot;
    std::array<PlayEl*, maxModifiers> modifiers{};
    // The play fixture element the parameter belongs to; null for a parameter of none. The
    // playbacks' placement lists record the elements added here against it.
    PlayFixElement* owningElement = nullptr;
    PlayParamBase* source = nullptr;
    std::uint32_t functionId = 0;

    // The published output, low byte first.
    const std::uint8_t* publishedOutput() const
    {
        return reinterpret_cast<const std::uint8_t*>(OutputStore::slot(outputSlot));
    }
    void publishOutput() { *OutputStore::slot(outputSlot) = output; }

protected:
    // The part of applyChangeHook that tells the hook, once it has found one installed.
    void notifyChange(PlayFixElement& fixtureElement);
    // Takes the element at position out of the list (the caller destroys it).
    std::unique_ptr<PlayEl> detachElement(std::size_t position);

private:
    static std::atomic<std::uint64_t> s_layoutCount;

    void releaseMatching(PlaybackBase& playback, std::int32_t time, std::int32_t fade, bool byKey,
                         std::uint16_t elementKey);
    // releaseMatching where the list holds one element: mostly the playback's own.
    void releaseSole(PlaybackBase& playback, std::int32_t time, std::int32_t fade, bool byKey,
                     std::uint16_t elementKey);
    // findRenewable past its first entry.
    PlayEl* findRenewableBelow(const PlaybackBase& playback, std::uint16_t elementKey,
                               std::uint16_t lookInstance, Renewal& renewal) const;
    // Where a new element of the playback goes: below the playbacks of higher priority, above
    // the others; passed is set where the refresh marker lies above that place.
    std::size_t priorityPlace(const PlaybackBase& playback, bool& passed) const;
    void insertAt(std::size_t position, std::unique_ptr<PlayEl> element, bool passed);
    // After an insertion that lengthened the list: a list that now lies in a heap block tells
    // the fixture element (a detach and insert in one call, or a restack, keep the length).
    void tellIfOnHeap();
    void pruneBelow(std::size_t position, const PlayEl& added, bool passed);
};

inline PlayEl* PlayParamBase::findRenewable(const PlaybackBase& playback, std::uint16_t elementKey,
                                            std::uint16_t lookInstance, Renewal& renewal) const
{
    if (!elements.empty() && elements.playbackAt(0) == &playback &&
        elements[0]->elementKey == elementKey) {
        renewal = Renewal{};
        return elements[0].get();
    }
    return findRenewableBelow(playback, elementKey, lookInstance, renewal);
}

inline void PlayParamBase::beginRenewal(PlaybackBase& playback, const Renewal& renewal, bool placed)
{
    if (!placed)
        playback.placements.add(owningElement);
    const std::size_t i = renewal.position;
    elementRemoved(i, renewal.hidden);
    if (currentElement == elements[i].get())
        currentElement = i > 0 ? elements[i - 1].get() : nullptr;
}
