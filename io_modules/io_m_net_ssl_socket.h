// A TLS connection of module scripts (Lua `net.SslSocket`): a TCP socket over a QSslSocket
// whose configuration starts as the system default (peers verified), with the encrypted and
// mode-changed handlers.
#pragma once

#include "io_modules/io_m_net_tcp_socket.h"

#include <cstdint>

class QSslSocket;

class IoMNetSslSocket : public IoMNetTcpSocket
{
    Q_OBJECT

public:
    // Takes `transport` over; a null transport makes a new client socket.
    IoMNetSslSocket(lua_State* L, QSslSocket* transport = nullptr);
    ~IoMNetSslSocket() override;

    LuaBind::LuaRef getEncryptedHandler() const { return m_encryptedHandler; }
    LuaBind::LuaRef getModeChangedHandler() const { return m_modeChangedHandler; }
    void setEncryptedHandler(LuaBind::LuaRef handler);
    void setModeChangedHandler(LuaBind::LuaRef handler);
    bool encrypted() const { return m_encrypted; }
    std::int32_t mode() const { return m_mode; }
    QSslSocket* sslSocket() const;

    LuaBind::LuaRef scriptRef() override;
    const char* className() const override { return "SslSocket"; }

    static void registerLuaClass(const LuaBind::Namespace& net, bool verifyModes);

protected:
    void connectDevice(QIODevice* device) override;
    void disconnectDevice(QIODevice* device) override;

private:
    LuaBind::LuaRef m_encryptedHandler;
    LuaBind::LuaRef m_modeChangedHandler;
    bool m_encrypted = false;
    std::int32_t m_mode = 0;
};
