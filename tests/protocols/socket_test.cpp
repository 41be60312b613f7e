// The socket handle on loopback: closing, listening, options, waits, datagrams and streams, and
// the loopback confinement of sends and connections.
#include "protocols/multicast_groups.h"
#include "protocols/network_scope.h"
#include "protocols/socket.h"

#include "debug_print_capture.h"
#include "network_scope_guard.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QProcess>
#include <QUdpSocket>

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>

namespace {

constexpr uint32_t loopback = 0x7F000001u;

bool isOpenDescriptor(int fd)
{
    return fcntl(fd, F_GETFD) != -1;
}

int intOption(const Socket& socket, int level, int name)
{
    int value = -1;
    socklen_t length = sizeof value;
    getsockopt(socket.descriptor(), level, name, &value, &length);
    return value;
}

// A UDP socket bound to a free port on 127.0.0.1.
Socket boundDatagramSocket()
{
    Socket socket;
    EXPECT_TRUE(socket.create(false, 0));
    EXPECT_TRUE(socket.bind(SocketAddress(loopback, 0)));
    return socket;
}

TEST(SocketTest, CloseTwiceClosesOnce)
{
    Socket socket;
    EXPECT_FALSE(socket.isValid());
    EXPECT_TRUE(socket.close());
    ASSERT_TRUE(socket.create(false, 0));
    const Socket copy = socket; // shares the descriptor
    const int fd = socket.descriptor();
    EXPECT_EQ(copy.descriptor(), fd);
    EXPECT_TRUE(socket.close());
    EXPECT_EQ(copy.descriptor(), -1);
    EXPECT_FALSE(isOpenDescriptor(fd));
    // The number is handed out again; a second close must not close the new owner's file.
    const int reused = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_EQ(reused, fd);
    EXPECT_TRUE(socket.close());
    EXPECT_TRUE(Socket(copy).close());
    EXPECT_TRUE(isOpenDescriptor(reused));
    ::close(reused);
}

TEST(SocketTest, DroppingTheLastHandleLeavesTheDescriptorOpen)
{
    int fd = -1;
    {
        Socket socket;
        ASSERT_TRUE(socket.create(false, 0));
        fd = socket.descriptor();
    }
    EXPECT_TRUE(isOpenDescriptor(fd));
    EXPECT_TRUE(Socket(fd).close());
    EXPECT_FALSE(isOpenDescriptor(fd));
}

// The listen backlog as the system's socket statistics show it ("ss", the Send-Q column).
int listenBacklog(uint16_t port)
{
    QProcess ss;
    ss.start(QStringLiteral("ss"),
             {QStringLiteral("-ltnH"), QStringLiteral("sport = :%1").arg(port)});
    if (!ss.waitForFinished(10000))
        return -1;
    const QStringList fields =
        QString::fromLatin1(ss.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return fields.size() >= 3 ? fields[2].toInt() : -1;
}

TEST(SocketTest, ListenBacklogMinusOneIs128)
{
    for (const auto& [asked, expected] : {std::pair<int, int>{-1, 128}, {5, 5}}) {
        Socket socket;
        ASSERT_TRUE(socket.create(true, Socket::ReuseAddress));
        ASSERT_TRUE(socket.bind(SocketAddress(loopback, 0)));
        ASSERT_TRUE(socket.listen(asked));
        const int backlog = listenBacklog(socket.localEndpoint().port);
        if (backlog == -1)
            GTEST_SKIP() << "ss (iproute2) is not installed";
        EXPECT_EQ(backlog, expected) << asked;
        socket.close();
    }
}

TEST(SocketTest, CreateAppliesTheOptionsWithValueOne)
{
    Socket socket;
    ASSERT_TRUE(socket.create(false, Socket::Broadcast | Socket::ReuseAddress |
                                         Socket::NonBlocking | Socket::MulticastTtl));
    EXPECT_EQ(intOption(socket, SOL_SOCKET, SO_BROADCAST), 1);
    EXPECT_EQ(intOption(socket, SOL_SOCKET, SO_REUSEADDR), 1);
    EXPECT_EQ(intOption(socket, IPPROTO_IP, IP_MULTICAST_TTL), 1);
    EXPECT_NE(fcntl(socket.descriptor(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_TRUE(socket.setOptions(Socket::NonBlocking | Socket::Broadcast, 0));
    EXPECT_EQ(fcntl(socket.descriptor(), F_GETFL) & O_NONBLOCK, 0);
    EXPECT_EQ(intOption(socket, SOL_SOCKET, SO_BROADCAST), 0);
    socket.close();
}

TEST(SocketTest, OptionsApplyInTableOrderAndStopAtTheFirstFailure)
{
    // A time-to-live of 1000 is refused: address reuse (before it) is set, loop-back and the
    // receive buffer (after it) are not.
    Socket udp;
    ASSERT_TRUE(udp.create(false, 0));
    const int bufferBefore = intOption(udp, SOL_SOCKET, SO_RCVBUF);
    const int loopBefore = intOption(udp, IPPROTO_IP, IP_MULTICAST_LOOP);
    EXPECT_FALSE(udp.setOptions(Socket::ReceiveBufferSize | Socket::MulticastLoop |
                                    Socket::MulticastTtl | Socket::ReuseAddress,
                                1000));
    EXPECT_EQ(intOption(udp, SOL_SOCKET, SO_REUSEADDR), 1);
    EXPECT_EQ(intOption(udp, IPPROTO_IP, IP_MULTICAST_LOOP), loopBefore);
    EXPECT_EQ(intOption(udp, SOL_SOCKET, SO_RCVBUF), bufferBefore);
    // Keep-alive needs a stream socket: it fails on a datagram socket, after the time-outs.
    EXPECT_FALSE(udp.setOptions(
        Socket::ReceiveBufferSize | Socket::KeepAlive | Socket::ReceiveTimeout, 2000));
    timeval timeout{};
    socklen_t length = sizeof timeout;
    getsockopt(udp.descriptor(), SOL_SOCKET, SO_RCVTIMEO, &timeout, &length);
    EXPECT_EQ(timeout.tv_sec * 1000 + timeout.tv_usec / 1000, 2000);
    EXPECT_EQ(intOption(udp, SOL_SOCKET, SO_RCVBUF), bufferBefore);
    udp.close();

    Socket tcp;
    ASSERT_TRUE(tcp.create(true, 0));
    EXPECT_TRUE(tcp.setOptions(Socket::KeepAlive | Socket::SendTimeout, 3000));
    EXPECT_EQ(intOption(tcp, IPPROTO_TCP, TCP_KEEPIDLE), 3000);
    EXPECT_EQ(intOption(tcp, SOL_SOCKET, SO_KEEPALIVE), 1);
    getsockopt(tcp.descriptor(), SOL_SOCKET, SO_SNDTIMEO, &timeout, &length);
    EXPECT_EQ(timeout.tv_sec * 1000 + timeout.tv_usec / 1000, 3000);
    EXPECT_TRUE(tcp.setOptions(Socket::KeepAlive, 0));
    EXPECT_EQ(intOption(tcp, SOL_SOCKET, SO_KEEPALIVE), 0);
    tcp.close();
}

TEST(SocketTest, SelectRefusesMinusOneAndKeepsOnlyReadyDescriptors)
{
    Socket quiet = boundDatagramSocket();
    Socket busy = boundDatagramSocket();
    Socket sender = boundDatagramSocket();
    std::vector<int> withInvalid{quiet.descriptor(), -1};
    EXPECT_EQ(Socket::selectReadable(withInvalid, 0), -1);
    EXPECT_EQ(withInvalid.size(), 2u); // refused before waiting: the list is untouched
    EXPECT_EQ(Socket().waitReadable(0), -1);
    EXPECT_EQ(Socket().waitWritable(0), 0);

    const char byte = 'x';
    ASSERT_EQ(sender.sendTo(&byte, 1, busy.localEndpoint()), 1);
    std::vector<int> readable{quiet.descriptor(), busy.descriptor(), sender.descriptor()};
    EXPECT_EQ(Socket::selectReadable(readable, 5000), 1);
    EXPECT_EQ(readable, std::vector<int>{busy.descriptor()});
    std::vector<int> writable{quiet.descriptor(), busy.descriptor()};
    EXPECT_EQ(Socket::selectWritable(writable, 0), 2);
    EXPECT_EQ(writable, (std::vector<int>{quiet.descriptor(), busy.descriptor()}));
    EXPECT_EQ(quiet.waitReadable(0), 0);
    EXPECT_EQ(busy.waitReadable(0), 1);

    // A descriptor that is not open is an error: the list is emptied.
    const int closed = quiet.descriptor();
    quiet.close();
    std::vector<int> stale{closed, busy.descriptor()};
    EXPECT_EQ(Socket::selectReadable(stale, 0), -1);
    EXPECT_TRUE(stale.empty());
    busy.close();
    sender.close();
}

TEST(SocketTest, DatagramsWithSendersAndWouldBlock)
{
    Socket receiver;
    ASSERT_TRUE(receiver.create(false, Socket::NonBlocking));
    ASSERT_TRUE(receiver.bind(SocketAddress(loopback, 0)));
    Socket sender = boundDatagramSocket();
    char buffer[16];
    bool wouldBlock = false;
    EXPECT_EQ(receiver.receive(buffer, sizeof buffer, wouldBlock), 0);
    EXPECT_TRUE(wouldBlock);
    SocketAddress from;
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof buffer, from), 0);

    ASSERT_EQ(sender.sendTo("abc", 3, receiver.localEndpoint()), 3);
    ASSERT_EQ(receiver.waitReadable(5000), 1);
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof buffer, from), 3);
    EXPECT_EQ(from, sender.localEndpoint());
    EXPECT_EQ(std::string(buffer, 3), "abc");
    ASSERT_EQ(sender.sendTo("de", 2, receiver.localEndpoint()), 2);
    ASSERT_EQ(receiver.waitReadable(5000), 1);
    EXPECT_EQ(receiver.receive(buffer, sizeof buffer, wouldBlock), 2);
    EXPECT_FALSE(wouldBlock);
    EXPECT_EQ(Socket().sendTo("x", 1, receiver.localEndpoint()), -1);
    EXPECT_EQ(Socket::lastError(), EBADF);
    receiver.close();
    sender.close();
}

TEST(SocketTest, StreamsConnectAcceptAndNeverRaiseBrokenPipe)
{
    Socket server;
    ASSERT_TRUE(server.create(true, Socket::ReuseAddress));
    ASSERT_TRUE(server.bind(SocketAddress(loopback, 0)));
    ASSERT_TRUE(server.listen(-1));
    Socket client;
    ASSERT_TRUE(client.create(true, 0));
    ASSERT_EQ(client.connect(server.localEndpoint()), 1);
    SocketAddress peer;
    Socket accepted = server.accept(&peer);
    ASSERT_TRUE(accepted.isValid());
    EXPECT_EQ(peer, client.localEndpoint());
    EXPECT_EQ(client.peerEndpoint(), server.localEndpoint());
    EXPECT_EQ(accepted.send("hello", 5), 5);
    char buffer[8];
    bool wouldBlock = false;
    ASSERT_EQ(client.waitReadable(5000), 1);
    EXPECT_EQ(client.receive(buffer, sizeof buffer, wouldBlock), 5);

    // The peer is gone: sending fails with EPIPE instead of ending the process.
    EXPECT_TRUE(accepted.shutdown(2));
    accepted.close();
    int64_t result = 0;
    for (int i = 0; i < 100 && result >= 0; ++i)
        result = client.send("x", 1);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(Socket::lastError() == EPIPE || Socket::lastError() == ECONNRESET);
    EXPECT_TRUE(Socket().shutdown(0));
    EXPECT_EQ(Socket().localEndpoint(), SocketAddress());
    EXPECT_EQ(client.accept().descriptor(), -1);

    // A non-blocking connect to a listening port is in progress or done at once.
    Socket later;
    ASSERT_TRUE(later.create(true, Socket::NonBlocking));
    EXPECT_GE(later.connect(server.localEndpoint()), 0);
    client.close();
    later.close();
    server.close();
}

TEST(SocketTest, BoundInterfaceOptions)
{
    Socket socket;
    ASSERT_TRUE(socket.create(false, 0));
    EXPECT_TRUE(socket.bindToInterface(12345));
    EXPECT_TRUE(socket.setMulticastInterface(loopback));
    EXPECT_FALSE(socket.setMulticastInterface(0x0A0B0C0Du));        // no interface has it
    EXPECT_TRUE(Socket::setBoundInterface(socket.descriptor(), 1)); // lo
    EXPECT_EQ(intOption(socket, SOL_SOCKET, SO_BINDTOIFINDEX), 1);
    EXPECT_FALSE(Socket::setBoundInterface(socket.descriptor(), -2));
    EXPECT_FALSE(Socket::setBoundInterface(-1, 1));
    socket.close();
}

TEST(NetworkScopeTest, ParsesBothWordsOnly)
{
    EXPECT_EQ(NetworkScope::parse(QStringLiteral("loopback")), NetworkScope::Loopback);
    EXPECT_EQ(NetworkScope::parse(QStringLiteral("all")), NetworkScope::All);
    EXPECT_FALSE(NetworkScope::parse(QStringLiteral("All")));
    EXPECT_FALSE(NetworkScope::parse(QString()));
    const NetworkScopeGuard confined(NetworkScope::Loopback);
    EXPECT_TRUE(NetworkScope::allows(0x7F123456u));
    EXPECT_FALSE(NetworkScope::allows(0x0A000001u));
    EXPECT_FALSE(NetworkScope::allows(0xFFFFFFFFu));
}

// Host texts of addresses (as QUrl::host() gives them): only loopback ones pass while confined,
// and no name but "localhost" counts as loopback, since it is never looked up.
TEST(NetworkScopeTest, HostsInsideTheScope)
{
    struct Case
    {
        const char* host;
        bool loopback;
    };
    const Case cases[] = {
        {"127.0.0.1", true},
        {"127.45.6.7", true},
        {"::1", true},
        {"localhost", true},
        {"LocalHost", true},
        {"0:0:0:0:0:0:0:1", true},
        {"10.52.0.2", false},
        {"192.168.1.1", false},
        {"128.0.0.1", false},
        {"0.0.0.0", false},
        {"::", false},
        {"::2", false},
        {"fe80::1", false},
        {"localhost.", false},
        {"localhost.example", false},
        {"127.0.0.1.example", false},
        {"updates.example", false},
        {"", false},
    };
    for (const Case& c : cases) {
        const QString host = QString::fromLatin1(c.host);
        EXPECT_EQ(NetworkScope::isLoopbackHost(host), c.loopback) << c.host;
        {
            const NetworkScopeGuard confined(NetworkScope::Loopback);
            EXPECT_EQ(NetworkScope::allowsHost(host), c.loopback) << c.host;
        }
        const NetworkScopeGuard all(NetworkScope::All);
        EXPECT_TRUE(NetworkScope::allowsHost(host)) << c.host;
    }
}

// Tests that change the environment have the scope read again, as a starting program does.
TEST(NetworkScopeTest, ReloadReadsTheEnvironmentAgain)
{
    const NetworkScopeGuard before(NetworkScope::All);
    {
        const NetworkScopeEnvironment ci("true", nullptr);
        EXPECT_EQ(NetworkScope::current(), NetworkScope::Loopback);
    }
    EXPECT_EQ(NetworkScope::current(), NetworkScope::All);
    const NetworkScopeEnvironment widened("true", "all");
    EXPECT_EQ(NetworkScope::current(), NetworkScope::All);
    EXPECT_EQ(qgetenv("TESSARO_NETWORK_SCOPE"), QByteArray("all"));
}

// Nothing leaves loopback while confined: refused before the system sees the send.
TEST(NetworkScopeTest, ConfinedSocketsSendAndConnectOnlyOnLoopback)
{
    const NetworkScopeGuard confined(NetworkScope::Loopback);
    DebugPrintCapture capture;
    Socket socket;
    ASSERT_TRUE(socket.create(false, Socket::Broadcast));
    EXPECT_EQ(socket.sendTo("x", 1, SocketAddress(0x0A000001u, 6038)), -1);
    EXPECT_EQ(Socket::lastError(), EPERM);
    EXPECT_EQ(socket.sendTo("x", 1, SocketAddress(0xFFFFFFFFu, 6038)), -1);
    EXPECT_EQ(socket.sendTo("x", 1, SocketAddress(0xEFC02608u, 38008)), -1);
    ASSERT_EQ(capture.printed().size(), 3u);
    EXPECT_EQ(capture.printed()[0], "Network confined to loopback: no datagram to 10.0.0.1\n");
    EXPECT_EQ(socket.connect(SocketAddress(0x0A000001u, 80)), -1);
    EXPECT_EQ(socket.setMulticastMembership(SocketAddress(0xEFC02608u, 0), true, 1), false);

    Socket receiver = boundDatagramSocket();
    EXPECT_EQ(socket.sendTo("y", 1, receiver.localEndpoint()), 1);
    // A datagram socket connected to loopback sends; the check follows the peer.
    ASSERT_EQ(socket.connect(receiver.localEndpoint()), 1);
    EXPECT_EQ(socket.send("z", 1), 1);
    socket.close();
    receiver.close();
}

TEST(NetworkScopeTest, ConfinedMulticastJoinsOnlyOnLoopback)
{
    const NetworkScopeGuard confined(NetworkScope::Loopback);
    QUdpSocket udp;
    ASSERT_TRUE(udp.bind(QHostAddress(QHostAddress::AnyIPv4), 0));
    const QHostAddress group(QStringLiteral("239.192.38.8"));
    EXPECT_FALSE(joinMulticastGroup(udp, group, QNetworkInterface()));
    const QNetworkInterface lo = QNetworkInterface::interfaceFromIndex(1);
    ASSERT_TRUE(lo.flags().testFlag(QNetworkInterface::IsLoopBack));
    EXPECT_TRUE(joinMulticastGroup(udp, group, lo));
    EXPECT_TRUE(leaveMulticastGroup(udp, group, lo));
    EXPECT_FALSE(leaveMulticastGroup(udp, group, lo)); // no longer a member
    for (const QNetworkInterface& other : QNetworkInterface::allInterfaces()) {
        if (!other.flags().testFlag(QNetworkInterface::IsLoopBack))
            EXPECT_FALSE(joinMulticastGroup(udp, group, other)) << other.name().toStdString();
    }
}

} // namespace

