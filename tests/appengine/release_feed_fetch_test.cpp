// Fetching the release feed from servers on 127.0.0.1 that each test starts (python3 with plain
// http, and TLS with an openssl certificate that only the test trusts; a QTcpServer one for the
// inbox): no request without an address, one GET per run, refused addresses and redirects, capped
// and malformed bodies, the announcements that reach the inbox from a feed with malformed, huge
// and repeated ones, and feed HTML that never loads what it names.
#include "appengine/announcement_database.h"
#include "appengine/announcement_model.h"
#include "appengine/feed_text_document.h"
#include "appengine/online_notification_monitor.h"

#include "protocols/network_scope_guard.h"
#include "protocols/python_script.h"
#include "support/settings_sandbox.h"
#include "support/test_data_dir.h"
#include "support/test_http_server.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/resource.h>

namespace ReleaseFeedFetchTest {

void waitUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::vector<QString>& loggedWarnings()
{
    static std::vector<QString> lines;
    return lines;
}

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        loggedWarnings().push_back(text);
}

// One feed server process; its standard output lists the requests it received.
class FeedServer
{
public:
    explicit FeedServer(const QStringList& tlsFiles = {})
    {
        process.start(systemPython(),
                      QStringList{testDataPath(QStringLiteral("release_feed/feed_server.py")),
                                  testDataPath(QStringLiteral("release_feed"))} +
                          tlsFiles);
        if (!process.waitForStarted(10000))
            return;
        waitUntil([this] { return process.canReadLine(); }, 10000);
        port = process.readLine().trimmed().toUShort();
    }
    ~FeedServer()
    {
        process.kill();
        process.waitForFinished(5000);
    }

    QUrl url(const QString& path, const char* scheme = "http") const
    {
        return QUrl(
            QStringLiteral("%1://127.0.0.1:%2%3").arg(QLatin1String(scheme)).arg(port).arg(path));
    }
    QStringList requests()
    {
        seen += QString::fromUtf8(process.readAllStandardOutput());
        return seen.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QProcess process;
    quint16 port = 0;

private:
    QString seen;
};

class ReleaseFeedFetchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (systemPython().isEmpty())
            GTEST_SKIP() << "python3 is not installed";
        useTemporarySettings();
        previousApplication = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("release-feed-fetch-tests"));
        QSettings().clear();
        loggedWarnings().clear();
        previousHandler = qInstallMessageHandler(recordWarning);
        defaultSsl = QSslConfiguration::defaultConfiguration();
    }

    void TearDown() override
    {
        QSslConfiguration::setDefaultConfiguration(defaultSsl);
        qInstallMessageHandler(previousHandler);
        QSettings().clear();
        QCoreApplication::setApplicationName(previousApplication);
    }

    // Fetches and waits until the monitor is done with the network (it drops its manager after
    // the last reply, redirects included); false when no request was started.
    bool fetchAndWait(OnlineNotificationMonitor& monitor, const QUrl& address)
    {
        monitor.fetch(address);
        QPointer<QNetworkAccessManager> network = monitor.findChild<QNetworkAccessManager*>();
        if (!network)
            return false;
        waitUntil(
            [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return network.isNull();
            },
            20000);
        EXPECT_TRUE(network.isNull()) << address.toString().toStdString();
        QCoreApplication::processEvents();
        return true;
    }

    bool logged(const QString& start) const
    {
        for (const QString& line : loggedWarnings()) {
            if (line.startsWith(start))
                return true;
        }
        return false;
    }

    // A self-signed certificate for 127.0.0.1 made by openssl: {certificate, key}.
    QStringList makeCertificate()
    {
        const QString cert = certificates.filePath(QStringLiteral("cert.pem"));
        const QString key = certificates.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert,
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return {};
        return {cert, key};
    }

    void trust(const QString& certificateFile)
    {
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setCaCertificates(QSslCertificate::fromPath(certificateFile));
        QSslConfiguration::setDefaultConfiguration(configuration);
    }

    QString previousApplication;
    QtMessageHandler previousHandler = nullptr;
    QSslConfiguration defaultSsl;
    QTemporaryDir certificates;
    AnnouncementDatabase database;
};

