#include "script/api/script_object_lookups.h"

#include "script/api/group.h"
#include "script/api/hju.h"
#include "script/api/muv.h"
#include "script/api/override.h"
#include "script/api/playback_group.h"
#include "script/api/script_api_support.h"
#include "script/api/static_scene.h"
#include "script/api/timeline.h"
#include "script/api/touch_device.h"
#include "script/api/universe.h"
#include "script/lua_controller.h"
#include "script/user_api_log.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_log_levels.h"
#include "script/lua/script_value_readers.h"

#include "components/lx_engine/playback/playback_api.h"
#include "model/object_display_names.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/remote_device.h"
#include "protocols/device_types.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <lua.hpp>

namespace ScriptApi {

namespace {

std::int32_t userNumber(lua_State* L, int index)
{
    // A real beyond what a script value holds (16.16) would be cut to another object's number.
    if (lua_type(L, index) == LUA_TNUMBER && !lua_isinteger(L, index)) {
        const lua_Number value = lua_tonumber(L, index);
        if (!(value > -32768.0f && value < 32768.0f))
            luaL_argerror(L, index, "number out of range");
    }
    return requireInt(L, argument(L, index));
}

QByteArray bracketed(std::int32_t number)
{
    return " [" + QByteArray::number(number) + ']';
}

} // namespace

int getScene(lua_State* L)
{
    const std::int32_t number = userNumber(L, 1);
    const std::int32_t id = PlaybackAPI::getSceneIndex(static_cast<std::uint32_t>(number));
    if (id < 0 || !Archive::ConstObjectPtr<::StaticScene>::find(static_cast<std::uint32_t>(id))) {
        logRefusal("Could not match argument to a scene in get_scene." + bracketed(number));
        lua_pushnil(L);
        return 1;
    }
    LuaBind::push(L, StaticScene(id, staticSceneDisplayName(std::uint32_t(id)).toUtf8(), L));
    return 1;
}

int getTimeline(lua_State* L)
{
    const std::int32_t number = userNumber(L, 1);
    const std::int32_t id = PlaybackAPI::getTimelineIndex(static_cast<std::uint32_t>(number));
    if (id < 0 || !Archive::ConstObjectPtr<::Timeline>::find(static_cast<std::uint32_t>(id))) {
        logRefusal("Could not match argument to a timeline in get_timeline." + bracketed(number));
        lua_pushnil(L);
        return 1;
    }
    LuaBind::push(L, Timeline(id, timelineDisplayName(std::uint32_t(id)).toUtf8(), L));
    return 1;
}

namespace {

// A user-number map's id, or nil after the verbose "No %s found for user number %d" line.
bool mapped(lua_State* L, std::int32_t id, const char* kind, std::int32_t number)
{
    if (id != -1)
        return true;
    logApi(UserApi::verboseLevel,
           QByteArray("No ") + kind + " found for user number " + QByteArray::number(number));
    lua_pushnil(L);
    return false;
}

} // namespace

int getGroup(lua_State* L)
{
    const std::int32_t number = userNumber(L, 1);
    const std::int32_t id = PlaybackAPI::getGroupIndex(static_cast<std::uint32_t>(number));
    if (mapped(L, id, "group", number))
        LuaBind::push(L, Group(id));
    return 1;
}

int getFixtureOverride(lua_State* L)
{
    const std::int32_t number = userNumber(L, 1);
    const std::int32_t id = PlaybackAPI::getFixtureIndex(static_cast<std::uint32_t>(number));
    if (mapped(L, id, "fixture", number))
        LuaBind::push(L, Override(id, number, UserApi::OverrideKind::Fixture));
    return 1;
}

int getGroupOverride(lua_State* L)
{
    const std::int32_t number = userNumber(L, 1);
    const std::int32_t id = PlaybackAPI::getGroupIndex(static_cast<std::uint32_t>(number));
    if (mapped(L, id, "group", number))
        LuaBind::push(L, Override(id, number, UserApi::OverrideKind::Group));
    return 1;
}

int getPlaybackGroup(lua_State* L)
{
    const std::int32_t number = userNumber(L, 1);
    const std::int32_t id = PlaybackAPI::getPlaybackGroupIndex(static_cast<std::uint32_t>(number));
    if (mapped(L, id, "playback group", number))
        LuaBind::push(L, PlaybackGroup(id));
    return 1;
}

// Pushes a list table of the numbers.
namespace {

void pushNumbers(lua_State* L, const std::vector<std::uint32_t>& numbers)
{
    lua_createtable(L, static_cast<int>(numbers.size()), 0);
    lua_Integer key = 1;
    for (const std::uint32_t number : numbers) {
        lua_pushinteger(L, static_cast<lua_Integer>(number));
        lua_rawseti(L, -2, key++);
    }
}

} // namespace

int getPlaybackGroups(lua_State* L)
{
    std::vector<std::uint32_t> numbers;
    for (Archive::ObjectIterator<::PlaybackGroup> it; it.next();)
        numbers.push_back(it.get()->userObjectId().number());
    pushNumbers(L, numbers);
    return 1;
}

int getScenes(lua_State* L)
{
    pushNumbers(L, getUserNumbersFilteredByPlaybackGroup<::StaticScene>(argument(L, 1)));
    return 1;
}

int getTimelines(lua_State* L)
{
    pushNumbers(L, getUserNumbersFilteredByPlaybackGroup<::Timeline>(argument(L, 1)));
    return 1;
}

namespace {

template <std::uint16_t kind> int getPlainUniverse(lua_State* L)
{
    findUniverse(kind, userNumber(L, 1), L);
    return 1;
}

} // namespace

int getDmxUniverse(lua_State* L)
{
    return getPlainUniverse<1>(L);
}

int getArtnetUniverse(lua_State* L)
{
    return getPlainUniverse<4>(L);
}

int getDravelinkUniverse(lua_State* L)
{
    return getPlainUniverse<2>(L);
}

int getSacnUniverse(lua_State* L)
{
    return getPlainUniverse<16>(L);
}

int getKinetUniverse(lua_State* L)
{
    const std::int32_t supply = userNumber(L, 1);
    const std::int32_t port = userNumber(L, 2);
    const std::int32_t supplyId = LuaController::instance().findKinetIndex(supply);
    const std::int32_t index = LuaController::instance().findUniverseIndex(
        {8, static_cast<std::uint32_t>(supplyId), static_cast<std::uint16_t>(port - 1)});
    if (index == -1) {
        logRefusal("Could not match arguments to a KiNET universe [" + QByteArray::number(supply) +
                   '/' + QByteArray::number(port) + "].");
        lua_pushnil(L);
    } else {
        LuaBind::push(L, Universe(index));
    }
    return 1;
}

int getFqwUniverse(lua_State* L)
{
    const std::int32_t type = userNumber(L, 1);
    const std::int32_t number = userNumber(L, 2);
    const std::int32_t port = userNumber(L, 3);
    findFqwUniverse(static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(number), port, L);
    return 1;
}

namespace {

// The device key: the type in the low byte, the number above it.
std::uint16_t deviceKey(lua_State* L, int typeIndex, int numberIndex)
{
    const std::int32_t type = userNumber(L, typeIndex);
    const std::int32_t number = userNumber(L, numberIndex);
    return static_cast<std::uint16_t>((type & 0xFF) | ((number & 0xFF) << 8));
}

} // namespace

int getMuv(lua_State* L)
{
    LuaBind::push(L, MUV(deviceKey(L, 1, 2)));
    return 1;
}

int getTouchDevice(lua_State* L)
{
    LuaBind::push(L, TouchDevice(deviceKey(L, 1, 2)));
    return 1;
}

int getHju(lua_State* L)
{
    const std::int32_t number = userNumber(L, 1);
    LuaBind::push(
        L, HJU(static_cast<std::uint16_t>(static_cast<std::uint32_t>(number) * 256u + 104u)));
    return 1;
}

template <typename T>
std::vector<std::uint32_t> getUserNumbersFilteredByPlaybackGroup(const Variant& group)
{
    const bool byName = group.isString();
    const bool any = group.kind() == Variant::Empty;
    const std::int32_t wantedNumber = any || byName ? 0 : intOr(group, 0);
    const char* wantedName = byName ? stringOr(group, "") : "";
    std::vector<std::uint32_t> numbers;
    for (Archive::ObjectIterator<T> it; it.next();) {
        const std::int32_t groupId = std::is_same_v<T, ::StaticScene>
                                         ? playbackGroupOfScene(std::int32_t(it.id()))
                                         : playbackGroupOfTimeline(std::int32_t(it.id()));
        bool keep = any;
        if (!any && groupId != -1) {
            if (byName) {
                keep =
                    getPlaybackGroupUserName(std::uint32_t(groupId), false).toUtf8() == wantedName;
            } else {
                const auto playbackGroup =
                    Archive::ConstObjectPtr<::PlaybackGroup>::find(std::uint32_t(groupId));
                keep = playbackGroup &&
                       std::int32_t(playbackGroup->userObjectId().number()) == wantedNumber;
            }
        }
        if (keep)
            numbers.push_back(it.get()->userObjectId().number());
    }
    return numbers;
}

template std::vector<std::uint32_t>
getUserNumbersFilteredByPlaybackGroup<::StaticScene>(const Variant& group);
template std::vector<std::uint32_t>
getUserNumbersFilteredByPlaybackGroup<::Timeline>(const Variant& group);

void findUniverse(std::uint16_t kind, std::int32_t number, lua_State* L)
{
    const bool fromOne = kind == 1 || kind == 2 || kind == 16;
    const std::int32_t index = LuaController::instance().findUniverseIndex(
        {kind, static_cast<std::uint32_t>(fromOne ? number - 1 : number), 0});
    if (index == -1) {
        logRefusal("Could not match index to a universe" + bracketed(number) + '.');
        lua_pushnil(L);
        return;
    }
    LuaBind::push(L, Universe(index));
}

void findFqwUniverse(std::uint8_t deviceType, std::uint8_t deviceNumber, std::int32_t port,
                     lua_State* L)
{
    lua_pushnil(L);
    if (deviceType != 109 && deviceType != 110 && deviceType != 114) {
        logRefusal("Invalid FQW type" + bracketed(deviceType) + '.');
        return;
    }
    const std::int32_t deviceId =
        LuaController::instance().findRemoteDevice(deviceType, deviceNumber);
    if (deviceId == -1) {
        logRefusal("Invalid FQW number" + bracketed(deviceNumber) + '.');
        return;
    }
    if (port < 1 || port > remoteDeviceDmxOutputCount(deviceType)) {
        logRefusal("Invalid FQW port" + bracketed(port) + '.');
        return;
    }
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(std::uint32_t(deviceId));
    const std::uint16_t kind = device && device->portMode() == 1 ? 256 : 128;
    const std::int32_t index = LuaController::instance().findUniverseIndex(
        {kind, static_cast<std::uint32_t>(deviceId), static_cast<std::uint16_t>(port - 1)});
    if (index == -1) {
        logRefusal("Could not match arguments to an FQW universe [" +
                   QByteArray::number(deviceNumber) + '/' + QByteArray::number(port) + "].");
        return;
    }
    lua_pop(L, 1);
    LuaBind::push(L, Universe(index));
}

} // namespace ScriptApi
