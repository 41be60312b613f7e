#include "components/lx_engine/playback/playback_api.h"

#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/command_operand.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_command.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "model/fixture.h"

#include "archive/array_change_signal.h"
#include "archive/object_access.h"
#include "archive/object_change_signal.h"

#include <QDateTime>
#include <QString>

#include <fmt/format.h>

#include <mutex>

namespace PlaybackAPI {

namespace {

constexpr std::int32_t ownFade = 0x7fffffff;

constexpr std::uint8_t T = FieldTime;
constexpr std::uint8_t I = FieldIndex;
constexpr std::uint8_t V = FieldValue;
constexpr std::uint8_t V2 = FieldValue2;
constexpr std::uint8_t V3 = FieldValue3;
constexpr std::uint8_t O = FieldOperand;
constexpr Route Both = Route::PostOrDirect;
constexpr Route Post = Route::AlwaysPost;

using F = Function;

// One row per command function, in the order of Function.
const std::vector<CommandEntry> table = {
    {F::StartTimeline, "startTimeline", 0, T | I | V, Wait::No, Both},
    {F::ReleaseTimeline, "releaseTimeline", 1, T | I | V, Wait::No, Both},
    {F::ToggleTimeline, "toggleTimeline", 2, T | I | V, Wait::No, Both},
    {F::PauseTimeline, "pauseTimeline", 3, T | I, Wait::No, Both},
    {F::ResumeTimeline, "resumeTimeline", 4, T | I, Wait::No, Both},
    {F::SetTimelineRate, "setTimelineRate", 5, T | I | V, Wait::No, Both},
    {F::SetTimelinePositionFraction, "setTimelinePositionFraction", 6, T | I | V, Wait::No, Both},
    {F::SetTimelinePosition, "setTimelinePosition", 6, T | I | V, Wait::No, Both},
    {F::StartStaticScene, "startStaticScene", 7, T | I, Wait::No, Both},
    {F::ReleaseStaticScene, "releaseStaticScene", 8, T | I | V, Wait::No, Both},
    {F::ToggleStaticScene, "toggleStaticScene", 9, T | I | V, Wait::No, Both},
    {F::ReleaseAll, "releaseAll", 19, T | I | V | V2 | V3, Wait::No, Both},
    {F::ReleaseAllUngrouped, "releaseAllUngrouped", 20, T | I | V, Wait::No, Both},
    {F::PauseAllTimelines, "pauseAllTimelines", 21, T, Wait::No, Both},
    {F::ResumeAllTimelines, "resumeAllTimelines", 22, T, Wait::No, Both},
    {F::SetIntensityMaster, "setIntensityMaster", 23, T | I | V | V2 | V3, Wait::No, Both},
    {F::RaiseIntensityMaster, "raiseIntensityMaster", 24, T | I | V | V2 | V3, Wait::No, Both},
    {F::LowerIntensityMaster, "lowerIntensityMaster", 25, T | I | V | V2 | V3, Wait::No, Both},
    {F::StartScene, "startScene", 30, T | I | V, Wait::No, Both},
    {F::SetSpaceOff, "setSpaceOff", 30, T | I | V, Wait::No, Both},
    {F::ReleaseSpaceScene, "releaseSpaceScene", 31, T | I | V, Wait::No, Both},
    {F::ActivateTag, "activateTag", 32, T | I, Wait::No, Both},
    {F::SetSpaceOverride, "setSpaceOverride", 33, O, Wait::No, Both},
    {F::SetScheduleSuppressed, "setScheduleSuppressed", 34, T | I, Wait::No, Both},
    {F::ClearSpaceOverride, "clearSpaceOverride", 35, I | V, Wait::No, Both},
    {F::StartOverrideLook, "startOverrideLook", 10, T | O, Wait::No, Post},
    {F::StartOverrideLook2, "startOverrideLook2", 10, T | O, Wait::No, Post},
    {F::ReleaseOverrideLook, "releaseOverrideLook", 11, T, Wait::No, Post},
    {F::ReleaseOverrideLook2, "releaseOverrideLook2", 11, T, Wait::No, Post},
    {F::ClearAllOverrides, "clearAllOverrides", 11, T, Wait::No, Post},
    {F::SetFixtureOverride, "setFixtureOverride", 12, O, Wait::No, Post},
    {F::SetFixtureSetOverride, "setFixtureSetOverride", 13, O, Wait::No, Post},
    {F::SetGroupOverride, "setGroupOverride", 14, O, Wait::No, Post},
    {F::ClearFixtureOverride, "clearFixtureOverride", 16, I | V, Wait::No, Post},
    {F::ClearGroupOverride, "clearGroupOverride", 17, I | V2, Wait::No, Post},
    {F::SetVolume, "setVolume", 29, T, Wait::No, Post},
    {F::WaitForEngine, "waitForEngine", 100, 0, Wait::Yes, Post},
    {F::StartTimelineSimulated, "startTimelineSimulated", 0, T | I | V, Wait::Yes, Post},
    {F::ReleaseTimelineSimulated, "releaseTimelineSimulated", 1, T | I | V, Wait::Yes, Post},
    {F::StartProjectSimulation, "startProjectSimulation", 101, 0, Wait::Yes, Post},
    {F::FreezeClock, "setClockFrozen(true)", 102, 0, Wait::No, Post},
    {F::UnfreezeClock, "setClockFrozen(false)", 103, 0, Wait::No, Post},
    {F::ResetSimulation, "resetSimulation", 104, 0, Wait::ByArgument, Post},
    {F::JumpClock, "jumpClock", 105, T, Wait::Yes, Post},
    {F::SetClockRate, "setClockRate", 106, T, Wait::No, Post},
    {F::SetSimulatedDateTime, "setSimulatedDateTime", 108, T, Wait::No, Post},
    {F::SetPreviewSpace, "setPreviewSpace", 110, I, Wait::No, Post},
    {F::RestoreProjectSimulation, "restoreProjectSimulation", 112, 0, Wait::Yes, Post},
};

std::mutex observerMutex;
CommandObserver observer;

void notify(const PlaybackCommand& command, bool posted, bool wait)
{
    CommandObserver copy;
    {
        std::lock_guard<std::mutex> lock(observerMutex);
        copy = observer;
    }
    if (copy)
        copy(command, posted, wait);
}

// Fills the code and clears what the row does not name.
void shape(const CommandEntry& entry, PlaybackCommand& command)
{
    command.code = entry.code;
    if (!(entry.fields & FieldTime))
        command.time = 0;
    if (!(entry.fields & FieldIndex))
        command.index = 0;
    if (!(entry.fields & FieldValue))
        command.value = 0;
    if (!(entry.fields & FieldValue2))
        command.value2 = 0;
    if (!(entry.fields & FieldValue3))
        command.value3 = 0;
    if (!(entry.fields & FieldOperand))
        command.operand.reset();
    command.pointer = 0;
}

// True when the row's record is posted: always, or from another thread while the engine runs.
bool posts(Function function)
{
    const PlaybackEngine& engine = PlaybackEngine::get();
    return commandEntry(function).route == Route::AlwaysPost ||
           (engine.isRunning() && !engine.isEngineThread());
}

// Posts the record when its row says so and returns true; false tells the caller to make the
// change at once.
bool post(Function function, PlaybackCommand& command, bool waitArgument = false)
{
    const CommandEntry& entry = commandEntry(function);
    shape(entry, command);
    const bool wait = entry.wait == Wait::Yes || (entry.wait == Wait::ByArgument && waitArgument);
    PlaybackEngine& engine = PlaybackEngine::get();
    const bool posting = posts(function);
    notify(command, posting, wait);
    if (posting)
        engine.postCommand(command, wait);
    // Unposted operands are freed with the caller's record.
    return posting;
}

// Posts, or executes the same record at once.
void run(Function function, PlaybackCommand& command)
{
    if (!post(function, command))
        PlaybackEngine::get().processCommand(command);
}

// Posted: false. At once: true when the toggle starts the playback, which it does with the
// playback's own fade; a release keeps the caller's.
template <typename Table>
bool toggle(Function function, const Table& table, PlaybackCommand& command)
{
    if (post(function, command))
        return false;
    const auto* playback = table.at(command.index);
    if (playback == nullptr)
        return false;
    const bool starting = !playback->active;
    if (starting)
        command.value = ownFade;
    PlaybackEngine::get().processCommand(command);
    return starting;
}

PlaybackCommand record(std::uint64_t time, std::uint32_t index, std::int32_t value = 0)
{
    PlaybackCommand command;
    command.time = static_cast<std::int64_t>(time);
    command.index = index;
    command.value = value;
    return command;
}

std::int32_t mapOwnFadeToZero(std::int32_t fade)
{
    return fade == ownFade ? 0 : fade;
}

// The Fixture with the id; null for none (also without an open project).
Archive::ConstObjectPtr<Fixture> findFixture(std::int64_t fixtureId)
{
    if (fixtureId < 0 || fixtureId > 0xffffffffLL)
        return {};
    return Archive::findObject<Fixture>(static_cast<Archive::ObjectId>(fixtureId));
}

bool fixtureExists(std::int64_t fixtureId)
{
    return static_cast<bool>(findFixture(fixtureId));
}

bool groupHasElements(std::int32_t groupId)
{
    return groupId >= 0 &&
           !PlaybackEngine::get().groupFixtureElements(std::uint32_t(groupId)).empty();
}

void postOverrideLook(Function function, const Look& look, std::int32_t slot, std::int32_t fade)
{
    PlaybackCommand command;
    command.setHalves(slot, fade);
    command.operand = std::make_unique<LookOperand>(look);
    post(function, command);
}

void postOverrideRelease(Function function, std::int32_t slot, std::int32_t fade)
{
    PlaybackCommand command;
    command.setHalves(slot, fade);
    post(function, command);
}

} // namespace

const std::vector<CommandEntry>& commandTable()
{
    return table;
}

const CommandEntry& commandEntry(Function function)
{
    return table[static_cast<std::size_t>(function)];
}

void setCommandObserver(CommandObserver newObserver)
{
    std::lock_guard<std::mutex> lock(observerMutex);
    observer = std::move(newObserver);
}

void startTimeline(std::int32_t index, std::uint64_t time)
{
    PlaybackCommand command = record(time, index, ownFade);
    run(F::StartTimeline, command);
}

void releaseTimeline(std::int32_t index, std::int32_t fade, std::uint64_t time)
{
    PlaybackCommand command = record(time, index, fade);
    run(F::ReleaseTimeline, command);
}

bool toggleTimeline(std::int32_t index, std::int32_t fade, std::uint64_t time)
{
    PlaybackCommand command = record(time, index, fade);
    return toggle(F::ToggleTimeline, PlaybackEngine::get().timelines(), command);
}

void pauseTimeline(std::int32_t index, std::uint64_t time)
{
    PlaybackCommand command = record(time, index);
    run(F::PauseTimeline, command);
}

void resumeTimeline(std::int32_t index, std::uint64_t time)
{
    PlaybackCommand command = record(time, index);
    run(F::ResumeTimeline, command);
}

void setTimelineRate(std::int32_t index, std::uint64_t time, std::int32_t rate)
{
    PlaybackCommand command = record(time, index, rate);
    run(F::SetTimelineRate, command);
}

void setTimelinePositionFraction(std::int32_t index, std::uint64_t time, std::int32_t fraction)
{
    const std::uint64_t length = static_cast<std::uint32_t>(getTimelineLength(index));
    const std::uint64_t product = length * static_cast<std::uint32_t>(fraction);
    PlaybackCommand command =
        record(time, index, static_cast<std::int32_t>((product + 0x8000) >> 16));
    if (post(F::SetTimelinePositionFraction, command))
        return;
    if (TimelinePlayback* timeline = PlaybackEngine::get().timelines().at(index))
        timeline->setPositionFraction(fraction);
}

void setTimelinePosition(std::int32_t index, std::uint64_t time, std::int32_t position)
{
    PlaybackCommand command = record(time, index, position);
    run(F::SetTimelinePosition, command);
}

void startStaticScene(std::int32_t index, std::uint64_t time)
{
    PlaybackCommand command = record(time, index);
    run(F::StartStaticScene, command);
}

void releaseStaticScene(std::int32_t index, std::int32_t fade, std::uint64_t time)
{
    PlaybackCommand command = record(time, index, fade);
    run(F::ReleaseStaticScene, command);
}

bool toggleStaticScene(std::int32_t index, std::uint64_t time, std::int32_t fade)
{
    PlaybackCommand command = record(time, index, fade);
    return toggle(F::ToggleStaticScene, PlaybackEngine::get().staticScenes(), command);
}

void releaseAll(std::uint64_t time, std::int32_t fade, std::int32_t group, bool notInGroup,
                bool timelines, bool scenes)
{
    PlaybackCommand command = record(time, (timelines ? 1u : 0u) | (scenes ? 0x100u : 0u), fade);
    command.value2 = group;
    command.value3 = notInGroup ? 1 : 0;
    run(F::ReleaseAll, command);
}

void releaseAllUngrouped(std::uint64_t time, std::int32_t fade, bool timelines, bool scenes)
{
    PlaybackCommand command = record(time, (timelines ? 1u : 0u) | (scenes ? 0x100u : 0u), fade);
    run(F::ReleaseAllUngrouped, command);
}

void pauseAllTimelines(std::uint64_t time)
{
    PlaybackCommand command = record(time, 0);
    run(F::PauseAllTimelines, command);
}

void resumeAllTimelines(std::uint64_t time)
{
    PlaybackCommand command = record(time, 0);
    run(F::ResumeAllTimelines, command);
}

namespace {

void faderCommand(Function function, std::uint32_t key, std::uint64_t time, std::int32_t level,
                  std::int32_t fade, std::int32_t delay)
{
    PlaybackCommand command = record(time, key, level);
    command.value2 = fade;
    command.value3 = delay;
    run(function, command);
}

} // namespace

void setIntensityMaster(std::uint32_t key, std::uint64_t time, std::int32_t level,
                        std::int32_t fade, std::int32_t delay)
{
    faderCommand(F::SetIntensityMaster, key, time, level, fade, delay);
}

void raiseIntensityMaster(std::uint32_t key, std::uint64_t time, std::int32_t step,
                          std::int32_t fade, std::int32_t delay)
{
    faderCommand(F::RaiseIntensityMaster, key, time, step, fade, delay);
}

void lowerIntensityMaster(std::uint32_t key, std::uint64_t time, std::int32_t step,
                          std::int32_t fade, std::int32_t delay)
{
    faderCommand(F::LowerIntensityMaster, key, time, step, fade, delay);
}

void startScene(std::int32_t scene, std::int32_t fade, std::uint64_t time)
{
    PlaybackCommand command = record(time, static_cast<std::uint32_t>(scene), fade);
    run(F::StartScene, command);
}

void setSpaceOff(std::int32_t spaceId, std::uint64_t time)
{
    const std::int32_t offScene = getSpaceOffScene(spaceId);
    PlaybackCommand command = record(time, static_cast<std::uint32_t>(offScene), ownFade);
    run(F::SetSpaceOff, command);
}

void releaseSpaceScene(std::int32_t scene, std::int32_t fade, std::uint64_t time)
{
    PlaybackCommand command = record(time, static_cast<std::uint32_t>(scene), fade);
    run(F::ReleaseSpaceScene, command);
}

void activateTag(std::int32_t tag, std::uint64_t time)
{
    PlaybackCommand command = record(time, static_cast<std::uint32_t>(tag));
    run(F::ActivateTag, command);
}

int setSpaceOverride(std::int32_t spaceKey, const UserApi::OverrideData& data)
{
    PlaybackCommand command;
    command.operand = std::make_unique<FixtureOverrideRecord>(spaceKey, data);
    run(F::SetSpaceOverride, command);
    return 0;
}

void setScheduleSuppressed(bool suppressed)
{
    PlaybackCommand command = record(getCurrentTime(), suppressed ? 1u : 0u);
    run(F::SetScheduleSuppressed, command);
}

int clearSpaceOverride(std::int32_t spaceKey, std::int32_t fade)
{
    // Posted, the default fade becomes an immediate clear; made at once, the fade stays.
    const bool posting = posts(F::ClearSpaceOverride);
    PlaybackCommand command =
        record(0, static_cast<std::uint32_t>(spaceKey), posting ? mapOwnFadeToZero(fade) : fade);
    run(F::ClearSpaceOverride, command);
    return 0;
}

void startOverrideLook(const Look& look, bool immediate)
{
    postOverrideLook(F::StartOverrideLook, look, 1, immediate ? 0 : ownFade);
}

void startOverrideLook2(const Look& look)
{
    postOverrideLook(F::StartOverrideLook2, look, 2, ownFade);
}

void releaseOverrideLook()
{
    postOverrideRelease(F::ReleaseOverrideLook, 1, 0);
}

void releaseOverrideLook2()
{
    postOverrideRelease(F::ReleaseOverrideLook2, 2, 0);
}

int clearAllOverrides(std::int32_t fade)
{
    postOverrideRelease(F::ClearAllOverrides, 0, fade);
    return 0;
}

int setFixtureOverride(std::int32_t fixtureId, const UserApi::OverrideData& data)
{
    if (!fixtureExists(fixtureId))
        return 1;
    PlaybackCommand command;
    command.operand = std::make_unique<FixtureOverrideRecord>(fixtureId, data);
    post(F::SetFixtureOverride, command);
    return 0;
}

int setFixtureSetOverride(bitvector& fixtureIds, const UserApi::OverrideData& data)
{
    for (std::size_t id = fixtureIds.find_first(); id != bitvector::npos;
         id = fixtureIds.find_next(id)) {
        if (!fixtureExists(static_cast<std::int64_t>(id)))
            return 1;
    }
    PlaybackCommand command;
    command.operand = std::make_unique<FixtureSetOverrideRecord>(std::move(fixtureIds), data);
    fixtureIds.clear();
    post(F::SetFixtureSetOverride, command);
    return 0;
}

int setGroupOverride(std::int32_t groupId, const UserApi::OverrideData& data)
{
    if (!groupHasElements(groupId))
        return 1;
    PlaybackCommand command;
    command.operand = std::make_unique<FixtureOverrideRecord>(groupId, data);
    post(F::SetGroupOverride, command);
    return 0;
}

int clearFixtureOverride(std::int32_t fixtureId, std::int32_t fade)
{
    const Archive::ConstObjectPtr<Fixture> fixture = findFixture(fixtureId);
    if (!fixture || fixture->elementIds().empty())
        return 1;
    PlaybackCommand command =
        record(0, static_cast<std::uint32_t>(fixtureId), mapOwnFadeToZero(fade));
    post(F::ClearFixtureOverride, command);
    return 0;
}

int clearGroupOverride(std::int32_t groupId, std::int32_t fade)
{
    if (!groupHasElements(groupId))
        return 1;
    PlaybackCommand command = record(0, static_cast<std::uint32_t>(groupId));
    command.value2 = mapOwnFadeToZero(fade);
    post(F::ClearGroupOverride, command);
    return 0;
}

void setVolume(std::int32_t volume)
{
    PlaybackCommand command = record(static_cast<std::uint8_t>(volume), 0);
    post(F::SetVolume, command);
}

void waitForEngine()
{
    PlaybackCommand command;
    post(F::WaitForEngine, command);
}

void startTimelineSimulated(std::int32_t index, std::int32_t fade)
{
    // The engine takes its own time under simulation timing; the stamp keeps the record defined.
    PlaybackCommand command = record(getCurrentTime(), static_cast<std::uint32_t>(index), fade);
    post(F::StartTimelineSimulated, command);
}

void releaseTimelineSimulated(std::int32_t index)
{
    PlaybackCommand command = record(getCurrentTime(), static_cast<std::uint32_t>(index), 0);
    post(F::ReleaseTimelineSimulated, command);
}

void startProjectSimulation()
{
    PlaybackCommand command;
    post(F::StartProjectSimulation, command);
}

void restoreProjectSimulation()
{
    PlaybackCommand command;
    post(F::RestoreProjectSimulation, command);
}

void setClockFrozen(bool frozen)
{
    PlaybackCommand command;
    post(frozen ? F::FreezeClock : F::UnfreezeClock, command);
}

void resetSimulation(bool wait)
{
    PlaybackCommand command;
    post(F::ResetSimulation, command, wait);
}

void jumpClock(std::int32_t index, std::int32_t delta)
{
    PlaybackCommand command;
    command.setHalves(delta, index);
    post(F::JumpClock, command);
}

void setClockRate(std::int32_t rate)
{
    PlaybackCommand command;
    command.setHalves(rate, 0);
    post(F::SetClockRate, command);
}

void setSimulatedDateTime(const QDateTime& dateTime)
{
    const QTime time = dateTime.time();
    PlaybackCommand command;
    command.setHalves(static_cast<std::int32_t>(dateTime.date().toJulianDay()),
                      time.isValid() ? time.msecsSinceStartOfDay() : 0);
    post(F::SetSimulatedDateTime, command);
}

void setPreviewSpace(std::int32_t spaceId)
{
    PlaybackCommand command = record(0, static_cast<std::uint32_t>(spaceId));
    post(F::SetPreviewSpace, command);
}

void suspendTicks()
{
    PlaybackEngine::get().setHold(true);
}

void resumeTicks()
{
    PlaybackEngine::get().setHold(false);
}

void setSimulationTiming(bool shared)
{
    PlaybackEngine::get().setSharedTimeBase(shared);
}

void setFollowPositionSource(bool follow)
{
    PlaybackEngine::get().setFollowPositionSource(follow);
}

void loadProject(int, const QString& projectFolder, bool keepFaders)
{
    PlaybackEngine::get().loadProgramming(projectFolder, keepFaders);
}

void loadIntegrations()
{
    PlaybackEngine::get().startIntegrations();
}

void setProjectFolder(const QString& folder)
{
    PlaybackEngine::get().setFrameArrayFolder(folder);
}

void unloadProject()
{
    PlaybackEngine& engine = PlaybackEngine::get();
    engine.clearScheduleAndTags();
    engine.clearProgramming();
}

void onArrayChanged(const Archive::ArrayChangeSignal& change)
{
    if (change.changes)
        PlaybackEngine::get().onArrayChanged(change.arrayId, *change.changes);
}

void onObjectChanged(const Archive::ObjectChangeSignal& change)
{
    PlaybackEngine::get().onObjectChanged(change.arrayId, change.objectId, change.newVersion,
                                          change.oldVersion);
}

void onEditFinished()
{
    PlaybackEngine::get().onEditEnded();
}

void startEngine()
{
    PlaybackEngine::get().start();
}

void stopEngine()
{
    PlaybackEngine::get().stop();
}

void setOutputKindDisabled(std::uint16_t outputKind, bool disabled)
{
    PlaybackEngine& engine = PlaybackEngine::get();
    std::lock_guard<std::mutex> lock(engine.changeMutex());
    engine.setOutputKindEnabled(outputKind, disabled);
}

void setContentTargetTransition(int, std::int32_t, std::int32_t, std::uint64_t, double) {}

void setAdjustmentTransition(int, std::int32_t, std::uint64_t, double) {}

double getContentTargetTransition(int, std::int32_t, std::int32_t)
{
    return 0.0;
}

double getAdjustmentTransition(int, std::int32_t)
{
    return 0.0;
}

namespace {

std::string overrideValueText(std::int32_t value)
{
    if (value == -1)
        return "-";
    if (value == -2)
        return "Snapshot";
    return fmt::format("{}", value);
}

} // namespace

std::string describeOverrideData(const UserApi::OverrideData& data)
{
    std::vector<std::string> parts;
    if (data.red != -1 || data.green != -1 || data.blue != -1)
        parts.push_back(fmt::format("RGB: ({}, {}, {})", overrideValueText(data.red),
                                    overrideValueText(data.green), overrideValueText(data.blue)));
    if (data.temperature != -1)
        parts.push_back(fmt::format("Temperature: {}", overrideValueText(data.temperature)));
    if (data.intensity != -1)
        parts.push_back(fmt::format("Intensity: {}", overrideValueText(data.intensity)));
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += ", ";
        text += part;
    }
    return text;
}

} // namespace PlaybackAPI
