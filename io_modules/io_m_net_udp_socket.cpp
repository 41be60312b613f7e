#include "io_modules/io_m_net_udp_socket.h"

#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_net_destination.h"
#include "io_modules/io_m_net_lua.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QUdpSocket>

#include <climits>
#include <cstdint>

IoMNetUdpSocket::IoMNetUdpSocket(lua_State* L)
    : m_readyReadHandler(L), m_bytesWrittenHandler(L), m_transport(std::make_unique<QUdpSocket>()),
      m_L(L), m_base(std::make_unique<IoMNetSocketBase<IoMNetUdpSocket>>(this, L, "UdpSocket"))
{
    connect(m_transport.get(), &QUdpSocket::readyRead, this, [this] {
        const LuaBind::LuaRef self = scriptRef();
        if (self.isNil())
            return;
        const LuaBind::LuaRef handler = m_readyReadHandler;
        callLuaHandler(handler, QStringLiteral("UdpSocket ready read handler"), self);
    });
    connect(m_transport.get(), &QUdpSocket::bytesWritten, this, [this](qint64 count) {
        const LuaBind::LuaRef self = scriptRef();
        if (self.isNil())
            return;
        const LuaBind::LuaRef handler = m_bytesWrittenHandler;
        callLuaHandler(handler, QStringLiteral("UdpSocket bytes written handler"), self,
                       static_cast<std::int32_t>(static_cast<std::uint32_t>(count)));
    });
}

IoMNetUdpSocket::~IoMNetUdpSocket()
{
    m_transport->disconnect();
    m_transport->abort();
    m_transport.release()->deleteLater();
}

void IoMNetUdpSocket::setReadyReadHandler(LuaBind::LuaRef handler)
{
    m_readyReadHandler = std::move(handler);
}

void IoMNetUdpSocket::setBytesWrittenHandler(LuaBind::LuaRef handler)
{
    m_bytesWrittenHandler = std::move(handler);
}

LuaBind::LuaRef IoMNetUdpSocket::scriptRef()
{
    return IoMNetLua::scriptRef(m_L, this);
}

bool IoMNetUdpSocket::bind(quint16 port)
{
    return m_transport->bind(IoMNetDestination::localAddress(), port);
}

IoMNetUdpSocket::Datagram IoMNetUdpSocket::readDatagram()
{
    Datagram datagram;
    const qint64 pending = m_transport->pendingDatagramSize();
    if (pending < 0)
        return datagram;
    QByteArray buffer(static_cast<int>(qMin<qint64>(pending, INT_MAX)), '\0');
    datagram.size = m_transport->readDatagram(buffer.data(), buffer.size(), &datagram.senderAddress,
                                              &datagram.senderPort);
    if (datagram.size >= 0)
        datagram.data = buffer.left(static_cast<int>(datagram.size));
    return datagram;
}

qint64 IoMNetUdpSocket::writeDatagram(const QByteArray& bytes, const QString& host, quint16 port)
{
    if (!IoMNetDestination::allowed(m_L, "UdpSocket", host)) {
        m_base->onError(QAbstractSocket::SocketAccessError);
        return -1;
    }
    return m_transport->writeDatagram(bytes, QHostAddress(host), port);
}

bool IoMNetUdpSocket::joinGroup(const QString& group)
{
    if (!IoMNetDestination::allowedGroup(m_L, "UdpSocket", group)) {
        m_base->onError(QAbstractSocket::SocketAccessError);
        return false;
    }
    m_transport->setSocketOption(QAbstractSocket::MulticastTtlOption, 16);
    const QNetworkInterface via = IoMNetDestination::multicastInterface();
    return via.isValid() ? m_transport->joinMulticastGroup(QHostAddress(group), via)
                         : m_transport->joinMulticastGroup(QHostAddress(group));
}

bool IoMNetUdpSocket::leaveGroup(const QString& group)
{
    const QNetworkInterface via = IoMNetDestination::multicastInterface();
    return via.isValid() ? m_transport->leaveMulticastGroup(QHostAddress(group), via)
                         : m_transport->leaveMulticastGroup(QHostAddress(group));
}

