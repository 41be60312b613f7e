// The run-time credentials of the remote-site road (passwords, one-time codes, bearer tokens, the
// device key and the storage signature) never reach the log or the settings: a whole road against
// the loopback portal, with the log captured from every source and the settings kept in a sandbox,
// both searched for each credential afterwards.
#include "cloud/cloud_device_discovery.h"

#include "network/node_controller.h"
#include "support/cloud_promise_wait.h"
#include "support/event_wait.h"
#include "support/log_recorder.h"
#include "support/remote_site_portal.h"
#include "support/settings_sandbox.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <set>

namespace CloudSecretsTesting {

const char totpSecret[] = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ";

QJsonObject secretsScenario()
{
    QJsonObject scenario = QJsonDocument::fromJson(R"({
      "accounts": {"twofa@test": {"password": "pw-twofa-2", "id": "user-2",
                                  "two_factor_status": "active"}},
      "sites": [{"id": "s1", "attributes": {"name": "Main"}}],
      "devices": {"s1": [{"id": "d1", "attributes": {"name": "One", "model": "MUV 80",
                          "serialNumber": "A1", "online": true}}]},
      "details": {"d1": {"sw": {"fw": "2.10.1"}}},
      "device_keys": {"deviceToken": "dev-token-9f3a", "cognitoUsername": "dev-user-9f3a",
                      "cognitoPassword": "dev-pass-9f3a", "userPoolId": "pool-id-9f3a"}
    })")
                               .object();
    QJsonObject accounts = scenario.value("accounts").toObject();
    QJsonObject account = accounts.value("twofa@test").toObject();
    account.insert("secret", totpSecret);
    accounts.insert("twofa@test", account);
    scenario.insert("accounts", accounts);
    return scenario;
}

TEST(CloudSecrets, NoPasswordCodeTokenKeyOrSignatureReachesTheLogOrTheSettings)
{
    const QString settingsFolder = useTemporarySettings();
    LogRecorder log;
    RemoteSitePortal portal(secretsScenario());
    ASSERT_TRUE(portal.ok());
    NodeController nodes(
        nullptr, [] { return std::int64_t(100000); },
        [] { return std::vector<NetworkInterfaceMonitor::Interface>(); });
    CloudConnection connection;
    QObject context;
    connection.setOriginDomain("web.portal.test");
    connection.setApiDomain(QStringLiteral("portal.test"));

    // A wrong password, a stale code, then the right ones.
    EXPECT_EQ(await(connection.login("twofa@test", "wrong-pw-7c1e"), &context).value,
              Cloud::Failed);
    ASSERT_EQ(await(connection.login("twofa@test", "pw-twofa-2"), &context).value,
              Cloud::TwoFactorRequired);
    const QString stale = oathtoolCode(totpSecret, QStringLiteral("1 hour ago"));
    EXPECT_EQ(await(connection.twoFactorAuth(stale), &context).value, false);
    const QString code = oathtoolCode(totpSecret);
    ASSERT_EQ(code.size(), 6);
    ASSERT_EQ(await(connection.twoFactorAuth(code), &context).value, true);

    connection.setSiteId("s1");
    {
        const CloudDeviceDiscovery discovery(&connection, &nodes);
        ASSERT_TRUE(eventsUntil(
            [&] {
                const NodeKey key(101, QStringLiteral("A1"));
                return nodes.hasNode(key) && nodes.getNodeInfo(key).remoteState == 0;
            },
            20000));
    }
    // From here on every reply carries a new token (the discovery's requests run side by side,
    // which a rotating portal would refuse).
    QJsonObject rotating = portal.scenario();
    rotating.insert("rotate", true);
    portal.setScenario(rotating);
    const auto key = await(connection.createDevice("New"), &context);
    ASSERT_EQ(key.value, "dev-token-9f3a.dev-user-9f3a.dev-pass-9f3a.pool-id-9f3a");
    const auto signature =
        await(connection.fileUploadSign("20260101T000000Z", "AWS4-HMAC-SHA256\nx"), &context);
    ASSERT_EQ(signature.value->signature, "fixed-signature");

    std::set<QString> secrets{
        "wrong-pw-7c1e",   "pw-twofa-2",    stale,           code,           *key.value,
        "dev-token-9f3a",  "dev-user-9f3a", "dev-pass-9f3a", "pool-id-9f3a", "fixed-signature",
        "fixed-access-key"};
    int tokens = 0;
    for (const QJsonObject& request : portal.requests())
        for (const QJsonValue& header : request.value("headers").toArray())
            if (header.toArray().at(0).toString() == "Authorization") {
                secrets.insert(header.toArray().at(1).toString().mid(7));
                ++tokens;
            }
    secrets.insert(QString::fromUtf8(connection.authorization().mid(7)));
    secrets.erase(QString());
    EXPECT_GE(tokens, 8);
    EXPECT_GE(secrets.size(), 14u);

    // The capture works: the discovery's node lines are in it.
    EXPECT_TRUE(log.saw(" A1 added from Cloud"));
    for (const std::string& line : log.texts())
        for (const QString& secret : secrets)
            EXPECT_EQ(line.find(secret.toStdString()), std::string::npos)
                << secret.toStdString() << " in " << line;
    QDirIterator files(settingsFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray bytes = file.readAll();
        for (const QString& secret : secrets)
            EXPECT_FALSE(bytes.contains(secret.toUtf8()))
                << secret.toStdString() << " in " << file.fileName().toStdString();
    }
    EXPECT_TRUE(portal.tunnel().refused().isEmpty());
}

} // namespace CloudSecretsTesting
