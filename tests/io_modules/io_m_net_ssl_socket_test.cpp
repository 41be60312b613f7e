// TLS sockets and servers of module scripts against python3 ssl peers on 127.0.0.1 with a test
// CA made by the openssl command: verification on by default, VERIFY_NONE, the version gate of
// the verify modes, a server whose accepted connections arrive encrypted, and a peer that
// answers the handshake with garbage.
#include "io_m_net_fixture.h"
#include "io_m_test_pki.h"

#include "io_modules/io_m_ssl_tcp_server.h"

#include <QDir>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const char* const tlsEchoPeer = R"(
import socket, ssl, sys
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(1)
print(s.getsockname()[1], flush=True)
raw, _ = s.accept()
try:
    c = context.wrap_socket(raw, server_side=True)
    while True:
        data = c.recv(65536)
        if not data:
            break
        c.sendall(data)
except (ssl.SSLError, OSError):
    pass
)";

class IoMNetTlsTest : public IoMNetFixture
{
protected:
    IoMNetTlsTest()
    {
        // The project's certificate file holds the server certificate and its key.
        QDir(project.path()).mkdir(QStringLiteral("custom_certificate"));
        QFile file(certificateFile());
        if (file.open(QIODevice::WriteOnly))
            file.write(pki.read(QStringLiteral("server.pem")) +
                       pki.read(QStringLiteral("server.key")));
        file.close();
        IoM::shutdown();
        IoM::initialise(QString(), certificateFile(), certificateFile());
        IoM::heartbeat();
    }

    QString certificateFile() const
    {
        return project.filePath(QStringLiteral("custom_certificate/certificate.pem"));
    }
    QStringList serverFiles() const
    {
        return {pki.path(QStringLiteral("server.pem")), pki.path(QStringLiteral("server.key"))};
    }

    const IoMTestPki& pki = IoMTestPki::instance();
    QTemporaryDir project;
};

TEST_F(IoMNetTlsTest, AnUnknownCaFailsTheHandshakeAndVerifyNoneConnects)
{
    ASSERT_TRUE(pki.ok());
    {
        IoMPythonProgram peer(tlsEchoPeer, serverFiles());
        run(("port = " + peer.line().toStdString()).c_str());
        run("s = api.net.SslSocket.new() code = nil "
            "s.error_handler = function(x, c) code = c end "
            "s:connect_encrypted('127.0.0.1', port, 0)");
        ASSERT_TRUE(waitForLua("code ~= nil"));
        EXPECT_EQ(eval("code"), "13");
        EXPECT_EQ(eval("s.encrypted"), "false");
    }
    IoMPythonProgram peer(tlsEchoPeer, serverFiles());
    run(("port = " + peer.line().toStdString()).c_str());
    run("s = api.net.SslSocket.new() got = '' done = false modes = {} "
        "s.peer_verify_mode = api.net.SslSocket.VERIFY_NONE "
        "s.encrypted_handler = function(x) done = x.encrypted end "
        "s.mode_changed_handler = function(x, m) modes[#modes + 1] = m end "
        "s.ready_read_handler = function(x) got = got .. x:read_all_string() end "
        "s:connect_encrypted('127.0.0.1', port, 0)");
    EXPECT_EQ(eval("s.peer_verify_mode"), "0");
    ASSERT_TRUE(waitForLua("done"));
    EXPECT_EQ(eval("s.mode"), "1");
    EXPECT_EQ(eval("table.concat(modes, ',')"), "1");
    run("s:write_string('secure')");
    ASSERT_TRUE(waitForLua("got == 'secure'"));
    EXPECT_TRUE(lines().empty()) << lines().front();
}

TEST_F(IoMNetTlsTest, TheTestCaInTheSocketsConfigurationVerifiesThePeer)
{
    ASSERT_TRUE(pki.ok());
    IoMPythonProgram peer(tlsEchoPeer, serverFiles());
    run(("port = " + peer.line().toStdString()).c_str());
    LuaBind::Stack<QString>::push(L, QString::fromLatin1(pki.read(QStringLiteral("ca.pem"))));
    lua_setglobal(L, "ca");
    run("s = api.net.SslSocket.new() done = false code = nil "
        "s.error_handler = function(x, c) code = c end "
        "s.encrypted_handler = function(x) done = true end "
        // A copy changed and not assigned back leaves the socket as it was.
        "s.configuration:add_ca_certificate(api.net.SslCertificate.new(ca)) "
        "cfg = s.configuration cfg:add_ca_certificate(api.net.SslCertificate.new(ca)) "
        "s.configuration = nil s.configuration = cfg "
        "s:connect_encrypted('127.0.0.1', port, 0)");
    ASSERT_TRUE(waitForLua("done or code ~= nil"));
    EXPECT_EQ(eval("code"), "nil");
    EXPECT_EQ(eval("s.encrypted"), "true");
    EXPECT_EQ(eval("s.mode"), "1");
    EXPECT_EQ(eval("s.peer_verify_mode"), "3"); // the system default, AUTO_VERIFY_PEER
    EXPECT_NE(failureOf("s.configuration = 5").find("SslConfiguration expected"),
              std::string::npos);
}