namespace {

using UdpSocketPtr = LuaBind::RefCountedPtr<IoMNetUdpSocket>;

IoMNetUdpSocket& udpAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMNetUdpSocket>(L, 1);
}

int newUdpSocket(lua_State* L)
{
    LuaBind::push(L, UdpSocketPtr(new IoMNetUdpSocket(IoMLuaUtils::mainThread(L))));
    return 1;
}

int bindUdp(lua_State* L)
{
    IoMNetUdpSocket& socket = udpAt(L);
    lua_pushboolean(L, socket.bind(IoMNetLua::portAt(L, 2)));
    return 1;
}

int closeUdp(lua_State* L)
{
    udpAt(L).transport()->close();
    return 0;
}

// The datagram table: only `valid` = false without a datagram.
template <bool asText> int readDatagramTable(lua_State* L)
{
    const IoMNetUdpSocket::Datagram datagram = udpAt(L).readDatagram();
    lua_createtable(L, 0, 4);
    if (datagram.size >= 0) {
        if (asText) {
            const int length =
                static_cast<int>(qstrnlen(datagram.data.constData(), datagram.data.size()));
            const QByteArray text = QString::fromUtf8(datagram.data.constData(), length).toUtf8();
            lua_pushlstring(L, text.constData(), static_cast<std::size_t>(text.size()));
        } else {
            lua_createtable(L, datagram.data.size(), 0);
            for (int i = 0; i < datagram.data.size(); ++i) {
                lua_pushinteger(L, static_cast<unsigned char>(datagram.data.at(i)));
                lua_rawseti(L, -2, i + 1);
            }
        }
        lua_setfield(L, -2, "data");
        LuaBind::Stack<QString>::push(L, datagram.senderAddress.toString());
        lua_setfield(L, -2, "sender_address");
        lua_pushinteger(L, datagram.senderPort);
        lua_setfield(L, -2, "sender_port");
    }
    lua_pushboolean(L, datagram.size >= 0);
    lua_setfield(L, -2, "valid");
    return 1;
}

void udpPushCount(lua_State* L, qint64 count)
{
    lua_pushinteger(L, static_cast<lua_Integer>(static_cast<std::int32_t>(count)));
}

int writeDatagramBytes(lua_State* L)
{
    IoMNetUdpSocket& socket = udpAt(L);
    luaL_checktype(L, 2, LUA_TTABLE);
    const QString host = QString::fromUtf8(luaL_checkstring(L, 3));
    const quint16 port = IoMNetLua::portAt(L, 4);
    QByteArray bytes;
    // Raw reads up to the raw length: no metamethod runs, so the loop ends with the table.
    const auto length = static_cast<lua_Integer>(lua_rawlen(L, 2));
    for (lua_Integer i = 1; i <= length; ++i) {
        if (lua_rawgeti(L, 2, i) != LUA_TNUMBER) {
            lua_pop(L, 1);
            break;
        }
        bytes.append(static_cast<char>(luaL_checkinteger(L, -1) & 0xFF));
        lua_pop(L, 1);
    }
    udpPushCount(L, bytes.isEmpty() ? -1 : socket.writeDatagram(bytes, host, port));
    return 1;
}

int writeDatagramString(lua_State* L)
{
    IoMNetUdpSocket& socket = udpAt(L);
    std::size_t length = 0;
    const char* data = luaL_checklstring(L, 2, &length);
    const QString host = QString::fromUtf8(luaL_checkstring(L, 3));
    const quint16 port = IoMNetLua::portAt(L, 4);
    const QByteArray bytes(data, static_cast<int>(qstrnlen(data, static_cast<uint>(length))));
    udpPushCount(L, socket.writeDatagram(bytes, host, port));
    return 1;
}

int udpJoinGroup(lua_State* L)
{
    IoMNetUdpSocket& socket = udpAt(L);
    lua_pushboolean(L, socket.joinGroup(QString::fromUtf8(luaL_checkstring(L, 2))));
    return 1;
}

int udpLeaveGroup(lua_State* L)
{
    IoMNetUdpSocket& socket = udpAt(L);
    lua_pushboolean(L, socket.leaveGroup(QString::fromUtf8(luaL_checkstring(L, 2))));
    return 1;
}

