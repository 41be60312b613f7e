// The node watcher's answers: the network settings a refresh derives, which events read the
// node again, a node known only through the remote site, the running project and the accounts,
// the node's clock and its time texts under two locales, and hostile status records.
#include "network/node_watcher.h"

#include "network/node_controller.h"
#include "node_table_double.h"
#include "support/time_zone_scope.h"
#include "zelkor_core/clocks.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

using namespace NodeTableTesting;

namespace NodeWatcherQueriesTesting {

const NodeKey watched(7, QStringLiteral("W-1"));

class NodeWatcherQueriesTest : public ::testing::Test
{
protected:
    void follow(const NodeInfo& record)
    {
        table.records[watched] = record;
        watcher.setSource(table.source());
        watcher.setNodeKey(watched);
    }
    void publish(const NodeInfo& record)
    {
        table.records[watched] = record;
        watcher.onNodeEvent(watched);
    }

    NodeTableDouble table;
    NodeWatcher watcher;
};

// A local node reporting every network field.
NodeInfo reportingNode()
{
    NodeInfo info = localNode();
    info.status.statusFlags = 0xFFFFFFFF;
    info.status.gateway = 0x0A000001;
    info.status.dnsServer1 = 0x08080808;
    info.status.dnsServer2 = 0x01010101;
    info.status.logLevel = 5;
    info.status.sntpWord = 77;
    info.status.sntpServer = 0x0A000002;
    info.status.sntpInterval = 3600;
    info.status.settingsWord = 0x1234;
    info.webHttpPort = 8080;
    info.webHttpsPort = 8443;
    return info;
}

} // namespace NodeWatcherQueriesTesting

using namespace NodeWatcherQueriesTesting;

TEST_F(NodeWatcherQueriesTest, NetworkSettingsTakeTheLocalFieldsOnlyFromAWellPlacedNode)
{
    follow(reportingNode());
    NodeNetworkSettings settings = watcher.networkSettings();
    EXPECT_EQ(settings.flags, 0x40000u | 0x10001u | 0x1eu);
    EXPECT_EQ(settings.address, 0x0A000005u);
    EXPECT_EQ(settings.netmask, 0xFFFF0000u);
    EXPECT_EQ(settings.gateway, 0x0A000001u);
    EXPECT_EQ(settings.dnsServer1, 0x08080808u);
    EXPECT_EQ(settings.dnsServer2, 0x01010101u);
    EXPECT_EQ(settings.logLevel, 5);
    EXPECT_EQ(settings.networkValue, 77u);
    EXPECT_EQ(settings.sntpServer, 0x0A000002u);
    EXPECT_EQ(settings.sntpInterval, 3600u);
    EXPECT_EQ(settings.statusWord, 0x1234u);
    EXPECT_EQ(settings.webHttpPort, 8080);
    EXPECT_EQ(settings.webHttpsPort, 8443);

    // On the wrong network, with other firmware, or only through the remote site: the address
    // part follows, the rest keeps the earlier values.
    NodeInfo wrongNetwork = reportingNode();
    wrongNetwork.flags = NodeInfo::WrongNetwork;
    NodeInfo otherFirmware = reportingNode();
    otherFirmware.flags = NodeInfo::IncompatibleVersion;
    NodeInfo remote = remoteNode();
    remote.status = reportingNode().status;
    for (NodeInfo record : {wrongNetwork, otherFirmware, remote}) {
        record.status.statusFlags = 0x10001;
        record.status.gateway = 0x0A0000FE;
        record.status.logLevel = 9;
        record.status.dnsServer1 = 0;
        record.webHttpPort = 1;
        publish(record);
        settings = watcher.networkSettings();
        EXPECT_EQ(settings.flags, 0x40000u | 0x10001u);
        EXPECT_EQ(settings.gateway, 0x0A0000FEu);
        EXPECT_EQ(settings.logLevel, 5);
        EXPECT_EQ(settings.dnsServer1, 0x08080808u);
        EXPECT_EQ(settings.webHttpPort, 8080);
        EXPECT_EQ(settings.sntpInterval, 3600u);
    }
    EXPECT_EQ(watcher.networkSettings().address, 0u) << "the remote node has no address";

    // An absent node resets to the defaults.
    table.records.erase(watched);
    watcher.onNodeEvent(watched);
    EXPECT_EQ(watcher.networkSettings(), NodeNetworkSettings());
    EXPECT_EQ(watcher.networkSettings().logLevel, 2);
    EXPECT_EQ(watcher.networkSettings().webHttpPort, 80);
    EXPECT_EQ(watcher.networkSettings().webHttpsPort, 443);
    EXPECT_EQ(watcher.userCount(), 0);
    EXPECT_FALSE(watcher.hasMatchingFirmware());
    EXPECT_FALSE(watcher.isOnCorrectNetwork());
}

