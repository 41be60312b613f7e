#include "io_modules/io_m_net_ssl_socket.h"

#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_net_destination.h"
#include "io_modules/io_m_net_lua.h"
#include "io_modules/io_m_net_ssl_configuration.h"
#include "script/lua/lua_bind_namespace.h"
#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace {

QSslSocket* clientSocket()
{
    auto* socket = new QSslSocket;
    socket->setSslConfiguration(QSslConfiguration::defaultConfiguration());
    return socket;
}

} // namespace

IoMNetSslSocket::IoMNetSslSocket(lua_State* L, QSslSocket* transport)
    : IoMNetTcpSocket(L, nullptr), m_encryptedHandler(L), m_modeChangedHandler(L)
{
    QSslSocket* socket = transport ? transport : clientSocket();
    socket->setParent(nullptr);
    socket->setReadBufferSize(IoMNetDestination::readBufferLimit);
    // An accepted connection arrives with its handshake done.
    m_encrypted = socket->isEncrypted();
    m_mode = static_cast<std::int32_t>(socket->mode());
    setDevice(socket);
}

IoMNetSslSocket::~IoMNetSslSocket() = default;

void IoMNetSslSocket::setEncryptedHandler(LuaBind::LuaRef handler)
{
    m_encryptedHandler = std::move(handler);
}

void IoMNetSslSocket::setModeChangedHandler(LuaBind::LuaRef handler)
{
    m_modeChangedHandler = std::move(handler);
}

QSslSocket* IoMNetSslSocket::sslSocket() const
{
    return qobject_cast<QSslSocket*>(device());
}

LuaBind::LuaRef IoMNetSslSocket::scriptRef()
{
    return IoMNetLua::scriptRef(luaState(), this);
}

void IoMNetSslSocket::connectDevice(QIODevice* device)
{
    IoMNetTcpSocket::connectDevice(device);
    auto* transport = qobject_cast<QSslSocket*>(device);
    if (!transport)
        return;
    connect(transport, &QSslSocket::encrypted, this, [this] {
        m_encrypted = true;
        callWithSelf(m_encryptedHandler, "SslSocket encrypted handler");
    });
    connect(transport, &QSslSocket::modeChanged, this, [this](QSslSocket::SslMode mode) {
        if (mode == QSslSocket::UnencryptedMode)
            m_encrypted = false;
        m_mode = static_cast<std::int32_t>(mode);
        const LuaBind::LuaRef self = scriptRef();
        if (self.isNil())
            return;
        const LuaBind::LuaRef handler = m_modeChangedHandler;
        callLuaHandler(handler, QStringLiteral("SslSocket mode changed handler"), self, m_mode);
    });
}

void IoMNetSslSocket::disconnectDevice(QIODevice* device)
{
    IoMNetTcpSocket::disconnectDevice(device);
    auto* transport = qobject_cast<QSslSocket*>(device);
    if (!transport)
        return;
    disconnect(transport, &QSslSocket::encrypted, this, nullptr);
    disconnect(transport, &QSslSocket::modeChanged, this, nullptr);
}

