// The configuration checklist: the steps a local node needs, the step ticked off once the node
// reports it done, a node known only through the remote site, and when the next step can run.
#include "network/node_configuration_checklist.h"

#include "node_table_double.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace NodeTableTesting;

namespace NodeConfigurationChecklistTesting {

const NodeKey prepared(7, QStringLiteral("P-1"));

class NodeConfigurationChecklistTest : public ::testing::Test
{
protected:
    NodeConfigurationChecklistTest() : checklist(&watcher) { watcher.setSource(table.source()); }

    void publish(const NodeInfo& record)
    {
        table.records[prepared] = record;
        watcher.onNodeEvent(prepared);
    }

    NodeTableDouble table;
    NodeWatcher watcher;
    NodeConfigurationChecklist checklist;
};

} // namespace NodeConfigurationChecklistTesting

using namespace NodeConfigurationChecklistTesting;

TEST_F(NodeConfigurationChecklistTest, StepsOfALocalNodeAreTickedOffAsTheyAreDone)
{
    EXPECT_TRUE(checklist.isReady()) << "no node";
    NodeInfo record = localNode();
    record.flags = NodeInfo::Uninitialised | NodeInfo::WrongNetwork;
    table.records[prepared] = record;
    QSignalSpy state(&checklist, &NodeConfigurationChecklist::stateChanged);
    watcher.setNodeKey(prepared);
    EXPECT_EQ(checklist.needed(), 0x3u);
    EXPECT_EQ(checklist.remaining(), 0x3u);
    EXPECT_EQ(checklist.nextStep(), 0x1u);
    EXPECT_EQ(checklist.current(), 0u);
    EXPECT_FALSE(checklist.isReady());
    EXPECT_TRUE(checklist.canDoNextStep());
    EXPECT_EQ(state.count(), 2) << "the key, then the node";

    checklist.setCurrent(0x1);
    publish(record);
    EXPECT_EQ(checklist.remaining(), 0x3u) << "still uninitialised";
    record.flags = NodeInfo::WrongNetwork;
    publish(record);
    EXPECT_EQ(checklist.remaining(), 0x2u);
    EXPECT_EQ(checklist.nextStep(), 0x2u);
    EXPECT_EQ(checklist.needed(), 0x3u);

    checklist.setCurrent(0x2);
    record.flags = NodeInfo::WrongNetwork | NodeInfo::IncompatibleVersion;
    publish(record);
    EXPECT_EQ(checklist.remaining(), 0x2u);
    record.flags = NodeInfo::IncompatibleVersion;
    publish(record);
    EXPECT_EQ(checklist.remaining(), 0u);
    EXPECT_EQ(checklist.nextStep(), 0u);
    EXPECT_TRUE(checklist.canDoNextStep());
    EXPECT_FALSE(checklist.isReady()) << "the firmware still differs";
    EXPECT_EQ(checklist.pendingSteps(), 0x4u);
}

TEST_F(NodeConfigurationChecklistTest, TheNextStepNeedsTheNodeOnlineOrOnTheRightNetwork)
{
    NodeInfo record = localNode();
    record.flags = NodeInfo::IncompatibleVersion | NodeInfo::WrongNetwork;
    table.records[prepared] = record;
    watcher.setNodeKey(prepared);
    EXPECT_EQ(checklist.needed(), 0x6u);
    EXPECT_EQ(checklist.nextStep(), 0x2u);
    EXPECT_TRUE(checklist.canDoNextStep());
    table.records.erase(prepared);
    EXPECT_FALSE(checklist.canDoNextStep()) << "offline";

    record.flags = NodeInfo::IncompatibleVersion;
    table.records[prepared] = record;
    watcher.setNodeKey(NodeKey());
    EXPECT_EQ(checklist.needed(), 0u);
    watcher.setNodeKey(prepared);
    EXPECT_EQ(checklist.nextStep(), 0x4u);
    EXPECT_TRUE(checklist.canDoNextStep());
    record.flags = NodeInfo::IncompatibleVersion | NodeInfo::WrongNetwork;
    publish(record);
    EXPECT_FALSE(checklist.canDoNextStep()) << "the firmware needs the correct network";
}

TEST_F(NodeConfigurationChecklistTest, ARemoteOnlyNodeNeedsNothingAndIsReadyWithItsId)
{
    NodeInfo record = remoteNode();
    record.flags = NodeInfo::Uninitialised | NodeInfo::WrongNetwork;
    table.records[prepared] = record;
    watcher.setNodeKey(prepared);
    EXPECT_EQ(checklist.needed(), 0u);
    EXPECT_EQ(checklist.nextStep(), 0u);
    EXPECT_TRUE(checklist.isReady());
    record.remoteDeviceId = QString();
    record.reachAddress = QNetworkAddressEntry();
    publish(record);
    EXPECT_FALSE(checklist.isReady());
}
