// The release feed and the online fixture library inside network namespaces that the test makes:
// with CI=true and no scope set, neither sends a packet to its configured address in the other
// namespace (tcpdump on the veth sees nothing, not even through a redirect from a loopback
// server) and each logs one line; with TESSARO_NETWORK_SCOPE=all both connect (the positive
// control). Needs root, ip and tcpdump.
#include "appengine/announcement_database.h"
#include "appengine/online_notification_monitor.h"

#include "fixture_library/online_fixture_library.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"
#include "support/settings_sandbox.h"
#include "support/test_http_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace NetworkConfinementTest {

const QString feedAddress = QStringLiteral("https://10.52.0.2:8443/tessaro_notifications.json");
const QString redirectedFeedAddress = QStringLiteral("https://10.52.0.2:8444/redirected.json");
const QString libraryAddress = QStringLiteral("https://10.52.0.2:9443");

QStringList& logLines()
{
    static QStringList lines;
    return lines;
}

void collectLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    logLines() << text;
}

int logCount(const QString& start)
{
    int count = 0;
    for (const QString& line : logLines())
        count += line.startsWith(start) ? 1 : 0;
    return count;
}

void processEventsFor(int milliseconds, const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

class NetworkConfinementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!network.isReady())
            GTEST_SKIP() << network.reason().toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("tcpdump")).isEmpty())
            GTEST_SKIP() << "tcpdump is not installed";
        useTemporarySettings();
        ASSERT_TRUE(folders.isValid());
        ASSERT_TRUE(redirector.isListening());
        redirector.serve(QStringLiteral("/redirect"),
                         {302, QByteArray(), {{"Location", redirectedFeedAddress.toLatin1()}}});
        // Straight to the addresses, whatever proxy the machine names.
        previousProxy = QNetworkProxy::applicationProxy();
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        logLines().clear();
        previousHandler = qInstallMessageHandler(&collectLog);
    }
    void TearDown() override
    {
        if (previousHandler)
            qInstallMessageHandler(previousHandler);
        QNetworkProxy::setApplicationProxy(previousProxy);
    }

    // Fetches the feed directly and through the loopback redirect and starts the online
    // library, with the scope the environment gives; waits until seen() or for the time given,
    // and answers what tcpdump saw before the control datagram (every IPv4 packet, and IPv6
    // datagrams and connections: the kernel's own neighbour messages on the new link are not
    // the program's traffic).
    QStringList run(const char* scope, int milliseconds,
                    const std::function<bool(TcpdumpCapture&)>& seen)
    {
        const NetworkScopeEnvironment environment("true", scope);
        TcpdumpCapture capture(network, QStringLiteral("ip or (ip6 and (udp or tcp))"));
        EXPECT_TRUE(capture.isReady()) << capture.errors().toStdString();
        if (!capture.isReady())
            return {};
        AnnouncementDatabase inbox;
        OnlineNotificationMonitor direct(inbox, nullptr, SoftwareVersion(2, 0, 3));
        OnlineNotificationMonitor redirected(inbox, nullptr, SoftwareVersion(2, 0, 3));
        direct.fetch(QUrl(feedAddress));
        redirected.fetch(QUrl(redirector.baseUrl() + QStringLiteral("/redirect")));
        OnlineFixtureLibrary library(libraryAddress, folders.filePath(QStringLiteral("system")),
                                     folders.filePath(QStringLiteral("user")),
                                     folders.filePath(QStringLiteral("downloads")));
        library.downloadFixtures({library.remoteFixturesPath() + QStringLiteral("/acme/a.dat")},
                                 nullptr);
        processEventsFor(milliseconds, [&] { return seen(capture); });
        EXPECT_EQ(redirector.requests.size(), 1u) << "the loopback server is always reached";
        bool controlSeen = false;
        const QStringList lines = capture.linesBeforeControl(&controlSeen);
        EXPECT_TRUE(controlSeen) << "the capture missed the control datagram";
        EXPECT_EQ(inbox.count(), 0);
        return lines;
    }

    QTemporaryDir folders;
    NamespacePair network;
    // Made after the namespaces, so that it listens on the first one's loopback.
    TestHttp::TestHttpServer redirector;
    QNetworkProxy previousProxy;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(NetworkConfinementTest, UnderCiNothingLeavesForTheConfiguredAddresses)
{
    // A request would leave within milliseconds; nothing is due, so the run waits a while.
    const QStringList lines = run(nullptr, 1500, [](TcpdumpCapture&) { return false; });
    EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(logCount(QStringLiteral("Release feed not fetched: the network is confined to "
                                      "loopback (https://10.52.0.2:8443/")),
              1);
    EXPECT_EQ(logCount(QStringLiteral("Release feed redirect not followed: the network is "
                                      "confined to loopback (https://10.52.0.2:8444/")),
              1);
    // One line for the start-up requests and the batch together.
    EXPECT_EQ(logCount(QStringLiteral("Online fixture library not contacted: the network is "
                                      "confined to loopback (https://10.52.0.2:9443)")),
              1);
}

TEST_F(NetworkConfinementTest, WithTheScopeAllTheRequestsAreSent)
{
    const auto reached = [](TcpdumpCapture& capture, int port) {
        for (const QString& line : capture.lines()) {
            if (line.contains(QStringLiteral("10.52.0.1.")) &&
                line.contains(QStringLiteral("> 10.52.0.2.%1:").arg(port)))
                return true;
        }
        return false;
    };
    const auto allThree = [&](TcpdumpCapture& capture) {
        return reached(capture, 8443) && reached(capture, 8444) && reached(capture, 9443);
    };
    const QStringList lines = run("all", 20000, allThree);
    const QString text = lines.join(QLatin1Char('\n'));
    for (int port : {8443, 8444, 9443})
        EXPECT_TRUE(text.contains(QStringLiteral("> 10.52.0.2.%1:").arg(port)))
            << port << "\n"
            << text.toStdString();
    EXPECT_EQ(logCount(QStringLiteral("Release feed not fetched")), 0);
    EXPECT_EQ(logCount(QStringLiteral("Release feed redirect not followed")), 0);
    EXPECT_EQ(logCount(QStringLiteral("Online fixture library not contacted")), 0);
}

} // namespace NetworkConfinementTest
