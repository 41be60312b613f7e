// The provider list against a loopback HTTP server: the built-ins from the settings, the
// downloaded list ahead of them, the entity tag stored without "-gzip" and sent again, 304 and
// failures that change nothing, hostile lists, an unwritable cache, a confined run that sends
// nothing and redirects that are not followed (an https server of the test PKI redirecting to
// http).
#include "cloud/online_cloud_provider_library.h"

#include "io_modules/io_m_test_pki.h"
#include "support/event_wait.h"
#include "support/log_recorder.h"
#include "support/remote_site_portal.h"
#include "support/settings_sandbox.h"
#include "support/test_http_server.h"

#include "protocols/network_scope.h"
#include "zelkor_core/versioned_settings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace CloudProviderTesting {

using TestHttp::HttpResponse;

const QString listPath = QStringLiteral("/cloud_providers.json");

// An https server on 127.0.0.1 with the test PKI's certificate that answers every request with a
// redirect to one address.
class TlsRedirector : public QTcpServer
{
public:
    explicit TlsRedirector(const QByteArray& location) : m_location(location)
    {
        listen(QHostAddress::LocalHost);
    }
    QString baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(serverPort()); }

    int requests = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(IoMTestPki::instance().path(QStringLiteral("server.pem")));
        socket->setPrivateKey(IoMTestPki::instance().path(QStringLiteral("server.key")));
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, received] {
            *received += socket->readAll();
            if (!received->contains("\r\n\r\n"))
                return;
            received->clear();
            ++requests;
            socket->write("HTTP/1.1 302 Found\r\nLocation: " + m_location +
                          "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
        });
        connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        socket->startServerEncryption();
    }

private:
    QByteArray m_location;
};

class OnlineCloudProviderLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearDefaultSettings();
        ASSERT_TRUE(server.isListening());
        ASSERT_TRUE(work.isValid());
        setSetting("Cloud/DefaultPortalOrigin", "portal.test");
        setSetting("Cloud/DefaultApiDomain", "api.portal.test");
        setSetting("Cloud/DemoPortalOrigin", "demo.portal.test");
        setSetting("Cloud/DemoApiDomain", "api.demo.portal.test");
        setSetting("OnlineFixtureLibrary/BaseUrl", server.baseUrl());
    }
    void TearDown() override { NetworkScope::reload(); }

    static void setSetting(const char* key, const QString& value)
    {
        VersionedSettings::instance()->setValue(QLatin1String(key), value);
    }
    QString folder() const { return work.path() + QStringLiteral("/downloads"); }
    QString cacheFile() const { return folder() + listPath; }

    // A library whose download has been answered (or, when nothing is asked, right away).
    std::unique_ptr<OnlineCloudProviderLibrary> open(std::size_t requestsBefore = 0)
    {
        auto library = std::make_unique<OnlineCloudProviderLibrary>(folder(), nullptr);
        eventsUntil([&] { return server.requests.size() > requestsBefore; }, 10000);
        // The answer's handler runs from the event loop after the request arrived.
        eventsUntil([] { return false; }, 300);
        return library;
    }
    void serveList(const QByteArray& body, const QByteArray& tag = QByteArray())
    {
        HttpResponse response{200, body, {}};
        if (!tag.isNull())
            response.headers.push_back({"ETag", tag});
        server.serve(listPath, response);
    }

    TestHttp::TestHttpServer server;
    QTemporaryDir work;
};

