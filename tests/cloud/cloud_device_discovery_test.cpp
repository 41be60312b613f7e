// The cloud device discovery against the loopback test portal and a real node controller (not
// started, with a fixed clock): which devices enter the node table with which records, when the
// permissions are asked for and handed on, polls that replace, restart and stop, and what is
// removed when the discovery or its site goes.
#include "cloud/cloud_device_discovery.h"

#include "network/message/net_message.h"
#include "network/message/status_payloads.h"
#include "network/node_controller.h"
#include "network/node_entry.h"
#include "support/cloud_promise_wait.h"
#include "support/event_wait.h"
#include "support/log_recorder.h"
#include "support/remote_site_portal.h"

#include <QJsonArray>
#include <QNetworkInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

namespace CloudDiscoveryTesting {

QJsonObject discoveryScenario()
{
    return QJsonDocument::fromJson(R"({
      "accounts": {"user@test": {"password": "pw-user-1", "id": "user-1"}},
      "sites": [{"id": "s1", "attributes": {"name": "Main"}},
                {"id": "s2", "attributes": {"name": "Annex"}}],
      "devices": {
        "s1": [
          {"id": "d1", "attributes": {"name": "One", "model": "MUV 80", "serialNumber": "A1",
                                      "manufacturerName": "Selvane", "online": true}},
          {"id": "d2", "attributes": {"name": "Two", "model": "GNL", "serialNumber": "B2",
                                      "manufacturerName": "Veloran Controls", "online": false}},
          {"id": "dx", "attributes": {"name": "Unknown", "model": "Nothing",
                                      "serialNumber": "X9", "online": true}},
          {"id": "dy", "attributes": {"name": "No serial", "model": "MUV 44",
                                      "serialNumber": "", "online": true}},
          {"id": "d3", "attributes": {"name": "Three", "model": "ZRM", "serialNumber": "C3",
                                      "manufacturerName": "Orlume", "online": true}}],
        "s2": [
          {"id": "e1", "attributes": {"name": "Annex one", "model": "MUV 08",
                                      "serialNumber": "E1", "online": true}}]},
      "details": {"d1": {"sw": {"fw": "2.10.1"}, "if": {"dmx": {"ccmax": 512}}},
                  "d2": {"sw": {"fw": "1.2.3"}, "if": {"dmx": {"ccmax": 64}}},
                  "d3": {"sw": {"fw": "1.0.0"}, "if": {"dmx": {"ccmax": -5}}},
                  "e1": {"sw": {"fw": "1.0.0"}}},
      "grants": {
        "resources": {
          "logical_device:file:add": {"resources": [
            {"resource_type": "logical_device", "resource_id": "d1", "recipients": [
              {"recipient_type": "user", "recipient_id": "user-1", "allowed": true}]},
            {"resource_type": "logical_device", "resource_id": "*", "recipients": [
              {"recipient_type": "user", "recipient_id": "user-1", "allowed": true}]}]},
          "logical_device:file:transfer": {"resources": [
            {"resource_type": "logical_device", "resource_id": "d2", "recipients": [
              {"recipient_type": "user", "recipient_id": "user-1", "allowed": true}]}]}}}
    })")
        .object();
}

const NodeKey keyOne(101, QStringLiteral("A1"));
const NodeKey keyTwo(7, QStringLiteral("B2"));
const NodeKey keyThree(4, QStringLiteral("C3"));
const NodeKey keyAnnex(103, QStringLiteral("E1"));

