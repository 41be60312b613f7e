// The node watcher's key: the empty key at first, a repeated key that emits nothing, and the
// order of hook and signals on a change.
#include "network/node_watcher.h"

#include <QHostAddress>
#include <QNetworkAddressEntry>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// Notes the hook and the signals in the order they come.
class NotingWatcher : public NodeWatcher
{
public:
    NotingWatcher()
    {
        connect(this, &NodeWatcher::nodeKeyChanged, [this](const NodeKey& key) {
            events << QStringLiteral("key %1 %2").arg(key.deviceType).arg(key.serial);
        });
        connect(this, &NodeWatcher::nodeChanged, [this] { events << QStringLiteral("changed"); });
    }

    QStringList events;

protected:
    void onNodeKeyChanged() override { events << QStringLiteral("hook ") + nodeKey().serial; }
};

} // namespace

TEST(NodeWatcherTest, FollowsOneKeyAtATime)
{
    NotingWatcher watcher;
    EXPECT_TRUE(watcher.nodeKey().isEmpty());
    EXPECT_EQ(watcher.displaySettings(), DisplaySettings());

    watcher.setNodeKey(NodeKey());
    EXPECT_TRUE(watcher.events.isEmpty());

    watcher.setNodeKey(NodeKey(3, QStringLiteral("C-1")));
    watcher.setNodeKey(NodeKey(3, QStringLiteral("C-1")));
    EXPECT_EQ(watcher.events, (QStringList{QStringLiteral("hook C-1"), QStringLiteral("key 3 C-1"),
                                           QStringLiteral("changed")}));

    // A key differing in the type alone is another node.
    watcher.events.clear();
    watcher.setNodeKey(NodeKey(4, QStringLiteral("C-1")));
    EXPECT_EQ(watcher.events.size(), 3);
    watcher.events.clear();
    watcher.setNodeKey(NodeKey());
    EXPECT_EQ(watcher.events.size(), 3);
    EXPECT_TRUE(watcher.nodeKey().isEmpty());
}

namespace {

// A source over one table of records, with login and applied-override marks.
struct TableSource
{
    std::map<NodeKey, NodeInfo> records;
    std::set<NodeKey> authenticated;
    std::set<NodeKey> applied;

    NodeWatcher::Source source()
    {
        NodeWatcher::Source source;
        source.record = [this](const NodeKey& key) {
            const auto found = records.find(key);
            return found == records.end() ? NodeInfo() : found->second;
        };
        source.known = [this](const NodeKey& key) { return records.count(key) != 0; };
        source.authenticated = [this](const NodeKey& key) { return authenticated.count(key) != 0; };
        source.overridesApplied = [this](const NodeKey& key) { return applied.count(key) != 0; };
        return source;
    }
};

const NodeKey lobby(7, QStringLiteral("123"));

NodeInfo localRecord()
{
    NodeInfo info;
    info.deviceType = 7;
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QStringLiteral("10.0.0.5")));
    info.reachAddress = entry;
    return info;
}

} // namespace

TEST(NodeWatcherTest, AnswersFromTheWatchedRecordAndRereadsOnItsEvents)
{
    TableSource table;
    table.records[lobby] = localRecord();
    NodeWatcher watcher;
    watcher.setSource(table.source());
    watcher.setNodeKey(lobby);
    EXPECT_TRUE(watcher.isOnline());
    EXPECT_TRUE(watcher.isLocal());
    EXPECT_TRUE(watcher.isReady());
    EXPECT_FALSE(watcher.hasRemoteSiteId());
    EXPECT_EQ(watcher.userCount(), 0);

    QSignalSpy changed(&watcher, &NodeWatcher::nodeChanged);
    table.records[lobby].status.userAccounts[QStringLiteral("admin")] = 1;
    table.records[lobby].flags = 0x2;
    watcher.onNodeEvent(NodeKey(7, QStringLiteral("999")));
    EXPECT_EQ(changed.count(), 0) << "another node's event";
    EXPECT_EQ(watcher.userCount(), 0) << "the copy stays until the watched node's event";
    watcher.onNodeEvent(lobby);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(watcher.userCount(), 1);
    EXPECT_FALSE(watcher.isReady()) << "incompatible firmware";

    table.records.erase(lobby);
    watcher.onNodeEvent(lobby);
    EXPECT_FALSE(watcher.isOnline());
    EXPECT_FALSE(watcher.isReady()) << "no record";
    EXPECT_EQ(watcher.nodeInfo().deviceType, 255) << "the default record";
}

TEST(NodeWatcherTest, UnappliedOverridesNeedTheFlagTheSameProjectAndNoAppliedMark)
{
    const QUuid project = QUuid::createUuid();
    TableSource table;
    NodeInfo record = localRecord();
    record.status.secondStatusByte = NodeStatus::holdsOverridesFlag;
    record.status.projectUuid = project;
    table.records[lobby] = record;
    NodeWatcher watcher;
    watcher.setSource(table.source());
    EXPECT_FALSE(watcher.hasUnappliedOverrides(project)) << "the empty key";
    watcher.setNodeKey(lobby);
    EXPECT_TRUE(watcher.hasUnappliedOverrides(project));
    EXPECT_FALSE(watcher.hasUnappliedOverrides(QUuid::createUuid()));
    EXPECT_FALSE(watcher.hasUnappliedOverrides(QUuid()));
    table.applied.insert(lobby);
    EXPECT_FALSE(watcher.hasUnappliedOverrides(project));
    table.applied.clear();
    // Bit 0x10 anywhere but the second status byte offers nothing.
    NodeStatus& status = table.records[lobby].status;
    status.secondStatusByte = 0;
    status.statusFlags = 0x10;
    status.firstStatusByte = 0x10;
    watcher.onNodeEvent(lobby);
    EXPECT_FALSE(watcher.hasUnappliedOverrides(project));
    status.secondStatusByte = NodeStatus::holdsOverridesFlag;
    watcher.onNodeEvent(lobby);
    EXPECT_TRUE(watcher.hasUnappliedOverrides(project));
}

TEST(NodeWatcherTest, WithoutASourceEveryAnswerIsTheDefault)
{
    NodeWatcher watcher;
    watcher.setNodeKey(lobby);
    EXPECT_FALSE(watcher.isOnline());
    EXPECT_FALSE(watcher.isAuthenticated());
    EXPECT_FALSE(watcher.isReady());
    EXPECT_TRUE(watcher.projectUuid().isNull());
    EXPECT_EQ(watcher.displayNameWithSerial(), QStringLiteral("Tessaro Control (123)"));
}
