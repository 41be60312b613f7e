// The identify beacon over a recording node controller: one lit node at a time, the selection
// following the lit node, requests that match the state doing nothing, and the empty key.
#include "network/node_beacon.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString keyText(const NodeKey& key)
{
    return key.isEmpty() ? QStringLiteral("-") : key.serial;
}

// Keeps the selected and the lit node as the real controller does and notes every call.
class RecordingBeaconController : public NodeBeaconController
{
public:
    NodeKey selectedNode() const override { return selected; }
    NodeKey beaconNode() const override { return lit; }
    void setSelectedNode(const NodeKey& key) override
    {
        selected = key;
        calls << QStringLiteral("select ") + keyText(key);
    }
    void setBeacon(bool on) override
    {
        if (selected.isEmpty())
            return;
        lit = on ? selected : NodeKey();
        calls << QStringLiteral("beacon %1 %2").arg(keyText(selected), on ? "on" : "off");
    }

    NodeKey selected;
    NodeKey lit;
    QStringList calls;
};

class NodeBeaconTest : public ::testing::Test
{
protected:
    NodeBeaconTest()
    {
        QObject::connect(
            &beacon, &NodeBeacon::nodeBeaconChanged, [this](const NodeKey& key, bool on) {
                emitted << QStringLiteral("%1 %2").arg(keyText(key), on ? "on" : "off");
            });
    }

    // A selected and lit, with the record of getting there dropped.
    void lightA()
    {
        beacon.setBeacon(a, true);
        controller.calls.clear();
        emitted.clear();
    }

    const NodeKey a{7, QStringLiteral("A")};
    const NodeKey b{7, QStringLiteral("B")};
    RecordingBeaconController controller;
    NodeBeacon beacon{controller};
    QStringList emitted;
};

TEST_F(NodeBeaconTest, LightingAnotherNodePutsOutTheLitOneAndSelectsTheNew)
{
    lightA();
    beacon.setBeacon(b, true);
    EXPECT_EQ(emitted, QStringList({"A off", "B on"}));
    EXPECT_EQ(controller.calls, QStringList({"beacon A off", "select B", "beacon B on"}));
    EXPECT_EQ(controller.selected, b);
    EXPECT_TRUE(beacon.isBeaconOn(b));
    EXPECT_FALSE(beacon.isBeaconOn(a));
}

TEST_F(NodeBeaconTest, RequestsMatchingTheStateChangeNothing)
{
    // Off for a node that is not lit, selected or not, with or without a lit node.
    beacon.setBeacon(a, false);
    lightA();
    beacon.setBeacon(b, false);
    beacon.setBeacon(a, true);
    EXPECT_TRUE(emitted.isEmpty());
    EXPECT_TRUE(controller.calls.isEmpty());
    EXPECT_EQ(controller.selected, a);
}

TEST_F(NodeBeaconTest, TheSelectedNodeSwitchesInPlace)
{
    lightA();
    beacon.setBeacon(a, false);
    beacon.setBeacon(a, true);
    EXPECT_EQ(emitted, QStringList({"A off", "A on"}));
    EXPECT_EQ(controller.calls, QStringList({"beacon A off", "beacon A on"}));
}

TEST_F(NodeBeaconTest, TheEmptyKeyPutsOutAndClearsTheSelection)
{
    lightA();
    beacon.setBeacon(NodeKey(), true);
    EXPECT_EQ(emitted, QStringList({"A off"}));
    EXPECT_EQ(controller.calls, QStringList({"beacon A off", "select -"}));
    EXPECT_TRUE(controller.selected.isEmpty());
    EXPECT_TRUE(controller.lit.isEmpty());
}

TEST_F(NodeBeaconTest, ClearAndTheUncheckedSwitch)
{
    beacon.clear();
    EXPECT_TRUE(emitted.isEmpty());
    lightA();
    beacon.clear();
    EXPECT_EQ(emitted, QStringList({"A off"}));
    EXPECT_FALSE(beacon.isBeaconOn(a));

    // The unchecked form switches even when the state already matches.
    beacon.setSelectedBeacon(a, false);
    EXPECT_EQ(emitted, QStringList({"A off", "A off"}));
    EXPECT_EQ(controller.calls, QStringList({"beacon A off", "beacon A off"}));
}

} // namespace
