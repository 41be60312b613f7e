// TCP and UDP sockets and TCP servers of module scripts on real transports, against python3
// peers on 127.0.0.1: connections with their handler sequence, echoes, refused ports, datagram
// tables and counts, multicast joins on loopback, destinations the module's properties do not
// name refused before any packet, accepted connections that keep their bytes,
// and hostile peers (empty and largest datagrams, bursts, megabytes without a newline).
#include "io_m_net_fixture.h"

#include <QCoreApplication>

#include <QNetworkDatagram>
#include <QTcpServer>
#include <QUdpSocket>

namespace {

const char* const echoPeer = R"(
import socket
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(1)
print(s.getsockname()[1], flush=True)
c, _ = s.accept()
while True:
    data = c.recv(65536)
    if not data:
        break
    c.sendall(data)
)";

const char* const datagramPeer = R"(
import socket, sys
port = int(sys.argv[1])
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
for size in sys.argv[2:]:
    count, length = (int(x) for x in size.split('x'))
    for i in range(count):
        s.sendto(b'\x41' * length, ('127.0.0.1', port))
print(s.getsockname()[1], flush=True)
)";

class IoMNetSocketTest : public IoMNetFixture
{
};

TEST_F(IoMNetSocketTest, ATcpSocketConnectsToALoopbackPeerAndReadsItsEcho)
{
    IoMPythonProgram peer(echoPeer);
    const QString port = peer.line();
    ASSERT_FALSE(port.isEmpty());
    run(("port = " + port.toStdString()).c_str());
    run("t = api.net.TcpSocket.new() states = {} got = '' connected = 0 "
        "t.connected_handler = function(s) connected = connected + 1 end "
        "t.state_changed_handler = function(s, st) states[#states + 1] = st end "
        "t.ready_read_handler = function(s) got = got .. s:read_all_string() end "
        "t:connect('127.0.0.1', port, 0)");
    ASSERT_TRUE(waitForLua("connected == 1"));
    EXPECT_EQ(eval("table.concat(states, ',')"), "1,2,3");
    EXPECT_EQ(eval("t.state"), "3");
    EXPECT_EQ(eval("t.valid"), "true");
    EXPECT_EQ(eval("t.remote_address"), "127.0.0.1");
    EXPECT_EQ(eval("t.remote_port == port"), "true");
    EXPECT_EQ(eval("t.local_port > 0"), "true");
    EXPECT_EQ(eval("t:write_string('ping\\n')"), "5");
    ASSERT_TRUE(waitForLua("got == 'ping\\n'")) << eval("got");

    run("closed = false t.disconnected_handler = function(s) closed = true end t:disconnect()");
    EXPECT_TRUE(waitForLua("closed"));
    EXPECT_TRUE(peer.finished());
    EXPECT_TRUE(lines().empty()) << lines().front();
}

// A peer that accepts and never reads: what the socket holds unsent is bounded, and the write
// past the bound fails with a clear error instead of growing the program's memory.
TEST_F(IoMNetSocketTest, WritesToAPeerThatNeverReadsStopAtTheUnsentBound)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    run(("port = " + std::to_string(silent.serverPort())).c_str());
    run("t = api.net.TcpSocket.new() connected = 0 "
        "t.connected_handler = function(s) connected = connected + 1 end "
        "t:connect('127.0.0.1', port, 0)");
    ASSERT_TRUE(waitForLua("connected == 1"));
    run("local big = string.rep('x', 1024 * 1024) written, failure = 0, nil "
        "for i = 1, 64 do local ok, result = pcall(t.write_string, t, big) "
        "if not ok then failure = result break end written = written + result end");
    EXPECT_EQ(eval("written <= 8 * 1024 * 1024"), "true") << eval("written");
    EXPECT_NE(eval("failure").find("Stream write refused: "), std::string::npos) << eval("failure");
    EXPECT_NE(eval("failure").find("KB are still waiting to be sent"), std::string::npos);
    run("t:abort()");
}

TEST_F(IoMNetSocketTest, AClosedPortCallsTheErrorHandlerWithConnectionRefused)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    run(("port = " + std::to_string(closedPort)).c_str());
    run("t = api.net.TcpSocket.new() code = nil "
        "t.error_handler = function(s, c) code = c end "
        "t:connect('127.0.0.1', port, 0)");
    ASSERT_TRUE(waitForLua("code ~= nil"));
    EXPECT_EQ(eval("code == api.net.TcpSocket.CONNECTION_REFUSED_ERROR"), "true");
    EXPECT_EQ(eval("t.error"), "0");

    // A handler that is not a function is reported under the socket's name.
    run("t2 = api.net.TcpSocket.new() t2.error_handler = 7 t2:connect('127.0.0.1', port, 0)");
    ASSERT_TRUE(waitForLua("t2.error == 0"));
    EXPECT_EQ(lines(), std::vector<std::string>{"TcpSocket error handler must be a function."});
}