TEST_F(OnlineCloudProviderLibraryTest, WithoutCacheOrServerOnlyTheBuiltInsAreKnown)
{
    setSetting("OnlineFixtureLibrary/BaseUrl", QString());
    OnlineCloudProviderLibrary library(folder(), nullptr);
    ASSERT_EQ(library.providers().size(), 2u);
    EXPECT_EQ(library.providers()[0].origin, "portal.test");
    EXPECT_EQ(library.providerName("portal.test"), "Veloran Cloud");
    EXPECT_EQ(library.apiDomain("portal.test"), "api.portal.test");
    EXPECT_EQ(library.providerName("demo.portal.test"), "Veloran Cloud (Demo)");
    EXPECT_EQ(library.apiDomain("demo.portal.test"), "api.demo.portal.test");
    EXPECT_FALSE(library.hasProvider("Portal.test"));
    EXPECT_TRUE(library.providerName("other.test").isNull());
    EXPECT_TRUE(library.apiDomain("other.test").isNull());
    EXPECT_EQ(library.originForName("Veloran Cloud (Demo)"), "demo.portal.test");
    EXPECT_EQ(library.originForName("typed.test"), "typed.test");
    EXPECT_TRUE(library.originForName(QString()).isEmpty());
    eventsUntil([] { return false; }, 200);
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(OnlineCloudProviderLibraryTest, ABuiltInWithoutOriginIsLeftOut)
{
    setSetting("OnlineFixtureLibrary/BaseUrl", QString());
    setSetting("Cloud/DefaultPortalOrigin", QString());
    OnlineCloudProviderLibrary library(folder(), nullptr);
    ASSERT_EQ(library.providers().size(), 1u);
    EXPECT_EQ(library.providers()[0].origin, "demo.portal.test");
    EXPECT_FALSE(library.hasProvider(QString()));
}

TEST_F(OnlineCloudProviderLibraryTest, ADownloadedListWinsAndItsTagIsSentAgain)
{
    const QByteArray body = R"([
        {"origin": "portal.test", "apiDomain": "api2.portal.test", "name": "Harbour"},
        {"origin": "x.test"},
        {"origin": ""},
        {"name": "no origin"},
        5,
        {"origin": 3, "name": "number"}
    ])";
    serveList(body, "\"abc-gzip\"");
    {
        auto library = open();
        ASSERT_EQ(server.requests.size(), 1u);
        EXPECT_EQ(server.requests[0].path, listPath);
        EXPECT_EQ(server.requests[0].headers.value("if-none-match"), QByteArray());
        ASSERT_EQ(library->providers().size(), 4u);
        EXPECT_EQ(library->apiDomain("portal.test"), "api2.portal.test");
        EXPECT_EQ(library->providerName("portal.test"), "Harbour");
        EXPECT_EQ(library->providerName("x.test"), "x.test");
        EXPECT_EQ(library->apiDomain("x.test"), "api.portal.test");
        EXPECT_EQ(library->originForName("Veloran Cloud"), "portal.test");
        QFile cache(cacheFile());
        ASSERT_TRUE(cache.open(QIODevice::ReadOnly));
        EXPECT_EQ(cache.readAll(), body);
    }
    EXPECT_EQ(VersionedSettings::instance()->value(listPath).toString(), "\"abc\"");

    // The next run asks with the shorter tag; 304 keeps the cached list.
    server.serve(listPath, HttpResponse{304, QByteArray(), {}});
    auto again = open(1);
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[1].headers.value("if-none-match"), QByteArray("\"abc\""));
    EXPECT_EQ(again->apiDomain("portal.test"), "api2.portal.test");
    EXPECT_EQ(VersionedSettings::instance()->value(listPath).toString(), "\"abc\"");
}

TEST_F(OnlineCloudProviderLibraryTest, FailedAnswersAndHostileListsLeaveTheBuiltIns)
{
    struct Case
    {
        int status;
        QByteArray body;
        std::size_t providers;
    };
    QJsonArray many;
    for (int i = 0; i < 100000; ++i)
        many.append(QJsonObject{{"origin", QStringLiteral("p%1.test").arg(i)}});
    const Case cases[] = {
        {500, R"([{"origin": "broken.test"}])", 2},
        {200, "not json {", 2},
        {200, R"({"origin": "object.test"})", 2},
        {200, QJsonDocument(many).toJson(QJsonDocument::Compact), 100002},
    };
    std::size_t asked = 0;
    for (const Case& entry : cases) {
        QFile::remove(cacheFile());
        server.serve(listPath, HttpResponse{entry.status, entry.body, {}});
        auto library = open(asked);
        asked = server.requests.size();
        EXPECT_EQ(library->providers().size(), entry.providers) << entry.body.left(40).data();
        EXPECT_TRUE(library->hasProvider("portal.test"));
    }
}

