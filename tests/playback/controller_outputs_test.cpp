#include "components/lx_engine/playback/controller_outputs.h"

#include "model/universe.h"

#include "recording_output_driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

namespace {

using OutputTest::RecordingDriverFactory;

Universe universeOf(std::uint16_t type, std::uint32_t number = 0)
{
    return Universe(7, UniverseAddress(static_cast<OutputDriverType>(type), number));
}

TEST(ControllerOutputsTest, OutputTypesThatMakeDrivers)
{
    struct Case
    {
        std::uint16_t type;
        bool makesDriver;
        bool flag;
    };
    const Case cases[] = {{1, true, false},    {4, true, false},    {8, true, false},
                          {16, true, false},   {64, true, false},   {128, true, true},
                          {256, true, false},  {2, false, false},   {32, false, false},
                          {512, false, false}, {1024, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RecordingDriverFactory factory;
        ControllerOutputs outputs(7);
        outputs.addUniverse(universeOf(c.type), false);
        EXPECT_EQ(outputs.driver(c.type) != nullptr, c.makesDriver);
        EXPECT_EQ(outputs.universeCount(c.type), c.makesDriver ? 1 : 0);
        ASSERT_EQ(factory.log->made.size(), c.makesDriver ? 1u : 0u);
        if (c.makesDriver) {
            EXPECT_EQ(factory.log->made[0].type, c.type);
            EXPECT_EQ(factory.log->made[0].controllerId, 7);
            EXPECT_EQ(factory.log->made[0].flag, c.flag);
        }
        // A universe of a type without a driver is accepted and sends nothing.
        outputs.sendOutput();
        EXPECT_EQ(factory.log->frameCount(), c.makesDriver ? 1u : 0u);
    }
}

TEST(ControllerOutputsTest, DriverLivesWhileUniversesAreCountedAtIt)
{
    RecordingDriverFactory factory;
    ControllerOutputs outputs(7);
    const Universe first = universeOf(4, 1);
    const Universe second = universeOf(4, 2);
    outputs.addUniverse(first, false);
    outputs.addUniverse(first, false); // counted twice: leaves after two removals
    outputs.addUniverse(second, false);
    EXPECT_EQ(factory.log->made.size(), 1u);
    EXPECT_EQ(outputs.universeCount(4), 3);

    outputs.removeUniverse(first);
    outputs.removeUniverse(second);
    ASSERT_NE(outputs.driver(4), nullptr);
    EXPECT_EQ(factory.log->destroyed, 0);
    EXPECT_EQ(factory.log->removals, 2);
    // The last one destroys the driver without asking it to remove the universe.
    outputs.removeUniverse(first);
    EXPECT_EQ(outputs.driver(4), nullptr);
    EXPECT_EQ(factory.log->destroyed, 1);
    EXPECT_EQ(factory.log->removals, 2);

    // Removing a universe of a type without a driver changes nothing; adding again makes anew.
    outputs.removeUniverse(first);
    outputs.addUniverse(first, false);
    EXPECT_EQ(factory.log->made.size(), 2u);
    EXPECT_EQ(outputs.universeCount(4), 1);
}

TEST(ControllerOutputsTest, DriversSendInAscendingTypeOrder)
{
    RecordingDriverFactory factory;
    ControllerOutputs outputs(3);
    for (std::uint16_t type : {256, 1, 64, 16, 4})
        outputs.addUniverse(universeOf(type), false);
    EXPECT_TRUE(outputs.sendOutput());
    EXPECT_EQ(factory.log->passOrder, (std::vector<std::uint16_t>{1, 4, 16, 64, 256}));
    EXPECT_EQ(outputs.driverTypes(), (std::vector<std::uint16_t>{1, 4, 16, 64, 256}));
}

TEST(ControllerOutputsTest, WithoutAFactoryNothingIsOutput)
{
    const OutputDriverFactory previous = ControllerOutputs::setDriverFactory({});
    ControllerOutputs outputs(3);
    outputs.addUniverse(universeOf(1), false);
    EXPECT_EQ(outputs.driver(1), nullptr);
    EXPECT_EQ(outputs.universeCount(1), 0);
    EXPECT_FALSE(outputs.sendOutput());
    ControllerOutputs::setDriverFactory(previous);
}

TEST(ControllerOutputsTest, OutputRunsEveryPassAndAnswersWhetherAnySent)
{
    struct Case
    {
        std::map<std::uint16_t, bool> results;
        bool sent;
    };
    const Case cases[] = {
        {{{1, false}, {4, false}, {16, false}}, false},
        {{{1, true}, {4, false}, {16, false}}, true},
        {{{1, false}, {4, false}, {16, true}}, true},
        {{}, true},
    };
    for (const Case& c : cases) {
        RecordingDriverFactory factory;
        factory.log->passResults = c.results;
        ControllerOutputs outputs(3);
        for (std::uint16_t type : {16, 4, 1})
            outputs.addUniverse(universeOf(type), false);
        EXPECT_EQ(outputs.sendOutput(), c.sent);
        EXPECT_EQ(factory.log->passOrder, (std::vector<std::uint16_t>{1, 4, 16}));
    }
    RecordingDriverFactory factory;
    EXPECT_FALSE(ControllerOutputs(3).sendOutput());
}

TEST(ControllerOutputsTest, ParkedChannelsOverrideTheirSourceUntilUnparked)
{
    RecordingDriverFactory factory;
    ControllerOutputs outputs(3);
    const Universe universe = universeOf(16, 5);
    outputs.addUniverse(universe, false);

    std::vector<OutputChannel> records;
    ASSERT_TRUE(outputs.channelRecords(universe, records));
    ASSERT_EQ(records.size(), 512u);

    // A fixed-value source, parked over and released again.
    std::vector<OutputChannel> row(512);
    row[9].bindFixed(33);
    ASSERT_TRUE(outputs.unbindChannels(universe, row));
    EXPECT_TRUE(outputs.parkChannel(universe, 9, 200));
    outputs.sendOutput();
    EXPECT_TRUE(outputs.unparkChannel(universe, 9));
    outputs.sendOutput();

    const auto frames = factory.log->framesOf(universe.address());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].bytes[9], 200);
    EXPECT_EQ(frames[1].bytes[9], 33);
    ASSERT_TRUE(outputs.channelRecords(universe, records));
    EXPECT_FALSE(records[9].isParked());
    EXPECT_TRUE(records[9].isBound());

