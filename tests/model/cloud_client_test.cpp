// The remote-site client against the loopback test portal: request form, errors, token,
// login with two factors, records, permissions, device creation and file operations.
#include "model/cloud_connection.h"

#include "support/cloud_promise_wait.h"
#include "support/remote_site_portal.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

const char totpSecret[] = "JBSWY3DPEHPK3PXP";

QJsonObject clientScenario()
{
    return QJsonDocument::fromJson(R"({
      "accounts": {
        "plain@test": {"password": "pw-plain-1", "id": "user-1"},
        "twofa@test": {"password": "pw-twofa-2", "id": "user-2", "two_factor_status": "active",
                       "secret": "JBSWY3DPEHPK3PXP"},
        "setup@test": {"password": "pw-setup-3", "id": "user-3", "two_factor_status": "needs_setup"},
        "capital@test": {"password": "pw-cap-4", "id": "user-4", "two_factor_status": "Active"}
      },
      "sites": [{"id": "s1", "attributes": {"name": "First"}},
                {"id": "s2", "attributes": {"name": "Second"}}],
      "devices": {"s2": [
        {"id": "d1", "attributes": {"name": "One", "model": "MUV 80", "serialNumber": "A1",
                                    "manufacturerName": "Selvane", "online": true}},
        {"id": "d2", "attributes": {"name": "Two", "model": "Nothing", "serialNumber": "A2",
                                    "online": "true"}}]},
      "tasks": {"s2": [{"id": "{11111111-2222-3333-4444-555555555555}", "attributes": {"name": "T"}},
                       {"id": "not-a-uuid", "attributes": {"name": "U"}}]},
      "details": {"d1": {"sw": {"fw": "2.10.1"}, "if": {"dmx": {"ccmax": 512}}},
                  "d2": {"sw": {"fw": "1.2 RC4"}, "if": {"dmx": {"ccmax": 512.5}}},
                  "d3": {}},
      "device_keys": {"userPoolId": "pool", "cognitoPassword": "dev-pass-9",
                      "deviceToken": "dev-token-9", "cognitoUsername": "dev-user"},
      "file_targets": [{"bucket": "b1", "path": "p1"}, {"bucket": "b2", "path": "p2"}],
      "grants": {
        "tenant": {"logical_device:file:add": {"resources": [{"resource_type": "logical_device",
          "resource_id": "*", "recipients": [{"recipient_type": "user", "recipient_id": "*",
          "allowed": true}]}]}},
        "resources": {"logical_device:file:transfer": {"resources": [
          {"resource_type": "logical_device", "resource_id": "d1", "recipients": [
            {"recipient_type": "user", "recipient_id": "user-1", "allowed": true},
            {"recipient_type": "user", "recipient_id": "*", "allowed": false}]},
          {"resource_type": "logical_device", "resource_id": "d2", "recipients": [
            {"recipient_type": "user", "recipient_id": "user-1", "allowed": true}]},
          {"resource_type": "group", "resource_id": "d3", "recipients": [
            {"recipient_type": "user", "recipient_id": "user-1", "allowed": true}]}]}}
      }
    })")
        .object();
}

template <typename T> using Result = CloudResult<T>;

QString oathCode(const QString& when = QString())
{
    return oathtoolCode(QString::fromLatin1(totpSecret), when);
}

class CloudClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(portal.ok());
        connection.setOriginDomain("web.portal.test");
        connection.setApiDomain(QStringLiteral("portal.test"));
    }
    void TearDown() override { EXPECT_TRUE(portal.tunnel().refused().isEmpty()); }

    void logIn(const QString& email = QStringLiteral("plain@test"),
               const QString& password = QStringLiteral("pw-plain-1"))
    {
        const auto result = await(connection.login(email, password), &context);
        ASSERT_EQ(result.value, Cloud::LoggedIn) << result.message.toStdString();
    }
    QJsonObject last() const { return portal.requests().last(); }
    static QStringList headerNames(const QJsonObject& request)
    {
        QStringList names;
        for (const QJsonValue& header : request.value("headers").toArray())
            names.append(header.toArray().at(0).toString());
        return names;
    }
    static QString header(const QJsonObject& request, const QString& name)
    {
        for (const QJsonValue& header : request.value("headers").toArray())
            if (header.toArray().at(0).toString() == name)
                return header.toArray().at(1).toString();
        return QString();
    }

    RemoteSitePortal portal{clientScenario()};
    CloudConnection connection;
    QObject context;
};

