// Channel highlighting: the address buffer and its highlighter (a recording subclass), the
// frame buffer of the shown universe and the DMX highlighter that sends it and repeats it, with
// the calls to the node recorded.
#include "output/channel_highlight_buffer.h"
#include "output/channel_highlighter.h"
#include "output/dmx_channel_highlight_buffer.h"
#include "output/dmx_channel_highlighter.h"
#include "output/live_output_node_access.h"

#include "output_driver_frames.h"

#include "protocols/dali_macro.h"
#include "support/event_wait.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the node calls of the address highlighter as text.
class RecordingHighlighter : public ChannelHighlighter
{
public:
    using ChannelHighlighter::ChannelHighlighter;
    std::vector<std::string> calls;

protected:
    void highlightAddress(unsigned address, bool on) override
    {
        calls.push_back(nodeKey().serial.toStdString() + (on ? " on " : " off ") +
                        std::to_string(address));
    }
    void clearAllHighlights() override
    {
        calls.push_back(nodeKey().serial.toStdString() + " clear");
    }
};

class RecordingNodeAccess : public LiveOutputNodeAccess
{
public:
    void sendLiveFrame(const NodeKey& node, const LiveOutputFrame& frame) override
    {
        frames.push_back(frame);
        nodes.push_back(node);
    }
    void stopLiveOutput(const NodeKey&) override { ++stops; }
    bool sendDaliCommand(const NodeKey&, std::array<std::uint8_t, 2>, std::uint8_t,
                         const Dali::BackwardsMessage&, std::uint8_t) override
    {
        return false;
    }
    void addPendingRequest(const NodeKey&, std::uint16_t, int, std::uint8_t, int, std::uint8_t,
                           const QByteArray&, std::uint8_t) override
    {
    }
    void removePendingRequests(const NodeKey&, std::uint16_t, int) override {}

    std::vector<LiveOutputFrame> frames;
    std::vector<NodeKey> nodes;
    int stops = 0;
};

bool maskIs(const LiveOutputFrame& frame, std::uint8_t value)
{
    for (std::size_t i = 2; i < 66; ++i)
        if (frame.bytes()[i] != value)
            return false;
    return true;
}

std::size_t highlightNonZero(const LiveOutputFrame& frame, std::size_t first, std::size_t end)
{
    std::size_t count = 0;
    for (std::size_t i = first; i < end; ++i)
        count += frame.bytes()[i] != 0 ? 1 : 0;
    return count;
}

// Runs the event loop until the node has `count` frames, at most two seconds.
void waitForFrames(const RecordingNodeAccess& nodes, std::size_t count)
{
    QElapsedTimer clock;
    clock.start();
    while (nodes.frames.size() < count && clock.elapsed() < 2000)
        processEventsWaiting(50);
}

} // namespace

TEST(ChannelHighlightBufferTest, SignalsOnlyOnChangeAndClearedAfterTheLastBit)
{
    ChannelHighlightBuffer buffer(64);
    QSignalSpy changed(&buffer, &ChannelHighlightBuffer::bufferChanged);
    QSignalSpy cleared(&buffer, &ChannelHighlightBuffer::bufferCleared);
    buffer.setHighlighted(3, true);
    buffer.setHighlighted(3, true);
    buffer.setHighlighted(64, true);
    buffer.setHighlighted(5, false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toUInt(), 3u);
    EXPECT_TRUE(changed[0][1].toBool());
    buffer.toggleHighlighted(7);
    buffer.toggleHighlighted(3);
    EXPECT_EQ(cleared.count(), 0);
    buffer.toggleHighlighted(7);
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(cleared.count(), 1);
    buffer.clear();
    EXPECT_EQ(cleared.count(), 1);
    buffer.setHighlighted(9, true);
    buffer.clear();
    EXPECT_EQ(cleared.count(), 2);
    EXPECT_FALSE(buffer.isHighlighted(9));
}