namespace {

using SslSocketPtr = LuaBind::RefCountedPtr<IoMNetSslSocket>;

IoMNetSslSocket& sslAt(lua_State* L)
{
    return *LuaBind::checkObject<IoMNetSslSocket>(L, 1);
}

int newSslSocket(lua_State* L)
{
    LuaBind::push(L, SslSocketPtr(new IoMNetSslSocket(IoMLuaUtils::mainThread(L))));
    return 1;
}

int connectEncrypted(lua_State* L)
{
    IoMNetSslSocket& socket = sslAt(L);
    const QString host = QString::fromUtf8(luaL_checkstring(L, 2));
    const quint16 port = IoMNetLua::portAt(L, 3);
    const int mode = static_cast<int>(luaL_optinteger(L, 4, 0));
    QSslSocket* transport = socket.sslSocket();
    if (!transport)
        return 0;
    if (!IoMNetDestination::allowed(L, socket.className(), host)) {
        socket.refuse();
        return 0;
    }
    transport->connectToHostEncrypted(host, port,
                                      mode ? QIODevice::OpenMode(mode) : QIODevice::ReadWrite);
    return 0;
}

int startClientEncryption(lua_State* L)
{
    if (QSslSocket* transport = sslAt(L).sslSocket())
        transport->startClientEncryption();
    return 0;
}

int sslEncrypted(lua_State* L)
{
    lua_pushboolean(L, sslAt(L).encrypted());
    return 1;
}

int sslMode(lua_State* L)
{
    lua_pushinteger(L, sslAt(L).mode());
    return 1;
}

int getPeerVerifyMode(lua_State* L)
{
    QSslSocket* transport = sslAt(L).sslSocket();
    lua_pushinteger(L, transport ? static_cast<lua_Integer>(transport->peerVerifyMode()) : 0);
    return 1;
}

int setPeerVerifyMode(lua_State* L)
{
    IoMNetSslSocket& socket = sslAt(L);
    const lua_Integer mode = luaL_checkinteger(L, 2);
    QSslSocket* transport = socket.sslSocket();
    if (transport && mode >= QSslSocket::VerifyNone && mode <= QSslSocket::AutoVerifyPeer)
        transport->setPeerVerifyMode(static_cast<QSslSocket::PeerVerifyMode>(mode));
    return 0;
}

// A copy of the socket's configuration; changing it changes the socket only when assigned back.
int getConfiguration(lua_State* L)
{
    QSslSocket* transport = sslAt(L).sslSocket();
    const QSslConfiguration configuration =
        transport ? transport->sslConfiguration() : QSslConfiguration::defaultConfiguration();
    LuaBind::push(L, IoMNetSslConfiguration::Ptr(new IoMNetSslConfiguration(L, configuration)));
    return 1;
}

// nil changes nothing.
int setConfiguration(lua_State* L)
{
    IoMNetSslSocket& socket = sslAt(L);
    if (lua_isnil(L, 2))
        return 0;
    const QSslConfiguration* configuration = IoMNetSslConfiguration::test(L, 2);
    if (!configuration)
        return IoMLuaUtils::raiseTypeError(L, 2, "SslConfiguration");
    if (QSslSocket* transport = socket.sslSocket())
        transport->setSslConfiguration(*configuration);
    return 0;
}

} // namespace

void IoMNetSslSocket::registerLuaClass(const LuaBind::Namespace& net, bool verifyModes)
{
    using Self = IoMNetSslSocket;
    LuaBind::Class<SslSocketPtr> ssl(net.state(), "SslSocket");
    ssl.base<LuaBind::RefCountedPtr<IoMNetTcpSocket>>()
        .staticFunction("new", &newSslSocket)
        .getter("encrypted_handler", &IoMNetLua::getHandler<Self, &Self::getEncryptedHandler>)
        .setter("encrypted_handler", &IoMNetLua::setHandler<Self, &Self::setEncryptedHandler>)
        .getter("mode_changed_handler", &IoMNetLua::getHandler<Self, &Self::getModeChangedHandler>)
        .setter("mode_changed_handler", &IoMNetLua::setHandler<Self, &Self::setModeChangedHandler>)
        .getter("configuration", &getConfiguration)
        .setter("configuration", &setConfiguration)
        .method("connect_encrypted", &connectEncrypted)
        .method("start_client_encryption", &startClientEncryption)
        .getter("encrypted", &sslEncrypted)
        .getter("mode", &sslMode)
        .constant("UNENCRYPTED_MODE", 0)
        .constant("SSL_CLIENT_MODE", 1)
        .constant("SSL_SERVER_MODE", 2);
    if (verifyModes)
        ssl.getter("peer_verify_mode", &getPeerVerifyMode)
            .setter("peer_verify_mode", &setPeerVerifyMode)
            .constant("VERIFY_NONE", 0)
            .constant("QUERY_PEER", 1)
            .constant("VERIFY_PEER", 2)
            .constant("AUTO_VERIFY_PEER", 3);
    ssl.end(net);
}
