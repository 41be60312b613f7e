#include "components/lx_engine/playback/output_channel.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(OutputChannelTest, OutputByteTakesTheFirstThatApplies)
{
    const std::uint8_t source = 0x11;
    struct Case
    {
        const char* name;
        std::uint8_t flags;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"nothing", 0, 0},
        {"address", OutputChannel::SourceAddress, 0x11},
        {"fixed", OutputChannel::SourceFixed, 0x22},
        {"override B", OutputChannel::OverrideB | OutputChannel::SourceAddress, 0x33},
        {"override A", OutputChannel::OverrideA | OutputChannel::OverrideB, 0x44},
        {"parked", OutputChannel::Parked | OutputChannel::OverrideA, 0x55},
        {"element form", OutputChannel::ElementThree | OutputChannel::ElementTwo, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutputChannel channel;
        if (c.flags & OutputChannel::SourceAddress)
            channel.bindAddress(&source);
        else if (c.flags & OutputChannel::SourceFixed)
            channel.bindFixed(0x22);
        channel.overrideB = 0x33;
        channel.overrideA = 0x44;
        channel.parkValue = 0x55;
        channel.flags |= c.flags;
        EXPECT_EQ(channel.outputValue(), c.expected);
    }
}

TEST(OutputChannelTest, UnbindingKeepsParkAndOverrides)
{
    const std::uint8_t source = 9;
    OutputChannel channel;
    channel.bindAddress(&source);
    channel.park(200);
    channel.flags |= OutputChannel::OverrideA;
    channel.unbind();
    EXPECT_FALSE(channel.isBound());
    EXPECT_TRUE(channel.isParked());
    EXPECT_EQ(channel.flags & OutputChannel::OverrideA, OutputChannel::OverrideA);
    channel.unpark();
    EXPECT_EQ(channel.parkValue, 0);
    EXPECT_EQ(channel.flags, OutputChannel::OverrideA);
}

} // namespace