    // A universe no driver holds: reads write nothing, parks answer false.
    const Universe other = universeOf(1, 0);
    records.assign(3, OutputChannel());
    EXPECT_FALSE(outputs.channelRecords(other, records));
    EXPECT_EQ(records.size(), 3u);
    EXPECT_FALSE(outputs.parkChannel(other, 0, 1));
    EXPECT_FALSE(outputs.unparkChannel(other, 0));
}

TEST(ControllerOutputsTest, ChannelAccessFromAnotherThreadNeverMeetsAPass)
{
    RecordingDriverFactory factory;
    ControllerOutputs outputs(3);
    const Universe universe = universeOf(4, 1);
    outputs.addUniverse(universe, false);

    std::atomic<bool> done{false};
    std::thread script([&] {
        std::vector<OutputChannel> records;
        for (int i = 0; i < 2000; ++i) {
            outputs.parkChannel(universe, std::uint32_t(i % 512), std::uint8_t(i));
            outputs.channelRecords(universe, records);
            outputs.unparkChannel(universe, std::uint32_t(i % 512));
        }
        done = true;
    });
    for (int pass = 0; pass < 20000 && !done; ++pass)
        outputs.sendOutput();
    script.join();
    EXPECT_EQ(factory.log->overlaps.load(), 0);
}

} // namespace