TEST_F(CloudClientTest, RequestsCarryTheFixedHeadersInOrderAndTheTokenOnceIssued)
{
    logIn();
    EXPECT_EQ(connection.userId(), "user-1");
    const QList<QJsonObject> requests = portal.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].value("method"), "POST");
    EXPECT_EQ(requests[0].value("path"), "/authenticate");
    EXPECT_EQ(requests[0].value("body"), R"({"email":"plain@test","password":"pw-plain-1"})");
    EXPECT_EQ(requests[0].value("server_name"), "portal.test");
    EXPECT_EQ(requests[1].value("method"), "GET");
    EXPECT_EQ(requests[1].value("path"), "/users/current");
    EXPECT_EQ(requests[1].value("body"), "");
    for (const QJsonObject& request : requests) {
        QStringList ours;
        for (const QString& name : headerNames(request))
            if (QStringList{"Origin", "Accept", "Accept-Version", "Content-Type", "Authorization"}
                    .contains(name))
                ours.append(name);
        QStringList expected{"Origin", "Accept", "Accept-Version", "Content-Type"};
        if (&request != &requests[0])
            expected.append("Authorization");
        EXPECT_EQ(ours, expected);
        EXPECT_EQ(header(request, "Origin"), "https://web.portal.test");
        EXPECT_EQ(header(request, "Accept"), "application/vnd.api+json");
        EXPECT_EQ(header(request, "Accept-Version"), "v1");
        EXPECT_EQ(header(request, "Content-Type"), "application/json");
        EXPECT_EQ(header(request, "Host"), "portal.test");
    }
    EXPECT_TRUE(header(requests[1], "Authorization").startsWith("Bearer tok-1-"));

    connection.logout();
    await(connection.queryCloudSites(), &context);
    EXPECT_EQ(last().value("path"), "/users//projects");
    EXPECT_EQ(header(last(), "Authorization"), "");
}

TEST_F(CloudClientTest, TheLoginFollowsTheTwoFactorStatus)
{
    struct Case
    {
        const char* email;
        const char* password;
        Cloud::LoginState state;
        bool asksUser;
    };
    const Case cases[] = {{"twofa@test", "pw-twofa-2", Cloud::TwoFactorRequired, false},
                          {"setup@test", "pw-setup-3", Cloud::TwoFactorSetupRequired, false},
                          {"capital@test", "pw-cap-4", Cloud::LoggedIn, true}};
    for (const Case& c : cases) {
        const int before = portal.requests().size();
        QSignalSpy connected(&connection, &CloudConnection::connectedChanged);
        const auto result = await(connection.login(c.email, c.password), &context);
        EXPECT_EQ(result.value, c.state) << c.email;
        EXPECT_EQ(result.calls, 1);
        EXPECT_EQ(portal.requests().size() - before, c.asksUser ? 2 : 1) << c.email;
        EXPECT_EQ(connected.size(), c.asksUser ? 1 : 0) << c.email;
    }
    EXPECT_EQ(connection.userId(), "user-4");

    const auto wrong = await(connection.login("plain@test", "nope"), &context);
    EXPECT_EQ(wrong.value, Cloud::Failed);
    EXPECT_EQ(wrong.message, "Invalid email or password");
    EXPECT_EQ(connection.userId(), "user-4");
}

