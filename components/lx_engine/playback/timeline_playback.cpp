#include "components/lx_engine/playback/timeline_playback.h"

#include "components/lx_engine/playback/abstract_trigger_manager.h"
#include "components/lx_engine/playback/fixed_point.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "model/programming/timeline.h"

#include "archive/database.h"
#include "archive/object_access.h"

#include <algorithm>
#include <limits>

namespace {

// Taken by every timeline start, across all engines of the process.
std::int32_t timelineStartCounter = 0;

constexpr std::uint32_t syncRateResetFlag = 0xFFFF;
constexpr std::uint32_t syncRateTargetFlag = 0xFFFF;

enum CueMacroKind : std::int32_t { flagMacro = 2, daliMacro = 5, rateSyncMacro = 6, jumpMacro = 7 };

bool isTimecodeSource(std::uint8_t source)
{
    return source >= 100 && source <= 111;
}

bool isAudioSource(std::uint8_t source)
{
    return source >= 200 && source <= 203;
}

// The timeline of that id in the open project; null without a project or timeline.
Archive::ConstObjectPtr<Timeline> findTimeline(std::int32_t id)
{
    if (id < 0 || Archive::Database::find(0) == nullptr)
        return {};
    return Archive::findObject<Timeline>(static_cast<Archive::ObjectId>(id));
}

bool lookHoldsAnything(const Look& look)
{
    return !look.lkels.empty() || !look.releaseMap.empty() || !look.daliEls.empty();
}

const Cuelist::Cues noCues;

} // namespace

TimelinePlayback::TimelinePlayback(PlaybackEngine& engine, Archive::ConstObjectPtr<Cuelist> cuelist)
    : PlaybackBase(engine, cuelist ? static_cast<std::int32_t>(cuelist.id()) : -1),
      m_cuelist(std::move(cuelist))
{
    recomputeLength();
    if (const Archive::ConstObjectPtr<Timeline> timeline = findTimeline(id))
        updateTimelineProperties(*timeline);
}

TimelinePlayback::TimelinePlayback(PlaybackEngine& engine, std::int32_t cuelistId)
    : PlaybackBase(engine, cuelistId)
{
}

const Cuelist::Cues& TimelinePlayback::cues() const
{
    return m_cuelist ? m_cuelist->cues() : noCues;
}

void TimelinePlayback::recomputeLength()
{
    const Cuelist::Cues& all = cues();
    length = all.empty() ? 0 : all.back().number;
    m_cueTimes.clear();
    m_cueTimes.reserve(all.size());
    for (const Cue& cue : all)
        m_cueTimes.push_back(cue.number);
    m_lastCueReleasesOnly = !all.empty() && holdsReleasesOnly(all.back());
    m_cuePlans.clear();
    m_cuePlans.resize(all.size());
    reserveLoopReleases();
}

void TimelinePlayback::reserveLoopReleases()
{
    const Cuelist::Cues& all = cues();
    if ((properties.flags & loopFlag) != 0 && !all.empty())
        heldReleases.keys.reserve(keyReleaseCount(all.back().look));
}

void TimelinePlayback::stop()
{
    paused = false;
    active = false;
    kill();
}

void TimelinePlayback::kill()
{
    PlaybackBase::kill();
    cueIndex = -1;
    // A running timeline walks its cues again from the present position.
    if (active)
        cueRunning = true;
}

bool TimelinePlayback::sourcesFollowed() const
{
    return timeSource() != 0 && engine().sharedTimeBaseVariant() == 1;
}

std::int64_t TimelinePlayback::sourceTime() const
{
    const std::uint8_t source = timeSource();
    const std::int64_t engineTime = engine().getEngineTime();
    if (!sourcesFollowed())
        return engineTime;
    if (source == 1)
        return PlaybackEngine::timeOfDay();
    if (isTimecodeSource(source))
        return sourceDetached ? engineTime : engine().timecodeBusPosition(source - 100);
    if (isAudioSource(source)) {
        if (sourceDetached)
            return engineTime;
        if (cues().empty())
            return 0;
        const std::int64_t level = engine().audioBusLevel(
            source - 200, properties.audioBand, properties.audioChannel, properties.audioPeak);
        const std::int64_t span = std::max(length - 1, 0);
        return ((span * level << 16) + 0x80000000LL) >> 32;
    }
    return 0;
}