TEST_F(ReleaseFeedFetchTest, NoAddressNoRequest)
{
    FeedServer server;
    ASSERT_NE(server.port, 0);
    OnlineNotificationMonitor monitor(database, nullptr);
    EXPECT_FALSE(fetchAndWait(monitor, OnlineNotificationMonitor::configuredFeedAddress()));
    EXPECT_FALSE(fetchAndWait(monitor, QUrl()));
    // Refused before any lookup: plain http to another host.
    EXPECT_FALSE(fetchAndWait(monitor, QUrl(QStringLiteral("http://updates.example/feed.json"))));
    EXPECT_TRUE(logged(QStringLiteral("Release feed address refused")));
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(database.count(), 0);
}

TEST_F(ReleaseFeedFetchTest, LoopbackFeedIsFetchedOncePerRun)
{
    FeedServer server;
    ASSERT_NE(server.port, 0);
    QSettings().setValue(QStringLiteral("Online/ReleaseFeedAddress"),
                         server.url(QStringLiteral("/releases.json")).toString());
    OnlineNotificationMonitor monitor(database, nullptr, SoftwareVersion(2, 0, 3));
    ASSERT_TRUE(fetchAndWait(monitor, OnlineNotificationMonitor::configuredFeedAddress()));
    EXPECT_EQ(monitor.availableReleases(),
              (std::vector<SoftwareVersion>{SoftwareVersion(3, 0, 0), SoftwareVersion(2, 0, 5)}));
    EXPECT_TRUE(monitor.action()->isVisible());
    EXPECT_EQ(database.count(), 2);
    EXPECT_FALSE(fetchAndWait(monitor, server.url(QStringLiteral("/releases.json"))));
    waitUntil([] { return false; }, 200);
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("GET /releases.json")});
}

TEST_F(ReleaseFeedFetchTest, RefusedBodiesOfferNothing)
{
    FeedServer server;
    ASSERT_NE(server.port, 0);
    struct Case
    {
        const char* path;
        const char* log; // the start of the warning, or null
    };
    const Case cases[] = {
        {"/not_json.txt", "Release feed is not valid JSON: "},
        {"/array.json", "Release feed is not valid JSON: "},
        {"/deep", "Release feed is not valid JSON: "},
        {"/big", "Release feed is larger than 1 MB"},
        {"/chunked", "Release feed is larger than 1 MB"},
        {"/unsized", "Release feed is larger than 1 MB"},
        // Compressed bodies are not asked for, so they are never inflated.
        {"/gzip", "Release feed is not valid JSON: "},
        {"/missing.json", nullptr},
    };
    for (const Case& c : cases) {
        loggedWarnings().clear();
        AnnouncementDatabase inbox;
        OnlineNotificationMonitor monitor(inbox, nullptr, SoftwareVersion(2, 0, 3));
        ASSERT_TRUE(fetchAndWait(monitor, server.url(QString::fromLatin1(c.path)))) << c.path;
        EXPECT_TRUE(monitor.availableReleases().empty()) << c.path;
        EXPECT_FALSE(monitor.action()->isVisible()) << c.path;
        EXPECT_EQ(inbox.count(), 0) << c.path;
        if (c.log)
            EXPECT_TRUE(logged(QString::fromLatin1(c.log))) << c.path;
    }
}

TEST_F(ReleaseFeedFetchTest, CompressedBodyIsNeverInflated)
{
    FeedServer server;
    ASSERT_NE(server.port, 0);
    const auto peakKilobytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    const long before = peakKilobytes();
    OnlineNotificationMonitor monitor(database, nullptr, SoftwareVersion(2, 0, 3));
    ASSERT_TRUE(fetchAndWait(monitor, server.url(QStringLiteral("/bomb"))));
    EXPECT_TRUE(monitor.availableReleases().empty());
    EXPECT_EQ(database.count(), 0);
    // 256 KB on the wire must not become 256 MB in memory.
    EXPECT_LT(peakKilobytes() - before, 64 * 1024);
}