class CloudDeviceDiscoveryTest : public ::testing::Test
{
protected:
    CloudDeviceDiscoveryTest()
        : nodes(
              nullptr, [] { return std::int64_t(100000); },
              [] { return std::vector<NetworkInterfaceMonitor::Interface>(); })
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(portal.ok());
        connection.setOriginDomain("web.portal.test");
        connection.setApiDomain(QStringLiteral("portal.test"));
    }
    void TearDown() override { EXPECT_TRUE(portal.tunnel().refused().isEmpty()); }

    void logIn()
    {
        const auto result = await(connection.login("user@test", "pw-user-1"), &context);
        ASSERT_EQ(result.value, Cloud::LoggedIn) << result.message.toStdString();
    }
    // The paths (with their queries) of the requests so far, from the first one on.
    QStringList paths(int from = 0) const
    {
        QStringList all;
        for (const QJsonObject& request : portal.requests().mid(from))
            all.append(request.value("path").toString());
        return all;
    }
    int countStarting(const QString& prefix) const
    {
        int count = 0;
        for (const QString& path : paths())
            count += path.startsWith(prefix) ? 1 : 0;
        return count;
    }
    // The permissions of the three nodes have been handed on.
    bool permissionsArrived() const
    {
        return hasState(keyOne, 1) && hasState(keyTwo, 2) && hasState(keyThree, 0);
    }
    // The node is in the table with the remote state word (the permission flags).
    bool hasState(const NodeKey& key, std::int32_t state) const
    {
        return nodes.hasNode(key) && nodes.getNodeInfo(key).remoteState == state;
    }
    // Turns the event loop a while for something that must not happen.
    static void settle()
    {
        eventsUntil([] { return false; }, 700);
    }

    RemoteSitePortal portal{discoveryScenario()};
    CloudConnection connection;
    NodeController nodes;
    QObject context;
};

TEST_F(CloudDeviceDiscoveryTest, ASitesKnownDevicesEnterTheNodeTableWithTheirPermissions)
{
    logIn();
    auto discovery = std::make_unique<CloudDeviceDiscovery>(&connection, &nodes);
    EXPECT_FALSE(discovery->isStarted());
    // A request of the test's own: the discovery sent nothing before it.
    const int before = portal.requests().size();
    await(connection.queryCloudSites(), &context);
    EXPECT_EQ(paths(before), QStringList{"/users/user-1/projects"});

    LogRecorder log;
    QSignalSpy found(&nodes, &NodeController::nodeFound);
    QSignalSpy lost(&nodes, &NodeController::nodeLost);
    connection.setSiteId("s1");
    EXPECT_TRUE(discovery->isStarted());
    EXPECT_EQ(discovery->siteId(), "s1");
    ASSERT_TRUE(eventsUntil([&] { return permissionsArrived(); }, 20000));

    const QStringList sent = paths(before + 1);
    ASSERT_EQ(sent.size(), 7) << sent.join(' ').toStdString();
    EXPECT_EQ(sent[0], "/projects/s1/logical_devices");
    const std::set<QString> details(sent.begin() + 1, sent.begin() + 4);
    EXPECT_EQ(details,
              (std::set<QString>{"/logical_devices/d1?fields%5BlogicalDevices%5D=reported",
                                 "/logical_devices/d2?fields%5BlogicalDevices%5D=reported",
                                 "/logical_devices/d3?fields%5BlogicalDevices%5D=reported"}));
    int resources = 0;
    for (int i = 4; i < 7; ++i) {
        EXPECT_TRUE(sent[i].startsWith("/permissions/get_cumulated?")) << sent[i].toStdString();
        resources += sent[i].endsWith("&resourceType=logical_device&resourceIds%5B%5D=d1"
                                      "&resourceIds%5B%5D=d2&resourceIds%5B%5D=d3")
                         ? 1
                         : 0;
    }
    EXPECT_EQ(resources, 1);

    EXPECT_EQ(found.count(), 3);
    EXPECT_FALSE(nodes.hasNode(NodeKey(0, "X9")));
    EXPECT_FALSE(nodes.hasNode(NodeKey(102, "")));
    const NodeInfo one = nodes.getNodeInfo(keyOne);
    EXPECT_EQ(one.remoteSiteName, "s1");
    EXPECT_EQ(one.remoteDeviceId, "d1");
    EXPECT_EQ(one.remoteSiteText, "One");
    EXPECT_EQ(one.remoteOnline, 1);
    EXPECT_EQ(one.version, (std::array<std::uint8_t, 4>{2, 10, 1, 0}));
    EXPECT_EQ(one.patchCapacity, 512u);
    EXPECT_EQ(one.variant, 1);
    const NodeInfo two = nodes.getNodeInfo(keyTwo);
    EXPECT_EQ(two.remoteSiteText, "Two");
    EXPECT_EQ(two.remoteOnline, 0);
    EXPECT_EQ(two.version, (std::array<std::uint8_t, 4>{1, 2, 3, 0}));
    EXPECT_EQ(two.patchCapacity, 64u);
    // A negative channel capacity reads as none.
    EXPECT_EQ(nodes.getNodeInfo(keyThree).patchCapacity, 0u);
    EXPECT_EQ(nodes.getNodeInfo(keyThree).variant, 5);
    EXPECT_TRUE(log.saw(" A1 added from Cloud"));
    EXPECT_TRUE(log.saw(" B2 added from Cloud"));
    EXPECT_TRUE(log.saw(" C3 added from Cloud"));

    discovery.reset();
    EXPECT_EQ(lost.count(), 3);
    EXPECT_FALSE(nodes.hasNode(keyOne));
    EXPECT_FALSE(nodes.hasNode(keyThree));
    EXPECT_TRUE(log.saw(" A1 lost from Cloud"));
}