void TimelinePlayback::updateTime()
{
    const std::int32_t before = cuePosition;
    const std::int64_t x = sourceTime();
    const std::uint8_t source = timeSource();
    const bool plainEngineTime = engine().sharedTimeBase() && engine().sharedTimeBaseVariant() == 0;
    do {
        time = x;
        if (!plainEngineTime) {
            if (source == 1) {
                time = (x - timeSourceOffset() + dayLength) % dayLength;
                // Past midnight the day starts over at the normal rate.
                if (time < heldTime) {
                    rate = 0x10000;
                    positionOffset = 0;
                }
            } else {
                time = x - timeSourceOffset();
            }
        }
        if (paused) {
            if (isExternalSource()) {
                time = heldTime;
            } else {
                timeOffset = time - heldTime;
                time = heldTime;
            }
        } else {
            time -= timeOffset;
            heldTime = time;
        }
        position = positionAt(time);
        cuePosition = position - cueOffset;
    } while (advance());
    // Forward only: a loop or a jump back is no estimate of the next step.
    m_lastStep = std::int32_t(std::clamp<std::int64_t>(std::int64_t(cuePosition) - before, 0,
                                                       std::numeric_limits<std::int32_t>::max()));
    // Held releases not taken up by a restart are made before anything else reaches the channels
    // (tested here: every timeline passes every tick).
    if (heldReleases.holding)
        engine().endHeldReleases(*this);
}

namespace {

// Asks for every cache line of an object.
void prefetchObject(const void* object, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(object);
    for (std::size_t offset = 0; offset < size; offset += 64)
        __builtin_prefetch(bytes + offset);
}

} // namespace

void TimelinePlayback::prefetchCueStart() const
{
    const std::vector<std::int32_t>& times = m_cueTimes;
    if (!cueRunning.load(std::memory_order_relaxed) || times.empty())
        return;
    const std::size_t last = times.size() - 1;
    const std::size_t next = cueIndex < 0 ? 0 : std::min(std::size_t(cueIndex) + 1, last);
    const std::int64_t reached =
        std::int64_t(cuePosition.load(std::memory_order_relaxed)) + 2 * std::int64_t(m_lastStep);
    if (reached < times[next])
        return;
    prefetchObject(this, sizeof(*this));
    prefetchCue(next);
    if (next == last && (properties.flags & loopFlag) != 0)
        prefetchCue(0);
}

void TimelinePlayback::prefetchCue(std::size_t cue) const
{
    const Cuelist::Cues& all = cues();
    if (cue < all.size())
        prefetchObject(&all[cue], sizeof(Cue));
    if (cue >= m_cuePlans.size())
        return;
    const LookPlan& plan = m_cuePlans[cue];
    prefetchObject(&plan, sizeof(plan));
    // The first lines of the lists a planned add begins with.
    if (!plan.entries.empty())
        __builtin_prefetch(plan.entries.data());
    if (!plan.runs.empty())
        __builtin_prefetch(plan.runs.data());
    if (!plan.coveredFixtures.empty())
        __builtin_prefetch(plan.coveredFixtures.data());
}

void TimelinePlayback::start(std::int64_t t, std::int32_t fade)
{
    if (sourcesFollowed()) {
        startTime = 0;
        rate = 0x10000;
        t = 0;
    } else {
        startTime = t;
    }
    positionOffset = 0;
    position = 0;
    heldTime = t;
    timeOffset = 0;
    startSerial = ++timelineStartCounter;
    startAtPosition(0, 0, true, false, fade);
}