TEST_F(ReleaseFeedFetchTest, OnlyHttpsOrLoopbackHttpAddresses)
{
    struct Case
    {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://updates.example/feed.json", true},
        {"http://127.0.0.1:8000/feed.json", true},
        {"http://127.45.6.7/feed.json", true},
        {"http://[::1]:8000/feed.json", true},
        {"http://localhost:8000/feed.json", true},
        {"http://LOCALHOST/feed.json", true},
        {"http://updates.example/feed.json", false},
        {"http://localhost./feed.json", false},
        {"http://localhost.updates.example/feed.json", false},
        {"http://127.0.0.1.updates.example/feed.json", false},
        {"http://127.0.0.1@updates.example/feed.json", false},
        {"http://127.0.0.1:8000@updates.example/feed.json", false},
        {"http://updates.example#@127.0.0.1/feed.json", false},
        {"http://updates.example?@127.0.0.1/feed.json", false},
        {"http://[0:0:0:0:0:0:0:1]/feed.json", true},
        {"http://[::2]/feed.json", false},
        {"http://[::]/feed.json", false},
        {"http://[fe80::1]/feed.json", false},
        {"http://128.0.0.1/feed.json", false},
        {"http://0.0.0.0/feed.json", false},
        {"ftp://127.0.0.1/feed.json", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http:///feed.json", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            OnlineNotificationMonitor::isAllowedFeedAddress(QUrl(QString::fromLatin1(c.address))),
            c.allowed)
            << c.address;
}

TEST_F(ReleaseFeedFetchTest, RedirectChainsFollowOnlyAllowedHops)
{
    FeedServer server;
    ASSERT_NE(server.port, 0);
    const auto via = [&](const QString& target) {
        return server.url(QStringLiteral("/redirect?to=") +
                          QString::fromLatin1(QUrl::toPercentEncoding(target)));
    };
    const QString feed = server.url(QStringLiteral("/releases.json")).toString();
    const QString port = QString::number(server.port);
    struct Case
    {
        QUrl address;
        bool followed;
    };
    const Case cases[] = {
        // Two loopback hops, then the feed.
        {via(via(feed).toString()), true},
        // A relative location resolves against the current hop.
        {via(QStringLiteral("/releases.json")), true},
        {via(QStringLiteral("http://localhost.:%1/releases.json").arg(port)), false},
        {via(QStringLiteral("http://127.0.0.1:%1@updates.example/releases.json").arg(port)), false},
        {via(via(QStringLiteral("http://updates.example/releases.json")).toString()), false},
        {via(QStringLiteral("file:///etc/hostname")), false},
        {via(QStringLiteral("ftp://127.0.0.1:%1/releases.json").arg(port)), false},
        // A redirect loop ends after a few hops.
        {server.url(QStringLiteral("/loop")), false},
    };
    for (const Case& c : cases) {
        AnnouncementDatabase inbox;
        OnlineNotificationMonitor monitor(inbox, nullptr, SoftwareVersion(2, 0, 3));
        ASSERT_TRUE(fetchAndWait(monitor, c.address)) << c.address.toString().toStdString();
        EXPECT_EQ(monitor.availableReleases().size(), c.followed ? 2u : 0u)
            << c.address.toString().toStdString();
        EXPECT_EQ(inbox.count(), c.followed ? 2 : 0) << c.address.toString().toStdString();
    }
    waitUntil([] { return false; }, 200);
    // The feed itself was only fetched by the two followed chains.
    EXPECT_EQ(server.requests().count(QStringLiteral("GET /releases.json")), 2);
    const int loops = server.requests().count(QStringLiteral("GET /loop"));
    EXPECT_GE(loops, 2);
    EXPECT_LE(loops, 21);
}

TEST_F(ReleaseFeedFetchTest, TlsWithCertificateChecksAndNoDowngrade)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS support in Qt";
    const QStringList tls = makeCertificate();
    ASSERT_EQ(tls.size(), 2) << "openssl could not make a certificate";
    FeedServer secure(tls);
    FeedServer plain;
    ASSERT_NE(secure.port, 0);
    ASSERT_NE(plain.port, 0);
    const QUrl feed = secure.url(QStringLiteral("/releases.json"), "https");
    {
        // Not trusted: the certificate check refuses the server.
        AnnouncementDatabase inbox;
        OnlineNotificationMonitor monitor(inbox, nullptr, SoftwareVersion(2, 0, 3));
        ASSERT_TRUE(fetchAndWait(monitor, feed));
        EXPECT_TRUE(monitor.availableReleases().empty());
        EXPECT_EQ(inbox.count(), 0);
    }
    trust(tls.first());
    {
        AnnouncementDatabase inbox;
        OnlineNotificationMonitor monitor(inbox, nullptr, SoftwareVersion(2, 0, 3));
        ASSERT_TRUE(fetchAndWait(monitor, feed));
        EXPECT_EQ(monitor.availableReleases().size(), 2u);
    }
    {
        // https to http is not followed: the plain server never sees the request.
        const QUrl downgrade =
            secure.url(QStringLiteral("/redirect?to=") +
                           QString::fromLatin1(QUrl::toPercentEncoding(
                               plain.url(QStringLiteral("/releases.json")).toString())),
                       "https");
        AnnouncementDatabase inbox;
        OnlineNotificationMonitor monitor(inbox, nullptr, SoftwareVersion(2, 0, 3));
        ASSERT_TRUE(fetchAndWait(monitor, downgrade));
        EXPECT_TRUE(monitor.availableReleases().empty());
        EXPECT_TRUE(logged(QStringLiteral("Release feed redirect refused")));
    }
    {
        // http to https on loopback is followed.
        const QUrl upgrade =
            plain.url(QStringLiteral("/redirect?to=") +
                      QString::fromLatin1(QUrl::toPercentEncoding(feed.toString())));
        AnnouncementDatabase inbox;
        OnlineNotificationMonitor monitor(inbox, nullptr, SoftwareVersion(2, 0, 3));
        ASSERT_TRUE(fetchAndWait(monitor, upgrade));
        EXPECT_EQ(monitor.availableReleases().size(), 2u);
    }
    waitUntil([] { return false; }, 200);
    EXPECT_FALSE(plain.requests().contains(QStringLiteral("GET /releases.json")));
}