TEST_F(NodeWatcherQueriesTest, OnlyFoundConnectedLostAndChangedReadTheWatchedNodeAgain)
{
    NodeInfo record = localNode();
    record.status.userAccounts[QStringLiteral("a")] = 1;
    follow(record);
    QSignalSpy changed(&watcher, &NodeWatcher::nodeChanged);
    QSignalSpy keys(&watcher, &NodeWatcher::nodeKeyChanged);

    table.records[watched].status.userAccounts[QStringLiteral("b")] = 1;
    int reads = table.reads;
    watcher.setNodeKey(watched);
    watcher.onNodeEvent(NodeKey(7, QStringLiteral("W-2")));
    watcher.onNodeEvent(NodeKey(8, watched.serial));
    watcher.onNodeAuthenticationEvent(NodeKey(7, QStringLiteral("W-2")));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(keys.count(), 0);
    EXPECT_EQ(table.reads, reads);

    watcher.onNodeAuthenticationEvent(watched);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(table.reads, reads) << "a login reads nothing";
    EXPECT_EQ(watcher.userCount(), 1);

    watcher.onNodeEvent(watched);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(watcher.userCount(), 2);
}

TEST_F(NodeWatcherQueriesTest, ControllerSignalsForTheWatchedKeyAloneAreFollowed)
{
    NodeController controller(
        nullptr, [] { return std::int64_t(1000); },
        [] { return std::vector<NetworkInterfaceMonitor::Interface>(); });
    NodeWatcher follower(&controller);
    follower.setNodeKey(watched);
    QSignalSpy changed(&follower, &NodeWatcher::nodeChanged);
    const NodeKey other(7, QStringLiteral("W-2"));
    for (auto signal : {&NodeController::nodeFound, &NodeController::nodeConnected,
                        &NodeController::nodeLost, &NodeController::nodeConfigChanged,
                        &NodeController::nodeAuthenticated, &NodeController::nodeUnauthenticated}) {
        (controller.*signal)(other);
        (controller.*signal)(watched);
    }
    EXPECT_EQ(changed.count(), 6);

    // A node the remote site reports, followed as it enters and leaves the table.
    RemoteSiteInfo site;
    site.siteId = QStringLiteral("site");
    site.deviceId = QStringLiteral("dev-9");
    site.online = 1;
    controller.addRemoteSiteNode(watched, 2, {2, 0, 3, 0}, 512, site);
    EXPECT_TRUE(follower.isOnline());
    EXPECT_FALSE(follower.isLocal());
    EXPECT_TRUE(follower.hasRemoteSiteId());
    EXPECT_EQ(follower.brand(), 2);
    controller.removeRemoteSiteNodes(QStringLiteral("site"));
    EXPECT_FALSE(follower.isOnline());
    EXPECT_EQ(follower.brand(), 0);
}

TEST_F(NodeWatcherQueriesTest, ARemoteOnlyNodeIsOnlineByTheSiteAndUsableWithItsId)
{
    NodeInfo record = remoteNode();
    record.variant = 4;
    follow(record);
    EXPECT_FALSE(watcher.isLocal());
    EXPECT_FALSE(watcher.isOnline()) << "neither reported online nor connected";
    EXPECT_TRUE(watcher.isUsable());
    EXPECT_EQ(watcher.brand(), 4);
    EXPECT_TRUE(watcher.hasRemoteSiteId());

    struct Case
    {
        std::uint8_t remoteOnline;
        std::int32_t cloudState;
        std::int32_t remoteState;
        bool online;
    };
    for (const Case& c : {Case{1, 0, 0, true}, Case{0, 3, 0, true}, Case{0, 2, 0, false},
                          Case{0, 0, 3, false}, Case{0, 0, -1, false}}) {
        record.remoteOnline = c.remoteOnline;
        record.cloudState = c.cloudState;
        record.remoteState = c.remoteState;
        table.records[watched] = record;
        EXPECT_EQ(watcher.isOnline(), c.online)
            << int(c.remoteOnline) << " " << c.cloudState << " " << c.remoteState;
    }
    record.remoteState = 1;
    table.records[watched] = record;
    EXPECT_TRUE(watcher.hasRemoteUploadPermission());

    record.flags = NodeInfo::Uninitialised;
    table.records[watched] = record;
    EXPECT_FALSE(watcher.isUsable());
    record.flags = 0;
    record.remoteDeviceId = QString();
    table.records[watched] = record;
    EXPECT_FALSE(watcher.isUsable()) << "no local address and no remote id";
    EXPECT_EQ(watcher.brand(), 0);
}

