#include "script/api/muv.h"

#include "script/api/script_api_support.h"
#include "script/lua_controller.h"

#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

#include "model/remote_device.h"
#include "protocols/device_types.h"

#include "archive/object_access.h"

#include <lua.hpp>

#include <optional>

namespace ScriptApi {

namespace {

const MUV& muv(lua_State* L)
{
    return *LuaBind::checkClass<MUV>(L, 1);
}

int muvInputCount(lua_State* L)
{
    lua_pushinteger(L, DeviceTypes::inputCount(muv(L).deviceType()));
    return 1;
}

int muvOutputCount(lua_State* L)
{
    lua_pushinteger(L, DeviceTypes::outputCount(muv(L).deviceType()));
    return 1;
}

// The input's settings of the device in the project, or none after logging why.
std::optional<RemoteDevice::IoChannel> inputSettings(lua_State* L)
{
    const MUV& device = muv(L);
    const lua_Integer input = luaL_checkinteger(L, 2);
    const std::int32_t id =
        LuaController::instance().findRemoteDevice(device.deviceType(), device.deviceNumber());
    const auto remote = id == -1 ? Archive::ConstObjectPtr<RemoteDevice>()
                                 : Archive::ConstObjectPtr<RemoteDevice>::find(std::uint32_t(id));
    if (!remote) {
        logRefusal("MUV is not present on this controller [" +
                   QByteArray::number(device.deviceNumber()) + "].");
        return std::nullopt;
    }
    const int inputs = device.deviceType() == 101 ? 8 : device.deviceType() == 102 ? 4 : 0;
    if (static_cast<std::uint64_t>(input) - 1u >= static_cast<std::uint64_t>(inputs)) {
        logRefusal("(MUV:get_input_type) " +
                   deviceTypeName(device.deviceType(), DeviceTypes::noBrand).toUtf8() +
                   " has fewer than [" + QByteArray::number(static_cast<qlonglong>(input)) +
                   "] inputs");
        return std::nullopt;
    }
    return remote->ioChannel(static_cast<std::size_t>(input - 1));
}

int muvInputType(lua_State* L)
{
    const auto settings = inputSettings(L);
    if (settings)
        lua_pushinteger(L, settings->channelType);
    else
        lua_pushnil(L);
    return 1;
}

int muvInputThreshold(lua_State* L)
{
    const auto settings = inputSettings(L);
    if (!settings) {
        lua_pushnil(L);
        return 1;
    }
    lua_createtable(L, 0, 2);
    lua_pushnumber(L, static_cast<lua_Number>(settings->lowThreshold) / 10);
    lua_setfield(L, -2, "low");
    lua_pushnumber(L, static_cast<lua_Number>(settings->highThreshold) / 10);
    lua_setfield(L, -2, "high");
    return 1;
}

} // namespace

void MUV::registerClass(const LuaBind::Namespace& target, int version)
{
    LuaBind::Class<MUV> c(target.state(), "MUV");
    c.method("get_input", &answerFalse);
    if (version >= 2)
        c.method("set_output", &noEffect);
    if (version >= 3)
        c.method("get_output", &answerFalse);
    if (version >= 7)
        c.method("get_input_count", &muvInputCount)
            .method("get_input_type", &muvInputType)
            .method("get_input_threshold", &muvInputThreshold)
            .method("get_output_count", &muvOutputCount);
    c.end(target);
}

} // namespace ScriptApi
