// The node watcher's key: the empty key at first, a repeated key that emits nothing, and the
// order of hook and signals on a change.
#include "network/node_watcher.h"

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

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