TEST_F(CloudDeviceDiscoveryTest, AFailedDetailsReplyKeepsTheOtherNodesButHandsOnNoPermissions)
{
    QJsonObject scenario = discoveryScenario();
    QJsonObject details = scenario.value("details").toObject();
    details.remove("d2");
    scenario.insert("details", details);
    portal.setScenario(scenario);
    // The failure comes first, so that the countdown would have ended with the last success.
    for (const char* path : {"/logical_devices/d1", "/logical_devices/d3"})
        portal.addOverride(QJsonObject{{"path", path}, {"delay", 0.3}, {"times", 1}});
    connection.setSiteId("s1");
    logIn();
    LogRecorder log;
    QSignalSpy found(&nodes, &NodeController::nodeFound);
    const CloudDeviceDiscovery discovery(&connection, &nodes);
    EXPECT_TRUE(discovery.isStarted());
    ASSERT_TRUE(
        eventsUntil([&] { return nodes.hasNode(keyOne) && nodes.hasNode(keyThree); }, 20000));
    settle();
    EXPECT_FALSE(nodes.hasNode(keyTwo));
    EXPECT_EQ(found.count(), 2);
    EXPECT_TRUE(log.saw(" A1 added from Cloud"));
    EXPECT_TRUE(log.saw(" C3 added from Cloud"));
    EXPECT_FALSE(log.saw(" B2 added from Cloud"));
    EXPECT_EQ(countStarting("/logical_devices/"), 3);
    EXPECT_EQ(countStarting("/permissions/"), 0);
    // Every flag, as the node table starts a remote node, until a poll hands on the real ones.
    EXPECT_EQ(nodes.getNodeInfo(keyOne).remoteState, -1);
}

TEST_F(CloudDeviceDiscoveryTest, APermissionFailureChangesNoNodesPermissions)
{
    portal.addOverride(QJsonDocument::fromJson(R"({"path": "/permissions/", "times": 3,
        "status": 403, "body": {"errors": [{"detail": "Denied"}]}})")
                           .object());
    connection.setSiteId("s1");
    logIn();
    const CloudDeviceDiscovery discovery(&connection, &nodes);
    ASSERT_TRUE(eventsUntil([&] { return countStarting("/permissions/") == 3; }, 20000));
    settle();
    for (const NodeKey& key : {keyOne, keyTwo, keyThree})
        EXPECT_EQ(nodes.getNodeInfo(key).remoteState, -1) << key.serial.toStdString();
}

TEST_F(CloudDeviceDiscoveryTest, ANewPollAbortsTheEarlierListRequest)
{
    portal.addOverride(QJsonDocument::fromJson(
                           R"({"path": "/projects/s1/logical_devices", "delay": 30, "times": 1})")
                           .object());
    connection.setSiteId("s1");
    logIn();
    CloudDeviceDiscovery discovery(&connection, &nodes);
    ASSERT_TRUE(
        eventsUntil([&] { return countStarting("/projects/s1/logical_devices") == 1; }, 20000));
    discovery.poll();
    ASSERT_TRUE(eventsUntil(
        [&] {
            return portal.closedPaths().contains("/projects/s1/logical_devices") &&
                   permissionsArrived();
        },
        20000));
    EXPECT_EQ(countStarting("/projects/s1/logical_devices"), 2);
    EXPECT_EQ(countStarting("/logical_devices/"), 3);
    EXPECT_EQ(countStarting("/permissions/"), 3);
}