TEST_F(CloudClientTest, ATwoFactorCodeFromOathtoolLogsInAndAStaleOneKeepsTheLoginToken)
{
    const QString code = oathCode();
    ASSERT_EQ(code.size(), 6);
    ASSERT_EQ(await(connection.login("twofa@test", "pw-twofa-2"), &context).value,
              Cloud::TwoFactorRequired);
    const QString loginToken = header(portal.requests().last(), "Authorization");
    const QByteArray tokenAfterLogin = connection.authorization();

    const auto stale = await(connection.twoFactorAuth(oathCode("1 hour ago")), &context);
    EXPECT_EQ(stale.value, false);
    EXPECT_EQ(stale.message, "Invalid one-time password");
    EXPECT_EQ(connection.authorization(), tokenAfterLogin);
    EXPECT_FALSE(connection.isConnected());

    const auto good = await(connection.twoFactorAuth(code), &context);
    EXPECT_EQ(good.value, true) << good.message.toStdString();
    EXPECT_EQ(connection.userId(), "user-2");
    const QList<QJsonObject> requests = portal.requests();
    EXPECT_EQ(header(requests[requests.size() - 2], "Authorization").toUtf8(), tokenAfterLogin);
    EXPECT_EQ(requests[requests.size() - 2].value("body"),
              QString(R"({"one_time_password":"%1"})").arg(code));
    (void)loginToken;
}

TEST_F(CloudClientTest, ErrorRepliesBecomeOneLineAndChangeNothing)
{
    logIn();
    const QByteArray token = connection.authorization();
    struct Case
    {
        const char* override;
        const char* message;
    };
    const Case cases[] = {
        {R"({"status": 422, "body": {"errors": [{"detail": "A"}, {"detail": "B"}]}})", "A, B"},
        {R"({"status": 422, "body": {"errors": [{"detail": ""}, {"detail": ""}]}})", ", "},
        {R"({"status": 422, "body": {"errors": [{"detail": 7}]}})", "Connection error"},
        {R"({"status": 500, "raw": "<html><body>down</body></html>"})", "Connection error"},
        {R"({"cut": true})", "Connection error"},
        {R"({"huge": 34000000})", "Connection error"},
    };
    for (const Case& c : cases) {
        QJsonObject override = QJsonDocument::fromJson(c.override).object();
        override.insert("path", "/users/");
        override.insert("times", 1);
        portal.addOverride(override);
        const auto result = await(connection.queryCloudSites(), &context);
        EXPECT_EQ(result.message, c.message) << c.override;
        EXPECT_TRUE(result.value && result.value->empty());
        EXPECT_EQ(connection.authorization(), token);
        EXPECT_EQ(connection.userId(), "user-1");
    }
}

TEST_F(CloudClientTest, ALaterTokenReplacesTheEarlierOneAndAReplyWithoutOneKeepsIt)
{
    logIn();
    QJsonObject rotating = portal.scenario();
    rotating.insert("rotate", true);
    portal.setScenario(rotating);
    const QByteArray first = connection.authorization();
    await(connection.queryCloudSites(), &context);
    const QByteArray second = connection.authorization();
    EXPECT_NE(second, first);
    EXPECT_TRUE(second.startsWith("Bearer tok-"));
    portal.addOverride(QJsonDocument::fromJson(
                           R"({"path": "/users/", "times": 1, "body": {"meta": {"token": 5}}})")
                           .object());
    EXPECT_EQ(await(connection.queryCloudSites(), &context).message, "");
    EXPECT_EQ(connection.authorization(), second);
    await(connection.queryCloudSites(), &context);
    EXPECT_EQ(header(last(), "Authorization").toUtf8(), second);
}