TEST_F(IoMNetSocketTest, UdpDatagramsReadAsTablesAndWritesReturnTheirCount)
{
    run("u = api.net.UdpSocket.new() reads = 0 "
        "u.ready_read_handler = function(s) reads = reads + 1 d = s:read_datagram_string() end");
    EXPECT_EQ(eval("u:bind(0)"), "true");
    EXPECT_EQ(eval("u.local_port > 0"), "true");
    EXPECT_EQ(eval("u.state"), "0");
    EXPECT_EQ(eval("u.local_address"), "127.0.0.1");
    const QString port = QString::fromStdString(eval("u.local_port"));

    IoMPythonProgram peer(datagramPeer, {port, QStringLiteral("1x3")});
    const QString senderPort = peer.line();
    ASSERT_TRUE(waitForLua("reads == 1"));
    EXPECT_EQ(eval("d.data"), "AAA");
    EXPECT_EQ(eval("d.sender_address"), "127.0.0.1");
    EXPECT_EQ(eval("tostring(d.sender_port)"), senderPort.toStdString());
    EXPECT_EQ(eval("d.valid"), "true");
    // Nothing pending: the table holds only valid = false.
    EXPECT_EQ(eval("next(u:read_datagram_bytes())"), "valid");
    EXPECT_EQ(eval("u:read_datagram_bytes().valid"), "false");

    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress(QHostAddress::LocalHost), 0));
    run(("rport = " + std::to_string(receiver.localPort())).c_str());
    EXPECT_EQ(eval("u:write_datagram_string('hello', '127.0.0.1', rport)"), "5");
    EXPECT_EQ(eval("u:write_datagram_bytes({1, 2, 300}, '127.0.0.1', rport)"), "3");
    EXPECT_EQ(eval("u:write_datagram_bytes({}, '127.0.0.1', rport)"), "-1");
    ASSERT_TRUE(ioMWaitUntil([&] { return receiver.pendingDatagramSize() >= 0; }));
    QByteArray first(static_cast<int>(receiver.pendingDatagramSize()), '\0');
    receiver.readDatagram(first.data(), first.size());
    EXPECT_EQ(first, QByteArray("hello"));
    ASSERT_TRUE(ioMWaitUntil([&] { return receiver.hasPendingDatagrams(); }));
    EXPECT_EQ(receiver.receiveDatagram().data(), QByteArray("\x01\x02\x2c", 3));

    EXPECT_EQ(eval("u:join_multicast_group('239.1.2.3')"), "true");
    EXPECT_EQ(eval("u:leave_multicast_group('239.1.2.3')"), "true");
}

TEST_F(IoMNetSocketTest, PortsAreTakenModulo65536AndMustBeIntegers)
{
    run("u = api.net.UdpSocket.new()");
    EXPECT_EQ(eval("u:bind(65536)"), "true");
    EXPECT_EQ(eval("u.local_port > 0"), "true");
    EXPECT_NE(
        failureOf("api.net.UdpSocket.new():bind(1.5)").find("number has no integer representation"),
        std::string::npos);
    run("t = api.net.TcpSocket.new() r = nil t:bind_async(0, function(s, ok) r = ok end)");
    EXPECT_EQ(eval("r"), "true");
    EXPECT_EQ(eval("t.local_port > 0"), "true");
    run("api.net.TcpSocket.new():bind_async(0, 'f')");
    EXPECT_EQ(lines(), std::vector<std::string>{"bind_async callback must be a function."});
}

TEST_F(IoMNetSocketTest, EmptyLargestAndBurstDatagramsAreReportedWithoutSpinning)
{
    run("u = api.net.UdpSocket.new() sizes = {} "
        "u.ready_read_handler = function(s) "
        "  local d = s:read_datagram_bytes() if d.valid then sizes[#sizes + 1] = #d.data end "
        "end");
    ASSERT_EQ(eval("u:bind(0)"), "true");
    const QString port = QString::fromStdString(eval("u.local_port"));
    {
        IoMPythonProgram peer(datagramPeer,
                              {port, QStringLiteral("1x0"), QStringLiteral("1x65507")});
        peer.line();
        ASSERT_TRUE(waitForLua("#sizes == 2"));
        EXPECT_EQ(eval("sizes[1] .. ',' .. sizes[2]"), "0,65507");
    }
    run("sizes = {}");
    IoMPythonProgram burst(datagramPeer, {port, QStringLiteral("10000x64")});
    burst.line();
    // The loopback buffer may drop part of a burst; what arrives is read, one per call.
    waitForLua("#sizes == 10000", 3000);
    const int received = std::stoi(eval("#sizes"));
    EXPECT_GT(received, 0);
    EXPECT_LE(received, 10000);
    EXPECT_EQ(eval("u:read_datagram_bytes().valid"), "false");
}

