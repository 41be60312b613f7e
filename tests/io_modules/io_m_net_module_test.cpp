// Sockets in a running module: the module main script's UDP socket, bound at activation on the
// runtime thread, hears a datagram from the test and its handler prints it; its TCP socket
// reaches the host the module's property names.
#include "io_m_net_peers.h"
#include "io_m_runtime_fixture.h"

#include "io_modules/io_modules_api.h"
#include "protocols/network_scope.h"

#include <QTcpServer>
#include <QUdpSocket>

#include <algorithm>

namespace {

class IoMNetModuleTest : public IoMRuntimeFixture
{
protected:
    IoMNetModuleTest() { NetworkScope::set(NetworkScope::Loopback); }
    ~IoMNetModuleTest() override
    {
        IoM::shutdown();
        NetworkScope::reload();
    }

    static bool logged(const std::string& line)
    {
        return ioMWaitUntil([&] {
            const std::vector<std::string> all = lines();
            return std::find(all.begin(), all.end(), line) != all.end();
        });
    }
};

TEST_F(IoMNetModuleTest, AModuleScriptsSocketsWorkOnTheRuntimeThread)
{
    quint16 udpPort = 0;
    {
        QUdpSocket probe;
        ASSERT_TRUE(probe.bind(QHostAddress(QHostAddress::LocalHost), 0));
        udpPort = probe.localPort();
    }
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost));
    const QByteArray script = QByteArray(R"(
local state = {}
state.u = iomodules.net.UdpSocket.new()
state.u.ready_read_handler = function(u)
  local d = u:read_datagram_string()
  print('got ' .. d.data .. ' from ' .. d.sender_address)
  local keep = state
end
print('bound ' .. tostring(state.u:bind(UDP)))
state.t = iomodules.net.TcpSocket.new()
state.t.connected_handler = function(t) print('connected to ' .. t.remote_address) local keep = state end
state.t:connect(module:property('Server'), TCP, 0)
)")
                                  .replace("UDP", QByteArray::number(udpPort))
                                  .replace("TCP", QByteArray::number(peer.serverPort()));
    addModule(script.constData(), {2, 7, 0},
              {{QStringLiteral("Server"), QStringLiteral("127.0.0.1")}});
    IoM::initialise(modulesFolder, QString(), QString());
    IoM::heartbeat();
    ASSERT_TRUE(logged("5 bound true")) << (lines().empty() ? "" : lines().front());

    QUdpSocket sender;
    sender.writeDatagram("hello", QHostAddress(QHostAddress::LocalHost), udpPort);
    EXPECT_TRUE(logged("5 got hello from 127.0.0.1"));
    EXPECT_TRUE(ioMWaitUntil([&] { return peer.hasPendingConnections(); }));
    EXPECT_TRUE(logged("5 connected to 127.0.0.1"));
}

} // namespace
