// The live-output mask: one object per process, and full masks of the right size for every
// universe and DALI interface.
#include "output/output_live_mask.h"

#include "dali_universe_database.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

TEST(OutputLiveMaskTest, OneObjectForEveryThread)
{
    OutputLiveMask* fromWorkers[2] = {nullptr, nullptr};
    std::thread first([&] { fromWorkers[0] = &OutputLiveMask::instance(); });
    std::thread second([&] { fromWorkers[1] = &OutputLiveMask::instance(); });
    first.join();
    second.join();
    EXPECT_EQ(fromWorkers[0], &OutputLiveMask::instance());
    EXPECT_EQ(fromWorkers[1], &OutputLiveMask::instance());
    EXPECT_EQ(OutputLiveMask::instance().thread(), QCoreApplication::instance()->thread());
    EXPECT_EQ(OutputLiveMask::instance().maskType(), OutputLiveMask::Unrestricted);
}

TEST(OutputLiveMaskTest, EveryUniverseGetsAFullMask)
{
    const OutputLiveMask& mask = OutputLiveMask::instance();
    for (std::uint32_t universe : {0u, 1u, 79u, 80u, 5000u, 0xFFFFFFFFu}) {
        const OutputLiveMask::Mask& channels = mask.channelMask(universe);
        EXPECT_EQ(channels.size(), 512u) << universe;
        EXPECT_TRUE(channels.all()) << universe;
    }
    // The mask's first 64 bytes are a frame's mask bytes: blocks of 64 bits, least significant
    // bit first.
    EXPECT_EQ(mask.channelMask(0).num_blocks(), 8u);
}

class OutputLiveMaskDaliTest : public DaliUniverseDatabaseTest
{
};

TEST_F(OutputLiveMaskDaliTest, EveryDaliAddressMayBeDriven)
{
    const Archive::ObjectId universe = addDaliUniverse(4);
    ASSERT_EQ(UsageTracker::getDaliInterfaceUniverse(4), universe);
    for (std::uint32_t interface : {4u, 5u}) {
        const OutputLiveMask::Mask& addresses = OutputLiveMask::instance().daliMask(interface);
        ASSERT_GE(addresses.size(), 64u) << interface;
        for (std::size_t address = 0; address < 64; ++address)
            EXPECT_TRUE(addresses.test(address)) << interface << "/" << address;
    }
}