TEST_F(IoMNetTlsTest, APeerAnsweringTheHandshakeWithGarbageIsAnError)
{
    IoMPythonProgram peer(R"(
import socket
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(1)
print(s.getsockname()[1], flush=True)
c, _ = s.accept()
c.recv(4096)
c.sendall(b'\x16\x03\x01\x00\x05garbage' * 50)
c.recv(4096)
)");
    run(("port = " + peer.line().toStdString()).c_str());
    run("s = api.net.SslSocket.new() code = nil encrypted = false "
        "s.error_handler = function(x, c) code = c end "
        "s.encrypted_handler = function() encrypted = true end "
        "s:connect_encrypted('127.0.0.1', port, 0)");
    ASSERT_TRUE(waitForLua("code ~= nil"));
    EXPECT_EQ(eval("code"), "13");
    EXPECT_EQ(eval("encrypted"), "false");
    EXPECT_EQ(eval("s.encrypted"), "false");
}

TEST_F(IoMNetTlsTest, VerifyModesAreNamedFromApi221ButThePropertyWorksBefore)
{
    run("old = iomodulesV220.net.SslSocket");
    EXPECT_EQ(eval("old.VERIFY_PEER"), "nil");
    EXPECT_EQ(eval("iomodulesV221.net.SslSocket.VERIFY_PEER"), "2");
    run("s = old.new() s.peer_verify_mode = 1");
    EXPECT_EQ(eval("s.peer_verify_mode"), "1");
    EXPECT_EQ(eval("old.SSL_SERVER_MODE"), "2");
    EXPECT_EQ(eval("s.mode"), "0");
    EXPECT_EQ(eval("s.encrypted"), "false");
}

TEST_F(IoMNetTlsTest, AnSslServerHandsOverConnectionsWhoseHandshakeIsDone)
{
    ASSERT_TRUE(pki.ok());
    run("srv = api.net.SslServer.new() calls = 0 got = '' "
        "srv.new_connection_handler = function(s) "
        "  calls = calls + 1 c = s:next_pending_secure_connection() "
        "  secure = c.encrypted mode = c.mode "
        "  c.ready_read_handler = function(x) got = got .. x:read_all_string() end "
        "end");
    ASSERT_EQ(eval("srv:listen(0)"), "true");
    const QString port = QString::fromStdString(eval("srv.port"));

    // A peer that answers with garbage is dropped before the script hears of it.
    IoMPythonProgram garbage(R"(
import socket, sys
c = socket.create_connection(('127.0.0.1', int(sys.argv[1])))
c.sendall(b'\x00garbage\xff' * 100)
c.recv(100)
)",
                             {port});
    EXPECT_TRUE(garbage.finished());

    IoMPythonProgram client(R"(
import socket, ssl, sys, time
context = ssl.create_default_context(cafile=sys.argv[2])
raw = socket.create_connection(('127.0.0.1', int(sys.argv[1])))
c = context.wrap_socket(raw, server_hostname='127.0.0.1')
c.sendall(b'over tls')
print('ok', flush=True)
time.sleep(0.5)
)",
                            {port, pki.path(QStringLiteral("ca.pem"))});
    EXPECT_EQ(client.line(), "ok");
    ASSERT_TRUE(waitForLua("got == 'over tls'")) << eval("got");
    EXPECT_EQ(eval("calls"), "1");
    EXPECT_EQ(eval("secure"), "true");
    EXPECT_EQ(eval("mode"), "2");
    EXPECT_EQ(eval("srv:next_pending_secure_connection()"), "nil");
    EXPECT_TRUE(lines().empty()) << lines().front();
}

// Peers that connect and never start their handshake hold no more than the pending limit.
TEST_F(IoMNetTlsTest, HandshakesInProgressAreBoundedByThePendingLimit)
{
    run("srv = api.net.SslServer.new() srv.max_pending_connections = 2");
    ASSERT_EQ(eval("srv:listen(0)"), "true");
    const auto port = static_cast<quint16>(std::stoi(eval("srv.port")));
    std::vector<std::unique_ptr<QTcpSocket>> silent;
    for (int i = 0; i < 5; ++i) {
        silent.push_back(std::make_unique<QTcpSocket>());
        silent.back()->connectToHost(QHostAddress::LocalHost, port);
    }
    const auto dropped = [&] {
        return std::count_if(silent.begin(), silent.end(), [](const auto& socket) {
            return socket->state() == QAbstractSocket::UnconnectedState;
        });
    };
    EXPECT_TRUE(ioMWaitUntil([&] { return dropped() == 3; }, 3000)) << dropped();
    ioMWaitUntil([] { return false; }, 200);
    EXPECT_EQ(dropped(), 3);

    // A connection ending its wait frees a place.
    silent.front()->abort();
    ioMWaitUntil([] { return false; }, 200);
    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, port);
    ioMWaitUntil([] { return false; }, 300);
    EXPECT_EQ(next.state(), QAbstractSocket::ConnectedState);
}

// A client that connects and never speaks is dropped at the handshake time-out, and its place
// goes to the next one.
TEST_F(IoMNetTlsTest, AClientThatNeverSpeaksIsDroppedAtTheHandshakeTimeOut)
{
    IoMSslTcpServer::setHandshakeTimeoutMs(300);
    run("srv = api.net.SslServer.new() srv.max_pending_connections = 1");
    ASSERT_EQ(eval("srv:listen(0)"), "true");
    const auto port = static_cast<quint16>(std::stoi(eval("srv.port")));
    QTcpSocket silent;
    silent.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_TRUE(
        ioMWaitUntil([&] { return silent.state() == QAbstractSocket::UnconnectedState; }, 5000));
    // The next one waits under the usual time-out, which the scaled wait below stays far within.
    IoMSslTcpServer::setHandshakeTimeoutMs(10 * 1000);
    QTcpSocket next;
    next.connectToHost(QHostAddress::LocalHost, port);
    ioMWaitUntil([] { return false; }, 100);
    EXPECT_EQ(next.state(), QAbstractSocket::ConnectedState);
}

} // namespace
