// The TLS settings that module scripts describe (Lua class net.SslConfiguration): the local
// certificate and its chain, the private key, the peer verification mode and extra CA
// certificates. HTTP requests and SSL sockets take it; it only holds data. Each object carries
// the Lua state of the script that made it, where the tables it returns are built.
#pragma once

#include "script/lua/lua_bind_ref_counted_ptr.h"

#include <QSslConfiguration>

namespace LuaBind {
class Namespace;
}

class IoMNetSslConfiguration
{
public:
    using Ptr = LuaBind::RefCountedPtr<IoMNetSslConfiguration>;

    IoMNetSslConfiguration(lua_State* L, const QSslConfiguration& configuration);

    const QSslConfiguration& configuration() const { return m_configuration; }
    QSslConfiguration& configuration() { return m_configuration; }
    lua_State* state() const { return m_L; }

    // The configuration of the SslConfiguration object at `index`; null for any other value.
    static const QSslConfiguration* test(lua_State* L, int index);
    // Registers SslConfiguration into the namespace `net`.
    static void registerLuaClass(const LuaBind::Namespace& net);

private:
    QSslConfiguration m_configuration;
    lua_State* m_L;
};