namespace {

// Run by ProbeScopeOf in a child process: prints the scope the process reads at its start.
TEST(NetworkScopeProbe, PrintsTheScopeInForce)
{
    // The parent may name a settings store for the probe to read.
    const QByteArray organisation = qgetenv("NETWORK_SCOPE_PROBE_ORGANISATION");
    if (!organisation.isEmpty())
        QCoreApplication::setOrganizationName(QString::fromLatin1(organisation));
    std::printf("scope=%d\n", int(NetworkScope::current()));
}

int probeScopeOf(const QStringList& environment)
{
    QProcess child;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.remove(QStringLiteral("TESSARO_NETWORK_SCOPE"));
    variables.remove(QStringLiteral("CI"));
    for (const QString& entry : environment)
        variables.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    child.setProcessEnvironment(variables);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=NetworkScopeProbe.PrintsTheScopeInForce")});
    if (!child.waitForFinished(60000))
        return -1;
    const QString output = QString::fromLatin1(child.readAllStandardOutput());
    const int at = output.indexOf(QLatin1String("scope="));
    return at < 0 ? -1 : output.mid(at + 6, 1).toInt();
}

TEST(NetworkScopeTest, EnvironmentDecidesThenCiThenAll)
{
    EXPECT_EQ(probeScopeOf({QStringLiteral("TESSARO_NETWORK_SCOPE=loopback")}),
              NetworkScope::Loopback);
    EXPECT_EQ(
        probeScopeOf({QStringLiteral("TESSARO_NETWORK_SCOPE=all"), QStringLiteral("CI=true")}),
        NetworkScope::All);
    // A word that is not understood confines.
    EXPECT_EQ(probeScopeOf({QStringLiteral("TESSARO_NETWORK_SCOPE=everything")}),
              NetworkScope::Loopback);
    EXPECT_EQ(probeScopeOf({QStringLiteral("CI=true")}), NetworkScope::Loopback);
    EXPECT_EQ(probeScopeOf({}), NetworkScope::All);
}

TEST(NetworkScopeTest, SettingsDecideWithoutTheEnvironmentVariable)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto probeWithSetting = [&folder](const char* scope, const QStringList& more) {
        QDir(folder.path()).mkpath(QStringLiteral("ScopeProbe"));
        QFile file(folder.path() + QStringLiteral("/ScopeProbe/protocols_tests.conf"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(QByteArray("[Network]\nScope=") + scope + "\n");
        file.close();
        return probeScopeOf(
            QStringList{QStringLiteral("XDG_CONFIG_HOME=") + folder.path(),
                        QStringLiteral("NETWORK_SCOPE_PROBE_ORGANISATION=ScopeProbe")} +
            more);
    };
    EXPECT_EQ(probeWithSetting("loopback", {}), NetworkScope::Loopback);
    EXPECT_EQ(probeWithSetting("all", {QStringLiteral("CI=true")}), NetworkScope::All);
    EXPECT_EQ(probeWithSetting("nearby", {}), NetworkScope::Loopback);
    // The environment variable comes first.
    EXPECT_EQ(probeWithSetting("loopback", {QStringLiteral("TESSARO_NETWORK_SCOPE=all")}),
              NetworkScope::All);
}

} // namespace
