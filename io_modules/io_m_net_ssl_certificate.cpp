#include "io_modules/io_m_net_ssl_certificate.h"

#include "io_modules/io_m_lua_utils.h"
#include "script/lua/lua_bind.h"
#include "script/lua/lua_bind_namespace.h"

namespace {

int sslCertificateNew(lua_State* L)
{
    std::size_t length = 0;
    const char* data = luaL_checklstring(L, 1, &length);
    const lua_Integer encoding = IoMLuaUtils::optionalInteger(L, 2);
    LuaBind::push(L, IoMNetSslCertificate::Ptr(new IoMNetSslCertificate(
                         QByteArray(data, static_cast<int>(length)), encoding)));
    return 1;
}

int sslCertificateNull(lua_State* L)
{
    lua_pushboolean(L, LuaBind::checkObject<IoMNetSslCertificate>(L, 1)->isNull());
    return 1;
}

} // namespace

IoMNetSslCertificate::IoMNetSslCertificate(const QSslCertificate& certificate)
    : m_certificate(certificate)
{
}

IoMNetSslCertificate::IoMNetSslCertificate(const QByteArray& data, lua_Integer encoding)
    : m_certificate(data, encoding == 0 ? QSsl::Pem : QSsl::Der)
{
}

void IoMNetSslCertificate::push(lua_State* L, const QSslCertificate& certificate)
{
    LuaBind::push(L, Ptr(new IoMNetSslCertificate(certificate)));
}

const QSslCertificate& IoMNetSslCertificate::check(lua_State* L, int index)
{
    return LuaBind::checkObject<IoMNetSslCertificate>(L, index)->certificate();
}

void IoMNetSslCertificate::registerLuaClass(const LuaBind::Namespace& net)
{
    LuaBind::Class<Ptr>(net.state(), "SslCertificate", "net.SslCertificate")
        .staticFunction("new", &sslCertificateNew)
        .getter("null", &sslCertificateNull)
        .end(net);
}
