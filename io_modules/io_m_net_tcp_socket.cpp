#include "io_modules/io_m_net_tcp_socket.h"

#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_net_destination.h"
#include "io_modules/io_m_net_lua.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QTcpSocket>

IoMNetTcpSocket::IoMNetTcpSocket(lua_State* L, QAbstractSocket* transport)
    : IoMStream(L), m_connectedHandler(L), m_disconnectedHandler(L), m_hostFoundHandler(L),
      m_base(std::make_unique<IoMNetSocketBase<IoMNetTcpSocket>>(this, L, "TcpSocket"))
{
    if (!transport)
        return;
    transport->setParent(nullptr);
    transport->setReadBufferSize(IoMNetDestination::readBufferLimit);
    setDevice(transport);
}

IoMNetTcpSocket::~IoMNetTcpSocket()
{
    QIODevice* transport = device();
    setDevice(nullptr);
    if (auto* tcp = qobject_cast<QAbstractSocket*>(transport)) {
        tcp->disconnect();
        tcp->abort();
        tcp->deleteLater();
    }
}

void IoMNetTcpSocket::setConnectedHandler(LuaBind::LuaRef handler)
{
    m_connectedHandler = std::move(handler);
}

void IoMNetTcpSocket::setDisconnectedHandler(LuaBind::LuaRef handler)
{
    m_disconnectedHandler = std::move(handler);
}

void IoMNetTcpSocket::setHostFoundHandler(LuaBind::LuaRef handler)
{
    m_hostFoundHandler = std::move(handler);
}

QAbstractSocket* IoMNetTcpSocket::socket() const
{
    return qobject_cast<QAbstractSocket*>(device());
}

LuaBind::LuaRef IoMNetTcpSocket::scriptRef()
{
    return IoMNetLua::scriptRef(luaState(), this);
}

void IoMNetTcpSocket::refuse()
{
    m_base->onError(QAbstractSocket::SocketAccessError);
}

void IoMNetTcpSocket::connectTo(const QString& host, quint16 port, int openMode)
{
    QAbstractSocket* transport = socket();
    if (!transport)
        return;
    if (!IoMNetDestination::allowed(luaState(), className(), host)) {
        refuse();
        return;
    }
    transport->connectToHost(host, port,
                             openMode ? QIODevice::OpenMode(openMode) : QIODevice::ReadWrite);
}

void IoMNetTcpSocket::callWithSelf(const LuaBind::LuaRef& slot, const char* description)
{
    const LuaBind::LuaRef self = scriptRef();
    if (self.isNil())
        return;
    const LuaBind::LuaRef handler = slot;
    callLuaHandler(handler, QString::fromLatin1(description), self);
}

void IoMNetTcpSocket::connectDevice(QIODevice* device)
{
    auto* transport = qobject_cast<QAbstractSocket*>(device);
    if (!transport)
        return;
    connect(transport, &QAbstractSocket::connected, this,
            [this] { callWithSelf(m_connectedHandler, "TcpSocket connected handler"); });
    connect(transport, &QAbstractSocket::disconnected, this,
            [this] { callWithSelf(m_disconnectedHandler, "TcpSocket disconnected handler"); });
    connect(transport, &QAbstractSocket::hostFound, this,
            [this] { callWithSelf(m_hostFoundHandler, "TcpSocket host found handler"); });
    connect(transport, &QAbstractSocket::errorOccurred, this,
            [this](QAbstractSocket::SocketError code) { m_base->onError(code); });
    connect(transport, &QAbstractSocket::stateChanged, this,
            [this](QAbstractSocket::SocketState state) { m_base->onStateChanged(state); });
}

void IoMNetTcpSocket::disconnectDevice(QIODevice* device)
{
    auto* transport = qobject_cast<QAbstractSocket*>(device);
    if (!transport)
        return;
    disconnect(transport, &QAbstractSocket::connected, this, nullptr);
    disconnect(transport, &QAbstractSocket::disconnected, this, nullptr);
    disconnect(transport, &QAbstractSocket::hostFound, this, nullptr);
    disconnect(transport, &QAbstractSocket::errorOccurred, this, nullptr);
    disconnect(transport, &QAbstractSocket::stateChanged, this, nullptr);
}

namespace {

using TcpSocketPtr = LuaBind::RefCountedPtr<IoMNetTcpSocket>;

IoMNetTcpSocket& tcpAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMNetTcpSocket>(L, 1);
}

int newTcpSocket(lua_State* L)
{
    LuaBind::push(L, TcpSocketPtr(new IoMNetTcpSocket(IoMLuaUtils::mainThread(L), new QTcpSocket)));
    return 1;
}

