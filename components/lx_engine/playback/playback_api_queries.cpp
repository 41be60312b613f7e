#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/output_channel.h"
#include "components/lx_engine/playback/plan_feedback_record.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_base.h"
#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "model/audio_buses.h"
#include "model/programming/cuelist.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <mutex>

namespace PlaybackAPI {

namespace {

PlaybackEngine& engine()
{
    return PlaybackEngine::get();
}

using Lock = std::lock_guard<std::mutex>;

// f (playback) under the change mutex; fallback when the index has no timeline playback.
template <typename R, typename F> R withTimeline(std::int32_t index, R fallback, F f)
{
    Lock lock(engine().changeMutex());
    const TimelinePlayback* timeline = engine().timelines().at(index);
    return timeline != nullptr ? f(*timeline) : fallback;
}

template <typename R, typename F> R withStaticScene(std::int32_t index, R fallback, F f)
{
    Lock lock(engine().changeMutex());
    const StaticScenePlayback* scene = engine().staticScenes().at(index);
    return scene != nullptr ? f(*scene) : fallback;
}

// Time-source settings are read by the tick: the edit runs on the engine thread while it runs.
template <typename F> void editTimeline(std::int32_t index, F f)
{
    engine().applyOnEngineThread([index, f]() {
        if (TimelinePlayback* timeline = engine().timelines().at(index))
            f(*timeline);
    });
}

// Walks the project's objects of T in id order whose playback group matches (any for -1) and
// asks test of the engine playback with the same id; stops at the first match.
template <typename T, typename Table, typename Test>
bool anyInGroup(const Table& table, std::int32_t group, Test test)
{
    Lock lock(engine().changeMutex());
    Archive::ObjectIterator<T> it;
    while (it.next()) {
        const auto* playback = table.at(std::int64_t(it.id()));
        if (playback == nullptr || (group != -1 && playback->group != group))
            continue;
        if (test(*playback))
            return true;
    }
    return false;
}

bool holding(const TimelinePlayback& timeline)
{
    return timeline.cueRunning || timeline.active;
}

std::uint8_t timelineFlags(const TimelinePlayback& timeline)
{
    std::uint8_t flags = 0;
    if (timeline.active)
        flags |= TimelineActive;
    if (timeline.paused)
        flags |= TimelinePaused;
    if (timeline.cueRunning)
        flags |= TimelineCueRunning;
    if (timeline.onstage)
        flags |= TimelineOnstage;
    if (timeline.isReleased())
        flags |= TimelineReleased;
    if (timeline.rate != PlaybackEngine::fullRate)
        flags |= TimelineRateChanged;
    return flags;
}

bool validSpace(std::int32_t spaceId)
{
    return spaceId >= 0 && spaceId < AbstractSpaceEngine::spaceCount;
}

bool validChannel(int channel)
{
    return channel >= 0 && channel <= 511;
}

} // namespace

std::uint64_t getCurrentTime()
{
    return static_cast<std::uint64_t>(engine().getEngineTime());
}

bool isEngineRunning()
{
    return engine().isRunning();
}

bool isClockFrozen()
{
    return engine().isFrozen();
}

bool isTicksSuspended()
{
    return engine().isHeld();
}

bool isScheduleSuppressed()
{
    const AbstractScheduleEngine* schedule = engine().scheduleEngine();
    return schedule != nullptr && schedule->isSuppressed();
}

std::int32_t getTimelinePosition(std::int32_t index)
{
    return withTimeline(index, 0,
                        [](const TimelinePlayback& t) { return t.displayPosition() * 10; });
}

bool isTimelineActive(std::int32_t index)
{
    return withTimeline(index, false, [](const TimelinePlayback& t) { return t.active.load(); });
}

bool isTimelinePaused(std::int32_t index)
{
    return withTimeline(index, false, [](const TimelinePlayback& t) { return t.paused.load(); });
}

bool isTimelineRunning(std::int32_t index)
{
    return withTimeline(index, false,
                        [](const TimelinePlayback& t) { return t.cueRunning.load(); });
}

bool isTimelineRunningOrHolding(std::int32_t index)
{
    return withTimeline(index, false, holding);
}

bool isTimelineOnstage(std::int32_t index)
{
    return withTimeline(index, false, [](const TimelinePlayback& t) { return t.onstage.load(); });
}

bool isTimelineReleased(std::int32_t index)
{
    return withTimeline(index, false, [](const TimelinePlayback& t) { return t.isReleased(); });
}

bool getTimelineState(std::int32_t index, std::uint8_t& flags, std::int32_t& position,
                      std::uint8_t& source)
{
    Lock lock(engine().changeMutex());
    flags = 0;
    const TimelinePlayback* timeline = engine().timelines().at(index);
    if (timeline == nullptr)
        return false;
    flags = timelineFlags(*timeline);
    position = timeline->displayPosition() * 10;
    source = timeline->timeSource();
    return true;
}

bool isAnyTimelineRunning(std::int32_t group)
{
    return anyInGroup<Timeline>(engine().timelines(), group,
                                [](const TimelinePlayback& t) { return t.cueRunning.load(); });
}

bool isAnyTimelineRunningOrHolding(std::int32_t group)
{
    return anyInGroup<Timeline>(engine().timelines(), group, holding);
}

bool isAnyTimelineOnstage(std::int32_t group)
{
    return anyInGroup<Timeline>(engine().timelines(), group,
                                [](const TimelinePlayback& t) { return t.onstage.load(); });
}

bool isStaticSceneActive(std::int32_t index)
{
    return withStaticScene(index, false,
                           [](const StaticScenePlayback& s) { return s.active.load(); });
}

bool isStaticSceneOnstage(std::int32_t index)
{
    return withStaticScene(index, false,
                           [](const StaticScenePlayback& s) { return s.onstage.load(); });
}

bool isStaticSceneReleased(std::int32_t index)
{
    return withStaticScene(index, false,
                           [](const StaticScenePlayback& s) { return s.isReleased(); });
}

bool getStaticSceneState(std::int32_t index, std::uint8_t& flags)
{
    Lock lock(engine().changeMutex());
    flags = 0;
    const StaticScenePlayback* scene = engine().staticScenes().at(index);
    if (scene == nullptr)
        return false;
    if (scene->active)
        flags |= TimelineActive;
    if (scene->onstage)
        flags |= TimelineOnstage;
    if (scene->isReleased())
        flags |= TimelineReleased;
    return true;
}

bool isAnyStaticSceneOnstage(std::int32_t group)
{
    return anyInGroup<StaticScene>(engine().staticScenes(), group,
                                   [](const StaticScenePlayback& s) { return s.onstage.load(); });
}

std::int32_t getTimelineLength(std::int32_t index)
{
    if (index < 0)
        return 0;
    const Archive::ConstObjectPtr<Cuelist> cuelist =
        Archive::findObject<Cuelist>(static_cast<Archive::ObjectId>(index));
    if (!cuelist || cuelist->cues().empty())
        return 0;
    return cuelist->cues().back().number;
}

std::uint8_t getTimelineSource(std::int32_t index)
{
    return withTimeline(index, std::uint8_t(0),
                        [](const TimelinePlayback& t) { return t.timeSource(); });
}

std::int32_t getTimelineTimeOffset(std::int32_t index)
{
    return withTimeline(index, 0, [](const TimelinePlayback& t) { return t.timeSourceOffset(); });
}

std::uint16_t getTimelineAudioBand(std::int32_t index)
{
    return withTimeline(index, std::uint16_t(0),
                        [](const TimelinePlayback& t) { return t.properties.audioBand; });
}

std::uint16_t getTimelineAudioChannel(std::int32_t index)
{
    return withTimeline(index, std::uint16_t(0),
                        [](const TimelinePlayback& t) { return t.properties.audioChannel; });
}

bool hasTimelineAudioPeak(std::int32_t index)
{
    return withTimeline(index, false,
                        [](const TimelinePlayback& t) { return t.properties.audioPeak; });
}

void setTimelineDefaultSource(std::int32_t index, int realtime)
{
    if (realtime != 0 && realtime != 1)
        return;
    editTimeline(index, [realtime](TimelinePlayback& t) {
        t.properties.timecodeSource = static_cast<std::uint8_t>(realtime);
    });
}

void setTimelineTimecodeSource(std::int32_t index, std::uint8_t source, std::int32_t offset)
{
    if (source < 100 || source > 111)
        return;
    editTimeline(index, [source, offset](TimelinePlayback& t) {
        t.properties.value9 = offset;
        t.properties.timecodeSource = source;
    });
}

void setTimelineAudioSource(std::int32_t index, std::uint8_t source, std::uint16_t band,
                            std::uint16_t channel, bool peak)
{
    if (source < 200 || source > 203)
        return;
    const Archive::ConstObjectPtr<AudioBuses> buses = Archive::findObject<AudioBuses>(4);
    if (!buses || buses->bandCount(source - 200) < band)
        return;
    editTimeline(index, [source, band, channel, peak](TimelinePlayback& t) {
        t.properties.audioBand = band;
        t.properties.audioChannel = channel;
        t.properties.audioPeak = peak;
        t.properties.timecodeSource = source;
    });
}

std::int32_t getFixtureIndex(std::uint32_t number)
{
    return engine().fixtureIdOfNumber(number);
}

std::int32_t getGroupIndex(std::uint32_t number)
{
    return engine().groupIdOfNumber(number);
}

std::int32_t getTimelineIndex(std::uint32_t number)
{
    return engine().timelineIdOfNumber(number);
}

std::int32_t getSceneIndex(std::uint32_t number)
{
    return engine().staticSceneIdOfNumber(number);
}

std::int32_t getPlaybackGroupIndex(std::uint32_t number)
{
    return engine().playbackGroupIdOfNumber(number);
}

std::int32_t getPlaybackGroupByName(const std::string& name)
{
    return engine().playbackGroupIdOfName(name);
}

std::int32_t getSpaceIdByNumber(std::uint32_t number)
{
    const AbstractSpaceEngine* spaces = engine().spaceEngine();
    return spaces != nullptr ? spaces->spaceIdOfNumber(number) : -1;
}

std::int32_t getSpaceSceneIdByNumber(std::uint32_t number)
{
    const AbstractSpaceEngine* spaces = engine().spaceEngine();
    return spaces != nullptr ? spaces->sceneIdOfNumber(number) : -1;
}

std::int32_t getTagSetIdByNumber(std::uint32_t number)
{
    const AbstractSpaceEngine* spaces = engine().spaceEngine();
    return spaces != nullptr ? spaces->tagSetIdOfNumber(number) : -1;
}

std::int32_t getTagIdByNumbers(std::uint32_t tagSetNumber, std::uint32_t tagNumber)
{
    const AbstractSpaceEngine* spaces = engine().spaceEngine();
    return spaces != nullptr ? spaces->tagIdOfNumbers(tagSetNumber, tagNumber) : -1;
}

int getIntensityMasterLevel(std::uint32_t key)
{
    return engine().groupFaderLevelPercent(key);
}

SpaceState getSpaceState(std::int32_t spaceId)
{
    const AbstractSpaceEngine* spaces = engine().spaceEngine();
    if (spaces == nullptr || !validSpace(spaceId))
        return SpaceState();
    return spaces->getSpaceState(spaceId);
}

bool isSpaceOff(std::int32_t spaceId)
{
    return getSpaceState(spaceId).sceneId == getSpaceOffScene(spaceId);
}

std::int32_t getSpaceOffScene(std::int32_t spaceId)
{
    const AbstractSpaceEngine* spaces = engine().spaceEngine();
    if (spaces == nullptr || !validSpace(spaceId))
        return -1;
    return spaces->getOffScene(spaceId);
}

std::vector<std::uint32_t> getSpaceScenes(std::int32_t spaceId)
{
    const AbstractSpaceEngine* spaces = engine().spaceEngine();
    if (spaces == nullptr || !validSpace(spaceId))
        return {};
    return spaces->getChildSceneIds(spaceId);
}

std::vector<std::uint32_t> getSpaceGroups(std::int32_t spaceId)
{
    const AbstractSpaceEngine* spaces = engine().spaceEngine();
    if (spaces == nullptr || !validSpace(spaceId))
        return {};
    return spaces->getChildGroupIds(spaceId);
}

bitvector getActiveTags()
{
    return engine().activeTags();
}

bool isTagActive(std::int32_t tagId)
{
    const bitvector active = getActiveTags();
    return tagId >= 0 && std::size_t(tagId) < active.size() && active.test(std::size_t(tagId));
}

bool getUniverseChannels(std::int32_t universeId, std::vector<OutputChannel>& channels, int& count)
{
    std::vector<OutputChannel> copy;
    {
        Lock lock(engine().changeMutex());
        if (!engine().getUniverseChannels(universeId, copy))
            return false;
    }
    count = static_cast<int>(copy.size());
    channels = std::move(copy);
    return true;
}

int parkChannel(std::int32_t universeId, int channel, int value)
{
    if (!validChannel(channel) || value < 0 || value > 255)
        return 0;
    Lock lock(engine().changeMutex());
    return engine().parkChannel(universeId, channel, value) ? 1 : 0;
}

void unparkChannel(std::int32_t universeId, int channel)
{
    if (!validChannel(channel))
        return;
    Lock lock(engine().changeMutex());
    engine().unparkChannel(universeId, channel);
}

namespace {

const PlayParamBase* findParam(std::int32_t elementId, std::uint32_t functionId)
{
    const PlayFixElement* element = engine().playFixElement(elementId);
    return element != nullptr ? element->param(functionId) : nullptr;
}

template <typename T> void captureEffect(const PlayEl& owner, ParameterCapture& capture)
{
    const auto* ltp = dynamic_cast<const LtpPlayEl<T>*>(&owner);
    // Without an active effect (no FX table) the later fields stay as they are.
    if (ltp == nullptr || ltp->getFxTable() == 0) {
        capture.fxTable = 0;
        return;
    }
    capture.fxTable = ltp->getFxTable();
    capture.fxSize = std::int32_t(ltp->getFxSize()) << 8;
    const std::int64_t period = ltp->getFxPeriod();
    capture.fxPeriod = period;
    const std::uint64_t low = static_cast<std::uint32_t>(period);
    capture.fxOffset = static_cast<std::int32_t>(
        (low * static_cast<std::uint32_t>(ltp->getFxOffset()) + 0x8000) >> 16);
    capture.fxShots = ltp->getFxNshots();
    capture.reserved = 0;
    capture.mirror = ltp->isFxMirror() ? 1 : 0;
    capture.reverse = ltp->isFxReverse() ? 1 : 0;
}

} // namespace

bool getParameterLevel(std::int32_t elementId, std::uint32_t functionId, std::uint16_t& level)
{
    Lock lock(engine().changeMutex());
    const PlayParamBase* param = findParam(elementId, functionId);
    if (param == nullptr)
        return false;
    level = param->level;
    return true;
}

void captureParameterState(std::int32_t elementId, std::uint32_t functionId,
                           ParameterCapture& capture)
{
    Lock lock(engine().changeMutex());
    const PlayParamBase* param = findParam(elementId, functionId);
    if (param == nullptr)
        return;
    capture.level = param->level;
    capture.found = 1;
    const PlayEl* owner = param->ownerElement;
    if (owner == nullptr) {
        capture.path = 0;
        capture.fxTable = 0;
        return;
    }
    capture.path = owner->hasFlag(PlayEl::AutoPath) ? 0 : owner->getPath();
    if (param->is16Bit())
        captureEffect<std::uint16_t>(*owner, capture);
    else
        captureEffect<std::uint8_t>(*owner, capture);
}

void getFeedbackState(std::int32_t elementId, std::uint32_t functionId, PlanFeedbackRecord& record)
{
    Lock lock(engine().changeMutex());
    if (const PlayFixElement* element = engine().playFixElement(elementId)) {
        element->fillFeedback(functionId, record);
        return;
    }
    record.text.clear();
    record.nextText.clear();
    record.position = 0;
    record.percent = 0;
}

} // namespace PlaybackAPI