// The titles of the inbox's rows, in order, as its model gives them, one a line.
std::string inboxTitles(const AnnouncementDatabase& inbox)
{
    QStringList titles;
    const AnnouncementModel& model = *inbox.model();
    for (int row = 0; row < model.rowCount(); ++row)
        titles << model.data(model.index(row), Qt::DisplayRole).toString();
    return titles.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReleaseFeedFetchTest, LoopbackTcpServerFeedReachesTheInbox)
{
    TestHttp::TestHttpServer server;
    ASSERT_TRUE(server.isListening());
    QFile feed(testDataPath(QStringLiteral("release_feed/releases.json")));
    ASSERT_TRUE(feed.open(QIODevice::ReadOnly));
    server.serve(QStringLiteral("/tessaro_notifications.json"), {200, feed.readAll(), {}});
    // Confined to loopback, as in CI: a feed on this machine is still fetched.
    const NetworkScopeGuard confined(NetworkScope::Loopback);
    QSettings().setValue(QStringLiteral("Online/ReleaseFeedAddress"),
                         server.baseUrl() + QStringLiteral("/tessaro_notifications.json"));
    OnlineNotificationMonitor monitor(database, nullptr, SoftwareVersion(2, 0, 3));
    ASSERT_TRUE(fetchAndWait(monitor, OnlineNotificationMonitor::configuredFeedAddress()));
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0].method, QByteArray("GET"));
    EXPECT_EQ(server.requests[0].path, QStringLiteral("/tessaro_notifications.json"));

    EXPECT_EQ(inboxTitles(database), "New releases of Tessaro are available\nHello");
    const AnnouncementModel& model = *database.model();
    EXPECT_EQ(model.data(model.index(0), AnnouncementModel::SubtitleRole).toString(),
              QStringLiteral("3.0.0, 2.0.5"));
    EXPECT_EQ(
        model.data(model.index(1), AnnouncementModel::PriorityRole).value<Announcement::Priority>(),
        Announcement::High);
    EXPECT_FALSE(model.data(model.index(1), AnnouncementModel::ReadRole).toBool());
    EXPECT_TRUE(database.action()->isVisible());
    EXPECT_TRUE(database.summary().text.startsWith(QStringLiteral("Hello")));

    // The same feed applied again adds no second entry of any key.
    feed.seek(0);
    monitor.applyFeed(OnlineNotificationMonitor::parseReleases(
        QJsonDocument::fromJson(feed.readAll()), OnlineNotificationMonitor::platformName,
        SoftwareVersion(2, 0, 3)));
    EXPECT_EQ(database.count(), 2);
}

