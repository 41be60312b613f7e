#include "script/api/group.h"

#include "script/api/script_api_support.h"
#include "script/user_api.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_value_readers.h"

#include "components/lx_engine/playback/playback_api.h"
#include "model/object_display_names.h"

#include <lua.hpp>

#include <algorithm>

namespace ScriptApi {

namespace {

int groupName(lua_State* L)
{
    const Group& group = *LuaBind::checkClass<Group>(L, 1);
    pushText(L, groupDisplayName(static_cast<std::uint32_t>(group.id)).toUtf8());
    return 1;
}

int groupSetMasterIntensity(lua_State* L)
{
    const Group& group = *LuaBind::checkClass<Group>(L, 1);
    const std::int32_t level = std::clamp(requireFixedFraction(L, argument(L, 2)), 0, 0x10000);
    const std::int32_t fade = centisecondsOr(argument(L, 3), 0);
    const std::int32_t delay = centisecondsOr(argument(L, 4), 0);
    UserApi::setIntensityMaster(group.faderKey(), eventTime(), level, fade, delay,
                                UserApi::ScriptApiCaller{});
    return 0;
}

int groupMasterIntensityLevel(lua_State* L)
{
    const Group& group = *LuaBind::checkClass<Group>(L, 1);
    Variant level;
    level.setInt(PlaybackAPI::getIntensityMasterLevel(group.faderKey()), 100);
    LuaBind::push(L, level);
    return 1;
}

} // namespace

void Group::registerClass(const LuaBind::Namespace& target, int version)
{
    LuaBind::Class<Group> c(target.state(), "Group");
    if (version >= 1)
        c.getter("name", &groupName);
    c.method("set_master_intensity", &groupSetMasterIntensity)
        .getter("master_intensity_level", &groupMasterIntensityLevel)
        .end(target);
}

} // namespace ScriptApi
