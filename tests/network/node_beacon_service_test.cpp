// The identify beacon as the engine's member: the nodes of a type as keys, how a node is
// reachable (locally, through the remote site), beacons switched through the node beacon and
// the controller's discovery signals forwarded.
#include "network/node_beacon_service.h"

#include "network/node_beacon_controller.h"
#include "network/node_controller.h"

#include <QNetworkInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class LitBeaconController : public NodeBeaconController
{
public:
    NodeKey selectedNode() const override { return selected; }
    NodeKey beaconNode() const override { return lit; }
    void setSelectedNode(const NodeKey& key) override { selected = key; }
    void setBeacon(bool on) override
    {
        if (!selected.isEmpty())
            lit = on ? selected : NodeKey();
    }

    NodeKey selected;
    NodeKey lit;
};

} // namespace

TEST(NodeBeaconServiceTest, AnswersFromTheControllerAndSwitchesThroughTheBeacon)
{
    NodeController controller(
        nullptr, [] { return std::int64_t(1000); },
        [] { return std::vector<NetworkInterfaceMonitor::Interface>(); });
    LitBeaconController beacons;
    NodeBeaconService service(controller, beacons);
    QSignalSpy found(&service, &NodeBeaconAccess::nodeFound);
    QSignalSpy changed(&service, &NodeBeaconAccess::nodeBeaconChanged);

    const NetMessage::Beacon beacon = {{"type", "GNV5"},  {"serial", "2001"}, {"version", "1.0.0"},
                                       {"port", "38008"}, {"subnet", "8"},    {"wheel", "3"}};
    controller.onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007,
                                 QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
    ASSERT_EQ(found.count(), 1);
    const NodeKey station = found.at(0).at(0).value<NodeKey>();
    EXPECT_EQ(service.findNodesByType(station.deviceType, 3), std::vector<NodeKey>{station});
    EXPECT_TRUE(service.findNodesByType(station.deviceType, 4).empty());
    EXPECT_TRUE(service.getNodeInfo(station).local);
    EXPECT_FALSE(service.getNodeInfo(station).remoteSite);
    EXPECT_FALSE(service.getNodeInfo(NodeKey(7, QStringLiteral("none"))).isOnline());

    RemoteSiteInfo site;
    site.siteId = QStringLiteral("site");
    site.deviceId = QStringLiteral("dev-1");
    const NodeKey remote(7, QStringLiteral("R-1"));
    controller.addRemoteSiteNode(remote, 0, {2, 0, 3, 0}, 512, site);
    EXPECT_FALSE(service.getNodeInfo(remote).isOnline()) << "not online at the site";
    site.online = 1;
    controller.addRemoteSiteNode(remote, 0, {2, 0, 3, 0}, 512, site);
    EXPECT_TRUE(service.getNodeInfo(remote).remoteSite);
    EXPECT_FALSE(service.getNodeInfo(remote).local);

    service.setBeacon(station, true);
    EXPECT_EQ(beacons.lit, station);
    service.setBeacon(station, false);
    EXPECT_TRUE(beacons.lit.isEmpty());
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(1).toBool(), true);
    EXPECT_EQ(changed.at(1).at(1).toBool(), false);
}
