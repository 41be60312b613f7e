// The DALI ballast highlighter over a recording node access: which requests it queues and
// drops for buffer changes, activation, clearing and line changes.
#include "output/channel_highlight_buffer.h"
#include "output/dali_ballast_highlighter.h"
#include "output/live_output_node_access.h"

#include "protocols/dali_macro.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct QueuedDaliRequest
{
    NodeKey node;
    std::uint16_t lineKey;
    int lineIndex;
    std::uint8_t extra;
    int kind;
    std::uint8_t address;
    QByteArray data;
    std::uint8_t options;
};

struct DroppedDaliRequests
{
    NodeKey node;
    std::uint16_t lineKey;
    int lineIndex;
};

// Records the calls in one list, in order: drops as kind -1 entries.
class DaliRequestRecorder : public LiveOutputNodeAccess
{
public:
    void sendLiveFrame(const NodeKey&, const LiveOutputFrame&) override { ++otherCalls; }
    void stopLiveOutput(const NodeKey&) override { ++otherCalls; }
    bool sendDaliCommand(const NodeKey&, std::array<std::uint8_t, 2>, std::uint8_t,
                         const Dali::BackwardsMessage&, std::uint8_t) override
    {
        ++otherCalls;
        return false;
    }
    void addPendingRequest(const NodeKey& node, std::uint16_t lineKey, int lineIndex,
                           std::uint8_t extra, int kind, std::uint8_t address,
                           const QByteArray& data, std::uint8_t options) override
    {
        calls.push_back({node, lineKey, lineIndex, extra, kind, address, data, options});
    }
    void removePendingRequests(const NodeKey& node, std::uint16_t lineKey, int lineIndex) override
    {
        calls.push_back({node, lineKey, lineIndex, 0, -1, 0, QByteArray(), 0});
    }

    std::vector<QueuedDaliRequest> calls;
    int otherCalls = 0;
};

void expectRequest(const QueuedDaliRequest& call, const NodeKey& node, std::uint16_t lineKey,
                   int lineIndex, int kind, std::uint8_t address, std::uint8_t level)
{
    EXPECT_EQ(call.node, node);
    EXPECT_EQ(call.lineKey, lineKey);
    EXPECT_EQ(call.lineIndex, lineIndex);
    EXPECT_EQ(call.extra, 0);
    EXPECT_EQ(call.kind, kind);
    EXPECT_EQ(call.address, address);
    EXPECT_EQ(call.data, QByteArray(1, char(level)));
    EXPECT_EQ(call.options, 0x40);
}

void expectDrop(const QueuedDaliRequest& call, const NodeKey& node, std::uint16_t lineKey,
                int lineIndex)
{
    EXPECT_EQ(call.kind, -1);
    EXPECT_EQ(call.node, node);
    EXPECT_EQ(call.lineKey, lineKey);
    EXPECT_EQ(call.lineIndex, lineIndex);
}

class DaliBallastHighlighterTest : public ::testing::Test
{
protected:
    DaliBallastHighlighterTest() : buffer(64), highlighter(&buffer, &nodes)
    {
        highlighter.setNodeKey(node);
    }

    // Active, with the requests of the activation itself forgotten.
    void activate()
    {
        highlighter.setActive(true);
        nodes.calls.clear();
    }

    const NodeKey node{7, QStringLiteral("A1B2C3")};
    DaliRequestRecorder nodes;
    ChannelHighlightBuffer buffer;
    DaliBallastHighlighter highlighter;
};

} // namespace

TEST_F(DaliBallastHighlighterTest, StartsOnLine356IndexZero)
{
    EXPECT_EQ(highlighter.lineKey(), 356);
    EXPECT_EQ(highlighter.lineIndex(), 0);
    EXPECT_EQ(highlighter.commandOptions(), 0x40);
    EXPECT_TRUE(nodes.calls.empty());
}

