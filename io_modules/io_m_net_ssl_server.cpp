#include "io_modules/io_m_net_ssl_server.h"

#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_net_lua.h"
#include "io_modules/io_m_net_ssl_socket.h"
#include "io_modules/io_m_ssl_tcp_server.h"
#include "io_modules/io_modules_api.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QSslSocket>

IoMNetSslServer::IoMNetSslServer(lua_State* L)
    : IoMNetServer(L, new IoMSslTcpServer(IoM::sslCertificatePath(), IoM::sslKeyPath())), m_sslL(L)
{
}

LuaBind::LuaRef IoMNetSslServer::scriptRef()
{
    return IoMNetLua::scriptRef(m_sslL, this);
}

namespace {

using SslServerPtr = LuaBind::RefCountedPtr<IoMNetSslServer>;

int newSslServer(lua_State* L)
{
    LuaBind::push(L, SslServerPtr(new IoMNetSslServer(IoMLuaUtils::mainThread(L))));
    return 1;
}

int nextPendingSecureConnection(lua_State* L)
{
    IoMNetSslServer& server = *LuaBind::checkObject<IoMNetSslServer>(L, 1);
    QTcpServer* transport = server.transport();
    QTcpSocket* accepted = transport ? transport->nextPendingConnection() : nullptr;
    auto* secure = qobject_cast<QSslSocket*>(accepted);
    if (!secure) {
        if (accepted) {
            accepted->abort();
            accepted->deleteLater();
        }
        lua_pushnil(L);
        return 1;
    }
    LuaBind::push(
        L, LuaBind::RefCountedPtr<IoMNetSslSocket>(new IoMNetSslSocket(server.luaState(), secure)));
    return 1;
}

constexpr char nextSecureAsyncName[] = "next_pending_secure_connection_async callback";

} // namespace

void IoMNetSslServer::registerLuaClass(const LuaBind::Namespace& net)
{
    LuaBind::Class<SslServerPtr>(net.state(), "SslServer")
        .base<LuaBind::RefCountedPtr<IoMNetServer>>()
        .staticFunction("new", &newSslServer)
        .method("next_pending_secure_connection", &nextPendingSecureConnection)
        .method("next_pending_secure_connection_async",
                &IoMNetLua::async<&nextPendingSecureConnection, 0, nextSecureAsyncName>)
        .end(net);
}