TEST(ChannelHighlighterTest, DrivesTheNodeWhileActiveAndClearsAllForTheLastAddress)
{
    ChannelHighlightBuffer buffer(64);
    RecordingHighlighter highlighter(&buffer);
    highlighter.setNodeKey(NodeKey(1, QStringLiteral("A")));
    buffer.setHighlighted(9, true);
    buffer.setHighlighted(2, true);
    EXPECT_TRUE(highlighter.calls.empty());
    QSignalSpy active(&highlighter, &ChannelHighlighter::activeChanged);
    highlighter.setActive(true);
    highlighter.setActive(true);
    EXPECT_EQ(active.count(), 1);
    buffer.setHighlighted(9, false);
    highlighter.setNodeKey(NodeKey(1, QStringLiteral("B")));
    buffer.setHighlighted(2, false);
    highlighter.setActive(false);
    EXPECT_EQ(highlighter.calls,
              (std::vector<std::string>{"A clear", "A on 2", "A on 9", "A off 9", "A clear",
                                        "B on 2", "B clear", "B clear"}));
    EXPECT_EQ(active.count(), 2);
    EXPECT_FALSE(active[1][0].toBool());
}

using DmxChannelHighlightTest = OutputDriverDatabaseTest;

TEST_F(DmxChannelHighlightTest, ActivationSendsFullMaskAndDeactivationAnEmptyOne)
{
    const std::int32_t controller = addController(1);
    const Universe& universe =
        addUniverse(controller, UniverseAddress(OutputDriverType::ArtNet, 0x21));
    DmxChannelHighlightBuffer buffer;
    RecordingNodeAccess nodes;
    DmxChannelHighlighter highlighter(&buffer, &nodes);
    highlighter.setNodeKey(NodeKey(3, QStringLiteral("S1")));
    buffer.universeChanged(universe.id);
    EXPECT_TRUE(nodes.frames.empty());
    highlighter.setActive(true);
    ASSERT_EQ(nodes.frames.size(), 1u);
    EXPECT_EQ(nodes.nodes[0], NodeKey(3, QStringLiteral("S1")));
    EXPECT_EQ(nodes.frames[0].kind(), OutputDriverType::ArtNet);
    EXPECT_EQ(nodes.frames[0].bytes()[67], 0x21);
    EXPECT_TRUE(maskIs(nodes.frames[0], 0xFF));
    EXPECT_EQ(highlightNonZero(nodes.frames[0], 68, LiveOutputFrame::frameSize), 0u);

    const std::uint8_t row[] = {1, 2, 3, 4};
    buffer.setChannels(10, row, 4, true);
    ASSERT_EQ(nodes.frames.size(), 2u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(nodes.frames[1].bytes()[78 + i], row[i]);
    EXPECT_EQ(highlightNonZero(nodes.frames[1], 68, LiveOutputFrame::frameSize), 4u);
    // A row past the channel area is cut at its end.
    const std::vector<std::uint8_t> wide(8, 0x77);
    buffer.setChannels(508, wide.data(), wide.size(), true);
    EXPECT_EQ(highlightNonZero(buffer.frame(), 580, LiveOutputFrame::frameSize), 0u);
    EXPECT_EQ(buffer.frame().bytes()[579], 0x77);

    highlighter.setActive(false);
    const LiveOutputFrame& released = nodes.frames.back();
    EXPECT_TRUE(maskIs(released, 0x00));
    EXPECT_EQ(released.bytes()[78], 1);
    EXPECT_FALSE(highlighter.repeatTimer().isActive());
    const std::size_t sent = nodes.frames.size();
    buffer.setChannels(10, row, 4, false);
    EXPECT_EQ(nodes.frames.size(), sent);
    EXPECT_EQ(highlightNonZero(buffer.frame(), 78, 82), 0u);
}

TEST_F(DmxChannelHighlightTest, RepeatsFiveHundredMillisecondsAfterTheLastSending)
{
    const std::int32_t controller = addController(1);
    const Universe& universe = addUniverse(controller, UniverseAddress(OutputDriverType::Dmx, 0));
    DmxChannelHighlightBuffer buffer;
    RecordingNodeAccess nodes;
    DmxChannelHighlighter highlighter(&buffer, &nodes);
    buffer.universeChanged(universe.id);
    highlighter.setActive(true);
    EXPECT_TRUE(highlighter.repeatTimer().isSingleShot());
    EXPECT_EQ(highlighter.repeatTimer().interval(), 500);
    EXPECT_TRUE(highlighter.repeatTimer().isActive());
    waitForFrames(nodes, 2);
    ASSERT_EQ(nodes.frames.size(), 2u);
    EXPECT_TRUE(highlighter.repeatTimer().isActive());
    highlighter.setActive(false);
    EXPECT_EQ(nodes.frames.size(), 3u);
    QCoreApplication::processEvents();
    EXPECT_EQ(nodes.frames.size(), 3u);
}

// Every sending restarts the single-shot timer, so a change pushes the repeat to 500 ms after
// the change instead of adding a sending.
TEST_F(DmxChannelHighlightTest, AChangeRestartsTheRepeat)
{
    const std::int32_t controller = addController(1);
    const Universe& universe = addUniverse(controller, UniverseAddress(OutputDriverType::Dmx, 1));
    DmxChannelHighlightBuffer buffer;
    RecordingNodeAccess nodes;
    DmxChannelHighlighter highlighter(&buffer, &nodes);
    buffer.universeChanged(universe.id);
    highlighter.setActive(true);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 200 && nodes.frames.size() == 1)
        processEventsWaiting(20);
    const int before = highlighter.repeatTimer().remainingTime();
    const std::uint8_t row[] = {5};
    buffer.setChannels(3, row, 1, true);
    const int after = highlighter.repeatTimer().remainingTime();
    EXPECT_GT(after, before);
    EXPECT_GE(after, 450);
    EXPECT_EQ(nodes.frames.back().bytes()[71], 5);
}

