#include "io_modules/io_m_net_icmp.h"

#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_net_lua.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

IoMNetIcmp::IoMNetIcmp(lua_State* L)
    : m_errorHandler(L), m_echoReplyHandler(L), m_echoReplyTimeoutHandler(L)
{
}

namespace {

using IcmpPtr = LuaBind::RefCountedPtr<IoMNetIcmp>;

IoMNetIcmp& icmpAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMNetIcmp>(L, 1);
}

int newIcmp(lua_State* L)
{
    luaL_checkinteger(L, 1); // taken as a byte and not used
    LuaBind::push(L, IcmpPtr(new IoMNetIcmp(IoMLuaUtils::mainThread(L))));
    return 1;
}

int sendPing(lua_State* L)
{
    icmpAt(L);
    luaL_checkstring(L, 2);
    luaL_checkinteger(L, 3);
    return 0;
}

int icmpError(lua_State* L)
{
    lua_pushinteger(L, icmpAt(L).getErrorCode());
    return 1;
}

int icmpErrorString(lua_State* L)
{
    const QByteArray& text = icmpAt(L).getErrorString();
    lua_pushlstring(L, text.constData(), static_cast<std::size_t>(text.size()));
    return 1;
}

} // namespace

void IoMNetIcmp::registerLuaClass(const LuaBind::Namespace& net)
{
    using Self = IoMNetIcmp;
    LuaBind::Class<IcmpPtr>(net.state(), "ICMP")
        .staticFunction("new", &newIcmp)
        .getter("ping_reply_handler", &IoMNetLua::getHandler<Self, &Self::getEchoReplyHandler>)
        .setter("ping_reply_handler", &IoMNetLua::setHandler<Self, &Self::setEchoReplyHandler>)
        .getter("timeout_handler", &IoMNetLua::getHandler<Self, &Self::getEchoReplyTimeoutHandler>)
        .setter("timeout_handler", &IoMNetLua::setHandler<Self, &Self::setEchoReplyTimeoutHandler>)
        .getter("error_handler", &IoMNetLua::getHandler<Self, &Self::getErrorHandler>)
        .setter("error_handler", &IoMNetLua::setHandler<Self, &Self::setErrorHandler>)
        .method("send_ping", &sendPing)
        .getter("error", &icmpError)
        .getter("error_string", &icmpErrorString)
        .constant("HOST_NOT_FOUND", 1)
        .constant("UNKNOWN_ERROR", 2)
        .end(net);
}
