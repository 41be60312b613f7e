// The live output manager's watch of the project's controller: it follows the key it is given
// on the node controller and tells of every change of that node.
#include "network/live_output_watcher.h"

#include "network/node_controller.h"

#include <QNetworkInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(LiveOutputWatcherTest, FollowsTheWatchedControllerOnTheNodeController)
{
    NodeController controller(
        nullptr, [] { return std::int64_t(1000); },
        [] { return std::vector<NetworkInterfaceMonitor::Interface>(); });
    LiveOutputWatcher watch(&controller);
    QSignalSpy changed(&watch, &LiveOutputNodeWatch::nodeChanged);
    QSignalSpy found(&controller, &NodeController::nodeFound);
    const NetMessage::Beacon beacon = {{"type", "GNL"}, {"serial", "1001"}, {"version", "2.0.3"},
                                       {"port", "9"},   {"subnet", "8"},    {"web", "80/443"}};
    controller.onDiscoveryBeacon(beacon, QHostAddress(QHostAddress::LocalHost), 38007,
                                 QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
    ASSERT_EQ(found.count(), 1);
    const NodeKey key = found.at(0).at(0).value<NodeKey>();
    EXPECT_EQ(changed.count(), 0) << "not watched yet";
    EXPECT_FALSE(watch.isLocal());

    watch.setWatchedKey(key);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(watch.isLocal());
    EXPECT_EQ(watch.isUsable(), watch.watcher().isUsable());
    const NodeInfo record = controller.getNodeInfo(key);
    EXPECT_EQ(watch.hasBothStatusFlags(),
              (record.flags & (NodeInfo::WrongNetwork | NodeInfo::IncompatibleVersion)) == 0);
    EXPECT_TRUE(watch.projectUuid().isNull());

    emit controller.nodeConfigChanged(key);
    emit controller.nodeAuthenticated(key);
    emit controller.nodeConfigChanged(NodeKey(7, QStringLiteral("other")));
    EXPECT_EQ(changed.count(), 3);
    watch.setWatchedKey(NodeKey());
    EXPECT_FALSE(watch.isLocal());
    EXPECT_FALSE(watch.hasBothStatusFlags());
}
