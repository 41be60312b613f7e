#include "io_modules/io_m_net_ssl_key.h"

#include "io_modules/io_m_lua_utils.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

namespace {

QSsl::KeyAlgorithm sslKeyAlgorithmOf(lua_Integer algorithm)
{
    if (algorithm == IoMNetSslKey::RSA)
        return QSsl::Rsa;
    if (algorithm == IoMNetSslKey::DSA)
        return QSsl::Dsa;
    return QSsl::Ec;
}

int sslKeyNew(lua_State* L)
{
    std::size_t length = 0;
    const char* data = luaL_checklstring(L, 1, &length);
    const lua_Integer algorithm = IoMLuaUtils::optionalInteger(L, 2);
    const lua_Integer encoding = IoMLuaUtils::optionalInteger(L, 3);
    const lua_Integer type = IoMLuaUtils::optionalInteger(L, 4);
    LuaBind::push(L, IoMNetSslKey::Ptr(new IoMNetSslKey(QByteArray(data, static_cast<int>(length)),
                                                        algorithm, encoding, type)));
    return 1;
}

int sslKeyNull(lua_State* L)
{
    lua_pushboolean(L, LuaBind::checkObject<IoMNetSslKey>(L, 1)->isNull());
    return 1;
}

int sslKeyType(lua_State* L)
{
    lua_pushinteger(L, LuaBind::checkObject<IoMNetSslKey>(L, 1)->type());
    return 1;
}

int sslKeyAlgorithm(lua_State* L)
{
    lua_pushinteger(L, LuaBind::checkObject<IoMNetSslKey>(L, 1)->algorithm());
    return 1;
}

} // namespace

IoMNetSslKey::IoMNetSslKey(const QSslKey& key) : m_key(key) {}

IoMNetSslKey::IoMNetSslKey(const QByteArray& data, lua_Integer algorithm, lua_Integer encoding,
                           lua_Integer type)
    : m_key(data, sslKeyAlgorithmOf(algorithm), encoding == 0 ? QSsl::Pem : QSsl::Der,
            type == 0 ? QSsl::PrivateKey : QSsl::PublicKey, QByteArray())
{
}

IoMNetSslKey::KeyType IoMNetSslKey::type() const
{
    return m_key.type() == QSsl::PublicKey ? PUBLIC : PRIVATE;
}

IoMNetSslKey::Algorithm IoMNetSslKey::algorithm() const
{
    switch (m_key.algorithm()) {
    case QSsl::Rsa:
        return RSA;
    case QSsl::Dsa:
        return DSA;
    default:
        return EC;
    }
}

void IoMNetSslKey::push(lua_State* L, const QSslKey& key)
{
    LuaBind::push(L, Ptr(new IoMNetSslKey(key)));
}

const QSslKey& IoMNetSslKey::check(lua_State* L, int index)
{
    return LuaBind::checkObject<IoMNetSslKey>(L, index)->key();
}

void IoMNetSslKey::registerLuaClass(const LuaBind::Namespace& net)
{
    LuaBind::Class<Ptr>(net.state(), "SslKey", "net.SslKey")
        .staticFunction("new", &sslKeyNew)
        .constant("RSA", RSA)
        .constant("DSA", DSA)
        .constant("EC", EC)
        .constant("PRIVATE", PRIVATE)
        .constant("PUBLIC", PUBLIC)
        .getter("null", &sslKeyNull)
        .getter("type", &sslKeyType)
        .getter("algorithm", &sslKeyAlgorithm)
        .end(net);
}
