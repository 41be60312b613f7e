// The node editor's network-settings edit (what an apply sends, a refusal, a cancel, another
// key) and its forwarded requests: security only for an uninitialised node, the clock moved by
// the node's offset.
#include "network/node_editor.h"

#include "node_table_double.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

using namespace NodeTableTesting;

namespace NodeEditorTesting {

const NodeKey edited(7, QStringLiteral("E-1"));

class NodeEditorTest : public ::testing::Test
{
protected:
    NodeEditorTest()
    {
        NodeInfo record = localNode();
        record.status.logLevel = 4;
        record.status.utcOffsetMinutes = -300;
        table.records[edited] = record;
        editor.setSource(table.source());
        NodeEditor::Requests requests;
        requests.applyNetworkSettings = [this](const NodeKey& key,
                                               const NodeNetworkSettings& settings) {
            applied.push_back(settings);
            keys.push_back(key);
            return answer;
        };
        requests.initialiseSecurity = [this](const NodeKey& key, const QString&, const QString&) {
            keys.push_back(key);
            return answer;
        };
        requests.setClock = [this](const NodeKey& key, const QDateTime& time) {
            keys.push_back(key);
            clocks.push_back(time);
            return answer == 0;
        };
        editor.setRequests(requests);
        editor.setNodeKey(edited);
    }

    NodeTableDouble table;
    NodeEditor editor;
    int answer = 0;
    std::vector<NodeNetworkSettings> applied;
    std::vector<NodeKey> keys;
    std::vector<QDateTime> clocks;
};

} // namespace NodeEditorTesting

using namespace NodeEditorTesting;

TEST_F(NodeEditorTest, AnApplySendsOnlyAnOpenChangedEdit)
{
    EXPECT_TRUE(editor.applyEdit()) << "no edit open";
    editor.beginEdit();
    EXPECT_EQ(editor.pendingSettings(), editor.networkSettings());
    EXPECT_FALSE(editor.isModified());
    EXPECT_TRUE(editor.applyEdit()) << "nothing changed";
    EXPECT_FALSE(editor.isModified());
    EXPECT_TRUE(applied.empty());

    QSignalSpy changed(&editor, &NodeWatcher::nodeChanged);
    editor.pendingSettings().logLevel = 7;
    editor.pendingSettings().sntpServer = 0x0A000009;
    EXPECT_TRUE(editor.isModified());
    EXPECT_TRUE(editor.applyEdit());
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(keys.at(0), edited);
    EXPECT_EQ(applied[0].logLevel, 7);
    EXPECT_EQ(applied[0].flags & 0x40000u, 0x40000u);
    EXPECT_EQ(editor.networkSettings().logLevel, 7) << "the accepted settings are current";
    EXPECT_FALSE(editor.isModified());
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(editor.applyEdit());
    EXPECT_EQ(applied.size(), 1u) << "the edit closed";
}

TEST_F(NodeEditorTest, ARefusalKeepsTheEditAndACancelKeepsThePendingCopy)
{
    for (int refusal : {1, 2, 3}) {
        applied.clear();
        answer = refusal;
        editor.beginEdit();
        editor.pendingSettings().dnsServer1 = 0x08080808;
        EXPECT_FALSE(editor.applyEdit());
        EXPECT_TRUE(editor.isModified());
        EXPECT_EQ(editor.networkSettings().dnsServer1, 0u);
        editor.cancelEdit();
        EXPECT_FALSE(editor.isModified());
        EXPECT_EQ(editor.pendingSettings().dnsServer1, 0x08080808u) << "not restored";
        EXPECT_TRUE(editor.applyEdit());
        EXPECT_EQ(applied.size(), 1u);
    }
}

TEST_F(NodeEditorTest, AnotherKeyEndsTheEdit)
{
    editor.beginEdit();
    editor.pendingSettings().gateway = 1;
    editor.setNodeKey(edited);
    EXPECT_TRUE(editor.isModified()) << "the same key";
    editor.setNodeKey(NodeKey(7, QStringLiteral("E-2")));
    EXPECT_FALSE(editor.isModified());
    EXPECT_TRUE(editor.applyEdit());
    EXPECT_TRUE(applied.empty());
}

TEST_F(NodeEditorTest, SecurityIsInitialisedOnlyOnAnUninitialisedNode)
{
    EXPECT_FALSE(editor.initialiseSecurity(QStringLiteral("admin"), QStringLiteral("secret")));
    EXPECT_TRUE(keys.empty()) << "usable: nothing sent";
    table.records[edited].flags = NodeInfo::Uninitialised;
    EXPECT_TRUE(editor.initialiseSecurity(QStringLiteral("admin"), QStringLiteral("secret")));
    answer = 1;
    EXPECT_FALSE(editor.initialiseSecurity(QStringLiteral("admin"), QStringLiteral("secret")));
    EXPECT_EQ(keys.size(), 2u);
}

TEST_F(NodeEditorTest, TheClockIsSetToNowInTheNodesZone)
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-300 * 60);
    EXPECT_TRUE(editor.setClockToNow());
    const QDateTime after = QDateTime::currentDateTimeUtc().addSecs(-300 * 60);
    ASSERT_EQ(clocks.size(), 1u);
    EXPECT_LE(before, clocks[0]);
    EXPECT_LE(clocks[0], after);
    answer = 1;
    EXPECT_FALSE(editor.setClock(before));

    NodeEditor bare;
    bare.setNodeKey(edited);
    EXPECT_FALSE(bare.setClockToNow()) << "no requests";
    EXPECT_EQ(bare.createUser(QStringLiteral("a"), 1, QStringLiteral("p")), 1);
}
