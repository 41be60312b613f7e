#include "io_modules/io_m_net_server.h"

#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_net_destination.h"
#include "io_modules/io_m_net_lua.h"
#include "io_modules/io_m_net_tcp_socket.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QTcpServer>
#include <QTcpSocket>

IoMNetServer::IoMNetServer(lua_State* L, QTcpServer* transport)
    : m_acceptErrorHandler(L), m_newConnectionHandler(L), m_L(L)
{
    setTransport(transport);
}

IoMNetServer::~IoMNetServer()
{
    dropTransport();
}

void IoMNetServer::setAcceptErrorHandler(LuaBind::LuaRef handler)
{
    m_acceptErrorHandler = std::move(handler);
}

void IoMNetServer::setNewConnectionHandler(LuaBind::LuaRef handler)
{
    m_newConnectionHandler = std::move(handler);
}

LuaBind::LuaRef IoMNetServer::scriptRef()
{
    return IoMNetLua::scriptRef(m_L, this);
}

void IoMNetServer::dropTransport()
{
    if (!m_transport)
        return;
    m_transport->disconnect(this);
    m_transport->close();
    m_transport->deleteLater();
    m_transport = nullptr;
}

void IoMNetServer::setTransport(QTcpServer* transport)
{
    dropTransport();
    if (!transport)
        return;
    connect(transport, &QTcpServer::acceptError, this, [this](QAbstractSocket::SocketError code) {
        m_errorString = m_transport->errorString();
        const LuaBind::LuaRef self = scriptRef();
        if (self.isNil())
            return;
        const LuaBind::LuaRef handler = m_acceptErrorHandler;
        callLuaHandler(handler, QStringLiteral("Server accept error handler"), self,
                       static_cast<int>(code));
    });
    connect(transport, &QTcpServer::newConnection, this, [this] {
        // An SSL transport announces a connection again once its handshake is done.
        if (!m_transport->hasPendingConnections())
            return;
        const LuaBind::LuaRef self = scriptRef();
        if (self.isNil())
            return;
        const LuaBind::LuaRef handler = m_newConnectionHandler;
        callLuaHandler(handler, QStringLiteral("Server new connection handler"), self);
    });
    m_transport = transport;
}

namespace {

using ServerPtr = LuaBind::RefCountedPtr<IoMNetServer>;

IoMNetServer& serverAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMNetServer>(L, 1);
}

int newServer(lua_State* L)
{
    LuaBind::push(L, ServerPtr(new IoMNetServer(IoMLuaUtils::mainThread(L), new QTcpServer)));
    return 1;
}

int listenServer(lua_State* L)
{
    IoMNetServer& server = serverAt(L);
    const quint16 port = IoMNetLua::portAt(L, 2);
    QTcpServer* transport = server.transport();
    lua_pushboolean(L, transport && transport->listen(IoMNetDestination::localAddress(), port));
    return 1;
}

int pauseAccepting(lua_State* L)
{
    if (QTcpServer* transport = serverAt(L).transport())
        transport->pauseAccepting();
    return 0;
}

int resumeAccepting(lua_State* L)
{
    if (QTcpServer* transport = serverAt(L).transport())
        transport->resumeAccepting();
    return 0;
}

int nextPendingConnection(lua_State* L)
{
    IoMNetServer& server = serverAt(L);
    QTcpSocket* accepted =
        server.transport() ? server.transport()->nextPendingConnection() : nullptr;
    if (!accepted) {
        lua_pushnil(L);
        return 1;
    }
    // The new object carries the connection from now on.
    LuaBind::push(L, LuaBind::RefCountedPtr<IoMNetTcpSocket>(
                         new IoMNetTcpSocket(server.luaState(), accepted)));
    return 1;
}

int closeServer(lua_State* L)
{
    if (QTcpServer* transport = serverAt(L).transport())
        transport->close();
    return 0;
}

int serverListening(lua_State* L)
{
    QTcpServer* transport = serverAt(L).transport();
    lua_pushboolean(L, transport && transport->isListening());
    return 1;
}

int serverPort(lua_State* L)
{
    QTcpServer* transport = serverAt(L).transport();
    lua_pushinteger(L, transport ? transport->serverPort() : 0);
    return 1;
}

int getMaxPending(lua_State* L)
{
    QTcpServer* transport = serverAt(L).transport();
    lua_pushinteger(L, transport ? transport->maxPendingConnections() : 0);
    return 1;
}

int setMaxPending(lua_State* L)
{
    IoMNetServer& server = serverAt(L);
    const lua_Integer count = luaL_checkinteger(L, 2);
    if (QTcpServer* transport = server.transport())
        transport->setMaxPendingConnections(static_cast<int>(count));
    return 0;
}

int hasPending(lua_State* L)
{
    QTcpServer* transport = serverAt(L).transport();
    lua_pushboolean(L, transport && transport->hasPendingConnections());
    return 1;
}

int serverErrorString(lua_State* L)
{
    LuaBind::Stack<QString>::push(L, serverAt(L).errorString());
    return 1;
}

constexpr char listenAsyncName[] = "listen_async callback";
constexpr char nextPendingAsyncName[] = "next_pending_connection_async callback";

} // namespace

void IoMNetServer::registerLuaClass(const LuaBind::Namespace& net)
{
    using Self = IoMNetServer;
    using IoMNetLua::async;
    LuaBind::Class<ServerPtr>(net.state(), "TcpServer")
        .staticFunction("new", &newServer)
        .getter("accept_error_handler", &IoMNetLua::getHandler<Self, &Self::getAcceptErrorHandler>)
        .setter("accept_error_handler", &IoMNetLua::setHandler<Self, &Self::setAcceptErrorHandler>)
        .getter("new_connection_handler",
                &IoMNetLua::getHandler<Self, &Self::getNewConnectionHandler>)
        .setter("new_connection_handler",
                &IoMNetLua::setHandler<Self, &Self::setNewConnectionHandler>)
        .method("listen", &listenServer)
        .method("pause_accepting", &pauseAccepting)
        .method("resume_accepting", &resumeAccepting)
        .method("next_pending_connection", &nextPendingConnection)
        .method("close", &closeServer)
        .getter("listening", &serverListening)
        .getter("port", &serverPort)
        .getter("max_pending_connections", &getMaxPending)
        .setter("max_pending_connections", &setMaxPending)
        .getter("has_pending_connections", &hasPending)
        .getter("error_string", &serverErrorString)
        .method("listen_async", &async<&listenServer, 1, listenAsyncName>)
        .method("next_pending_connection_async",
                &async<&nextPendingConnection, 0, nextPendingAsyncName>)
        .end(net);
}
