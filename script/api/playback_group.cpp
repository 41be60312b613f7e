#include "script/api/playback_group.h"

#include "script/api/script_api_support.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_value_readers.h"

#include "script/user_api_log.h"

#include "components/lx_engine/playback/playback_api.h"

namespace ScriptApi {

namespace {

int playbackGroupName(lua_State* L)
{
    pushPlaybackGroupName(L, LuaBind::checkClass<PlaybackGroup>(L, 1)->id);
    return 1;
}

} // namespace

void PlaybackGroup::registerClass(const LuaBind::Namespace& target, int version)
{
    if (version < 10)
        return;
    LuaBind::Class<PlaybackGroup>(target.state(), "PlaybackGroup")
        .getter("name", &playbackGroupName)
        .end(target);
}

UserApi::PlaybackGroupChoice resolvePlaybackGroup(const Variant& value)
{
    UserApi::PlaybackGroupChoice choice;
    if (value.isInt()) {
        std::int32_t number = 0;
        value.toInt(number);
        choice.index = PlaybackAPI::getPlaybackGroupIndex(static_cast<std::uint32_t>(number));
        if (choice.index == -1) {
            logRefusal("Invalid group number specified [" + QByteArray::number(number) + ']');
            choice.ok = false;
        }
        return choice;
    }
    return UserApi::parsePlaybackGroupName(stringOr(value, nullptr), UserApi::ScriptApiCaller{});
}

void releaseOthers(lua_State* L, std::int32_t ownGroup, bool scenes)
{
    const std::int32_t fade = centisecondsOr(argument(L, 3), UserApi::defaultTime);
    const Variant groupArgument = argument(L, 2);
    UserApi::PlaybackGroupChoice choice;
    if (boolOr(argument(L, 4), false) && groupArgument.kind() == Variant::Empty) {
        choice.index = ownGroup;
    } else {
        choice = resolvePlaybackGroup(groupArgument);
        if (!choice.ok)
            choice = UserApi::PlaybackGroupChoice{};
    }
    UserApi::releaseAll(eventTime(), fade, !scenes, scenes, choice.index, choice.outside,
                        UserApi::ScriptApiCaller{});
}

} // namespace ScriptApi
