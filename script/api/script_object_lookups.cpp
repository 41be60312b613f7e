#include "script/api/script_object_lookups.h"

#include "script/api/script_api_support.h"
#include "script/api/static_scene.h"
#include "script/api/timeline.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_log_levels.h"
#include "script/lua/script_value_readers.h"

#include "components/lx_engine/playback/playback_api.h"
#include "model/object_display_names.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"

#include "archive/object_access.h"

#include <lua.hpp>

namespace ScriptApi {

namespace {

std::int32_t userNumber(lua_State* L, int index)
{
    return requireInt(L, argument(L, index));
}

QByteArray bracketed(std::int32_t number)
{
    return " [" + QByteArray::number(number) + ']';
}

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

} // namespace

void registerObjectLookups(const LuaBind::Namespace& target, int /*version*/)
{
    target.rawFunction("get_timeline", &getTimeline).rawFunction("get_scene", &getScene);
}

} // namespace ScriptApi
