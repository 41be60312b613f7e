#include "script/api/script_api_support.h"

#include "script/lua_controller.h"

#include "script/lua/script_log_levels.h"
#include "script/lua/script_value_readers.h"

#include "components/lx_engine/playback/playback_api.h"
#include "io/trigger_event.h"
#include "model/custom_properties.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "zelkor_core/logging.h"

#include "archive/object_access.h"

#include <lua.hpp>

namespace ScriptApi {

Variant argument(lua_State* L, int index)
{
    if (index > lua_gettop(L))
        return Variant();
    return Variant::fromLua(L, index);
}

std::int32_t requireFixedFraction(lua_State* L, const Variant& value)
{
    std::int32_t fraction = 0;
    if (!value.toFraction(fraction))
        requireFraction(L, value); // raises
    return fraction;
}

std::uint64_t eventTime()
{
    if (const TriggerEvent* event = LuaController::instance().currentEvent())
        return static_cast<std::uint64_t>(event->time);
    return PlaybackAPI::getCurrentTime();
}

void logApi(unsigned int level, const QByteArray& text)
{
    gDebugLog(controllerApiLogCategory, level, "%s%s", scriptLogPrefix(), text.constData());
}

void logRefusal(const QByteArray& text)
{
    logApi(normalLogLevel, text);
}

namespace {

std::int32_t existingGroup(std::uint32_t groupId)
{
    if (groupId == 0xFFFFFFFFu || !Archive::ConstObjectPtr<::PlaybackGroup>::find(groupId))
        return -1;
    return static_cast<std::int32_t>(groupId);
}

} // namespace

std::int32_t playbackGroupOfScene(std::int32_t sceneId)
{
    const auto scene =
        Archive::ConstObjectPtr<StaticScene>::find(static_cast<std::uint32_t>(sceneId));
    return scene ? existingGroup(scene->secondNumber()) : -1;
}

std::int32_t playbackGroupOfTimeline(std::int32_t timelineId)
{
    const auto timeline =
        Archive::ConstObjectPtr<::Timeline>::find(static_cast<std::uint32_t>(timelineId));
    return timeline ? existingGroup(timeline->scopeWord()) : -1;
}

void pushPlaybackGroupNumber(lua_State* L, std::int32_t groupId)
{
    const auto group =
        groupId < 0
            ? Archive::ConstObjectPtr<::PlaybackGroup>()
            : Archive::ConstObjectPtr<::PlaybackGroup>::find(static_cast<std::uint32_t>(groupId));
    if (group)
        lua_pushinteger(L, static_cast<lua_Integer>(group->userObjectId().number()));
    else
        lua_pushnil(L);
}

void pushPlaybackGroupName(lua_State* L, std::int32_t groupId)
{
    const QByteArray name =
        groupId < 0 ? QByteArray()
                    : getPlaybackGroupUserName(static_cast<std::uint32_t>(groupId), false).toUtf8();
    pushText(L, name);
}

void customPropertiesTable(std::uint32_t typedArray, std::int32_t objectId, lua_State* L)
{
    lua_newtable(L);
    const auto record =
        Archive::ConstObjectPtr<CustomProperties>::find(CustomProperties::singletonId);
    if (!record)
        return;
    const CustomProperties::NamedValues values =
        record->valuesOf(typedArray, static_cast<std::uint32_t>(objectId));
    for (const auto& [name, value] : values) {
        pushText(L, name.toUtf8());
        pushText(L, value.toUtf8());
        lua_rawset(L, -3);
    }
}

void pushText(lua_State* L, const QByteArray& text)
{
    lua_pushlstring(L, text.constData(), static_cast<std::size_t>(text.size()));
}

int raisePlain(lua_State* L, const char* message)
{
    lua_pushstring(L, message);
    return lua_error(L);
}

int answerNil(lua_State* L)
{
    lua_pushnil(L);
    return 1;
}

int answerFalse(lua_State* L)
{
    lua_pushboolean(L, 0);
    return 1;
}

int answerZero(lua_State* L)
{
    lua_pushinteger(L, 0);
    return 1;
}

int noEffect(lua_State*)
{
    return 0;
}

} // namespace ScriptApi