TEST_F(CloudDeviceDiscoveryTest, TheDiscoveryGoneItsListRequestIsClosed)
{
    portal.addOverride(QJsonDocument::fromJson(
                           R"({"path": "/projects/s1/logical_devices", "delay": 60, "times": 1})")
                           .object());
    connection.setSiteId("s1");
    logIn();
    auto discovery = std::make_unique<CloudDeviceDiscovery>(&connection, &nodes);
    ASSERT_TRUE(
        eventsUntil([&] { return countStarting("/projects/s1/logical_devices") == 1; }, 20000));
    discovery.reset();
    EXPECT_TRUE(eventsUntil(
        [&] { return portal.closedPaths().contains("/projects/s1/logical_devices"); }, 20000));
}

TEST_F(CloudDeviceDiscoveryTest, TheNodeTablesPollRequestPollsOnlyOnASite)
{
    logIn();
    CloudDeviceDiscovery discovery(&connection, &nodes);
    // A controller of another site that reports its cloud state to the node table.
    const NodeKey reporter(7, QStringLiteral("L1"));
    nodes.addRemoteSiteNode(
        reporter, 0, {2, 0, 3, 0}, 0,
        RemoteSiteInfo{QStringLiteral("elsewhere"), QStringLiteral("z"), QString(), 0});
    QSignalSpy asked(&nodes, &NodeController::requestCloudPoll);
    NetMessage::Buffer buffer;
    const auto report = [&] {
        nodes.dispatchNodeMessage(
            NetMessage::Message(buffer.data(), NetMessage::buildCloudState(buffer, 3)),
            *nodes.entry(reporter));
    };
    report();
    ASSERT_EQ(asked.count(), 1);
    const int before = portal.requests().size();
    await(connection.queryCloudSites(), &context);
    EXPECT_EQ(paths(before), QStringList{"/users/user-1/projects"});

    connection.setSiteId("s1");
    ASSERT_TRUE(eventsUntil([&] { return permissionsArrived(); }, 20000));
    report();
    ASSERT_EQ(asked.count(), 2);
    EXPECT_TRUE(eventsUntil([&] { return countStarting("/projects/s1/logical_devices") == 2; }));
    EXPECT_TRUE(nodes.hasNode(reporter));
}

TEST_F(CloudDeviceDiscoveryTest, AnotherSiteTakesThePlaceOfTheFormerSitesNodes)
{
    // One details reply of the first site comes only after the site has changed.
    portal.addOverride(QJsonObject{{"path", "/logical_devices/d1"}, {"delay", 1.0}, {"times", 1}});
    connection.setSiteId("s1");
    logIn();
    CloudDeviceDiscovery discovery(&connection, &nodes);
    ASSERT_TRUE(
        eventsUntil([&] { return nodes.hasNode(keyTwo) && nodes.hasNode(keyThree); }, 20000));
    QSignalSpy lost(&nodes, &NodeController::nodeLost);
    connection.setSiteId("s2");
    EXPECT_EQ(discovery.siteId(), "s2");
    EXPECT_EQ(lost.count(), 2);
    EXPECT_FALSE(nodes.hasNode(keyTwo));
    ASSERT_TRUE(eventsUntil([&] { return hasState(keyAnnex, 0); }, 20000));
    EXPECT_EQ(nodes.getNodeInfo(keyAnnex).remoteSiteName, "s2");
    // The late reply of the first site enters nothing, under neither site.
    eventsUntil([] { return false; }, 1500);
    EXPECT_FALSE(nodes.hasNode(keyOne));

    connection.logout();
    EXPECT_FALSE(discovery.isStarted());
    EXPECT_TRUE(discovery.siteId().isEmpty());
    EXPECT_FALSE(nodes.hasNode(keyAnnex));
}

