// The engine's node member: the seam answers from the node controller it owns and passes its
// node signals on (the overrides marked applied among them); object() is that controller.
#include "network/node_controller_service.h"

#include "network/node_controller.h"

#include <QNetworkInterface>
#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(NodeControllerService, SeamAnswersFromItsController)
{
    NodeControllerService service;
    EXPECT_EQ(service.object(), &service.controller());
    QSignalSpy found(&service, &NodeControllerAccess::nodeFound);
    service.controller().onDiscoveryBeacon(
        {{"type", "GNV8"},
         {"serial", "77"},
         {"version", "1.0"},
         {"port", "38008"},
         {"subnet", "8"},
         {"wheel", "2"}},
        QHostAddress(QHostAddress::LocalHost), 38007,
        QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
    ASSERT_EQ(found.count(), 1);
    const NodeKey key(112, QStringLiteral("77"));
    EXPECT_TRUE(service.hasNode(key));
    EXPECT_EQ(service.getNodeInfo(key).wheel, 2);
    ASSERT_EQ(service.findNodesByType(112, 2).size(), 1u);
    EXPECT_EQ(service.findNodesByType(112, 2).front().first, QStringLiteral("77"));
    // Overrides marked applied on the controller are applied as the seam tells, with the
    // change passed on.
    QSignalSpy changed(&service, &NodeControllerAccess::nodeConfigChanged);
    EXPECT_FALSE(service.hasAppliedOverrides(key));
    service.controller().markNode(key);
    EXPECT_TRUE(service.hasAppliedOverrides(key));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(service.hasAppliedOverrides(NodeKey(112, QStringLiteral("78"))));
    service.attach(0, EngineProjectContext{});
    service.detach(0);
}
