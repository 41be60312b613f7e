#include "script/api/static_scene.h"

#include "script/api/playback_group.h"
#include "script/api/script_api_support.h"
#include "script/user_api.h"
#include "script/user_api_log.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_value_readers.h"

#include "components/lx_engine/playback/playback_api.h"

#include <lua.hpp>

namespace ScriptApi {

namespace {

constexpr std::uint32_t staticSceneArray = 6;

StaticScene& scene(lua_State* L)
{
    return *LuaBind::checkClass<StaticScene>(L, 1);
}

std::int32_t sceneFade(lua_State* L)
{
    return centisecondsOr(argument(L, 2), UserApi::defaultTime);
}

int sceneStart(lua_State* L)
{
    UserApi::startScene(scene(L).id, eventTime(), UserApi::ScriptApiCaller{});
    return 0;
}

int sceneRelease(lua_State* L)
{
    const std::int32_t id = scene(L).id;
    UserApi::releaseScene(id, sceneFade(L), eventTime(), UserApi::ScriptApiCaller{});
    return 0;
}

int sceneToggle(lua_State* L)
{
    const std::int32_t id = scene(L).id;
    UserApi::toggleScene(id, sceneFade(L), eventTime(), UserApi::ScriptApiCaller{});
    return 0;
}

int sceneOnstage(lua_State* L)
{
    lua_pushboolean(L, PlaybackAPI::isStaticSceneOnstage(scene(L).id));
    return 1;
}

int sceneState(lua_State* L)
{
    const std::int32_t id = scene(L).id;
    lua_Integer state = 0;
    if (PlaybackAPI::isStaticSceneActive(id))
        state = 1;
    else if (PlaybackAPI::isStaticSceneReleased(id))
        state = 2;
    lua_pushinteger(L, state);
    return 1;
}

int sceneName(lua_State* L)
{
    pushText(L, scene(L).name);
    return 1;
}

int sceneCustomProperties(lua_State* L)
{
    customPropertiesTable(staticSceneArray, scene(L).id, L);
    return 1;
}

int sceneGroup(lua_State* L)
{
    pushPlaybackGroupName(L, playbackGroupOfScene(scene(L).id));
    return 1;
}

int sceneGroupNumber(lua_State* L)
{
    pushPlaybackGroupNumber(L, playbackGroupOfScene(scene(L).id));
    return 1;
}

int sceneStartReleaseOthers(lua_State* L)
{
    const std::int32_t id = scene(L).id;
    releaseOthers(L, playbackGroupOfScene(id), true);
    UserApi::startScene(id, eventTime(), UserApi::ScriptApiCaller{});
    return 0;
}

} // namespace

void StaticScene::registerClass(const LuaBind::Namespace& target, int version)
{
    LuaBind::Class<StaticScene> c(target.state(), "Scene");
    c.method("start", &sceneStart).method("toggle", &sceneToggle);
    if (version == 0) {
        c.method("stop", &sceneRelease).getter("is_onstage", &sceneOnstage);
    } else {
        c.method("release", &sceneRelease)
            .getter("onstage", &sceneOnstage)
            .getter("state", &sceneState)
            .getter("name", &sceneName)
            .constant("NONE", 0)
            .constant("STARTED", 1)
            .constant("RELEASED", 2);
    }
    if (version >= 4)
        c.getter("custom_properties", &sceneCustomProperties).getter("group", &sceneGroup);
    if (version >= 9)
        c.method("start_release_others", &sceneStartReleaseOthers);
    if (version >= 11)
        c.getter("group_num", &sceneGroupNumber);
    c.end(target);
}

} // namespace ScriptApi
