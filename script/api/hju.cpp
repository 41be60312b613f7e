#include "script/api/hju.h"

#include "script/api/script_api_support.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/script_value_readers.h"

#include <lua.hpp>

namespace ScriptApi {

namespace {

constexpr lua_Integer releasedState = 3;

// Buttons 1 to 8; others are logged.
bool validButton(std::int32_t button)
{
    if (static_cast<std::uint32_t>(button) - 1u < 8u)
        return true;
    logRefusal("Out of range button for HJU [" + QByteArray::number(button) + "].");
    return false;
}

int hjuState(lua_State* L)
{
    LuaBind::checkClass<HJU>(L, 1);
    lua_pushinteger(L, validButton(requireInt(L, argument(L, 2))) ? releasedState : 0);
    return 1;
}

int hjuSetLed(lua_State* L)
{
    LuaBind::checkClass<HJU>(L, 1);
    const std::int32_t button = requireInt(L, argument(L, 2));
    const std::int32_t effect = requireInt(L, argument(L, 3));
    if (validButton(button) && static_cast<std::uint32_t>(effect) > 9u)
        logRefusal("Invalid value for LED effect.");
    return 0;
}

} // namespace

void HJU::registerClass(const LuaBind::Namespace& target, int /*version*/)
{
    LuaBind::Class<HJU>(target.state(), "HJU")
        .method("get_state", &hjuState)
        .method("set_led", &hjuSetLed)
        .end(target);
}

} // namespace ScriptApi
