#include "script/api/override.h"

#include "script/api/script_api_support.h"
#include "script/user_api_log.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_value_readers.h"

#include <lua.hpp>

#include <climits>
#include <initializer_list>

namespace ScriptApi {

namespace {

using Channel = std::int32_t UserApi::OverrideChannels::*;

// Reads the named channels from argument 2 on, then the fade and the crossfade path name.
int setChannels(lua_State* L, std::initializer_list<Channel> channels)
{
    const Override& target = *LuaBind::checkClass<Override>(L, 1);
    UserApi::OverrideChannels data;
    for (Channel member : {&UserApi::OverrideChannels::intensity, &UserApi::OverrideChannels::red,
                           &UserApi::OverrideChannels::green, &UserApi::OverrideChannels::blue,
                           &UserApi::OverrideChannels::temperature})
        data.*member = INT32_MIN;
    int index = 2;
    for (Channel channel : channels)
        data.*channel = requireInt(L, argument(L, index++));
    const std::int32_t fade = centisecondsOr(argument(L, index++), UserApi::defaultTime);
    const Variant path = argument(L, index);
    UserApi::setOverride(static_cast<std::uint32_t>(target.id), target.kind,
                         static_cast<std::uint32_t>(target.number), data, fade,
                         stringOr(path, nullptr), UserApi::ScriptApiCaller{});
    return 0;
}

int overrideSetIrgb(lua_State* L)
{
    return setChannels(L, {&UserApi::OverrideChannels::intensity, &UserApi::OverrideChannels::red,
                           &UserApi::OverrideChannels::green, &UserApi::OverrideChannels::blue});
}

int overrideSetIntensity(lua_State* L)
{
    return setChannels(L, {&UserApi::OverrideChannels::intensity});
}

int overrideSetRed(lua_State* L)
{
    return setChannels(L, {&UserApi::OverrideChannels::red});
}

int overrideSetGreen(lua_State* L)
{
    return setChannels(L, {&UserApi::OverrideChannels::green});
}

int overrideSetBlue(lua_State* L)
{
    return setChannels(L, {&UserApi::OverrideChannels::blue});
}

int overrideSetTemperature(lua_State* L)
{
    return setChannels(L, {&UserApi::OverrideChannels::temperature});
}

int overrideClear(lua_State* L)
{
    const Override& target = *LuaBind::checkClass<Override>(L, 1);
    UserApi::clearOverride(target.id, target.kind, static_cast<std::uint32_t>(target.number),
                           centisecondsOr(argument(L, 2), UserApi::defaultTime),
                           UserApi::ScriptApiCaller{});
    return 0;
}

} // namespace

void Override::registerClass(const LuaBind::Namespace& target, int version)
{
    LuaBind::Class<Override> c(target.state(), "Override");
    c.method("set_irgb", &overrideSetIrgb)
        .method("set_intensity", &overrideSetIntensity)
        .method("set_red", &overrideSetRed)
        .method("set_green", &overrideSetGreen)
        .method("set_blue", &overrideSetBlue)
        .method("clear", &overrideClear);
    if (version >= 1)
        c.method("set_temperature", &overrideSetTemperature);
    c.end(target);
}

} // namespace ScriptApi