TEST_F(NodeWatcherQueriesTest, RunningProjectAndAccounts)
{
    const QUuid project = QUuid::createUuid();
    NodeInfo record = localNode();
    record.status.statusFlags = 0x100000;
    record.status.projectUuid = project;
    record.status.guestRights = 0x3;
    record.status.userAccounts = {{QStringLiteral("admin"), 7},
                                  {QStringLiteral("op"), 0x4},
                                  {QStringLiteral("viewer"), 0x1},
                                  {QStringLiteral("odd"), 0xFFFFFFF8}};
    EXPECT_FALSE(watcher.isRunningProject(project)) << "the empty key";
    follow(record);
    EXPECT_TRUE(watcher.isRunningProject(project));
    EXPECT_FALSE(watcher.isRunningProject(QUuid()));
    EXPECT_FALSE(watcher.isRunningProject(QUuid::createUuid()));
    table.marked.insert(watched);
    EXPECT_FALSE(watcher.isRunningProject(project)) << "marked";
    table.marked.clear();
    record.status.statusFlags = 0;
    publish(record);
    EXPECT_FALSE(watcher.isRunningProject(project)) << "no project present";

    EXPECT_EQ(watcher.userCount(), 4);
    EXPECT_EQ(watcher.adminCount(), 2u);
    EXPECT_EQ(watcher.userPermissions(QStringLiteral("viewer")), 0x1u);
    EXPECT_EQ(watcher.userPermissions(QStringLiteral("nobody")), 0u);
    EXPECT_TRUE(watcher.isAdmin(QStringLiteral("op")));
    EXPECT_FALSE(watcher.isAdmin(QStringLiteral("odd")));
    EXPECT_FALSE(watcher.isAdmin(QStringLiteral("nobody")));
    EXPECT_EQ(watcher.guestPermissions(), 0x3u);
    EXPECT_TRUE(watcher.hasUser(QStringLiteral("odd")));
    EXPECT_FALSE(watcher.isLoggedInUser(QStringLiteral("admin")));
    table.authenticated.insert(watched);
    table.loggedInAs[watched] = QStringLiteral("admin");
    EXPECT_TRUE(watcher.isLoggedInUser(QStringLiteral("admin")));
    EXPECT_FALSE(watcher.isLoggedInUser(QStringLiteral("op")));
    EXPECT_TRUE(watcher.isAuthenticated());

    record.flags = NodeInfo::Uploading;
    table.records[watched] = record;
    EXPECT_TRUE(watcher.isTransferring());
    EXPECT_EQ(watcher.displayNameWithSerial(), QStringLiteral("Tessaro Control (W-1)"));
}

