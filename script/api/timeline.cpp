#include "script/api/timeline.h"

#include "script/api/playback_group.h"
#include "script/api/script_api_support.h"
#include "script/user_api.h"
#include "script/user_api_log.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_value_readers.h"

#include "components/lx_engine/playback/playback_api.h"
#include "model/programming/timeline.h"

#include "archive/object_access.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>

namespace ScriptApi {

namespace {

constexpr std::uint32_t timelineArray = 14;
const UserApi::Caller scriptCaller = UserApi::ScriptApiCaller{};

std::int32_t timelineId(lua_State* L)
{
    return LuaBind::checkClass<Timeline>(L, 1)->id;
}

std::int32_t timelineFade(lua_State* L)
{
    return centisecondsOr(argument(L, 2), UserApi::defaultTime);
}

int timelineStart(lua_State* L)
{
    UserApi::startTimeline(timelineId(L), eventTime(), scriptCaller);
    return 0;
}

int timelineRelease(lua_State* L)
{
    const std::int32_t id = timelineId(L);
    UserApi::releaseTimeline(id, timelineFade(L), eventTime(), scriptCaller);
    return 0;
}

int timelineToggle(lua_State* L)
{
    const std::int32_t id = timelineId(L);
    UserApi::toggleTimeline(id, timelineFade(L), eventTime(), scriptCaller);
    return 0;
}

int timelinePause(lua_State* L)
{
    UserApi::pauseTimeline(timelineId(L), eventTime(), scriptCaller);
    return 0;
}

int timelineResume(lua_State* L)
{
    UserApi::resumeTimeline(timelineId(L), eventTime(), scriptCaller);
    return 0;
}

// 16.16 from a float fraction, saturated.
std::int32_t fixedFraction(float fraction)
{
    return Variant::fixedFromFloat(static_cast<double>(fraction));
}

int timelineSetRate(lua_State* L)
{
    const std::int32_t id = timelineId(L);
    const std::int32_t rate = std::max(0, fixedFraction(requireFraction(L, argument(L, 2))));
    UserApi::setTimelineRate(id, rate, eventTime(), scriptCaller);
    return 0;
}

void moveRelative(lua_State* L, std::int32_t id, int valueIndex)
{
    const std::int32_t fraction =
        std::clamp(fixedFraction(requireFraction(L, argument(L, valueIndex))), 0, 0x10000);
    UserApi::setTimelinePositionFraction(id, fraction, eventTime(), scriptCaller);
}

// Seconds (a numeric string counts, anything else is 0) as hundredths, truncated and saturated.
std::int32_t absoluteHundredths(lua_State* L, int index)
{
    const double seconds =
        lua_isnumber(L, index) ? static_cast<double>(lua_tonumber(L, index)) : 0.0;
    const double hundredths = std::trunc(seconds * 100.0);
    if (!(hundredths == hundredths))
        return 0;
    return static_cast<std::int32_t>(std::clamp(hundredths, -2147483648.0, 2147483647.0));
}

int timelineSetPosition(lua_State* L)
{
    const std::int32_t id = timelineId(L);
    const int count = lua_gettop(L);
    if (count == 2) {
        moveRelative(L, id, 2);
        return 0;
    }
    if (count != 3)
        return raisePlain(L, "Invalid argument count");
    if (!lua_isnumber(L, 2))
        return raisePlain(L, "Unexpected reference type");
    const double type = static_cast<double>(lua_tonumber(L, 2));
    switch (type == std::trunc(type) ? static_cast<int>(type) : -1) {
    case Timeline::FLAG: {
        // A value without a text (nil, a table) names no flag: nothing to move to.
        std::size_t length = 0;
        const char* text = lua_isstring(L, 3) ? lua_tolstring(L, 3, &length) : nullptr;
        if (text)
            UserApi::setTimelinePositionToFlag(id, QByteArray(text, static_cast<int>(length)),
                                               eventTime(), scriptCaller);
        return 0;
    }
    case Timeline::ABSOLUTE:
        UserApi::setTimelinePosition(id, absoluteHundredths(L, 3), eventTime(), scriptCaller);
        return 0;
    case Timeline::RELATIVE:
        moveRelative(L, id, 3);
        return 0;
    default:
        return raisePlain(L, "Unexpected reference type");
    }
}

int timelineSetDefaultSource(lua_State* L)
{
    UserApi::setTimelineRealtimeSource(timelineId(L), false, scriptCaller);
    return 0;
}

int timelineSetTimecodeSource(lua_State* L)
{
    const std::int32_t id = timelineId(L);
    const std::int32_t bus = requireInt(L, argument(L, 2));
    const std::int32_t parameter = intOr(argument(L, 3), 0);
    if (bus == 0) {
        logRefusal("Invalid timecode bus passed to set_timecode_bus [0]");
        return 0;
    }
    UserApi::setTimelineTimecodeSource(id, static_cast<std::uint8_t>(bus & 0xFF), parameter / 10,
                                       scriptCaller);
    return 0;
}

int timelineSetAudioSource(lua_State* L)
{
    const std::int32_t id = timelineId(L);
    const std::int32_t bus = requireInt(L, argument(L, 2));
    const std::int32_t band = requireInt(L, argument(L, 3));
    const std::int32_t channel = requireInt(L, argument(L, 4));
    const bool peak = boolOr(argument(L, 5), false);
    if (bus == 0) {
        logRefusal("Invalid audio bus passed to set_audio_bus [0]");
        return 0;
    }
    if (channel >= 3) {
        logRefusal("Invalid channel passed to set_audio_bus [" + QByteArray::number(channel) + ']');
        return 0;
    }
    UserApi::setTimelineAudioSource(
        id, static_cast<std::uint8_t>(bus & 0xFF), static_cast<std::uint16_t>(band),
        static_cast<std::uint16_t>(channel), peak ? 1 : 0, scriptCaller);
    return 0;
}

int timelineState(lua_State* L)
{
    const std::int32_t id = timelineId(L);
    lua_Integer state = 0;
    if (!PlaybackAPI::isTimelineActive(id))
        state = PlaybackAPI::isTimelineReleased(id) ? 4 : 0;
    else if (PlaybackAPI::isTimelinePaused(id))
        state = 2;
    else
        state = PlaybackAPI::isTimelineRunning(id) ? 1 : 3;
    lua_pushinteger(L, state);
    return 1;
}

template <bool (*query)(std::int32_t)> int timelineFlag(lua_State* L)
{
    lua_pushboolean(L, query(timelineId(L)));
    return 1;
}

int timelineGroup(lua_State* L)
{
    pushPlaybackGroupName(L, playbackGroupOfTimeline(timelineId(L)));
    return 1;
}

int timelineGroupNumber(lua_State* L)
{
    pushPlaybackGroupNumber(L, playbackGroupOfTimeline(timelineId(L)));
    return 1;
}

int timelineName(lua_State* L)
{
    pushText(L, LuaBind::checkClass<Timeline>(L, 1)->name);
    return 1;
}

// Engine hundredths as milliseconds, saturated to the Lua integer.
void pushMilliseconds(lua_State* L, std::int32_t hundredths)
{
    const std::int64_t ms = std::int64_t(hundredths) * 10;
    lua_pushinteger(L,
                    static_cast<lua_Integer>(std::clamp<std::int64_t>(ms, INT32_MIN, INT32_MAX)));
}

int timelineLength(lua_State* L)
{
    pushMilliseconds(L, PlaybackAPI::getTimelineLength(timelineId(L)));
    return 1;
}

int timelinePosition(lua_State* L)
{
    pushMilliseconds(L, PlaybackAPI::getTimelinePosition(timelineId(L)));
    return 1;
}

int timelineTimeOffset(lua_State* L)
{
    pushMilliseconds(L, PlaybackAPI::getTimelineTimeOffset(timelineId(L)));
    return 1;
}

int timelineSourceBus(lua_State* L)
{
    lua_pushinteger(L, PlaybackAPI::getTimelineSource(timelineId(L)));
    return 1;
}

int timelineTimecodeFormat(lua_State* L)
{
    lua_pushliteral(L, "Unknown");
    return 1;
}

int timelineAudioBand(lua_State* L)
{
    lua_pushinteger(L, PlaybackAPI::getTimelineAudioBand(timelineId(L)));
    return 1;
}

int timelineAudioChannel(lua_State* L)
{
    lua_pushinteger(L, PlaybackAPI::getTimelineAudioChannel(timelineId(L)));
    return 1;
}

int timelinePriority(lua_State* L)
{
    const auto timeline =
        Archive::ConstObjectPtr<::Timeline>::find(static_cast<std::uint32_t>(timelineId(L)));
    lua_pushinteger(L, timeline ? timeline->options().value1 : 0);
    return 1;
}

int timelineCustomProperties(lua_State* L)
{
    customPropertiesTable(timelineArray, timelineId(L), L);
    return 1;
}

int timelineStartReleaseOthers(lua_State* L)
{
    const std::int32_t id = timelineId(L);
    releaseOthers(L, playbackGroupOfTimeline(id), false);
    UserApi::startTimeline(id, eventTime(), scriptCaller);
    return 0;
}

void registerAllVersions(LuaBind::Class<Timeline>& c)
{
    c.method("start", &timelineStart)
        .method("pause", &timelinePause)
        .method("resume", &timelineResume)
        .method("set_default_source", &timelineSetDefaultSource)
        .method("set_timecode_source", &timelineSetTimecodeSource)
        .method("set_audio_source", &timelineSetAudioSource)
        .getter("name", &timelineName)
        .getter("length", &timelineLength)
        .getter("source_bus", &timelineSourceBus)
        .getter("timecode_format", &timelineTimecodeFormat)
        .getter("audio_band", &timelineAudioBand)
        .getter("audio_channel", &timelineAudioChannel)
        .getter("audio_peak", &timelineFlag<&PlaybackAPI::hasTimelineAudioPeak>)
        .getter("time_offset", &timelineTimeOffset)
        .getter("position", &timelinePosition)
        .getter("priority", &timelinePriority);
}

} // namespace

void Timeline::registerClass(const LuaBind::Namespace& target, int version)
{
    LuaBind::Class<Timeline> c(target.state(), "Timeline");
    registerAllVersions(c);
    if (version == 0) {
        c.method("stop", &timelineRelease)
            .getter("is_onstage", &timelineFlag<&PlaybackAPI::isTimelineOnstage>)
            .getter("is_active", &timelineFlag<&PlaybackAPI::isTimelineActive>)
            .getter("is_running", &timelineFlag<&PlaybackAPI::isTimelineRunning>)
            .getter("is_released", &timelineFlag<&PlaybackAPI::isTimelineReleased>)
            .getter("is_halted", &timelineFlag<&PlaybackAPI::isTimelinePaused>);
    } else {
        c.method("release", &timelineRelease)
            .method("toggle", &timelineToggle)
            .method("set_rate", &timelineSetRate)
            .method("set_position", &timelineSetPosition)
            .getter("state", &timelineState)
            .getter("onstage", &timelineFlag<&PlaybackAPI::isTimelineOnstage>)
            .getter("group", &timelineGroup)
            .constant("NONE", 0)
            .constant("RUNNING", 1)
            .constant("PAUSED", 2)
            .constant("HOLDING_AT_END", 3)
            .constant("RELEASED", 4);
    }
    if (version >= 4)
        c.getter("custom_properties", &timelineCustomProperties);
    if (version >= 9)
        c.constant("RELATIVE", RELATIVE)
            .constant("ABSOLUTE", ABSOLUTE)
            .constant("FLAG", FLAG)
            .method("start_release_others", &timelineStartReleaseOthers);
    if (version >= 11)
        c.getter("group_num", &timelineGroupNumber);
    c.end(target);
}

} // namespace ScriptApi