// A message the running version sees, in the feed's form.
QJsonObject feedMessage(const QString& title, const QString& content = QStringLiteral("<p>x</p>"))
{
    return QJsonObject{{QStringLiteral("title"), title},
                       {QStringLiteral("content"), content},
                       {QStringLiteral("version"), QStringLiteral("RELEASE")}};
}

QJsonObject with(QJsonObject object, const QString& name, const QJsonValue& value)
{
    object.insert(name, value);
    return object;
}

TEST_F(ReleaseFeedFetchTest, TheInboxShowsTheWellFormedAnnouncementsOnce)
{
    TestHttp::TestHttpServer server;
    ASSERT_TRUE(server.isListening());
    const QString good = QStringLiteral("Good");
    const QString longestLine(OnlineNotificationMonitor::maximumMessageLineLength,
                              QLatin1Char('T'));
    const QString longestContent(OnlineNotificationMonitor::maximumMessageContentLength,
                                 QLatin1Char('c'));
    const auto contentOf = [](const char* text) { return QJsonValue(QLatin1String(text)); };

    QJsonArray repeated{feedMessage(QStringLiteral("A")), feedMessage(QStringLiteral("A")),
                        feedMessage(good), feedMessage(QStringLiteral("A"))};
    // Only title, subtitle and content make the key: the first of the same key stays.
    QJsonArray sameKey{with(feedMessage(good), QStringLiteral("priority"), QStringLiteral("high")),
                       with(feedMessage(good), QStringLiteral("sticky"), true)};
    QJsonArray malformed{
        42,
        QStringLiteral("text"),
        QJsonValue(),
        QJsonArray{feedMessage(QStringLiteral("nested"))},
        QJsonObject(),
        QJsonObject{{QStringLiteral("title"), QStringLiteral("no content")},
                    {QStringLiteral("version"), QStringLiteral("RELEASE")}},
        with(feedMessage(QStringLiteral("content not text")), QStringLiteral("content"), 5),
        with(feedMessage(QStringLiteral("no version")), QStringLiteral("version"),
             QJsonValue::Undefined),
        with(feedMessage(QStringLiteral("number version")), QStringLiteral("version"), 2),
        with(feedMessage(QStringLiteral("two lower bounds")), QStringLiteral("version"),
             QJsonObject{{QStringLiteral("after"), QStringLiteral("1.0")},
                         {QStringLiteral("from"), QStringLiteral("1.0")}}),
        feedMessage(good)};
    QJsonArray huge{feedMessage(longestLine + QLatin1Char('T')),
                    with(feedMessage(QStringLiteral("long subtitle")), QStringLiteral("subtitle"),
                         longestLine + QLatin1Char('S')),
                    feedMessage(QStringLiteral("long content"), longestContent + QLatin1Char('c')),
                    feedMessage(longestLine),
                    feedMessage(QStringLiteral("content at the limit"), longestContent),
                    feedMessage(good)};
    QJsonArray flood;
    QStringList firstOfFlood;
    for (int n = 0; n < OnlineNotificationMonitor::maximumMessages + 50; ++n) {
        flood.append(feedMessage(QStringLiteral("M%1").arg(n)));
        if (n < OnlineNotificationMonitor::maximumMessages)
            firstOfFlood << QStringLiteral("M%1").arg(n);
    }
    QJsonArray floodOfOne;
    for (int n = 0; n < 5000; ++n)
        floodOfOne.append(feedMessage(QStringLiteral("Same")));
    floodOfOne.append(feedMessage(good));

    const auto feedOf = [](const QJsonArray& messages, const QString& padding = QString()) {
        QJsonObject root{{QStringLiteral("messages"), messages}};
        if (!padding.isEmpty())
            root.insert(QStringLiteral("padding"), padding);
        return QJsonDocument(root).toJson(QJsonDocument::Compact);
    };
    struct Case
    {
        const char* name;
        QByteArray body;
        QStringList titles;
    };
    const Case cases[] = {
        {"repeated", feedOf(repeated), {QStringLiteral("A"), good}},
        {"same key", feedOf(sameKey), {good}},
        {"malformed", feedOf(malformed), {good}},
        {"huge", feedOf(huge), {longestLine, QStringLiteral("content at the limit"), good}},
        {"flood", feedOf(flood), firstOfFlood},
        {"flood of one", feedOf(floodOfOne), {QStringLiteral("Same"), good}},
        // Past the body limit the whole feed is refused.
        {"too large",
         feedOf(QJsonArray{feedMessage(good)},
                QString(int(OnlineNotificationMonitor::maximumFeedSize), QLatin1Char('p'))),
         {}},
    };
    for (const Case& c : cases) {
        QSettings().clear();
        const QString path = QStringLiteral("/feed/") + QString::fromLatin1(c.name);
        server.serve(path, {200, c.body, {}});
        AnnouncementDatabase inbox;
        OnlineNotificationMonitor monitor(inbox, nullptr, SoftwareVersion(2, 0, 3));
        ASSERT_TRUE(fetchAndWait(monitor, QUrl(server.baseUrl() + path))) << c.name;
        EXPECT_EQ(inboxTitles(inbox), c.titles.join(QLatin1Char('\n')).toStdString()) << c.name;
        EXPECT_NE(server.requestFor(path), nullptr) << c.name;
    }
    EXPECT_TRUE(logged(QStringLiteral("Release feed: 3 messages refused as too long")));
    EXPECT_TRUE(logged(QStringLiteral("Release feed: 50 messages past the first 100 not added")));
}