int udpErrorString(lua_State* L)
{
    LuaBind::Stack<QString>::push(L, udpAt(L).transport()->errorString());
    return 1;
}

int udpLocalAddress(lua_State* L)
{
    LuaBind::Stack<QString>::push(L, udpAt(L).transport()->localAddress().toString());
    return 1;
}

int udpLocalPort(lua_State* L)
{
    lua_pushinteger(L, udpAt(L).transport()->localPort());
    return 1;
}

constexpr char udpBindAsyncName[] = "bind_async callback";
constexpr char readBytesAsyncName[] = "read_datagram_bytes_async callback";
constexpr char readStringAsyncName[] = "read_datagram_string_async callback";
constexpr char writeBytesAsyncName[] = "write_datagram_bytes_async callback";
constexpr char writeStringAsyncName[] = "write_datagram_string_async callback";
constexpr char joinAsyncName[] = "join_multicast_group_async callback";
constexpr char leaveAsyncName[] = "leave_multicast_group_async callback";

} // namespace

void IoMNetUdpSocket::registerLuaClass(const LuaBind::Namespace& net)
{
    using Self = IoMNetUdpSocket;
    using IoMNetLua::async;
    LuaBind::Class<UdpSocketPtr> udp(net.state(), "UdpSocket");
    IoMNetSocketBase<IoMNetUdpSocket>::addLuaMembers(udp)
        .staticFunction("new", &newUdpSocket)
        .getter("ready_read_handler", &IoMNetLua::getHandler<Self, &Self::getReadyReadHandler>)
        .setter("ready_read_handler", &IoMNetLua::setHandler<Self, &Self::setReadyReadHandler>)
        .getter("bytes_written_handler",
                &IoMNetLua::getHandler<Self, &Self::getBytesWrittenHandler>)
        .setter("bytes_written_handler",
                &IoMNetLua::setHandler<Self, &Self::setBytesWrittenHandler>)
        .method("bind", &bindUdp)
        .method("close", &closeUdp)
        .method("read_datagram_bytes", &readDatagramTable<false>)
        .method("read_datagram_string", &readDatagramTable<true>)
        .method("write_datagram_bytes", &writeDatagramBytes)
        .method("write_datagram_string", &writeDatagramString)
        .method("join_multicast_group", &udpJoinGroup)
        .method("leave_multicast_group", &udpLeaveGroup)
        .getter("error_string", &udpErrorString)
        .getter("local_address", &udpLocalAddress)
        .getter("local_port", &udpLocalPort)
        .method("bind_async", &async<&bindUdp, 1, udpBindAsyncName>)
        .method("read_datagram_bytes_async",
                &async<&readDatagramTable<false>, 0, readBytesAsyncName>)
        .method("read_datagram_string_async",
                &async<&readDatagramTable<true>, 0, readStringAsyncName>)
        .method("write_datagram_bytes_async", &async<&writeDatagramBytes, 3, writeBytesAsyncName>)
        .method("write_datagram_string_async",
                &async<&writeDatagramString, 3, writeStringAsyncName>)
        .method("join_multicast_group_async", &async<&udpJoinGroup, 1, joinAsyncName>)
        .method("leave_multicast_group_async", &async<&udpLeaveGroup, 1, leaveAsyncName>)
        .constant("SOCKET_RESOURCE_ERROR", 4)
        .constant("SOCKET_TIMEOUT_ERROR", 5)
        .constant("DATAGRAM_TOO_LARGE_ERROR", 6)
        .constant("NETWORK_ERROR", 7)
        .constant("UNSUPPORTED_SOCKET_OPERATION_ERROR", 10)
        .constant("UNFINISHED_SOCKET_OPERATION_ERROR", 11)
        .constant("OPERATION_ERROR", 19)
        .constant("UNKNOWN_ERROR", -1)
        .constant("SSL_HANDSHAKE_FAILED_ERROR", 13)
        .constant("SSL_INTERNAL_ERROR", 20)
        .constant("SSL_INVALID_USERDATA_ERROR", 21)
        .constant("UNBOUND_STATE", 0)
        .constant("BOUND_STATE", 4)
        .end(net);
}