int connectTcp(lua_State* L)
{
    IoMNetTcpSocket& socket = tcpAt(L);
    const QString host = QString::fromUtf8(luaL_checkstring(L, 2));
    const quint16 port = IoMNetLua::portAt(L, 3);
    const int mode = static_cast<int>(luaL_optinteger(L, 4, 0));
    socket.connectTo(host, port, mode);
    return 0;
}

int disconnectTcp(lua_State* L)
{
    if (QAbstractSocket* transport = tcpAt(L).socket())
        transport->disconnectFromHost();
    return 0;
}

int abortTcp(lua_State* L)
{
    if (QAbstractSocket* transport = tcpAt(L).socket())
        transport->abort();
    return 0;
}

int bindTcp(lua_State* L)
{
    IoMNetTcpSocket& socket = tcpAt(L);
    const quint16 port = IoMNetLua::portAt(L, 2);
    auto* transport = qobject_cast<QTcpSocket*>(socket.device());
    lua_pushboolean(L, transport && transport->bind(IoMNetDestination::localAddress(), port));
    return 1;
}

constexpr char tcpBindAsyncName[] = "bind_async callback";

int tcpValid(lua_State* L)
{
    QAbstractSocket* transport = tcpAt(L).socket();
    lua_pushboolean(L, transport && transport->isValid());
    return 1;
}

template <bool local> int tcpAddress(lua_State* L)
{
    QAbstractSocket* transport = tcpAt(L).socket();
    const QString text = !transport ? QString()
                         : local    ? transport->localAddress().toString()
                                    : transport->peerAddress().toString();
    LuaBind::Stack<QString>::push(L, text);
    return 1;
}

template <bool local> int tcpPort(lua_State* L)
{
    QAbstractSocket* transport = tcpAt(L).socket();
    lua_pushinteger(L, !transport ? 0 : local ? transport->localPort() : transport->peerPort());
    return 1;
}

} // namespace

void IoMNetTcpSocket::registerLuaClass(const LuaBind::Namespace& net)
{
    using Self = IoMNetTcpSocket;
    LuaBind::Class<TcpSocketPtr> tcp(net.state(), "TcpSocket");
    IoMNetSocketBase<IoMNetTcpSocket>::addLuaMembers(tcp)
        .base<LuaBind::RefCountedPtr<IoMStream>>()
        .staticFunction("new", &newTcpSocket)
        .getter("connected_handler", &IoMNetLua::getHandler<Self, &Self::getConnectedHandler>)
        .setter("connected_handler", &IoMNetLua::setHandler<Self, &Self::setConnectedHandler>)
        .getter("disconnected_handler", &IoMNetLua::getHandler<Self, &Self::getDisconnectedHandler>)
        .setter("disconnected_handler", &IoMNetLua::setHandler<Self, &Self::setDisconnectedHandler>)
        .getter("host_found_handler", &IoMNetLua::getHandler<Self, &Self::getHostFoundHandler>)
        .setter("host_found_handler", &IoMNetLua::setHandler<Self, &Self::setHostFoundHandler>)
        .method("connect", &connectTcp)
        .method("disconnect", &disconnectTcp)
        .method("abort", &abortTcp)
        .method("bind", &bindTcp)
        .method("bind_async", &IoMNetLua::async<&bindTcp, 1, tcpBindAsyncName>)
        .getter("valid", &tcpValid)
        .getter("local_address", &tcpAddress<true>)
        .getter("remote_address", &tcpAddress<false>)
        .getter("local_port", &tcpPort<true>)
        .getter("remote_port", &tcpPort<false>)
        .constant("CONNECTION_REFUSED_ERROR", 0)
        .constant("REMOTE_HOST_CLOSED_ERROR", 1)
        .constant("HOST_NOT_FOUND_ERROR", 2)
        .constant("SOCKET_RESOURCE_ERROR", 4)
        .constant("SOCKET_TIMEOUT_ERROR", 5)
        .constant("DATAGRAM_TOO_LARGE_ERROR", 6)
        .constant("NETWORK_ERROR", 7)
        .constant("UNSUPPORTED_SOCKET_OPERATION_ERROR", 10)
        .constant("UNFINISHED_SOCKET_OPERATION_ERROR", 11)
        .constant("OPERATION_ERROR", 19)
        .constant("TEMPORARY_ERROR", 22)
        .constant("UNKNOWN_ERROR", -1)
        .constant("UNCONNECTED_STATE", 0)
        .constant("HOST_LOOKUP_STATE", 1)
        .constant("CONNECTING_STATE", 2)
        .constant("CONNECTED_STATE", 3)
        .constant("BOUND_STATE", 4)
        .constant("CLOSING_STATE", 6)
        .end(net);
}
