#include "io_modules/io_m_rdm_lua_objects.h"

#include "io_modules/io_m_rdm_discovery_response.h"
#include "io_modules/io_m_rdm_response.h"
#include "protocols/rdm_fixture_device_info.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

namespace IoMRdmLuaObjects {

namespace {

using DiscoveryPtr = LuaBind::RefCountedPtr<IoMRdmDiscoveryResponse>;
using ResponsePtr = LuaBind::RefCountedPtr<IoMRdmResponse>;

template <class T, typename T::Handler which> int readRdmHandler(lua_State* L)
{
    LuaBind::checkObject<T>(L, 1)->handler(which).push();
    return 1;
}

template <class T, typename T::Handler which> int writeRdmHandler(lua_State* L)
{
    LuaBind::checkObject<T>(L, 1)->setHandler(which, LuaBind::LuaRef::fromStack(L, 2));
    return 0;
}

// No RDM operation runs here: the arguments are checked and the answer is an empty response.
int rdmDiscover(lua_State* L)
{
    luaL_checkstring(L, 1);
    LuaBind::checkClass<Rdm::UniverseKey>(L, 2);
    lua_pushnil(L);
    return 1;
}

int rdmRequest(lua_State* L)
{
    LuaBind::checkClass<Rdm::DeviceId>(L, 1);
    LuaBind::checkClass<Rdm::UniverseKey>(L, 2);
    luaL_checkinteger(L, 3);
    luaL_checkany(L, 4);
    lua_pushnil(L);
    return 1;
}

int rdmDeviceInfo(lua_State* L)
{
    LuaBind::checkClass<Rdm::UniverseKey>(L, 2);
    lua_pushnil(L);
    return 1;
}

} // namespace

void registerDiscoveryResponse(const LuaBind::Namespace& rdm)
{
    using R = IoMRdmDiscoveryResponse;
    LuaBind::Class<DiscoveryPtr>(rdm.state(), "DiscoveryResponse", "rdm.DiscoveryResponse")
        .withClassTable()
        .getter("started_handler", &readRdmHandler<R, R::Started>)
        .setter("started_handler", &writeRdmHandler<R, R::Started>)
        .getter("device_found_handler", &readRdmHandler<R, R::DeviceFound>)
        .setter("device_found_handler", &writeRdmHandler<R, R::DeviceFound>)
        .getter("finished_handler", &readRdmHandler<R, R::Finished>)
        .setter("finished_handler", &writeRdmHandler<R, R::Finished>)
        .getter("error_handler", &readRdmHandler<R, R::Error>)
        .setter("error_handler", &writeRdmHandler<R, R::Error>)
        .end(rdm);
}

void registerResponse(const LuaBind::Namespace& rdm)
{
    using R = IoMRdmResponse;
    LuaBind::Class<ResponsePtr>(rdm.state(), "Response", "rdm.Response")
        .withClassTable()
        .getter("started_handler", &readRdmHandler<R, R::Started>)
        .setter("started_handler", &writeRdmHandler<R, R::Started>)
        .getter("rx_handler", &readRdmHandler<R, R::Rx>)
        .setter("rx_handler", &writeRdmHandler<R, R::Rx>)
        .getter("finished_handler", &readRdmHandler<R, R::Finished>)
        .setter("finished_handler", &writeRdmHandler<R, R::Finished>)
        .getter("error_handler", &readRdmHandler<R, R::Error>)
        .setter("error_handler", &writeRdmHandler<R, R::Error>)
        .end(rdm);
}

void registerFunctions(const LuaBind::Namespace& rdm)
{
    rdm.rawFunction("discover", &rdmDiscover)
        .rawFunction("get", &rdmRequest)
        .rawFunction("set", &rdmRequest)
        .rawFunction("device_info", &rdmDeviceInfo);
}

} // namespace IoMRdmLuaObjects