TEST_F(OnlineCloudProviderLibraryTest, AnUnwritableCacheChangesNothing)
{
    // The download folder is a file: no cache can be written below it.
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    serveList(R"([{"origin": "new.test"}])", "\"t\"");
    auto library = open();
    EXPECT_EQ(server.requests.size(), 1u);
    EXPECT_FALSE(library->hasProvider("new.test"));
    EXPECT_EQ(library->providers().size(), 2u);
    EXPECT_TRUE(VersionedSettings::instance()->value(listPath).isNull());
}

TEST_F(OnlineCloudProviderLibraryTest, AConfinedRunSendsNothingToAnOutsideBase)
{
    NetworkScope::set(NetworkScope::Loopback);
    setSetting("OnlineFixtureLibrary/BaseUrl", QStringLiteral("https://downloads.example"));
    LogRecorder log;
    OnlineCloudProviderLibrary library(folder(), nullptr);
    EXPECT_TRUE(log.saw("Portal list not requested: the network is confined to loopback "
                        "(https://downloads.example)"));
    EXPECT_EQ(library.providers().size(), 2u);
    // A plain http base outside loopback is never used: not even the scope is asked.
    setSetting("OnlineFixtureLibrary/BaseUrl", QStringLiteral("http://downloads.example"));
    LogRecorder quiet;
    OnlineCloudProviderLibrary plain(folder(), nullptr);
    EXPECT_FALSE(quiet.saw("Portal list"));
    EXPECT_EQ(plain.providers().size(), 2u);
}

TEST_F(OnlineCloudProviderLibraryTest, AnHttpsAnswerRedirectingToHttpIsNotFollowed)
{
    ASSERT_TRUE(IoMTestPki::instance().ok());
    PortalCaTrust trust;
    serveList(R"([{"origin": "plain.test"}])", "\"p\"");
    TlsRedirector secure((server.baseUrl() + listPath).toLatin1());
    ASSERT_TRUE(secure.isListening());
    setSetting("OnlineFixtureLibrary/BaseUrl", secure.baseUrl());
    LogRecorder log;
    OnlineCloudProviderLibrary library(folder(), nullptr);
    ASSERT_TRUE(eventsUntil([&] { return secure.requests == 1; }, 15000));
    eventsUntil([] { return false; }, 500);
    EXPECT_TRUE(server.requests.empty());
    EXPECT_TRUE(log.saw("Portal list redirect refused: " + server.baseUrl() + listPath));
    EXPECT_FALSE(library.hasProvider("plain.test"));
    EXPECT_EQ(library.providers().size(), 2u);
    EXPECT_FALSE(QFile::exists(cacheFile()));
    EXPECT_TRUE(VersionedSettings::instance()->value(listPath).isNull());

    // A redirect from one loopback server to another is followed.
    TestHttp::TestHttpServer moved;
    moved.serve(QStringLiteral("/moved.json"),
                HttpResponse{200, R"([{"origin": "moved.test"}])", {}});
    server.serve(
        listPath,
        HttpResponse{302, {}, {{"Location", (moved.baseUrl() + "/moved.json").toLatin1()}}});
    setSetting("OnlineFixtureLibrary/BaseUrl", server.baseUrl());
    auto followed = open();
    ASSERT_TRUE(eventsUntil([&] { return followed->hasProvider("moved.test"); }, 15000));
    EXPECT_EQ(moved.requests.size(), 1u);
}

TEST_F(OnlineCloudProviderLibraryTest, OnlyRedirectsToWhereTheListMayComeFromAreFollowed)
{
    struct Case
    {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"https://downloads.example/a", "https://mirror.example/b", true},
        {"https://downloads.example/a", "http://downloads.example/a", false},
        {"https://127.0.0.1:8443/a", "http://127.0.0.1:8080/a", false},
        {"http://127.0.0.1:8080/a", "http://127.0.0.2:8080/b", true},
        {"http://127.0.0.1:8080/a", "https://downloads.example/a", true},
        {"http://127.0.0.1:8080/a", "http://downloads.example/a", false},
        {"https://downloads.example/a", "ftp://downloads.example/a", false},
        {"https://downloads.example/a", "https:///a", false},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(OnlineCloudProviderLibrary::isAllowedRedirect(QUrl(entry.from), QUrl(entry.to)),
                  entry.allowed)
            << entry.from << " -> " << entry.to;
}

} // namespace CloudProviderTesting