void TimelinePlayback::startAtPosition(std::int32_t p, std::int32_t overshoot, bool restart,
                                       bool looped, std::int32_t fade)
{
    paused = false;
    const Cuelist::Cues& all = cues();
    if (!all.empty()) {
        if (restart) {
            // The elements of an earlier run fade out under the new ones.
            std::int32_t fadeOut = 0;
            if (fade != 0) {
                engine().forwardPlaybackToElements(*this);
                fadeOut = fade == ownFade ? all.front().look.getFadeTime() : fade;
            }
            release(p, 0, fadeOut, true, false);
        }
        cueRunning = true;
        sourceDetached = false;
        active = hasStarted = true;
        cueOffset = p;
        if (restart) {
            fxTimer.start = isRealTime() ? static_cast<std::int32_t>(engine().getNow()) : 0;
            pendingFade = fade;
            updateTime();
        }
    }
    if (!engine().sharedTimeBase()) {
        queueStarted(overshoot, looped);
    } else if (engine().followPositionSource()) {
        if (const Archive::ConstObjectPtr<Timeline> timeline = findTimeline(id)) {
            if (timeline->loopRegion().isSet())
                setPosition(timeline->loopRegion().start / 10);
        }
    }
}

void TimelinePlayback::queueStarted(std::int32_t overshoot, bool looped)
{
    if (AbstractTriggerManager* triggers = engine().triggerManager())
        triggers->notifyTimelineStarted(id, overshoot, looped ? 1 : 0);
}

void TimelinePlayback::release(std::int32_t a, std::int32_t overshoot, std::int32_t fade,
                               bool keepActive, bool byCommand)
{
    if (!active && !activeThisTick && cueIndex == -1)
        return;
    paused = false;
    if (fade == ownFade)
        fade = releaseFade();
    const std::uint8_t source = timeSource();
    if (source == 1 || isTimecodeSource(source))
        a = position;
    if (source == 1) {
        const std::int64_t d = static_cast<std::int32_t>(time - startTime);
        positionOffset += static_cast<std::int32_t>(scaleFixed(rate, d) - d);
        rate = 0x10000;
    }
    engine().releasePlaybackElements(*this, a, fade);
    cueIndex = -1;
    AbstractTriggerManager* triggers = engine().triggerManager();
    if (byCommand && isTimecodeSource(source)) {
        const std::uint8_t state = triggers ? triggers->timecodeState(source - 100) : 0;
        const bool locked =
            (properties.flags & detachTimecodeFlag) == 0 && (state == 1 || state == 2);
        if (!locked) {
            sourceDetached = true;
            timeOffset = engine().getEngineTime() - time;
        }
    } else if (isAudioSource(source)) {
        sourceDetached = true;
        timeOffset = engine().getEngineTime() - time;
    }
    if (keepActive)
        return;
    active = false;
    if (!engine().sharedTimeBase() && triggers != nullptr)
        triggers->notifyTimelineReleased(id, overshoot,
                                         !byCommand && (properties.flags & loopFlag) != 0 ? 1 : 0);
}