TEST(CloudConnectionSignals, SettersEmitTheStatesInTheirOrder)
{
    CloudConnection connection("web", "api", "user", "site", "Site", "Bearer x");
    QStringList seen;
    QObject::connect(&connection, &CloudConnection::connectedChanged,
                     [&](bool on) { seen << QString("connected %1").arg(on); });
    QObject::connect(&connection, &CloudConnection::connectedToSiteChanged,
                     [&](bool on) { seen << QString("site %1").arg(on); });
    QObject::connect(&connection, &CloudConnection::siteChanged,
                     [&](const QString& id) { seen << "siteChanged " + id; });
    QObject::connect(&connection, &CloudConnection::originDomainChanged,
                     [&](const QByteArray& origin) { seen << "origin " + origin; });
    EXPECT_FALSE(connection.setOriginDomain("web"));
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(connection.setOriginDomain("other"));
    EXPECT_EQ(seen, (QStringList{"connected 1", "site 0", "siteChanged ", "connected 0", "site 0",
                                 "origin other"}));

    CloudConnection second("web", "api", "user", "site", "Site", "Bearer x");
    QSignalSpy sites(&second, &CloudConnection::siteChanged);
    QSignalSpy connected(&second, &CloudConnection::connectedChanged);
    EXPECT_TRUE(second.setApiDomain("api2"));
    EXPECT_EQ(second.siteId(), "site");
    EXPECT_EQ(connected.size(), 1);
    EXPECT_TRUE(second.authorization().isEmpty());
    second.setSiteId("site");
    second.setSite("site", "New name");
    EXPECT_EQ(sites.size(), 1);
    second.reset();
    EXPECT_EQ(sites.size(), 1);
    EXPECT_TRUE(second.originDomain().isEmpty());
    EXPECT_TRUE(second.siteId().isEmpty());
}

