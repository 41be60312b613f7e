// PlaybackBase: one source of light in the engine (a timeline, a static scene, a space's scene
// or override, or one of the engine's three override slots). It keeps the playback's own clock
// (a 16.16 rate, pause and jump offsets, a position in centisecs) and the effect timers its play
// elements share. Every operation runs on the engine thread.
//
// The engine's three override slots are plain PlaybackBase objects; TimelinePlayback and
// StaticScenePlayback derive from it.
#pragma once

#include "components/lx_engine/playback/completion_storage.h"
#include "components/lx_engine/playback/held_releases.h"
#include "components/lx_engine/playback/playback_placements.h"

#include "model/programming/timeline_options.h"

#include "zelkor_core/containers/bitvector.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class DaliEl;
class Lkel;
class Look;
class PlaybackEngine;
class PlayEl;
class PlayFixElement;
class PlayParam;
class PlayParamBase;
struct AddLookData;
struct LookPlan;
enum class IntensityChange : std::uint8_t;

namespace UserApi {
struct OverrideData;
}

// The playback's own effect timer.
struct FxTimer
{
    std::int32_t start = 0;
    std::int32_t elapsed = 0;
};

// A timer shared by the play elements of one look addition (one per cue).
struct VideoTimer
{
    std::int32_t start = 0;
    std::int32_t elapsed = 0;
    // Play elements bound to it; a timer without users is dropped by the next refresh.
    std::int32_t users = 0;
    std::int32_t key = 0;
};

class PlaybackBase
{
public:
    static constexpr std::uint32_t realTimeFlag = 0x01;
    static constexpr std::int32_t ownFade = 0x7fffffff;
    static constexpr std::int32_t defaultReleaseFade = 200;

    PlaybackBase(PlaybackEngine& engine, std::int32_t id);
    virtual ~PlaybackBase();
    PlaybackBase(const PlaybackBase&) = delete;
    PlaybackBase& operator=(const PlaybackBase&) = delete;

    // Clears `active`, then kill.
    virtual void stop();
    // Every play fixture element drops this playback's play elements at once.
    virtual void kill();
    // time = heldTime = engine time - timeOffset; position from it.
    virtual void updateTime();
    // Every play fixture element releases this playback's elements at the position with the fade
    // (0x7fffffff: 200 centisecs). The other arguments are the subclasses'.
    virtual void release(std::int32_t position, std::int32_t overshoot, std::int32_t fade,
                         bool keepActive, bool byCommand);

    // The per-tick update: time, on-stage flag, effect timers.
    void refresh();
    // Rate 0x10000 and no offsets, then refresh.
    void resetTimeBase();
    // Keeps the position continuous; only for the internal time source.
    void setRate(std::int32_t rate);
    std::int32_t positionAt(std::int64_t time) const;
    std::int64_t timeAtPosition(std::int32_t position) const;
    std::int64_t engineTimeForPosition(std::int32_t position) const;
    // release (positionAt (time - timeOffset), 0, fade, false, true): the release of commands.
    void releaseAt(std::int64_t time, std::int32_t fade);

    // --- looks ---
    // Adds a look's elements: releases, elements, DALI targets, mask completion. fade
    // 0x7fffffff keeps every element's own fade and delay; any other fade is every element's
    // fade with delay 0. restartTimer restarts and reuses the cue's shared timer. With a plan,
    // the look's level elements go to the parameters the plan keeps while it holds for them, and
    // the plan is made anew otherwise.
    void addLook(const Look& look, std::int32_t time, std::int32_t cueIndex, std::int32_t fade,
                 bool replace, bool restartTimer, LookPlan* plan = nullptr);
    // addLook (look, position, -1, fade, false, false).
    void startOverrideLook(const Look& look, std::int32_t fade);
    // Adds one look element (static-scene references recursively).
    void addLkel(const Lkel& element, AddLookData& data);
    // Moves the look data to a fixture element; false when it has no play fixture element.
    bool beginFixtureElement(std::int32_t fixtureElementId, AddLookData& data);
    // Completes the current fixture element (hue-table emitters the look left alone go to 0).
    void endFixtureElement(AddLookData& data);

