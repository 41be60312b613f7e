// The timeline and scene actions of triggers: start, release, toggle, pause and resume of
// timelines and static scenes, timeline rate and position, and Release All. Every playback call
// takes effect at the event's time, so that a late event keeps its timing.
#include "io/trigger_action_handlers.h"

#include "io/trigger_event.h"

#include "model/object_display_names.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/trigger_action_data.h"
#include "model/trigger_action_type.h"

#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "script/lua/script_log_levels.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/durations.h"
#include "zelkor_core/logging.h"

#include <optional>

namespace TriggerActions {

namespace {

constexpr std::uint16_t noTimelineVariable = 0xFFFF;
constexpr std::int32_t noTimelineTarget = -1;

template <typename... Args> void timelineLine(unsigned int level, const char* format, Args... args)
{
    gDebugLog(ScriptApi::triggerLogCategory, level, format, args...);
}

const char* timelineActionName(std::int32_t type)
{
    switch (type) {
    case ACTION_START_TIMELINE:
        return "Start Timeline";
    case ACTION_RELEASE_TIMELINE:
        return "Release Timeline";
    case ACTION_TOGGLE_TIMELINE:
        return "Toggle Timeline";
    case ACTION_PAUSE_TIMELINE:
        return "Pause Timeline";
    case ACTION_RESUME_TIMELINE:
        return "Resume Timeline";
    case ACTION_SET_TIMELINE_RATE:
        return "Set Timeline Rate";
    case ACTION_SET_TIMELINE_POSITION:
        return "Set Timeline Position";
    case ACTION_START_SCENE:
        return "Start Scene";
    case ACTION_RELEASE_SCENE:
        return "Release Scene";
    case ACTION_TOGGLE_SCENE:
        return "Toggle Scene";
    default:
        return nullptr;
    }
}

bool isSceneAction(std::int32_t type)
{
    return type == ACTION_START_SCENE || type == ACTION_RELEASE_SCENE ||
           type == ACTION_TOGGLE_SCENE;
}

// The timeline or scene id that the action addresses, or nothing (with its line when a variable
// failed).
std::optional<std::int32_t> selectPlaybackTarget(const TriggerEvent& event,
                                                 const TriggerActionData& data)
{
    const char* name = timelineActionName(data.type());
    const bool scene = isSceneAction(data.type());
    const char* what = scene ? "scene" : "timeline";
    if (data.targetVariable == noTimelineVariable) {
        const auto target = static_cast<std::int32_t>(data.target);
        if (target == noTimelineTarget)
            return std::nullopt;
        return target;
    }
    if (data.targetVariable >= event.variables.size()) {
        timelineLine(ScriptApi::normalLogLevel,
                     "ACTION %s: Couldn't select %s - insufficient captured variables", name, what);
        return std::nullopt;
    }
    std::int32_t number = 0;
    const char* error = nullptr;
    if (!event.variables[data.targetVariable].toInt(number, &error)) {
        timelineLine(ScriptApi::normalLogLevel,
                     "ACTION %s: Variable type unsuitable for %s selection (%s)", name, what,
                     error ? error : "");
        return std::nullopt;
    }
    const std::int32_t index =
        scene ? PlaybackAPI::getSceneIndex(static_cast<std::uint32_t>(number))
              : PlaybackAPI::getTimelineIndex(static_cast<std::uint32_t>(number));
    if (index == -1) {
        timelineLine(ScriptApi::normalLogLevel,
                     "ACTION %s: Captured variable (%d) does not correspond to a %s number", name,
                     number, what);
        return std::nullopt;
    }
    return index;
}

QByteArray timelineName(std::int32_t index)
{
    return timelineDisplayName(static_cast<std::uint32_t>(index)).toUtf8();
}

QByteArray sceneName(std::int32_t index)
{
    return staticSceneDisplayName(static_cast<std::uint32_t>(index)).toUtf8();
}

std::int32_t timelineGroupOf(std::int32_t index)
{
    const auto timeline =
        Archive::ConstObjectPtr<Timeline>::find(static_cast<Archive::ObjectId>(index));
    return timeline ? static_cast<std::int32_t>(timeline->scopeWord()) : -1;
}

std::int32_t sceneGroupOf(std::int32_t index)
{
    const auto scene =
        Archive::ConstObjectPtr<StaticScene>::find(static_cast<Archive::ObjectId>(index));
    return scene ? static_cast<std::int32_t>(scene->secondNumber()) : -1;
}

constexpr std::uint8_t releaseInStartedGroup = 0x10;

void releaseFirst(const TriggerEvent& event, const TriggerActionData& data, std::int32_t group)
{
    if (!data.releaseFirst)
        return;
    releaseAll(static_cast<std::uint64_t>(event.time),
               static_cast<std::int32_t>(data.releaseFadeTime), data.releaseFlags,
               (data.releaseFlags & releaseInStartedGroup) != 0 ? group : data.releaseGroup);
}

std::int32_t percentOf(std::int32_t fraction)
{
    return static_cast<std::int32_t>((static_cast<std::int64_t>(fraction) * 100 + 0x8000) >> 16);
}

QByteArray durationText(std::int64_t milliseconds)
{
    return formatDuration(static_cast<int>(milliseconds), 2).toUtf8();
}

void setRate(const TriggerEvent& event, const TriggerActionData& data, std::int32_t index)
{
    auto rate = static_cast<std::int32_t>(data.rate);
    if (data.rateVariable != noTimelineVariable) {
        if (data.rateVariable >= event.variables.size()) {
            timelineLine(ScriptApi::normalLogLevel,
                         "ACTION Set Timeline Rate: Insufficient captured variables to set rate");
            return;
        }
        const char* error = nullptr;
        if (!event.variables[data.rateVariable].toFraction(rate, &error)) {
            timelineLine(ScriptApi::normalLogLevel,
                         "ACTION Set Timeline Rate: Variable type unsuitable for setting rate (%s)",
                         error ? error : "");
            return;
        }
        if (rate < 0)
            rate = 0;
    }
    PlaybackAPI::setTimelineRate(index, static_cast<std::uint64_t>(event.time), rate);
    timelineLine(ScriptApi::extendedLogLevel, "ACTION Set Timeline Rate: %s to %d%%",
                 timelineName(index).constData(), percentOf(rate));
}

enum PositionKind : std::uint8_t { TimePosition = 0, FractionPosition = 1, FlagPosition = 2 };

void setTimePosition(const TriggerEvent& event, std::int32_t index, std::int64_t position)
{
    const auto timeline =
        Archive::ConstObjectPtr<Timeline>::find(static_cast<Archive::ObjectId>(index));
    if (!timeline)
        return; // nothing to limit the position by: the action is skipped
    const std::int64_t length = timeline->getLength() / 10;
    if (position > length) {
        const bool looping = (timeline->options().flags & TimelinePlayback::loopFlag) != 0;
        position = looping ? (length == 0 ? 0 : position % length) : length;
    }
    PlaybackAPI::setTimelinePosition(index, static_cast<std::uint64_t>(event.time),
                                     static_cast<std::int32_t>(position));
    timelineLine(ScriptApi::extendedLogLevel, "ACTION Set Timeline Position: %s to %s",
                 timelineName(index).constData(), durationText(position * 10).constData());
}

void setFractionPosition(const TriggerEvent& event, std::int32_t index, std::int32_t fraction)
{
    fraction = std::clamp<std::int32_t>(fraction, 0, 0x10000);
    PlaybackAPI::setTimelinePositionFraction(index, static_cast<std::uint64_t>(event.time),
                                             fraction);
    timelineLine(ScriptApi::extendedLogLevel, "ACTION Set Timeline Position: %s to %d%%",
                 timelineName(index).constData(), percentOf(fraction));
}

void setPosition(const TriggerEvent& event, const TriggerActionData& data, std::int32_t index)
{
    if (data.positionVariable != noTimelineVariable) {
        if (data.positionVariable >= event.variables.size()) {
            timelineLine(ScriptApi::normalLogLevel, "ACTION Set Timeline Position: Insufficient "
                                                    "captured variables to set position");
            return;
        }
        std::int32_t value = 0;
        const char* error = nullptr;
        if (!event.variables[data.positionVariable].toFraction(value, &error)) {
            timelineLine(ScriptApi::normalLogLevel,
                         "ACTION Set Timeline Position: Variable type unsuitable for setting "
                         "position (%s)",
                         error ? error : "");
            return;
        }
        if (data.positionKind == TimePosition)
            setTimePosition(event, index, static_cast<std::int64_t>(value) * 100 / 0x10000);
        else if (data.positionKind == FractionPosition)
            setFractionPosition(event, index, value);
        return;
    }
    switch (data.positionKind) {
    case TimePosition:
        setTimePosition(event, index, data.positionValue);
        return;
    case FractionPosition:
        setFractionPosition(event, index, data.positionValue);
        return;
    case FlagPosition: {
        const auto timeline =
            Archive::ConstObjectPtr<Timeline>::find(static_cast<Archive::ObjectId>(index));
        const std::int32_t flagTime =
            timeline ? timeline->getFlagTime(static_cast<std::uint32_t>(data.positionValue))
                     : Timeline::noTime;
        if (flagTime == Timeline::noTime) {
            const QByteArray name =
                (QString::number(timeline ? timeline->userObjectId().number() : 0) +
                 QStringLiteral(": ") + timelineDisplayName(static_cast<std::uint32_t>(index)))
                    .toUtf8();
            timelineLine(ScriptApi::normalLogLevel,
                         "ACTION Set Timeline Position: Flag does not exist for timeline (%s)",
                         name.constData());
            return;
        }
        PlaybackAPI::setTimelinePosition(index, static_cast<std::uint64_t>(event.time),
                                         flagTime / 10);
        timelineLine(ScriptApi::extendedLogLevel, "ACTION Set Timeline Position: %s to %s",
                     timelineName(index).constData(), durationText(flagTime).constData());
        return;
    }
    default:
        timelineLine(ScriptApi::normalLogLevel,
                     "ACTION Set Timeline Position: No suitable position for to set timeline "
                     "position");
        return;
    }
}

} // namespace

void releaseAll(std::uint64_t time, std::int32_t fade, std::uint8_t flags, std::int32_t group)
{
    if ((flags & releaseInStartedGroup) != 0 && group == -1)
        return;
    const bool timelines = (flags & 0x01) != 0;
    const bool scenes = (flags & 0x02) != 0;
    const bool notInGroup = (flags & 0x08) != 0;
    const char* kind = timelines && scenes ? "Timelines and Scenes"
                       : timelines         ? "Timelines"
                       : scenes            ? "Scenes"
                                           : "";
    if ((flags & 0x1C) != 0) {
        PlaybackAPI::releaseAll(time, fade, group, notInGroup, timelines, scenes);
        timelineLine(ScriptApi::normalLogLevel, "ACTION Release All %s %sin group %s", kind,
                     notInGroup ? "not " : "",
                     getPlaybackGroupUserName(static_cast<std::uint32_t>(group), false)
                         .toUtf8()
                         .constData());
        return;
    }
    PlaybackAPI::releaseAllUngrouped(time, fade, timelines, scenes);
    timelineLine(ScriptApi::normalLogLevel, "ACTION Release All %s", kind);
}

bool runTimelineAction(const TriggerEvent& event, const TriggerActionData& data)
{
    const auto time = static_cast<std::uint64_t>(event.time);
    if (data.type() == ACTION_RELEASE_ALL_TIMELINES) {
        releaseAll(time, static_cast<std::int32_t>(data.releaseFadeTime), data.releaseFlags,
                   data.releaseGroup);
        return true;
    }
    if (timelineActionName(data.type()) == nullptr)
        return false;
    const std::optional<std::int32_t> target = selectPlaybackTarget(event, data);
    if (!target)
        return true;
    const std::int32_t index = *target;
    const unsigned int level = ScriptApi::normalLogLevel;
    switch (data.type()) {
    case ACTION_START_TIMELINE:
        releaseFirst(event, data, timelineGroupOf(index));
        PlaybackAPI::startTimeline(index, time);
        timelineLine(level, "ACTION Start Timeline %s", timelineName(index).constData());
        break;
    case ACTION_RELEASE_TIMELINE:
        PlaybackAPI::releaseTimeline(index, data.fadeTime, time);
        timelineLine(level, "ACTION Release Timeline %s", timelineName(index).constData());
        break;
    case ACTION_TOGGLE_TIMELINE:
        timelineLine(level,
                     PlaybackAPI::toggleTimeline(index, data.fadeTime, time)
                         ? "ACTION Start Timeline %s"
                         : "ACTION Release Timeline %s",
                     timelineName(index).constData());
        break;
    case ACTION_PAUSE_TIMELINE:
        PlaybackAPI::pauseTimeline(index, time);
        timelineLine(level, "ACTION Pause Timeline %s", timelineName(index).constData());
        break;
    case ACTION_RESUME_TIMELINE:
        PlaybackAPI::resumeTimeline(index, time);
        timelineLine(level, "ACTION Resume Timeline %s", timelineName(index).constData());
        break;
    case ACTION_SET_TIMELINE_RATE:
        setRate(event, data, index);
        break;
    case ACTION_SET_TIMELINE_POSITION:
        setPosition(event, data, index);
        break;
    case ACTION_START_SCENE:
        releaseFirst(event, data, sceneGroupOf(index));
        PlaybackAPI::startStaticScene(index, time);
        timelineLine(level, "ACTION Start Scene %s", sceneName(index).constData());
        break;
    case ACTION_RELEASE_SCENE:
        PlaybackAPI::releaseStaticScene(index, data.fadeTime, time);
        timelineLine(level, "ACTION Release Scene %s", sceneName(index).constData());
        break;
    case ACTION_TOGGLE_SCENE:
        timelineLine(level,
                     PlaybackAPI::toggleStaticScene(index, time, data.fadeTime)
                         ? "ACTION Start Scene %s"
                         : "ACTION Release Scene %s",
                     sceneName(index).constData());
        break;
    default:
        break;
    }
    return true;
}

} // namespace TriggerActions
