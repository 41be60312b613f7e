#include "script/user_api.h"

#include "script/user_api_log.h"

#include "components/lx_engine/playback/playback_api.h"
#include "components/lx_engine/playback/text_generator.h"
#include "model/object_display_names.h"
#include "model/programming/playback_group.h"
#include "model/programming/timeline.h"
#include "model/target_key_texts.h"
#include "model/timecode_bus_runtime.h"
#include "output/universe_display_texts.h"

#include "archive/object_access.h"

#include <limits>

namespace UserApi {

namespace {

QByteArray sceneName(std::int32_t sceneId)
{
    return utf8(staticSceneDisplayName(std::uint32_t(sceneId)));
}

QByteArray timelineName(std::int32_t timelineId)
{
    return utf8(timelineDisplayName(std::uint32_t(timelineId)));
}

// 16.16 as whole percent: truncated (rates, fractions) or rounded (master levels). Done in 64
// bits, so that no value overflows.
int truncatedPercent(std::int32_t value)
{
    return int((std::int64_t(value) * 100) >> 16);
}

int roundedPercent(std::int32_t value)
{
    return int((std::int64_t(value) * 100 + 0x8000) >> 16);
}

QByteArray number(std::int64_t value)
{
    return QByteArray::number(qlonglong(value));
}

// The kind of an intensity master key by its low byte.
QByteArray masterKindName(std::uint32_t key)
{
    switch (key & 0xFFu) {
    case 1:
        return QByteArrayLiteral("group");
    case 2:
        return QByteArrayLiteral("content target");
    case 3:
        return QByteArrayLiteral("space");
    default:
        return QByteArrayLiteral("unknown");
    }
}

QByteArray floatSeconds(std::int32_t hundredths)
{
    return QByteArray::number(double(float(hundredths) / 100.0f), 'f', 2);
}

// The fade and delay of a master line, divided in single precision.
QByteArray masterTimeText(std::int32_t fade, std::int32_t delay)
{
    QByteArray text;
    if (fade == defaultTime)
        text = " in default time";
    else if (fade != 0)
        text = " in " + floatSeconds(fade) + 's';
    if (delay != 0)
        text += " after " + floatSeconds(delay) + "s delay";
    return text;
}

// The earliest time among the timeline's flags of that name; none when no flag of that name
// has a time.
std::optional<std::int32_t> earliestFlagTime(const Timeline& timeline, const QString& name)
{
    constexpr std::int32_t noTime = std::numeric_limits<std::int32_t>::max();
    std::int32_t best = noTime;
    for (const TimeMarker& flag : timeline.flags()) {
        if (timeline.getFlagName(flag.id) == name)
            best = std::min(best, timeline.getFlagTime(flag.id));
    }
    if (best == noTime)
        return std::nullopt;
    return best;
}

} // namespace

void startScene(std::int32_t sceneId, std::uint64_t eventTime, Caller caller)
{
    PlaybackAPI::startStaticScene(sceneId, eventTime);
    logCommand(controllerApiCategory, normalLevel, caller, "Start scene " + sceneName(sceneId));
}

void releaseScene(std::int32_t sceneId, std::int32_t fade, std::uint64_t eventTime, Caller caller)
{
    PlaybackAPI::releaseStaticScene(sceneId, fade, eventTime);
    logCommand(controllerApiCategory, normalLevel, caller,
               "Release scene " + sceneName(sceneId) + fadeText(fade));
}

void toggleScene(std::int32_t sceneId, std::int32_t fade, std::uint64_t eventTime, Caller caller)
{
    PlaybackAPI::toggleStaticScene(sceneId, eventTime, fade);
    logCommand(controllerApiCategory, normalLevel, caller,
               "Toggle scene " + sceneName(sceneId) + fadeText(fade));
}

void startTimeline(std::int32_t timelineId, std::uint64_t eventTime, Caller caller)
{
    PlaybackAPI::startTimeline(timelineId, eventTime);
    logCommand(controllerApiCategory, normalLevel, caller,
               "Start timeline " + timelineName(timelineId));
}

void releaseTimeline(std::int32_t timelineId, std::int32_t fade, std::uint64_t eventTime,
                     Caller caller)
{
    PlaybackAPI::releaseTimeline(timelineId, fade, eventTime);
    logCommand(ioCategory, normalLevel, caller,
               "Release timeline " + timelineName(timelineId) + fadeText(fade));
}

void toggleTimeline(std::int32_t timelineId, std::int32_t fade, std::uint64_t eventTime,
                    Caller caller)
{
    PlaybackAPI::toggleTimeline(timelineId, fade, eventTime);
    logCommand(controllerApiCategory, normalLevel, caller,
               "Toggle timeline " + timelineName(timelineId) + fadeText(fade));
}

void pauseTimeline(std::int32_t timelineId, std::uint64_t eventTime, Caller caller)
{
    PlaybackAPI::pauseTimeline(timelineId, eventTime);
    logCommand(controllerApiCategory, normalLevel, caller,
               "Pause timeline " + timelineName(timelineId));
}

void resumeTimeline(std::int32_t timelineId, std::uint64_t eventTime, Caller caller)
{
    PlaybackAPI::resumeTimeline(timelineId, eventTime);
    logCommand(controllerApiCategory, normalLevel, caller,
               "Resume timeline " + timelineName(timelineId));
}

void setTimelineRate(std::int32_t timelineId, std::int32_t rate, std::uint64_t eventTime,
                     Caller caller)
{
    PlaybackAPI::setTimelineRate(timelineId, eventTime, rate);
    logCommand(controllerApiCategory, verboseLevel, caller,
               "Set timeline " + timelineName(timelineId) + " rate to " +
                   number(truncatedPercent(rate)) + '%');
}

void setTimelinePositionFraction(std::int32_t timelineId, std::int32_t position,
                                 std::uint64_t eventTime, Caller caller)
{
    PlaybackAPI::setTimelinePositionFraction(timelineId, eventTime, position);
    logCommand(controllerApiCategory, verboseLevel, caller,
               "Set timeline " + timelineName(timelineId) + " position to " +
                   number(truncatedPercent(position)) + '%');
}

void setTimelinePosition(std::int32_t timelineId, std::int32_t position, std::uint64_t eventTime,
                         Caller caller)
{
    PlaybackAPI::setTimelinePosition(timelineId, eventTime, position);
    logCommand(controllerApiCategory, verboseLevel, caller,
               "Set timeline " + timelineName(timelineId) + " position to " +
                   number(std::int64_t(position) * 10) + " milliseconds");
}

void setTimelinePositionToFlag(std::int32_t timelineId, const QByteArray& flagName,
                               std::uint64_t eventTime, Caller caller)
{
    const auto timeline = Archive::findObject<Timeline>(Archive::ObjectId(timelineId));
    if (!timeline)
        return;
    if (const auto time = earliestFlagTime(*timeline, QString::fromUtf8(flagName))) {
        setTimelinePosition(timelineId, *time / 10, eventTime, caller);
        return;
    }
    logCommand(controllerApiCategory, verboseLevel, caller,
               "Failed to find flag \"" + flagName + "\" in timeline " + timelineName(timelineId));
}

void setTimelineRealtimeSource(std::int32_t timelineId, bool realtime, Caller caller)
{
    PlaybackAPI::setTimelineDefaultSource(timelineId, realtime ? 1 : 0);
    logCommand(controllerApiCategory, normalLevel, caller,
               "Set timeline " + timelineName(timelineId) + " to " +
                   (realtime ? "realtime" : "default") + " source");
}

void setTimelineTimecodeSource(std::int32_t timelineId, std::uint8_t source, std::int32_t parameter,
                               Caller caller)
{
    if (source < 100 || source > 111)
        return;
    PlaybackAPI::setTimelineTimecodeSource(timelineId, source, parameter);
    logCommand(controllerApiCategory, normalLevel, caller,
               "Set timeline " + timelineName(timelineId) + " to timecode source " +
                   number(source - 99));
}

void setTimelineAudioSource(std::int32_t timelineId, std::uint8_t source, std::uint16_t channel,
                            std::uint16_t parameter, std::uint8_t parameter2, Caller caller)
{
    if (source < 200 || source > 203)
        return;
    PlaybackAPI::setTimelineAudioSource(timelineId, source, channel, parameter, parameter2 != 0);
    logCommand(controllerApiCategory, normalLevel, caller,
               "Set timeline " + timelineName(timelineId) + " to audio source " +
                   number(source - 199));
}

void pauseAllTimelines(std::uint64_t eventTime, Caller caller)
{
    PlaybackAPI::pauseAllTimelines(eventTime);
    logCommand(controllerApiCategory, normalLevel, caller, "Pause all running timelines");
}

void resumeAllTimelines(std::uint64_t eventTime, Caller caller)
{
    PlaybackAPI::resumeAllTimelines(eventTime);
    logCommand(controllerApiCategory, normalLevel, caller, "Resume all paused timelines");
}

void releaseAll(std::uint64_t eventTime, std::int32_t fade, bool timelines, bool scenes,
                std::int32_t playbackGroup, bool outsideGroup, Caller caller)
{
    QByteArray text = "Release all";
    if (!timelines)
        text += " scenes";
    else if (!scenes)
        text += " timelines";
    if (playbackGroup < 0) {
        PlaybackAPI::releaseAllUngrouped(eventTime, fade, timelines, scenes);
    } else {
        PlaybackAPI::releaseAll(eventTime, fade, playbackGroup, outsideGroup, timelines, scenes);
        text += outsideGroup ? " not in group " : " in group ";
        text += utf8(getPlaybackGroupUserName(std::uint32_t(playbackGroup), false));
    }
    logCommand(controllerApiCategory, normalLevel, caller, text + fadeText(fade));
}

void setOutputEnabled(std::uint16_t outputKind, bool disable, Caller caller)
{
    PlaybackAPI::setOutputKindDisabled(outputKind, disable);
    logCommand(controllerApiCategory, normalLevel, caller,
               (disable ? "Disable " : "Enable ") + utf8(outputProtocolName(outputKind)));
}

void setIntensityMaster(std::uint32_t key, std::uint64_t eventTime, std::int32_t level,
                        std::int32_t fade, std::int32_t delay, Caller caller)
{
    PlaybackAPI::setIntensityMaster(key, eventTime, level, fade, delay);
    logCommand(controllerApiCategory, verboseLevel, caller,
               "Set " + masterKindName(key) + ' ' + utf8(groupFaderKeyText(key)) + " to " +
                   number(roundedPercent(level)) + '%' + masterTimeText(fade, delay));
}

void clearAllOverrides(std::int32_t fade, Caller caller)
{
    PlaybackAPI::clearAllOverrides(fade);
    logCommand(controllerApiCategory, normalLevel, caller, "Clear all overrides" + fadeText(fade));
}

bool setTextSlot(const QByteArray& name, const QByteArray& text, Caller caller, int flags)
{
    Q_UNUSED(flags);
    if (name == "time" || name == "date") {
        logCommand(controllerApiCategory, normalLevel, caller, "Unable to set read-only text slot");
        return false;
    }
    TextGenerator& generator = TextGenerator::instance();
    const QString slotName = QString::fromUtf8(name);
    if (!generator.hasSlot(slotName)) {
        logCommand(controllerApiCategory, normalLevel, caller,
                   "Unable to set invalid text slot " + name);
        return false;
    }
    generator.setSlotValue(slotName, QString::fromUtf8(text));
    logCommand(controllerApiCategory, extendedLevel, caller,
               "Set text slot " + name + " to '" + text + '\'');
    return true;
}

std::optional<QByteArray> getTextSlot(const QByteArray& name, QByteArray& error)
{
    QString value;
    if (!TextGenerator::instance().getSlotValue(QString::fromUtf8(name), value)) {
        error = "Invalid text slot";
        return std::nullopt;
    }
    return value.toUtf8();
}

bool setTimecodeBusEnabled(int bus, std::optional<bool> enable, Caller caller)
{
    const bool on = enable.value_or(true);
    const bool valid = (bus >= 100 && bus <= 111) || (bus >= 200 && bus <= 203);
    if (!valid) {
        logCommand(controllerApiCategory, normalLevel, caller,
                   QByteArray("Unable to ") + (on ? "enable" : "disable") +
                       " timecode bus - invalid bus " + number(bus));
        return false;
    }
    TimecodeBusRuntime::setEnabled(bus, on);
    logCommand(controllerApiCategory, normalLevel, caller,
               QByteArray(on ? "Enable" : "Disable") + " timecode bus " + number(bus) + 's');
    return true;
}

void startSpaceScene(std::int32_t sceneId, std::uint64_t eventTime, Caller caller)
{
    PlaybackAPI::startScene(sceneId, defaultTime, eventTime);
    logCommand(controllerApiCategory, normalLevel, caller,
               "Start scene " + utf8(sceneDisplayName(std::uint32_t(sceneId))));
}

void setSpaceOff(std::int32_t spaceId, std::uint64_t eventTime, Caller caller)
{
    PlaybackAPI::setSpaceOff(spaceId, eventTime);
    logCommand(controllerApiCategory, normalLevel, caller,
               "Set space " + utf8(spaceDisplayName(std::uint32_t(spaceId))) + " off");
}

void activateTag(std::int32_t tagId, std::uint64_t eventTime, Caller caller)
{
    PlaybackAPI::activateTag(tagId, eventTime);
    logCommand(controllerApiCategory, normalLevel, caller,
               "Activate tag " + utf8(tagDisplayName(std::uint32_t(tagId))));
}

PlaybackGroupChoice parsePlaybackGroupName(const char* name, Caller caller)
{
    PlaybackGroupChoice choice;
    if (name == nullptr || *name == '\0')
        return choice;
    if (*name == '!') {
        choice.outside = true;
        ++name;
    }
    choice.index = PlaybackAPI::getPlaybackGroupByName(std::string(name));
    if (choice.index < 0) {
        logCommand(controllerApiCategory, normalLevel, caller,
                   "Invalid group name specified [" + QByteArray(name) + ']');
        choice.index = -1;
        choice.ok = false;
    }
    return choice;
}

} // namespace UserApi