TEST_F(IoMNetSocketTest, APeerSendingMegabytesWithoutANewlineIsReadAsItArrives)
{
    IoMPythonProgram peer(R"(
import socket
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(1)
print(s.getsockname()[1], flush=True)
c, _ = s.accept()
c.sendall(b'x' * (64 * 1024 * 1024))
c.close()
)");
    run(("port = " + peer.line().toStdString()).c_str());
    run("t = api.net.TcpSocket.new() total = 0 lines = 0 closed = false "
        "t.ready_read_handler = function(s) "
        "  if s.can_read_line then lines = lines + 1 end "
        "  total = total + #s:read_string(1048576) end "
        "t.disconnected_handler = function() closed = true end "
        "t:connect('127.0.0.1', port, api.Stream.READ_ONLY_MODE)");
    ASSERT_TRUE(waitForLua("closed", 60000));
    // What was left in the buffer when the peer closed is still readable.
    run("while t.bytes_available > 0 do total = total + #t:read_string(1048576) end");
    EXPECT_EQ(eval("total"), std::to_string(64 * 1024 * 1024));
    EXPECT_EQ(eval("lines"), "0");
}

TEST_F(IoMNetSocketTest, AServerHandsItsConnectionsToTheScriptAsSockets)
{
    run("srv = api.net.TcpServer.new() calls = 0 got = '' "
        "srv.new_connection_handler = function(s) "
        "  calls = calls + 1 c = s:next_pending_connection() "
        "  c.ready_read_handler = function(x) got = got .. x:read_all_string() end "
        "end");
    EXPECT_EQ(eval("srv:listen(0)"), "true");
    EXPECT_EQ(eval("srv.listening"), "true");
    EXPECT_EQ(eval("srv.port > 0"), "true");
    run("srv.max_pending_connections = 5");
    EXPECT_EQ(eval("srv.max_pending_connections"), "5");
    IoMPythonProgram client(R"(
import socket, sys, time
c = socket.create_connection(('127.0.0.1', int(sys.argv[1])))
c.sendall(b'from client')
time.sleep(0.5)
)",
                            {QString::fromStdString(eval("srv.port"))});
    ASSERT_TRUE(waitForLua("got == 'from client'")) << eval("got");
    EXPECT_EQ(eval("calls"), "1");
    EXPECT_EQ(eval("c.remote_address"), "127.0.0.1");
    EXPECT_EQ(eval("srv.has_pending_connections"), "false");
    EXPECT_EQ(eval("srv:next_pending_connection()"), "nil");

    run("r = nil api.net.TcpServer.new():listen_async(0, function(s, ok) r = ok end)");
    EXPECT_EQ(eval("r"), "true");
    EXPECT_TRUE(lines().empty()) << lines().front();
}

TEST_F(IoMNetSocketTest, DestinationsTheModuleDoesNotNameAreRefusedBeforeAnyPacket)
{
    QTcpServer unnamed;
    ASSERT_TRUE(unnamed.listen(QHostAddress(QStringLiteral("127.0.0.2"))));
    run(("port = " + std::to_string(unnamed.serverPort())).c_str());
    run("t = api.net.TcpSocket.new() code = nil "
        "t.error_handler = function(s, c) code = c end "
        "t:connect('127.0.0.2', port, 0)");
    EXPECT_EQ(eval("code"), "3");
    EXPECT_EQ(eval("t.error"), "3");
    run("s = api.net.SslSocket.new() s:connect_encrypted('127.0.0.2', port, 0)");
    EXPECT_EQ(eval("s.error"), "3");
    run("u = api.net.UdpSocket.new() u:bind(0)");
    EXPECT_EQ(eval("u:write_datagram_bytes({1, 2}, '127.0.0.2', port)"), "-1");
    EXPECT_EQ(eval("u:write_datagram_string('x', '10.0.0.1', port)"), "-1");
    EXPECT_EQ(eval("u.error"), "3");
    EXPECT_EQ(eval("u:join_multicast_group('239.9.9.9')"), "false");
    EXPECT_EQ(lines(), (std::vector<std::string>{
                           "TcpSocket: Host 127.0.0.2 is not set in the module's properties",
                           "SslSocket: Host 127.0.0.2 is not set in the module's properties",
                           "UdpSocket: Host 127.0.0.2 is not set in the module's properties",
                           "UdpSocket: Host 10.0.0.1 is not set in the module's properties",
                           "UdpSocket: Host 239.9.9.9 is not set in the module's properties"}));
    // Nothing reached the peer.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(unnamed.hasPendingConnections());
    EXPECT_EQ(eval("t.state"), "0");
}

TEST_F(IoMNetSocketTest, IcmpStaysInert)
{
    run("api = iomodulesV240 i = api.net.ICMP.new(4) i:send_ping('10.0.0.1', 3)");
    EXPECT_EQ(eval("i.error"), "0");
    EXPECT_EQ(eval("i.error_string"), "");
    EXPECT_EQ(eval("api.net.ICMP.UNKNOWN_ERROR"), "2");
    EXPECT_EQ(eval("iomodulesV230.net.ICMP"), "nil");
}

} // namespace