TEST_F(DaliBallastHighlighterTest, HighlightQueuesOneFullLevelRequest)
{
    activate();
    buffer.setHighlighted(5, true);
    ASSERT_EQ(nodes.calls.size(), 1u);
    expectRequest(nodes.calls[0], node, 356, 0, 1, 5, 254);
    EXPECT_EQ(nodes.otherCalls, 0);
}

TEST_F(DaliBallastHighlighterTest, ReleaseQueuesLevelZero)
{
    activate();
    buffer.setHighlighted(7, true);
    buffer.setHighlighted(5, true);
    nodes.calls.clear();
    buffer.setHighlighted(5, false);
    ASSERT_EQ(nodes.calls.size(), 1u);
    expectRequest(nodes.calls[0], node, 356, 0, 1, 5, 0);
}

TEST_F(DaliBallastHighlighterTest, ClearDropsTheLineThenBroadcastsLevelZero)
{
    activate();
    buffer.setHighlighted(5, true);
    nodes.calls.clear();
    buffer.clear();
    ASSERT_EQ(nodes.calls.size(), 2u);
    expectDrop(nodes.calls[0], node, 356, 0);
    expectRequest(nodes.calls[1], node, 356, 0, 3, 0, 0);
}

// Activating with nothing highlighted still releases the whole line.
TEST_F(DaliBallastHighlighterTest, ClearWithNothingHighlightedStillBroadcasts)
{
    highlighter.setActive(true);
    ASSERT_EQ(nodes.calls.size(), 2u);
    expectDrop(nodes.calls[0], node, 356, 0);
    expectRequest(nodes.calls[1], node, 356, 0, 3, 0, 0);
}

TEST_F(DaliBallastHighlighterTest, ActivationRelightsEverySetAddress)
{
    buffer.setHighlighted(3, true);
    buffer.setHighlighted(63, true);
    EXPECT_TRUE(nodes.calls.empty());
    highlighter.setActive(true);
    ASSERT_EQ(nodes.calls.size(), 4u);
    expectDrop(nodes.calls[0], node, 356, 0);
    expectRequest(nodes.calls[1], node, 356, 0, 3, 0, 0);
    expectRequest(nodes.calls[2], node, 356, 0, 1, 3, 254);
    expectRequest(nodes.calls[3], node, 356, 0, 1, 63, 254);
}

TEST_F(DaliBallastHighlighterTest, LineChangeSendsNothingAndRoutesTheNextHighlight)
{
    activate();
    highlighter.setDaliLine(412, 2);
    EXPECT_TRUE(nodes.calls.empty());
    buffer.setHighlighted(9, true);
    ASSERT_EQ(nodes.calls.size(), 1u);
    expectRequest(nodes.calls[0], node, 412, 2, 1, 9, 254);
}

TEST_F(DaliBallastHighlighterTest, InactiveQueuesNothing)
{
    buffer.setHighlighted(5, true);
    buffer.clear();
    EXPECT_TRUE(nodes.calls.empty());
}

// A line has 64 short addresses; a wider buffer's higher bits name no ballast and must not
// wrap onto one (261 would otherwise light ballast 5).
TEST(DaliBallastHighlighter, AddressesPastTheLineQueueNothing)
{
    DaliRequestRecorder nodes;
    ChannelHighlightBuffer buffer(512);
    DaliBallastHighlighter highlighter(&buffer, &nodes);
    highlighter.setNodeKey(NodeKey{7, QStringLiteral("A1B2C3")});
    buffer.setHighlighted(300, true);
    highlighter.setActive(true);
    ASSERT_EQ(nodes.calls.size(), 2u); // the drop and the broadcast of the activation only
    nodes.calls.clear();
    const unsigned outside[] = {64, 261, 511};
    for (unsigned address : outside)
        buffer.setHighlighted(address, true);
    buffer.setHighlighted(300, false);
    buffer.setHighlighted(63, true);
    ASSERT_EQ(nodes.calls.size(), 1u);
    EXPECT_EQ(nodes.calls[0].kind, 1);
    EXPECT_EQ(nodes.calls[0].address, 63);
}