TEST_F(CloudDeviceDiscoveryTest, MoreThanTwoHundredFiftyFiveDevicesAreCountedDownWhole)
{
    constexpr int count = 300;
    QJsonObject scenario = discoveryScenario();
    QJsonArray devices;
    QJsonObject details;
    QStringList ids;
    for (int i = 0; i < count; ++i) {
        const QString id = QStringLiteral("m%1").arg(i, 3, 10, QLatin1Char('0'));
        ids.append(id);
        devices.append(QJsonObject{
            {"id", id},
            {"attributes", QJsonObject{{"name", id},
                                       {"model", "MUV 80"},
                                       {"serialNumber", QStringLiteral("M%1").arg(i)}}}});
        details.insert(id, QJsonObject{{"sw", QJsonObject{{"fw", "1.0.0"}}}});
    }
    scenario.insert("devices", QJsonObject{{"s1", devices}});
    scenario.insert("details", details);
    portal.setScenario(scenario);
    connection.setSiteId("s1");
    logIn();
    const CloudDeviceDiscovery discovery(&connection, &nodes);
    const NodeKey last(101, QStringLiteral("M%1").arg(count - 1));
    ASSERT_TRUE(eventsUntil([&] { return hasState(last, 0); }, 60000));
    settle();
    EXPECT_EQ(countStarting("/logical_devices/"), count);
    ASSERT_EQ(countStarting("/permissions/"), 3);
    QString resources;
    for (const QString& path : paths())
        if (path.contains("resourceIds"))
            resources = path;
    EXPECT_TRUE(resources.endsWith("&resourceIds%5B%5D=" + ids.join("&resourceIds%5B%5D=")));
    EXPECT_TRUE(hasState(NodeKey(101, "M0"), 0));
}

TEST_F(CloudDeviceDiscoveryTest, PermissionsArrivingAfterTheDiscoveryWentChangeNothing)
{
    // A controller also seen on the local network keeps its entry when the site's nodes go.
    nodes.onDiscoveryBeacon(
        {{"type", "GNL"}, {"serial", "B2"}, {"version", "2.0.3"}, {"port", "9"}, {"subnet", "8"}},
        QHostAddress(QHostAddress::LocalHost), 38007,
        QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
    ASSERT_TRUE(nodes.hasNode(keyTwo));
    portal.addOverride(QJsonObject{{"path", "/permissions/"}, {"delay", 1.0}, {"times", 3}});
    connection.setSiteId("s1");
    logIn();
    auto discovery = std::make_unique<CloudDeviceDiscovery>(&connection, &nodes);
    ASSERT_TRUE(eventsUntil([&] { return countStarting("/permissions/") == 3; }, 20000));
    EXPECT_EQ(nodes.getNodeInfo(keyTwo).remoteDeviceId, "d2");
    discovery.reset();
    EXPECT_TRUE(nodes.getNodeInfo(keyTwo).remoteDeviceId.isEmpty());
    eventsUntil([] { return false; }, 2000);
    ASSERT_TRUE(nodes.hasNode(keyTwo));
    EXPECT_EQ(nodes.getNodeInfo(keyTwo).remoteState, 0);
}

TEST_F(CloudDeviceDiscoveryTest, AHundredThousandDevicesAskForAsManyDetailsAsTheNodeTableKeeps)
{
    // Every poll lists them: where a poll outlasts the minute (a slow build), the next one
    // meets the same list.
    portal.addOverride(QJsonDocument::fromJson(
                           R"({"path": "/projects/s1/logical_devices", "devices": 100000,
                               "times": 1000})")
                           .object());
    connection.setSiteId("s1");
    logIn();
    const CloudDeviceDiscovery discovery(&connection, &nodes);
    const int limit = static_cast<int>(CloudDeviceDiscovery::deviceLimit);
    ASSERT_TRUE(eventsUntil([&] { return countStarting("/logical_devices/") >= limit; }, 120000));
    settle();
    // No poll asks for more than the node table keeps.
    const int polls = countStarting("/projects/s1/logical_devices");
    EXPECT_GE(polls, 1);
    EXPECT_LE(countStarting("/logical_devices/"), limit * polls);
    // None of them has details: nothing enters, no permissions are asked for.
    EXPECT_EQ(countStarting("/permissions/"), 0);
    EXPECT_FALSE(nodes.hasNode(NodeKey(101, "S0")));
}

} // namespace CloudDiscoveryTesting