TEST_F(CloudClientTest, PromisesDeliverOnceAndNothingAfterTheirEnd)
{
    logIn();
    portal.addOverride(QJsonDocument::fromJson(R"({"path": "/users/", "delay": 1.5})").object());
    {
        // Dropped at once: aborted, nothing delivered.
        connection.queryCloudSites();
        // Context destroyed first.
        Result<std::vector<Cloud::Site>> gone;
        auto dying = std::make_unique<QObject>();
        collect(connection.queryCloudSites(), dying.get(), gone);
        dying.reset();
        // Second callback replaces the first.
        Result<std::vector<Cloud::Site>> first;
        Result<std::vector<Cloud::Site>> second;
        auto promise = connection.queryCloudSites();
        collect(promise, &context, first);
        collect(promise, &context, second);
        promise.reset();
        EXPECT_TRUE(RemoteSitePortal::waitUntil([&] { return second.calls > 0; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(gone.calls, 0);
        EXPECT_EQ(first.calls, 0);
        EXPECT_EQ(second.calls, 1);
        EXPECT_EQ(second.message, "");
    }
    {
        auto owner = connection.clone();
        Result<std::vector<Cloud::Site>> pending;
        collect(owner->queryCloudSites(), &context, pending);
        owner.reset();
        RemoteSitePortal::waitUntil([] { return false; }, 300);
        EXPECT_EQ(pending.calls, 0);
    }
}

TEST_F(CloudClientTest, AReleasedPromiseClosesItsConnectionAndDeliversNothing)
{
    logIn();
    portal.addOverride(
        QJsonDocument::fromJson(R"({"path": "/users/", "delay": 60, "times": 1})").object());
    Result<std::vector<Cloud::Site>> result;
    auto promise = connection.queryCloudSites();
    promise->callback = [&result](const std::vector<Cloud::Site>&, const QString&) {
        ++result.calls;
    };
    ASSERT_TRUE(eventsUntil([&] { return portal.requests().size() == 3; }, 20000));
    promise.reset();
    EXPECT_TRUE(eventsUntil([&] { return portal.closedPaths().contains("/users/user-1/projects"); },
                            20000));
    // The connection goes on with further requests.
    EXPECT_EQ(await(connection.queryCloudSites(), &context).message, "");
    EXPECT_EQ(result.calls, 0);
}

TEST_F(CloudClientTest, RecordsAreReadWithTheirTypesChecked)
{
    logIn();
    connection.setSiteId("s2");
    QSignalSpy sites(&connection, &CloudConnection::siteChanged);
    const auto siteList = await(connection.queryCloudSites(), &context);
    ASSERT_EQ(siteList.value->size(), 2u);
    EXPECT_EQ(siteList.value->at(1).name, "Second");
    EXPECT_EQ(connection.siteName(), "Second");
    EXPECT_EQ(sites.size(), 0);

    const auto devices = await(connection.queryCloudDevices(), &context);
    ASSERT_EQ(devices.value->size(), 2u);
    EXPECT_EQ(last().value("path"), "/projects/s2/logical_devices");
    EXPECT_EQ(devices.value->at(0).key.deviceType, 101);
    EXPECT_EQ(devices.value->at(0).key.serial, "A1");
    EXPECT_EQ(devices.value->at(0).brand, 1);
    EXPECT_TRUE(devices.value->at(0).online);
    EXPECT_EQ(devices.value->at(1).key.deviceType, 0);
    EXPECT_FALSE(devices.value->at(1).online);

    const auto tasks = await(connection.queryCloudTasks(), &context);
    ASSERT_EQ(tasks.value->size(), 2u);
    EXPECT_EQ(tasks.value->at(0).id, QUuid("{11111111-2222-3333-4444-555555555555}"));
    EXPECT_TRUE(tasks.value->at(1).id.isNull());

    struct Case
    {
        const char* id;
        std::uint32_t firmware;
        std::int32_t ccmax;
    };
    for (const Case& c :
         {Case{"d1", 0x00010A02u, 512}, Case{"d2", 0x44000201u, 0}, Case{"d3", 0u, 0}}) {
        const auto details = await(connection.getDeviceDetails(c.id), &context);
        EXPECT_EQ(details.message, "") << c.id;
        EXPECT_EQ(details.value->firmwareVersion, c.firmware) << c.id;
        EXPECT_EQ(details.value->dmxChannelCountMax, c.ccmax) << c.id;
    }
    EXPECT_EQ(last().value("path"), "/logical_devices/d3?fields%5BlogicalDevices%5D=reported");
}

TEST_F(CloudClientTest, IdsGoOutAsOnePathSegmentAndDotsAreRefused)
{
    logIn();
    const struct
    {
        const char* id;
        const char* path;
    } cases[] = {{"a/b?c#d%e", "/logical_devices/a%2Fb%3Fc%23d%25e"},
                 {"plain-id_1", "/logical_devices/plain-id_1"},
                 {"", "/logical_devices/"}};
    for (const auto& c : cases) {
        await(connection.getDeviceDetails(c.id), &context);
        EXPECT_EQ(last().value("path").toString().section('?', 0, 0), c.path) << c.id;
    }
    const int before = portal.requests().size();
    for (const char* id : {".", ".."}) {
        const auto refused = await(connection.getDeviceDetails(id), &context);
        EXPECT_EQ(refused.calls, 1);
        EXPECT_EQ(refused.message, "Invalid identifier");
        EXPECT_EQ(await(connection.fileUpload(id, {}), &context).message, "Invalid identifier");
    }
    EXPECT_EQ(portal.requests().size(), before);
}

TEST_F(CloudClientTest, PermissionsCombineTheThreeLevels)
{
    logIn();
    connection.setSiteId("s2");
    const auto result = await(connection.getDevicePermissions({"d1", "d2"}), &context);
    EXPECT_EQ(result.message, "");
    const QList<QJsonObject> requests = portal.requests().mid(2);
    ASSERT_EQ(requests.size(), 3);
    const QStringList queries{
        "recipientType=user&recipientIds%5B%5D=user-1&resourceType=logical_device&context=project"
        "&contextId=s2",
        "recipientType=user&recipientIds%5B%5D=user-1&resourceType=logical_device&context=tenant",
        "recipientType=user&recipientIds%5B%5D=user-1&resourceType=logical_device"
        "&resourceIds%5B%5D=d1&resourceIds%5B%5D=d2"};
    // The three go out at once, each on its own connection: the portal may take them in any order.
    QStringList paths, expected;
    for (int i = 0; i < 3; ++i) {
        paths.append(requests[i].value("path").toString());
        expected.append("/permissions/get_cumulated?" + queries[i]);
    }
    paths.sort();
    expected.sort();
    EXPECT_EQ(paths, expected);
    const auto& map = *result.value;
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("d1"), QFlags<Cloud::DevicePermission>(Cloud::DevicePermission::FileAdd));
    EXPECT_EQ(map.at("d2"),
              Cloud::DevicePermission::FileAdd | Cloud::DevicePermission::FileTransfer);

    portal.addOverride(QJsonDocument::fromJson(
                           R"({"path": "/permissions/", "times": 3, "status": 403,
                               "body": {"errors": [{"detail": "Denied"}]}})")
                           .object());
    const auto failed = await(connection.getDevicePermissions({"d1"}), &context);
    EXPECT_EQ(failed.message, "Denied");
}

TEST_F(CloudClientTest, DeviceCreationJoinsTheKeyInItsOrder)
{
    logIn();
    connection.setSiteId("s2");
    const auto key = await(connection.createDevice("New one"), &context);
    EXPECT_EQ(key.value, "dev-token-9.dev-user.dev-pass-9.pool");
    EXPECT_EQ(last().value("body"), R"({"meta":{"logicalDeviceName":"New one","projectId":"s2"}})");
    portal.addOverride(
        QJsonDocument::fromJson(R"({"path": "/logical_devices/connection", "body": {}})").object());
    EXPECT_EQ(await(connection.createDevice("x"), &context).value, "...");
}

TEST_F(CloudClientTest, FilesAreAnnouncedSignedAndTransferred)
{
    logIn();
    const auto targets =
        await(connection.fileUpload("d1", {{"a.proj", CloudConnection::ProjectFile},
                                           {"b.fw", CloudConnection::FirmwareFile},
                                           {"c", 7}}),
              &context);
    EXPECT_EQ(last().value("path"), "/logical_devices/d1/file_uploads");
    EXPECT_EQ(last().value("body"),
              R"({"data":[{"fileName":"a.proj","fileTypeId":"proj","id":"0"},)"
              R"({"fileName":"b.fw","fileTypeId":"fw","id":"1"},)"
              R"({"fileName":"c","fileTypeId":"proj","id":"2"}]})");
    ASSERT_EQ(targets.value->size(), 2u);
    EXPECT_EQ(targets.value->at(1).bucket, "b2");
    EXPECT_EQ(targets.value->at(1).path, "p2");

    const QByteArray toSign("AWS4-HMAC-SHA256\n20260101T000000Z\nscope & = + %\nhash");
    const auto signature = await(connection.fileUploadSign("20260101T000000Z", toSign), &context);
    EXPECT_EQ(signature.value->signature, "fixed-signature");
    EXPECT_EQ(signature.value->accessKeyId, "fixed-access-key");
    const QString path = last().value("path").toString();
    EXPECT_TRUE(path.startsWith("/file_uploads/sign?to_sign=")) << path.toStdString();
    const QUrlQuery query(path.section('?', 1));
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).at(0).second.toUtf8(), toSign);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).at(1).first, "datetime");

    portal.addOverride(QJsonDocument::fromJson(
                           R"({"path": "/logical_devices/d1/file_uploads/transfer", "raw": ""})")
                           .object());
    const auto transfer =
        await(connection.scheduleFileTransfer("d1", {{"a.proj", CloudConnection::ProjectFile}}),
              &context);
    EXPECT_EQ(transfer.value, true);
    EXPECT_EQ(transfer.message, "");
    EXPECT_EQ(
        portal.requests().last().value("body"),
        R"({"data":[{"attributes":{"fileName":"a.proj","fileTypeId":"proj"},"type":"fileUploads"}]})");
}

TEST(CloudClientCertificate, APortalWithAnotherHostsCertificateIsAConnectionError)
{
    RemoteSitePortal portal(clientScenario(), QStringLiteral("server"));
    ASSERT_TRUE(portal.ok());
    CloudConnection connection;
    connection.setApiDomain("portal.test");
    QObject context;
    const auto result = await(connection.login("plain@test", "pw-plain-1"), &context);
    EXPECT_EQ(result.value, Cloud::Failed);
    EXPECT_EQ(result.message, "Connection error");
    EXPECT_TRUE(portal.requests().isEmpty());
    EXPECT_TRUE(portal.tunnel().refused().isEmpty());
}

} // namespace
