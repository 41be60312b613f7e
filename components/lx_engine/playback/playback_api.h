// PlaybackAPI: the flat interface through which the rest of the application drives the one
// playback engine (PlaybackEngine::get()) from any thread, with plain integers, ids and small
// records. Engine times are unsigned centisecs, fades and delays signed centisecs (0x7fffffff:
// the object's own fade, or the default time on a release), levels, rates and fractions 16.16.
//
// A command function posts a PlaybackCommand when the engine thread runs and the caller is
// another thread (that call returns at once, before the change is made); on the engine thread or
// while the engine is stopped it makes the change at once. The always-posting functions do
// nothing while the engine is stopped. Which function builds which code with which fields, and
// whether it waits, is one table (commandTable()).
//
// The queries run on the caller's thread under the engine's change mutex, the fader mutex or a
// sub-engine's own lock, or read single words the engine writes.
#pragma once

#include "components/lx_engine/playback/override_data.h"
#include "components/lx_engine/playback/parameter_capture.h"
#include "components/lx_engine/playback/space_state.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Look;
namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive
class QDateTime;
class QString;
struct OutputChannel;
struct PlanFeedbackRecord;
struct PlaybackCommand;

namespace PlaybackAPI {

// ---- The command table ----

// The command functions, one row each (setClockFrozen has one per code).
enum class Function : std::uint8_t {
    StartTimeline,
    ReleaseTimeline,
    ToggleTimeline,
    PauseTimeline,
    ResumeTimeline,
    SetTimelineRate,
    SetTimelinePositionFraction,
    SetTimelinePosition,
    StartStaticScene,
    ReleaseStaticScene,
    ToggleStaticScene,
    ReleaseAll,
    ReleaseAllUngrouped,
    PauseAllTimelines,
    ResumeAllTimelines,
    SetIntensityMaster,
    RaiseIntensityMaster,
    LowerIntensityMaster,
    StartScene,
    SetSpaceOff,
    ReleaseSpaceScene,
    ActivateTag,
    SetSpaceOverride,
    SetScheduleSuppressed,
    ClearSpaceOverride,
    StartOverrideLook,
    StartOverrideLook2,
    ReleaseOverrideLook,
    ReleaseOverrideLook2,
    ClearAllOverrides,
    SetFixtureOverride,
    SetFixtureSetOverride,
    SetGroupOverride,
    ClearFixtureOverride,
    ClearGroupOverride,
    SetVolume,
    WaitForEngine,
    StartTimelineSimulated,
    ReleaseTimelineSimulated,
    StartProjectSimulation,
    FreezeClock,
    UnfreezeClock,
    ResetSimulation,
    JumpClock,
    SetClockRate,
    SetSimulatedDateTime,
    SetPreviewSpace,
    RestoreProjectSimulation,
};

// The record fields a function writes; the others stay 0.
enum Field : std::uint8_t {
    FieldTime = 0x01,
    FieldIndex = 0x02,
    FieldValue = 0x04,
    FieldValue2 = 0x08,
    FieldValue3 = 0x10,
    FieldOperand = 0x20,
};

enum class Route : std::uint8_t {
    // Posted from other threads while the engine runs, else made at once.
    PostOrDirect,
    // Always posted: nothing happens while the engine is stopped.
    AlwaysPost,
};

enum class Wait : std::uint8_t { No, Yes, ByArgument };

struct CommandEntry
{
    Function function;
    const char* name;
    std::uint32_t code;
    std::uint8_t fields;
    Wait wait;
    Route route;
};

// Every command function's row, in the order of Function.
const std::vector<CommandEntry>& commandTable();
const CommandEntry& commandEntry(Function function);

// Sees every record a command function hands on, just before it is posted (posted true) or made
// at once on the calling thread (false). For diagnostics and tests; an empty function removes it.
using CommandObserver = std::function<void(const PlaybackCommand&, bool posted, bool wait)>;
void setCommandObserver(CommandObserver observer);

// ---- Commands that post or act directly ----

void startTimeline(std::int32_t index, std::uint64_t time);
void releaseTimeline(std::int32_t index, std::int32_t fade, std::uint64_t time);
// Direct: true when it started the timeline. Posted: false.
bool toggleTimeline(std::int32_t index, std::int32_t fade, std::uint64_t time);
void pauseTimeline(std::int32_t index, std::uint64_t time);
void resumeTimeline(std::int32_t index, std::uint64_t time);
void setTimelineRate(std::int32_t index, std::uint64_t time, std::int32_t rate);
void setTimelinePositionFraction(std::int32_t index, std::uint64_t time, std::int32_t fraction);
void setTimelinePosition(std::int32_t index, std::uint64_t time, std::int32_t position);
void startStaticScene(std::int32_t index, std::uint64_t time);
void releaseStaticScene(std::int32_t index, std::int32_t fade, std::uint64_t time);
bool toggleStaticScene(std::int32_t index, std::uint64_t time, std::int32_t fade);
void releaseAll(std::uint64_t time, std::int32_t fade, std::int32_t group, bool notInGroup,
                bool timelines, bool scenes);
void releaseAllUngrouped(std::uint64_t time, std::int32_t fade, bool timelines, bool scenes);
void pauseAllTimelines(std::uint64_t time);
void resumeAllTimelines(std::uint64_t time);
void setIntensityMaster(std::uint32_t key, std::uint64_t time, std::int32_t level,
                        std::int32_t fade, std::int32_t delay);
void raiseIntensityMaster(std::uint32_t key, std::uint64_t time, std::int32_t step,
                          std::int32_t fade, std::int32_t delay);
void lowerIntensityMaster(std::uint32_t key, std::uint64_t time, std::int32_t step,
                          std::int32_t fade, std::int32_t delay);
void startScene(std::int32_t scene, std::int32_t fade, std::uint64_t time);
void setSpaceOff(std::int32_t spaceId, std::uint64_t time);
void releaseSpaceScene(std::int32_t scene, std::int32_t fade, std::uint64_t time);
void activateTag(std::int32_t tag, std::uint64_t time);
int setSpaceOverride(std::int32_t spaceKey, const UserApi::OverrideData& data);
void setScheduleSuppressed(bool suppressed);
int clearSpaceOverride(std::int32_t spaceKey, std::int32_t fade);

// ---- Commands that always post ----

void startOverrideLook(const Look& look, bool immediate);
void startOverrideLook2(const Look& look);
void releaseOverrideLook();
void releaseOverrideLook2();
int clearAllOverrides(std::int32_t fade);
// 1 (nothing posted) when no Fixture has the id; else 0.
int setFixtureOverride(std::int32_t fixtureId, const UserApi::OverrideData& data);
// 1 (nothing posted, the set untouched) when an id of the set names no Fixture; else 0 and the
// set is moved into the command.
int setFixtureSetOverride(bitvector& fixtureIds, const UserApi::OverrideData& data);
// 1 when the group has no fixture elements; else 0.
int setGroupOverride(std::int32_t groupId, const UserApi::OverrideData& data);
int clearFixtureOverride(std::int32_t fixtureId, std::int32_t fade);
int clearGroupOverride(std::int32_t groupId, std::int32_t fade);
void setVolume(std::int32_t volume);
// Returns once the engine has passed two ticks.
void waitForEngine();

// ---- Simulation clock ----

void startTimelineSimulated(std::int32_t index, std::int32_t fade);
void releaseTimelineSimulated(std::int32_t index);
void startProjectSimulation();
// As startProjectSimulation, but the triggers' start-up event is not raised again: for a project
// simulation coming back after something released every playback.
void restoreProjectSimulation();
void setClockFrozen(bool frozen);
void resetSimulation(bool wait);
void jumpClock(std::int32_t index, std::int32_t delta);
void setClockRate(std::int32_t rate);
void setSimulatedDateTime(const QDateTime& dateTime);
void setPreviewSpace(std::int32_t spaceId);

// ---- Engine flags (plain stores, read by the next tick) ----

void suspendTicks();
void resumeTicks();
void setSimulationTiming(bool shared);
void setFollowPositionSource(bool follow);

// ---- Lifecycle (main thread) ----

// The first argument is not read (the application engine passes -1).
void loadProject(int unused, const QString& projectFolder, bool keepFaders);
void loadIntegrations();
void setProjectFolder(const QString& folder);
void unloadProject();
void startEngine();
void stopEngine();
// The object database's change notifications, forwarded on the committing thread.
void onArrayChanged(const Archive::ArrayChangeSignal& change);
void onObjectChanged(const Archive::ObjectChangeSignal& change);
void onEditFinished();

// ---- Accepted without effect ----

void setOutputKindDisabled(std::uint16_t outputKind, bool disabled);
void setContentTargetTransition(int kind, std::int32_t target, std::int32_t subIndex,
                                std::uint64_t time, double value);
void setAdjustmentTransition(int kind, std::int32_t adjustment, std::uint64_t time, double value);
double getContentTargetTransition(int kind, std::int32_t target, std::int32_t subIndex);
double getAdjustmentTransition(int kind, std::int32_t adjustment);

// "RGB: (r, g, b)", "Temperature: t", "Intensity: i" for the values that are set, joined by
// ", " ("-" for a component left alone, "Snapshot" for -2); "" when nothing is set.
std::string describeOverrideData(const UserApi::OverrideData& data);

// ---- Engine status (no lock) ----

std::uint64_t getCurrentTime();
bool isEngineRunning();
bool isClockFrozen();
bool isTicksSuspended();
bool isScheduleSuppressed();

// ---- Timelines and static scenes (under the change mutex; none: false or 0) ----

// Timeline state bits.
enum TimelineStateBit : std::uint8_t {
    TimelineActive = 0x01,
    TimelinePaused = 0x02,
    TimelineCueRunning = 0x04,
    TimelineOnstage = 0x08,
    TimelineReleased = 0x10,
    TimelineRateChanged = 0x20,
};

// Milliseconds.
std::int32_t getTimelinePosition(std::int32_t index);
bool isTimelineActive(std::int32_t index);
bool isTimelinePaused(std::int32_t index);
bool isTimelineRunning(std::int32_t index);
bool isTimelineRunningOrHolding(std::int32_t index);
bool isTimelineOnstage(std::int32_t index);
bool isTimelineReleased(std::int32_t index);
// The flag byte is cleared even when the timeline has no playback (false).
bool getTimelineState(std::int32_t index, std::uint8_t& flags, std::int32_t& position,
                      std::uint8_t& source);
// Group -1: any timeline.
bool isAnyTimelineRunning(std::int32_t group);
bool isAnyTimelineRunningOrHolding(std::int32_t group);
bool isAnyTimelineOnstage(std::int32_t group);
bool isStaticSceneActive(std::int32_t index);
bool isStaticSceneOnstage(std::int32_t index);
bool isStaticSceneReleased(std::int32_t index);
bool getStaticSceneState(std::int32_t index, std::uint8_t& flags);
bool isAnyStaticSceneOnstage(std::int32_t group);
// From the project: the time of the cue list's last cue; 0 without cues.
std::int32_t getTimelineLength(std::int32_t index);

// ---- Timeline time sources ----

std::uint8_t getTimelineSource(std::int32_t index);
std::int32_t getTimelineTimeOffset(std::int32_t index);
std::uint16_t getTimelineAudioBand(std::int32_t index);
std::uint16_t getTimelineAudioChannel(std::int32_t index);
bool hasTimelineAudioPeak(std::int32_t index);
// 0 (the engine clock) or 1 (the time of day); other values are ignored.
void setTimelineDefaultSource(std::int32_t index, int realtime);
// Only codes 100-111.
void setTimelineTimecodeSource(std::int32_t index, std::uint8_t source, std::int32_t offset);
// Only codes 200-203 and a band the project's audio bus has.
void setTimelineAudioSource(std::int32_t index, std::uint8_t source, std::uint16_t band,
                            std::uint16_t channel, bool peak);

// ---- Lookups by user number and name (-1: none) ----

std::int32_t getFixtureIndex(std::uint32_t number);
std::int32_t getGroupIndex(std::uint32_t number);
std::int32_t getTimelineIndex(std::uint32_t number);
std::int32_t getSceneIndex(std::uint32_t number);
std::int32_t getPlaybackGroupIndex(std::uint32_t number);
std::int32_t getPlaybackGroupByName(const std::string& name);
std::int32_t getSpaceIdByNumber(std::uint32_t number);
std::int32_t getSpaceSceneIdByNumber(std::uint32_t number);
std::int32_t getTagSetIdByNumber(std::uint32_t number);
std::int32_t getTagIdByNumbers(std::uint32_t tagSetNumber, std::uint32_t tagNumber);

// ---- Group faders, spaces and tags ----

// Percent; 100 when the engine has no fader for the key.
int getIntensityMasterLevel(std::uint32_t key);
SpaceState getSpaceState(std::int32_t spaceId);
bool isSpaceOff(std::int32_t spaceId);
std::int32_t getSpaceOffScene(std::int32_t spaceId);
// Copies of the space's scene and group lists, taken under the space engine's lock.
std::vector<std::uint32_t> getSpaceScenes(std::int32_t spaceId);
std::vector<std::uint32_t> getSpaceGroups(std::int32_t spaceId);
bitvector getActiveTags();
bool isTagActive(std::int32_t tagId);

// ---- Output channels (channel 0-511, value 0-255) ----

bool getUniverseChannels(std::int32_t universeId, std::vector<OutputChannel>& channels, int& count);
int parkChannel(std::int32_t universeId, int channel, int value);
void unparkChannel(std::int32_t universeId, int channel);

// ---- Fixture element read-back ----

bool getParameterLevel(std::int32_t elementId, std::uint32_t functionId, std::uint16_t& level);
void captureParameterState(std::int32_t elementId, std::uint32_t functionId,
                           ParameterCapture& capture);
void getFeedbackState(std::int32_t elementId, std::uint32_t functionId, PlanFeedbackRecord& record);

} // namespace PlaybackAPI
