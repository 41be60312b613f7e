// An SSL server of module scripts (Lua `net.SslServer`): a TCP server whose accepted
// connections complete a TLS handshake with the IO-module runtime's certificate and key before
// the script hears of them, handed over as `SslSocket` objects.
#pragma once

#include "io_modules/io_m_net_server.h"

class IoMNetSslServer : public IoMNetServer
{
    Q_OBJECT

public:
    explicit IoMNetSslServer(lua_State* L);

    LuaBind::LuaRef scriptRef() override;

    static void registerLuaClass(const LuaBind::Namespace& net);

private:
    lua_State* m_sslL;
};