    // --- overrides ---
    // Fixed intensity, colour and colour-temperature values on one fixture element (-1 leave,
    // -2 hold the present output, -3 the default); the -2 outputs are written to the snapshot.
    // clearFunctions: bit n set where the list of function n (0 to 4) is Clear for this playback
    // (PlayParamBase::presenceOf), as a mask completion knows; inCompletion: the elements are a
    // mask completion's, made in the completion storage.
    void setOverride(std::int32_t fixtureElementId, std::int32_t fade, std::int32_t path,
                     const UserApi::OverrideData& values, UserApi::OverrideData* snapshot,
                     std::uint32_t clearFunctions = 0, bool inCompletion = false);
    // Over a list: the first element's -2 outputs become the fixed values of the others.
    void setOverrides(const std::vector<std::int32_t>& fixtureElementIds,
                      UserApi::OverrideData values);
    // Over every set bit, and over the ids of a list that are in the set (no snapshot).
    void setOverridesInSet(const bitvector& fixtureElements, const UserApi::OverrideData& values);
    void setOverridesInList(const std::vector<std::int32_t>& fixtureElementIds,
                            const bitvector& fixtureElements, const UserApi::OverrideData& values);
    // One fixed-level LTP element (id 0xffffffff) for the parameter, not yet placed; null for a
    // parameter that is not an ordinary play parameter.
    // inCompletion: a mask completion's element, which takes the same steps: made in the
    // playback's completion storage as a CompletionLevelEl.
    std::unique_ptr<PlayEl> makeLevelElement(std::uint16_t level, std::int32_t fade,
                                             std::int32_t path, IntensityChange change,
                                             PlayFixElement& fixture, PlayParamBase& param,
                                             bool inCompletion = false);
    // makeLevelElement's element of a mask completion, for an ordinary play parameter: the
    // completion calls it on nearly every channel of its space, a smaller call than the whole.
    std::unique_ptr<PlayEl> makeCompletionElement(std::uint16_t level, std::int32_t fade,
                                                  std::int32_t path, IntensityChange change,
                                                  PlayFixElement& fixture, const PlayParam& param);
    // One fixed-level LTP element (id 0xffffffff) on the parameter; clearList where the
    // parameter's list is Clear for this playback (PlayParamBase::presenceOf).
    void addLevelElement(std::uint16_t level, std::int32_t fade, std::int32_t path,
                         IntensityChange change, PlayFixElement& fixture, PlayParamBase& param,
                         bool clearList = false, bool inCompletion = false);
    // The intensity and colour parts (functions 0 to 4) a mask completion found unplaced on a
    // fixture element: each part's parameter, and where its list is Clear, the place the test
    // found (the list unchanged since).
    struct ColourCompletion
    {
        PlayParamBase* params[5] = {};
        std::size_t places[5] = {};
        std::uint32_t absent = 0;
        std::uint32_t clear = 0;
    };
    // What setOverride does with the default (-3) for those parts and -1 for the others, on a
    // fixture element without hue tables, in the completion storage: the same elements in the
    // same order, each Clear one put at its known place instead of looking the parameter up and
    // searching its list again.
    void completeColour(PlayFixElement& fixture, std::int32_t fade, const ColourCompletion& parts);

    // --- DALI looks ---
    // addDaliTargets for every fixture element of the map; the DALI fade code of fade unless it
    // is 0x7fffffff (then every target's own).
    void addDaliLook(const std::map<std::uint32_t, DaliEl>& targets, std::int32_t fade);
    void addDaliTargets(std::int32_t fixtureElementId, const DaliEl& targets,
                        std::optional<std::uint8_t> fadeCode);

    // The record's time source (0 internal, 1 time of day, 100-111 timecode, 200-203 audio), the
    // offset subtracted from the source time, and the release fade of a default release.
    std::uint8_t timeSource() const { return properties.timecodeSource; }
    std::int32_t timeSourceOffset() const { return properties.value9; }
    std::int32_t releaseFade() const { return properties.value2; }
    bool isRealTime() const { return (properties.flags & realTimeFlag) != 0; }
    // Started at least once and released or stopped since.
    bool isReleased() const { return hasStarted && !active; }
    PlaybackEngine& engine() const { return m_engine; }