std::int32_t TimelinePlayback::endOvershoot(std::int32_t o) const
{
    if (rate == 0)
        return o == 0 ? 0 : std::numeric_limits<std::int32_t>::max();
    const std::int64_t h = (std::int64_t(o) << 16) / rate;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        h, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t TimelinePlayback::endReleaseFade() const
{
    const Look& last = cues().back().look;
    return lookHoldsAnything(last) ? last.getFadeTime() : ownFade;
}

bool TimelinePlayback::advance()
{
    if (!cueRunning)
        return false;
    // The times kept beside the list: every running timeline reads them every tick.
    const std::vector<std::int32_t>& times = m_cueTimes;
    const std::int32_t n = static_cast<std::int32_t>(times.size());
    if (n == 0) {
        cueRunning = active = false;
        return false;
    }
    const auto cueTime = [&times](std::int32_t i) { return times[std::size_t(i)]; };
    const std::int32_t last = n - 1;
    const bool external = isExternalSource();
    const std::uint32_t flags = properties.flags;
    const std::int32_t cp = cuePosition;
    bool beforeStart = false;

    if (cp < 0) {
        if (cueIndex == -1)
            return false;
        beforeStart = true;
    } else if (cueIndex == -1) {
        if (cp > cueTime(last) && external) {
            if ((flags & stopAtEndFlag) != 0)
                cueRunning = false;
            return false;
        }
        if (cp < cueTime(0))
            return false;
        cueIndex = 0;
        startCue(true, cueTime(0) + cueOffset);
        if (cueIndex == -1)
            return true;
        active = true;
    }

    if (!beforeStart && cueIndex == last && cp >= cueTime(last)) {
        // The end reached while already in the last cue.
        const std::int32_t o = cp - cueTime(last);
        const std::int32_t h = endOvershoot(o);
        // A kept end keeps the last look here as well as when the cue is entered below.
        if ((flags & (holdAtEndFlag | keepAtEndFlag)) == 0) {
            holdLoopReleases(true);
            release(position - o, h, endReleaseFade(), external && (flags & stopAtEndFlag) == 0,
                    false);
        }
        return advanceAtEnd(o, h, true);
    }

    if (!beforeStart && cp < cueTime(cueIndex)) {
        while (cueIndex > 0 && cueTime(cueIndex) > cp)
            --cueIndex;
        if (cueTime(cueIndex) <= cp)
            return rebuildBackwards();
        beforeStart = true;
    }

    if (beforeStart) {
        release(position, 0, 0, true, false);
        if (!engine().sharedTimeBase() && !external)
            cueRunning = false;
        return false;
    }

    while (cueIndex < last && cp >= cueTime(cueIndex + 1)) {
        ++cueIndex;
        if (cueIndex != last) {
            startCue(true, cueTime(cueIndex) + cueOffset);
            continue;
        }
        const std::int32_t o = cp - cueTime(last);
        const std::int32_t h = endOvershoot(o);
        if ((flags & holdAtEndFlag) != 0) {
            runCueMacros(position - o);
        } else {
            const std::int32_t before = position;
            holdLoopReleases((flags & keepAtEndFlag) == 0 && m_lastCueReleasesOnly);
            startCue(true, position - o);
            // A jump macro moved the position back: update again from there.
            if (position < before) {
                engine().endHeldReleases(*this);
                return true;
            }
            if ((flags & keepAtEndFlag) == 0)
                release(position - o, h, endReleaseFade(), external && (flags & stopAtEndFlag) == 0,
                        false);
        }
        return advanceAtEnd(o, h, false);
    }
    return false;
}

void TimelinePlayback::holdLoopReleases(bool allowed)
{
    // Only a looping timeline on its own time base holds them, outside spaces' masks.
    if (allowed && (properties.flags & loopFlag) != 0 && !elementMask &&
        engine().loopReleasesHeld() && !engine().sharedTimeBase())
        heldReleases.holding = true;
}

bool TimelinePlayback::holdsReleasesOnly(const Cue& cue)
{
    // Then its start reaches the channels with key releases alone, and no macro moves the
    // playback.
    return cue.look.lkels.empty() && cue.look.daliEls.empty() && cue.macros.empty();
}

bool TimelinePlayback::advanceAtEnd(std::int32_t o, std::int32_t h, bool fromLastCue)
{
    const std::uint32_t flags = properties.flags;
    const bool external = isExternalSource();
    cueIndex = -1;
    const bool keepWalking = (external || paused) && (flags & stopAtEndFlag) == 0 &&
                             engine().sharedTimeBaseVariant() != 0;
    if (!keepWalking)
        cueRunning = false;
    if (!engine().sharedTimeBase()) {
        if (AbstractTriggerManager* triggers = engine().triggerManager()) {
            // Triggers on a timeline's end act at once: they find the releases made.
            triggers->notifyTimelineEndedAfter(id, h, [this] { engine().endHeldReleases(*this); });
        }
    }
    // A cue list that ends at or before its start does not loop: every round would end at once.
    const bool loops = (flags & loopFlag) != 0 && cuePosition - o > 0 && (fromLastCue || !external);
    if (!loops)
        engine().endHeldReleases(*this);
    if (loops) {
        // Restart at the overshoot so that no time is lost at the loop point.
        startAtPosition(position - o, h, false, true, ownFade);
        return true;
    }
    return false;
}

bool TimelinePlayback::rebuildBackwards()
{
    const Cuelist::Cues& all = cues();
    const std::int32_t last = static_cast<std::int32_t>(all.size()) - 1;
    std::int32_t target = cueIndex;
    if (target == last && (properties.flags & holdAtEndFlag) != 0)
        target = last - 1;
    const bool wasPaused = paused;
    stop();
    paused = wasPaused;
    for (std::int32_t i = 0; i <= target; ++i) {
        cueIndex = i;
        addCueLook(i, all[std::size_t(i)].number, 0, false, true);
    }
    active = hasStarted = true;
    heldTime = time;
    return false;
}

void TimelinePlayback::startCue(bool replace, std::int32_t t)
{
    const Cuelist::Cues& all = cues();
    if (cueIndex < 0 || cueIndex >= static_cast<std::int32_t>(all.size()))
        return;
    addCueLook(cueIndex, t, pendingFade, replace, false);
    const std::size_t next = std::size_t(cueIndex) + 1;
    bool keepFade = false;
    if (pendingFade != ownFade && next < all.size()) {
        // A start fade longer than the gap carries over to the next cue.
        const std::int32_t gap = all[next].number - all[std::size_t(cueIndex)].number;
        if (gap < pendingFade) {
            pendingFade -= gap;
            const Look& nextLook = all[next].look;
            keepFade = !lookHoldsAnything(nextLook) || pendingFade >= nextLook.getFadeTime();
        }
    }
    if (!keepFade)
        pendingFade = ownFade;
    runCueMacros(t);
}

void TimelinePlayback::runCueMacros(std::int32_t t)
{
    // The handle keeps the cues alive while a macro moves the playback.
    const Archive::ConstObjectPtr<Cuelist> list = m_cuelist;
    if (!list || cueIndex < 0 || cueIndex >= static_cast<std::int32_t>(list->cues().size()))
        return;
    const Cue& cue = list->cues()[std::size_t(cueIndex)];
    const std::int64_t e = engineTimeForPosition(t);
    const bool shared = engine().sharedTimeBase();
    AbstractTriggerManager* triggers = engine().triggerManager();
    for (const CueMacro& macro : cue.macros) {
        switch (macro.kind()) {
        case flagMacro:
            if (!shared && triggers != nullptr)
                triggers->notifyTimelineFlag(id, static_cast<std::int16_t>(macro.value()), e);
            break;
        case daliMacro:
            // The trigger manager sends it only while live output is active.
            if (triggers != nullptr && macro.daliMacro() != nullptr)
                triggers->forwardDaliOutput(*macro.daliMacro());
            break;
        case rateSyncMacro:
            if (!shared)
                syncRate(macro.value() & 0xFFFFu);
            break;
        case jumpMacro:
            if (shared && engine().followPositionSource() && !engine().isFrozen())
                setPosition(static_cast<std::int32_t>(macro.value()) / 10);
            break;
        default:
            break;
        }
    }
}

void TimelinePlayback::syncRate(std::uint32_t flagId)
{
    if (flagId == syncRateResetFlag) {
        const std::int64_t d = static_cast<std::int32_t>(time - startTime);
        positionOffset += static_cast<std::int32_t>(scaleFixed(rate, d) - d);
        rate = 0x10000;
        return;
    }
    const Archive::ConstObjectPtr<Timeline> timeline = findTimeline(id);
    if (!timeline)
        return;
    const auto& byId = timeline->flags().get<TimeMarkerIndex::ById>();
    const auto flag = byId.find(flagId);
    if (flag == byId.end())
        return;
    const std::int32_t p0 = flag->time / 10;
    const std::int64_t t0 = timeAtPosition(p0);
    const auto& byTime = timeline->flags().get<TimeMarkerIndex::ByTime>();
    // The first target flag after the flag, in time order, whose time lies after t0.
    for (auto it = byTime.upper_bound(flag->time); it != byTime.end(); ++it) {
        if (it->id != syncRateTargetFlag)
            continue;
        const std::int32_t pt = it->time / 10;
        const std::int64_t tt = std::int64_t(pt) + timeSourceOffset();
        if (tt <= t0)
            continue;
        const std::int64_t d = static_cast<std::int32_t>(t0 - timeSourceOffset() - startTime);
        // In 64 bits: a distance of hours times 0x10000 does not fit in 32.
        const std::int64_t r = std::clamp<std::int64_t>(
            (std::int64_t(pt) - p0) * 0x10000 / (tt - t0), std::numeric_limits<std::int32_t>::min(),
            std::numeric_limits<std::int32_t>::max());
        positionOffset += static_cast<std::int32_t>(scaleFixed(rate, d) - scaleFixed(r, d));
        rate = static_cast<std::int32_t>(r);
        position = positionAt(time);
        cuePosition = position - cueOffset;
        return;
    }
}

void TimelinePlayback::addCueLook(std::int32_t index, std::int32_t t, std::int32_t fade,
                                  bool replace, bool restartTimer)
{
    const std::size_t cue = std::size_t(index);
    LookPlan* plan = replace && cue < m_cuePlans.size() ? &m_cuePlans[cue] : nullptr;
    addLook(cues()[cue].look, t, index, fade, replace, restartTimer, plan);
}

void TimelinePlayback::setPaused(bool value)
{
    paused = value;
    if (AbstractTriggerManager* triggers = engine().triggerManager())
        triggers->onTimelinePausedChanged(id);
}

void TimelinePlayback::setPosition(std::int32_t q)
{
    if (paused) {
        heldTime += engineTimeForPosition(q) - engineTimeForPosition(cuePosition);
    } else {
        const bool onEngineAxis = engine().sharedTimeBase() && !engine().isFrozen();
        const auto e = [this, onEngineAxis](std::int32_t p) {
            return onEngineAxis ? timeAtPosition(p) : engineTimeForPosition(p);
        };
        timeOffset += e(cuePosition) - e(q);
    }
    updateTime();
}

void TimelinePlayback::setPositionFraction(std::int32_t fraction)
{
    if (isExternalSource() || cues().empty())
        return;
    setPosition(static_cast<std::int32_t>((std::int64_t(length) * fraction + 0x8000) >> 16));
}

void TimelinePlayback::setCuelist(Archive::ConstObjectPtr<Cuelist> cuelist)
{
    m_cuelist = std::move(cuelist);
    recomputeLength();
    kill();
}

void TimelinePlayback::updateTimelineProperties(const Timeline& timeline)
{
    properties = timeline.options();
    group = static_cast<std::int32_t>(timeline.scopeWord());
    timelineEnd = timeline.getEndTime() / 10;
    reserveLoopReleases();
}

std::int32_t TimelinePlayback::displayPosition() const
{
    const std::int32_t offset = timeSourceOffset();
    if (!active || cuePosition < 0)
        return offset;
    if (!isExternalSource() && (length < cuePosition || !cueRunning))
        return length + offset;
    if (timelineEnd < cuePosition || !cueRunning)
        return timelineEnd + offset;
    std::int64_t shown = std::int64_t(cuePosition) + offset;
    if (timeSource() == 1)
        shown %= dayLength;
    return static_cast<std::int32_t>(shown);
}

std::int32_t TimelinePlayback::limitJump(std::int32_t delta) const
{
    if (delta < 0 && delta < -cuePosition)
        return -cuePosition;
    return delta;
}
