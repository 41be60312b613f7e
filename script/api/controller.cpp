#include "script/api/controller.h"

#include "script/api/script_api_support.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

#include "model/controller.h"
#include "model/project_properties.h"

#include "archive/object_access.h"

#include <lua.hpp>

namespace ScriptApi {

namespace {

// The column whose controller names carry no model name.
constexpr int plainNames = 6;

std::uint32_t controllerId(lua_State* L)
{
    return static_cast<std::uint32_t>(LuaBind::checkClass<Controller>(L, 1)->id);
}

int controllerOnline(lua_State* L)
{
    LuaBind::checkClass<Controller>(L, 1);
    lua_pushboolean(L, 0);
    return 1;
}

int controllerVlanTag(lua_State* L)
{
    LuaBind::checkClass<Controller>(L, 1);
    lua_pushliteral(L, "None");
    return 1;
}

int controllerIsNetworkPrimary(lua_State* L)
{
    const std::uint32_t id = controllerId(L);
    const auto properties =
        Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId);
    lua_pushboolean(L, properties && properties->networkPrimaryId() == id);
    return 1;
}

int controllerNumber(lua_State* L)
{
    const auto controller = Archive::ConstObjectPtr<::Controller>::find(controllerId(L));
    lua_pushinteger(L, controller ? static_cast<lua_Integer>(controller->userId().number()) : 0);
    return 1;
}

int controllerName(lua_State* L)
{
    pushText(L, controllerDisplayName(controllerId(L), false, plainNames).toUtf8());
    return 1;
}

} // namespace

void Controller::registerClass(const LuaBind::Namespace& target, int version)
{
    LuaBind::Class<Controller> c(target.state(), "Controller");
    c.getter("number", &controllerNumber).getter("name", &controllerName);
    if (version >= 5)
        c.getter("vlan_tag", &controllerVlanTag)
            .getter("is_network_primary", &controllerIsNetworkPrimary);
    if (version >= 9)
        c.getter("online", &controllerOnline);
    c.end(target);
}

} // namespace ScriptApi