    TimelineOptions properties;
    std::vector<std::unique_ptr<VideoTimer>> timers;
    FxTimer fxTimer;
    bool activeThisTick = false;
    // The flags the flat interface's queries read on other threads while the engine thread
    // changes them (in a tick or a command) are atomic words.
    std::atomic<bool> onstage{false};
    bool delayPending = false;
    std::atomic<bool> active{false};

private:
    // The mark of the last playback that marked this one as one of its covers (markCovers): read
    // beside `active` and the priority by the scans.
    mutable std::uint64_t m_coverMark = 0;

public:
    std::atomic<bool> hasStarted{false};
    std::uint16_t lookCounter = 0;
    std::int32_t startSerial = 0;
    std::int32_t id = 0;
    std::int64_t startTime = 0;
    std::int64_t time = 0;
    std::int64_t heldTime = 0;
    std::int64_t timeOffset = 0;
    // Rate and position are read by the timeline queries on other threads: atomic words.
    std::atomic<std::int32_t> rate{0x10000};
    std::int32_t positionOffset = 0;
    std::atomic<std::int32_t> position{0};
    std::shared_ptr<const bitvector> elementMask;
    // The playbacks whose elements this one's new elements go under at equal priority: what
    // covers a space's scene while the scene goes on underneath (the space's override, the
    // scenes and overrides of the spaces holding it, a held space's own scene over its holders').
    // The place questions write a mark through these pointers, so the set must hold live
    // playbacks only: the space engine takes a playback out of every other's set (forgetCover)
    // before it goes. At most two per space.
    // Changed only through the calls below, which keep the covers' marks in step.
    bool stacksBelowAny() const { return !m_stacksBelow.empty(); }
    bool stacksBelowOf(const PlaybackBase* other) const
    {
        return std::find(m_stacksBelow.begin(), m_stacksBelow.end(), other) != m_stacksBelow.end();
    }
    void addCover(const PlaybackBase* cover);
    void removeCover(const PlaybackBase* cover);
    void clearCovers();
    // Keeps the covers for which keep(cover) answers true.
    template <class Keep> void keepCoversIf(Keep keep)
    {
        m_stacksBelow.erase(
            std::remove_if(m_stacksBelow.begin(), m_stacksBelow.end(),
                           [&keep](const PlaybackBase* cover) { return !keep(cover); }),
            m_stacksBelow.end());
        m_coversMarkedAs = 0;
    }
    // stacksBelowOf in constant time, for the scans that ask it of every list entry of equal
    // priority (a scene of a space held by many others has dozens of covers): markCovers gives
    // this playback's covers a mark no other playback carries, unless they carry it still from
    // the last call, and answers it; carriesCoverMark then tells a cover by its mark alone. A mark
    // holds until another playback marks its covers or this one's covers change.
    std::uint64_t markCovers() const
    {
        const std::uint64_t last = s_lastCoverMark.load(std::memory_order_relaxed);
        return m_coversMarkedAs == last && last != 0 ? last : markCoversAnew();
    }
    static bool carriesCoverMark(const PlaybackBase& playback, std::uint64_t mark)
    {
        return playback.m_coverMark == mark;
    }
    // The play fixture elements this playback has placed play elements on.
    PlaybackPlacements placements;
    // Where the mask completions make their level elements; its runs end after the destructor
    // has removed the playback's elements.
    CompletionStorage completions;
    // The releases of a loop point while the restart is on its way (TimelinePlayback::advance).
    HeldReleases heldReleases;
    // The key releases a look makes at most while they are held: the fixture elements its
    // release runs name, over all keys and fades.
    static std::size_t keyReleaseCount(const Look& look);
    // The held releases that reach the parameter of the function of the fixture element, in the
    // order they were made: the key releases, and with withEnd the end release.
    void applyHeldReleases(PlayFixElement& fixture, std::uint32_t function, PlayParamBase& param,
                           bool withEnd);

private:
    // The look's elements one by one (recording the data's plan), or as its plan keeps them.
    void addLookElements(const Look& look, std::int32_t fade, AddLookData& data);
    void addPlannedLook(LookPlan& plan, AddLookData& data);
    // The look data at the start of a fixture element's run of look elements.
    void startFixtureRun(std::int32_t fixtureElementId, PlayFixElement* fixture, AddLookData& data);
    // The element on the parameter addLkel found for it; recordLkel adds it to the plan.
    void addLkelOn(const Lkel& element, PlayParamBase& param, AddLookData& data);
    // The look data's start kind, fade and delay for the element; answers its play element id.
    std::uint32_t startLkel(const Lkel& element, const PlayParamBase& param, AddLookData& data);
    // The start kind of startLkel, from the fixture element's first intensity element.
    void startIntensity(const Lkel& element, const PlayParamBase& param, AddLookData& data);
    // A level element made, or renewed in place by a replacing add.
    void addLevelLkel(const Lkel& element, PlayParam& param, std::uint32_t id, AddLookData& data);
    void recordLkel(const Lkel& element, PlayParamBase& param, AddLookData& data);
    // The look element kinds that need more than one element or a frame array.
    void addRecording(const Lkel& element, AddLookData& data);
    void addPixelMatrix(const Lkel& element, AddLookData& data);
    void addStaticSceneReference(const Lkel& element, AddLookData& data);
    void addFrameReference(const Lkel& element, PlayParamBase& param, std::uint32_t id,
                           AddLookData& data);
    void addElementOfKind(const Lkel& element, PlayParamBase& param, std::uint32_t id,
                          AddLookData& data);
    void releaseLookLists(const Look& look, std::int32_t time);
    void completeMask(const Look& look, std::int32_t fade);
    // The look data's shared timer, made for the cue when it has none.
    VideoTimer& sharedTimer(AddLookData& data);
    // The 16.16 fraction x in the parameter's default range, and back.
    static std::uint16_t defaultRangeValue(const PlayParamBase& param, std::int64_t fraction);
    static std::int32_t defaultRangeFraction(const PlayParamBase& param, std::uint16_t value);
    // The FX table of the parameter's current LTP element while its effect runs; else 0.
    static std::uint16_t runningEffectTable(const PlayParamBase& param);

    std::uint64_t markCoversAnew() const;

    // Issued in order from one counter for all engines: a mark is never given twice.
    static std::atomic<std::uint64_t> s_lastCoverMark;
    std::vector<const PlaybackBase*> m_stacksBelow;
    // The mark this playback's covers were last given (0: none, or its covers changed since).
    mutable std::uint64_t m_coversMarkedAs = 0;
    PlaybackEngine& m_engine;
    // Static scenes whose look a reference is adding, to refuse references in a cycle.
    std::vector<std::uint16_t> m_expandingScenes;
};