TEST_F(NodeWatcherQueriesTest, ClockAndZone)
{
    NodeInfo record = localNode();
    record.status.clockSeconds = QDateTime::currentSecsSinceEpoch();
    // Arrived 5.9 s ago: the node's clock has moved on 5 seconds.
    record.clockReceivedAt = millisecondsSinceBoot() - 5900;
    record.status.utcOffsetMinutes = 90;
    follow(record);
    const QDateTime expected =
        QDateTime::fromSecsSinceEpoch(record.status.clockSeconds + 5 + 90 * 60, Qt::UTC);
    EXPECT_LE(std::abs(watcher.nodeLocalTime().secsTo(expected)), 1);
    EXPECT_TRUE(watcher.isClockInSync(7));

    // Tolerance 0 is exact to the second (a second may tick over between reading and asking).
    bool exact = false;
    for (int attempt = 0; attempt < 3 && !exact; ++attempt) {
        record.status.clockSeconds = QDateTime::currentSecsSinceEpoch();
        record.clockReceivedAt = millisecondsSinceBoot();
        table.records[watched] = record;
        exact = watcher.isClockInSync(0);
    }
    EXPECT_TRUE(exact);
    record.status.clockSeconds = QDateTime::currentSecsSinceEpoch() + 3;
    table.records[watched] = record;
    EXPECT_FALSE(watcher.isClockInSync(0));
    EXPECT_FALSE(watcher.isClockInSync(1));

    record.status.clockSeconds = QDateTime::currentSecsSinceEpoch() - 100;
    record.clockReceivedAt = millisecondsSinceBoot();
    table.records[watched] = record;
    EXPECT_FALSE(watcher.isClockInSync(50));
    EXPECT_TRUE(watcher.isClockInSync(150));

    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    EXPECT_EQ(watcher.toNodeLocalTime(at), at.addSecs(5400));
    const struct
    {
        std::int16_t offset;
        const char* zone;
    } zones[] = {{90, "(GMT+1.5)"}, {-300, "(GMT-5)"},        {0, "(GMT)"},
                 {60, "(GMT+1)"},   {32767, "(GMT+546.117)"}, {-32767, "(GMT-546.117)"}};
    for (const auto& zone : zones) {
        record.status.utcOffsetMinutes = zone.offset;
        table.records[watched] = record;
        EXPECT_TRUE(watcher.formatNodeTime(at).endsWith(QLatin1String(zone.zone)))
            << watcher.formatNodeTime(at).toStdString();
    }
}

TEST_F(NodeWatcherQueriesTest, TimeTextsFollowTheLocale)
{
    const QLocale before;
    TimeZoneScope zone("UTC0");
    NodeInfo record = localNode();
    record.status.utcOffsetMinutes = -300;
    follow(record);
    const QDateTime at(QDate(2026, 3, 4), QTime(17, 6, 7), Qt::UTC);
    for (const QLocale& locale :
         {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale::c()}) {
        QLocale::setDefault(locale);
        EXPECT_FALSE(NodeWatcher::timeFormat().contains(QLatin1Char('t')));
        EXPECT_EQ(NodeWatcher::timeFormat(), NodeWatcher::timeFormat().trimmed());
        const QString text = watcher.formatNodeTime(at);
        EXPECT_EQ(text, locale.toString(at.date(), QLocale::ShortFormat) + QStringLiteral(" ") +
                            locale.toString(at.time(), NodeWatcher::timeFormat()) +
                            QStringLiteral(" (GMT-5)"));
        EXPECT_EQ(NodeWatcher::formatTime(at.time()), QStringLiteral("17:06:07"));
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    EXPECT_EQ(watcher.formatNodeTime(at), QStringLiteral("04/03/2026 17:06:07 (GMT-5)"));
    QLocale::setDefault(before);
}

TEST_F(NodeWatcherQueriesTest, HostileStatusRecordsAreAnsweredByTheRules)
{
    NodeInfo record = localNode();
    for (int i = 0; i < 255; ++i)
        record.status.userAccounts[QString(28, QChar('a' + i % 26)) + QString::number(i)] =
            std::uint32_t(i) << 24 | 0xFFu;
    record.status.userAccounts[QString()] = 0x4;
    record.status.clockSeconds = std::numeric_limits<std::int64_t>::max();
    record.clockReceivedAt = std::numeric_limits<std::int64_t>::min();
    record.status.utcOffsetMinutes = 32767;
    follow(record);
    EXPECT_EQ(watcher.userCount(), 256);
    EXPECT_EQ(watcher.adminCount(), 256u);
    EXPECT_FALSE(watcher.isClockInSync(std::numeric_limits<std::int64_t>::max() / 2));
    EXPECT_TRUE(watcher.isClockInSync(std::numeric_limits<std::int64_t>::max()));
    watcher.nodeLocalTimeText();
    watcher.localClockAsNodeTimeText();

    record.status.clockSeconds = 0;
    record.clockReceivedAt = std::numeric_limits<std::int64_t>::max();
    record.status.utcOffsetMinutes = -32767;
    publish(record);
    EXPECT_FALSE(watcher.isClockInSync(0));
    watcher.nodeLocalTimeText();

    table.records.erase(watched);
    EXPECT_FALSE(watcher.isClockInSync(0));
    EXPECT_EQ(watcher.adminCount(), 256u) << "the copy stays until the node's event";
    watcher.onNodeEvent(watched);
    EXPECT_EQ(watcher.adminCount(), 0u);
}