TEST_F(ReleaseFeedFetchTest, FeedHtmlLoadsNothingItNames)
{
    FeedServer server;
    ASSERT_NE(server.port, 0);
    const QUrl image = server.url(QStringLiteral("/pixel.png"));
    FeedTextDocument document(
        QStringLiteral("<p>Notes</p><img src=\"%1\"><img src=\"file:///etc/hostname\">"
                       "<a href=\"javascript:alert(1)\">run</a>")
            .arg(image.toString()));
    QImage canvas(400, 300, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        document.drawContents(&painter);
    }
    EXPECT_FALSE(document.resource(QTextDocument::ImageResource, image).isValid());
    EXPECT_FALSE(
        document
            .resource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hostname")))
            .isValid());
    waitUntil([] { return false; }, 300);
    EXPECT_TRUE(server.requests().isEmpty());

    struct Link
    {
        const char* url;
        bool openable;
    };
    const Link links[] = {
        {"https://downloads.example/2.0.5", true},
        {"http://downloads.example/", true},
        {"HTTPS://downloads.example/", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.com", false},
        {"https://", false},
        {"", false},
    };
    for (const Link& link : links)
        EXPECT_EQ(FeedTextDocument::isOpenableLink(QUrl(QString::fromLatin1(link.url))),
                  link.openable)
            << link.url;
    EXPECT_FALSE(FeedTextDocument::openLink(QUrl(QStringLiteral("javascript:alert(1)"))));
}

} // namespace ReleaseFeedFetchTest