TEST_F(DmxChannelHighlightTest, SwitchingUniversesReleasesTheOldOneAndDaliHasNoFrame)
{
    const std::int32_t controller = addController(1);
    const Universe& sacn = addUniverse(controller, UniverseAddress(OutputDriverType::Sacn, 4));
    const Universe& dali = addUniverse(controller, UniverseAddress(OutputDriverType::Dali, 1));
    DmxChannelHighlightBuffer buffer;
    QSignalSpy changed(&buffer, &DmxChannelHighlightBuffer::bufferChanged);
    buffer.universeAboutToChange();
    EXPECT_EQ(changed.count(), 0);
    buffer.universeChanged(sacn.id);
    EXPECT_EQ(changed.count(), 0);
    const std::uint8_t row[] = {9};
    buffer.setChannels(0, row, 1, true);
    buffer.universeAboutToChange();
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(maskIs(buffer.frame(), 0x00));
    buffer.universeChanged(dali.id);
    EXPECT_EQ(buffer.currentUniverse(), DmxChannelHighlightBuffer::noUniverse);
    EXPECT_EQ(buffer.frame().kind(), LiveOutputFrame::noUniverse);
    EXPECT_TRUE(maskIs(buffer.frame(), 0xFF));
    buffer.setChannels(0, row, 1, true);
    buffer.clearChannels();
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DmxChannelHighlightTest, KinetReaddressReleasesTheOldAddressAndKeepsHighlighting)
{
    const std::int32_t controller = addController(1);
    const Archive::ObjectId supply = addSupply(1, false, 0x0A000001);
    const Universe& universe =
        addUniverse(controller, UniverseAddress(OutputDriverType::Kinet, supply, 1));
    DmxChannelHighlightBuffer buffer;
    RecordingNodeAccess nodes;
    DmxChannelHighlighter highlighter(&buffer, &nodes);
    buffer.universeChanged(universe.id);
    highlighter.setActive(true);
    buffer.onKinetPowerSupplyChanged(supply + 1, 1, 2);
    buffer.onKinetPowerSupplyChanged(supply, 0x0A000001, 0x0A000001);
    EXPECT_EQ(nodes.frames.size(), 1u);
    edit([&] { Archive::ObjectPtr<KinetPowerSupply>::edit(supply)->setIpAddress(0x0A000009); });
    buffer.onKinetPowerSupplyChanged(supply, 0x0A000001, 0x0A000009);
    ASSERT_EQ(nodes.frames.size(), 3u);
    EXPECT_TRUE(maskIs(nodes.frames[1], 0x00));
    EXPECT_EQ(nodes.frames[1].bytes()[74], 0x01);
    EXPECT_TRUE(maskIs(nodes.frames[2], 0xFF));
    EXPECT_EQ(nodes.frames[2].bytes()[74], 0x09);
}
