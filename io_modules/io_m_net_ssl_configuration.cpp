#include "io_modules/io_m_net_ssl_configuration.h"

#include "io_modules/io_m_lua_utils.h"
#include "io_modules/io_m_net_ssl_certificate.h"
#include "io_modules/io_m_net_ssl_key.h"
#include "io_modules/io_m_state_record.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

#include <QSslSocket>

namespace {

QSslConfiguration& sslConfigurationAt(lua_State* L)
{
    return LuaBind::checkObject<IoMNetSslConfiguration>(L, 1)->configuration();
}

int sslConfigurationNew(lua_State* L)
{
    LuaBind::push(L, IoMNetSslConfiguration::Ptr(
                         new IoMNetSslConfiguration(L, QSslConfiguration::defaultConfiguration())));
    return 1;
}

int sslConfigurationLocalCertificate(lua_State* L)
{
    IoMNetSslCertificate::push(L, sslConfigurationAt(L).localCertificate());
    return 1;
}

// nil leaves the setting as it is.
int sslConfigurationSetLocalCertificate(lua_State* L)
{
    QSslConfiguration& configuration = sslConfigurationAt(L);
    if (!lua_isnil(L, 2))
        configuration.setLocalCertificate(IoMNetSslCertificate::check(L, 2));
    return 0;
}

int sslConfigurationPrivateKey(lua_State* L)
{
    IoMNetSslKey::push(L, sslConfigurationAt(L).privateKey());
    return 1;
}

int sslConfigurationSetPrivateKey(lua_State* L)
{
    QSslConfiguration& configuration = sslConfigurationAt(L);
    if (!lua_isnil(L, 2))
        configuration.setPrivateKey(IoMNetSslKey::check(L, 2));
    return 0;
}

int sslConfigurationPeerVerifyMode(lua_State* L)
{
    requireIoModuleApiOfState(L, "peer_verify_mode", 2, 2, 1);
    lua_pushinteger(L, static_cast<lua_Integer>(sslConfigurationAt(L).peerVerifyMode()));
    return 1;
}

// Stored unchanged, also a value outside the four modes.
int sslConfigurationSetPeerVerifyMode(lua_State* L)
{
    requireIoModuleApiOfState(L, "peer_verify_mode", 2, 2, 1);
    sslConfigurationAt(L).setPeerVerifyMode(
        static_cast<QSslSocket::PeerVerifyMode>(luaL_checkinteger(L, 2)));
    return 0;
}

int sslConfigurationChain(lua_State* L)
{
    requireIoModuleApiOfState(L, "local_certificate_chain", 2, 4, 0);
    const QList<QSslCertificate> chain = sslConfigurationAt(L).localCertificateChain();
    lua_createtable(L, chain.size(), 0);
    for (int i = 0; i < chain.size(); ++i) {
        IoMNetSslCertificate::push(L, chain.at(i));
        lua_rawseti(L, -2, i + 1);
    }
    return 1;
}

// Elements that are not objects, and null certificates, are skipped; an object of another
// class is an argument error.
int sslConfigurationSetChain(lua_State* L)
{
    requireIoModuleApiOfState(L, "local_certificate_chain", 2, 4, 0);
    QSslConfiguration& configuration = sslConfigurationAt(L);
    if (!lua_istable(L, 2))
        return 0;
    QList<QSslCertificate> chain;
    const lua_Integer length = IoMLuaUtils::sequenceLength(L, 2);
    for (lua_Integer i = 1; i <= length; ++i) {
        lua_geti(L, 2, i);
        if (lua_type(L, -1) == LUA_TUSERDATA) {
            void* found = LuaBind::Detail::findObject(
                L, -1, &LuaBind::Detail::objectKey<IoMNetSslCertificate>);
            if (!found)
                return IoMLuaUtils::raiseTypeError(L, -1, "SslCertificate");
            const auto* certificate = static_cast<IoMNetSslCertificate*>(found);
            if (!certificate->isNull())
                chain.append(certificate->certificate());
        }
        lua_pop(L, 1);
    }
    configuration.setLocalCertificateChain(chain);
    return 0;
}

int sslConfigurationAddCaCertificate(lua_State* L)
{
    requireIoModuleApiOfState(L, "add_ca_certificate", 2, 4, 0);
    QSslConfiguration& configuration = sslConfigurationAt(L);
    if (!lua_isnil(L, 2))
        configuration.addCaCertificate(IoMNetSslCertificate::check(L, 2));
    return 0;
}

} // namespace

IoMNetSslConfiguration::IoMNetSslConfiguration(lua_State* L, const QSslConfiguration& configuration)
    : m_configuration(configuration), m_L(IoMLuaUtils::mainThread(L))
{
}

const QSslConfiguration* IoMNetSslConfiguration::test(lua_State* L, int index)
{
    void* found =
        LuaBind::Detail::findObject(L, index, &LuaBind::Detail::objectKey<IoMNetSslConfiguration>);
    return found ? &static_cast<IoMNetSslConfiguration*>(found)->configuration() : nullptr;
}

void IoMNetSslConfiguration::registerLuaClass(const LuaBind::Namespace& net)
{
    LuaBind::Class<Ptr>(net.state(), "SslConfiguration", "net.SslConfiguration")
        .staticFunction("new", &sslConfigurationNew)
        .getter("local_certificate", &sslConfigurationLocalCertificate)
        .setter("local_certificate", &sslConfigurationSetLocalCertificate)
        .getter("private_key", &sslConfigurationPrivateKey)
        .setter("private_key", &sslConfigurationSetPrivateKey)
        .getter("peer_verify_mode", &sslConfigurationPeerVerifyMode)
        .setter("peer_verify_mode", &sslConfigurationSetPeerVerifyMode)
        .getter("local_certificate_chain", &sslConfigurationChain)
        .setter("local_certificate_chain", &sslConfigurationSetChain)
        .method("add_ca_certificate", &sslConfigurationAddCaCertificate)
        .end(net);
}
