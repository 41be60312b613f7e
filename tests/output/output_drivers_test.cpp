// The output drivers: which universes each kind holds, the frames its output pass posts (checked
// byte by byte against the frame layout), refresh-rate row sizes, parking, moving rows between
// drivers, and the drivers made by the installed factory behind the engine's ControllerOutputs.
#include "output/art_net_output_driver.h"
#include "output/dmx_output_driver.h"
#include "output/fqw_output_driver.h"
#include "output/kinet_output_driver.h"
#include "output/muv_dmx_output_driver.h"
#include "output/output_drivers.h"
#include "output/sacn_output_driver.h"

#include "components/lx_engine/playback/controller_outputs.h"

#include "output_driver_frames.h"

#include <gtest/gtest.h>

namespace {

// Parks every channel of the universe at a value that differs from its neighbours'.
void parkPattern(OutputDriver& driver, const Universe& universe, std::uint32_t count,
                 std::uint8_t seed)
{
    for (std::uint32_t i = 0; i < count; ++i)
        driver.parkChannel(universe, i, std::uint8_t(i * 7 + seed));
}

std::uint8_t patternValue(std::size_t i, std::uint8_t seed)
{
    return std::uint8_t(i * 7 + seed);
}

std::size_t driverZeroBytes(const DriverFrameRecorder::Frame& frame, std::size_t first,
                            std::size_t end)
{
    std::size_t count = 0;
    for (std::size_t i = first; i < end; ++i)
        count += frame.bytes[i] == 0 ? 1 : 0;
    return count;
}

bool fullMask(const DriverFrameRecorder::Frame& frame)
{
    for (std::size_t i = 2; i < 66; ++i)
        if (frame.bytes[i] != 0xFF)
            return false;
    return true;
}

} // namespace

using OutputDriversTest = OutputDriverDatabaseTest;

TEST_F(OutputDriversTest, FactoryMakesTheDriverOfEachKind)
{
    const struct
    {
        std::uint16_t code;
        bool made;
    } cases[] = {{1, true},  {2, false},  {4, true},   {8, true},    {16, true},    {32, false},
                 {64, true}, {128, true}, {256, true}, {512, false}, {1024, false}, {3, false}};
    for (const auto& c : cases) {
        const auto driver = OutputDrivers::make(c.code, 7, false);
        ASSERT_EQ(driver != nullptr, c.made) << c.code;
        if (driver) {
            EXPECT_EQ(driver->type(), c.code);
            EXPECT_EQ(driver->controllerId(), 7);
        }
    }
}

TEST_F(OutputDriversTest, ArtNetAndSacnFramesCarryKindNumberAndEveryChannel)
{
    const std::int32_t controller = addController(1);
    const struct
    {
        OutputDriverType kind;
        std::uint32_t number;
    } cases[] = {{OutputDriverType::ArtNet, 0},     {OutputDriverType::ArtNet, 0x123},
                 {OutputDriverType::ArtNet, 32767}, {OutputDriverType::Sacn, 1},
                 {OutputDriverType::Sacn, 5},       {OutputDriverType::Sacn, 63998}};
    for (const auto& c : cases) {
        const auto driver = OutputDrivers::make(std::uint16_t(c.kind), controller, false);
        const Universe& universe = addUniverse(controller, UniverseAddress(c.kind, c.number));
        driver->addUniverse(universe, false);
        const auto seed = std::uint8_t(c.number);
        parkPattern(*driver, universe, 512, seed);
        ASSERT_TRUE(driver->output());
        const auto frames = takeFrames();
        ASSERT_EQ(frames.size(), 1u) << c.number;
        const auto& frame = frames[0];
        EXPECT_EQ(frame.controllerId, std::uint32_t(controller));
        EXPECT_EQ(frame.word(0), std::uint16_t(c.kind));
        EXPECT_TRUE(fullMask(frame));
        EXPECT_EQ(frame.bytes[66], (c.number >> 8) & 0xFF) << c.number;
        EXPECT_EQ(frame.bytes[67], c.number & 0xFF) << c.number;
        for (std::size_t i = 0; i < 512; ++i)
            ASSERT_EQ(frame.bytes[68 + i], patternValue(i, seed)) << c.number << " " << i;
        EXPECT_EQ(driverZeroBytes(frame, 580, LiveOutputFrame::frameSize), 7u);
    }
}

TEST_F(OutputDriversTest, KeysOutOfTheKindsRangeAreNeverHeld)
{
    const std::int32_t controller = addController(1);
    const struct
    {
        UniverseAddress address;
        bool held;
    } cases[] = {{UniverseAddress(OutputDriverType::ArtNet, 32767), true},
                 {UniverseAddress(OutputDriverType::ArtNet, 32768), false},
                 {UniverseAddress(OutputDriverType::ArtNet, 0xFFFF), false},
                 {UniverseAddress(OutputDriverType::Sacn, 63998), true},
                 {UniverseAddress(OutputDriverType::Sacn, 63999), false},
                 {UniverseAddress(OutputDriverType::Kinet, 79, 3), true},
                 {UniverseAddress(OutputDriverType::Kinet, 80, 3), false},
                 {UniverseAddress(OutputDriverType::Kinet, 2, 0xFFFF), false}};
    for (const auto& c : cases) {
        const auto driver = OutputDrivers::make(std::uint16_t(c.address.type()), controller, false);
        const Universe& universe = addUniverse(controller, c.address);
        driver->addUniverse(universe, false);
        auto* based = static_cast<UniverseBasedOutputDriver*>(driver.get());
        EXPECT_EQ(based->entries().size(), c.held ? 1u : 0u) << c.address.value();
        EXPECT_EQ(driver->parkChannel(universe, 0, 9), c.held);
        OutputChannel* first = nullptr;
        OutputChannel* end = nullptr;
        EXPECT_EQ(driver->channelRecords(universe, first, end), c.held);
        driver->removeUniverse(universe);
        EXPECT_TRUE(based->entries().empty());
    }
}

TEST_F(OutputDriversTest, DmxAtTheFourthRefreshRateSends340ChannelsAndGrowsBack)
{
    const std::int32_t controller = addController(3);
    DmxOutputDriver driver(controller);
    const Universe& universe = addUniverse(controller, UniverseAddress(OutputDriverType::Dmx, 0));
    driver.addUniverse(universe, false);
    OutputChannel* first = nullptr;
    OutputChannel* end = nullptr;
    ASSERT_TRUE(driver.channelRecords(universe, first, end));
    ASSERT_EQ(end - first, 340);
    first[0].bindFixed(11);
    first[339].bindFixed(22);
    // A park past the row is ignored and writes nothing.
    EXPECT_TRUE(driver.parkChannel(universe, 340, 5));
    ASSERT_TRUE(driver.output());
    auto frames = takeFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes[68], 11);
    EXPECT_EQ(frames[0].bytes[68 + 339], 22);
    EXPECT_EQ(driverZeroBytes(frames[0], 68 + 340, 580), 172u);

    setRefreshRate(controller, 2);
    driver.refreshChannelCounts();
    ASSERT_TRUE(driver.channelRecords(universe, first, end));
    ASSERT_EQ(end - first, 512);
    EXPECT_EQ(first[0].outputValue(), 11);
    EXPECT_EQ(first[339].outputValue(), 22);
    EXPECT_FALSE(first[340].isBound());
    EXPECT_TRUE(driver.hasBoundChannels(universe));
}

TEST_F(OutputDriversTest, DmxSendsEveryHeldPortInKeyOrderWithItsNumber)
{
    const std::int32_t controller = addController(1);
    DmxOutputDriver driver(controller);
    for (std::uint32_t number : {5u, 0u, 2u})
        driver.addUniverse(addUniverse(controller, UniverseAddress(OutputDriverType::Dmx, number)),
                           false);
    EXPECT_EQ(driver.universeCount(), 3u);
    ASSERT_TRUE(driver.output());
    const auto frames = takeFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].word(66), 0);
    EXPECT_EQ(frames[1].word(66), 2);
    EXPECT_EQ(frames[2].word(66), 5);
}

TEST_F(OutputDriversTest, ParkedChannelOutputsItsValueOverItsSourceUntilUnparked)
{
    const std::int32_t controller = addController(1);
    ArtNetOutputDriver driver(controller);
    const Universe& universe =
        addUniverse(controller, UniverseAddress(OutputDriverType::ArtNet, 1));
    driver.addUniverse(universe, false);
    std::uint8_t element = 40;
    OutputChannel* first = nullptr;
    OutputChannel* end = nullptr;
    ASSERT_TRUE(driver.channelRecords(universe, first, end));
    first[3].bindAddress(&element);
    ASSERT_TRUE(driver.parkChannel(universe, 3, 200));
    element = 41;
    driver.output();
    EXPECT_EQ(takeFrames().at(0).bytes[71], 200);
    ASSERT_TRUE(driver.unparkChannel(universe, 3));
    element = 42;
    driver.output();
    EXPECT_EQ(takeFrames().at(0).bytes[71], 42);
}

TEST_F(OutputDriversTest, FqwSdiAt1020ChannelsSendsTwoChunks)
{
    const std::int32_t controller = addController(3);
    FqwOutputDriver driver(controller, false);
    const Universe& universe =
        addUniverse(controller, UniverseAddress(OutputDriverType::FqwSdi, 0x21, 2));
    driver.addUniverse(universe, false);
    EXPECT_EQ(driver.entries().begin()->first, (0x21u << 8) | 2u);
    parkPattern(driver, universe, 1020, 3);
    driver.output();
    const auto frames = takeFrames();
    ASSERT_EQ(frames.size(), 2u);
    for (std::size_t chunk = 0; chunk < 2; ++chunk) {
        const auto& frame = frames[chunk];
        EXPECT_EQ(frame.bytes[0], 0x01);
        EXPECT_EQ(frame.bytes[1], 0x00);
        EXPECT_EQ(frame.word(66), 0x21);
        EXPECT_EQ(frame.word(68), 2);
        EXPECT_EQ(frame.bytes[70], chunk);
        EXPECT_TRUE(fullMask(frame));
        const std::size_t count = chunk == 0 ? 512 : 508;
        for (std::size_t i = 0; i < count; ++i)
            ASSERT_EQ(frame.bytes[72 + i], patternValue(chunk * 512 + i, 3)) << chunk << " " << i;
        for (std::size_t i = count; i < 512; ++i)
            EXPECT_EQ(frame.bytes[72 + i], 0) << i;
    }
}

TEST_F(OutputDriversTest, FqwDmxSendsOneFrameAndMuvDmxKeysByDevice)
{
    const std::int32_t controller = addController(1);
    FqwOutputDriver fqw(controller, true);
    fqw.addUniverse(addUniverse(controller, UniverseAddress(OutputDriverType::FqwDmx, 3, 1)),
                    false);
    MuvDmxOutputDriver muv(controller);
    muv.addUniverse(addUniverse(controller, UniverseAddress(OutputDriverType::MuvDmx, 0x0102)),
                    false);
    fqw.output();
    muv.output();
    const auto frames = takeFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].word(0), 128);
    EXPECT_EQ(frames[0].word(66), 3);
    EXPECT_EQ(frames[0].word(68), 1);
    EXPECT_EQ(frames[1].word(0), 64);
    EXPECT_EQ(frames[1].word(66), 0x0102);
}

TEST_F(OutputDriversTest, KinetFrameCarriesTheSupplyAndSkipsADeletedOne)
{
    const std::int32_t controller = addController(1);
    const Archive::ObjectId supply = addSupply(2, true, 0x0A000102);
    KinetOutputDriver driver(controller);
    const Universe& universe =
        addUniverse(controller, UniverseAddress(OutputDriverType::Kinet, supply, 3));
    driver.addUniverse(universe, false);
    EXPECT_EQ(driver.entries().begin()->first, 3u | (supply << 4));
    parkPattern(driver, universe, 512, 1);
    driver.output();
    auto frames = takeFrames();
    ASSERT_EQ(frames.size(), 1u);
    const auto& frame = frames[0];
    EXPECT_EQ(frame.word(0), 8);
    EXPECT_EQ(frame.bytes[66], 2);
    EXPECT_EQ(frame.bytes[67], 1);
    EXPECT_EQ(frame.bytes[68], 3);
    EXPECT_EQ(frame.word(69), supply);
    EXPECT_EQ(frame.word(71), 0x0A00);
    EXPECT_EQ(frame.word(73), 0x0102);
    for (std::size_t i = 0; i < 512; ++i)
        ASSERT_EQ(frame.bytes[75 + i], patternValue(i, 1)) << i;

    edit([&] {
        Archive::removeObject(getArrayIdForType<KinetPowerSupply>(),
                              Archive::ConstObjectPtr<KinetPowerSupply>::find(supply));
    });
    driver.output();
    EXPECT_TRUE(takeFrames().empty());
}

TEST_F(OutputDriversTest, NothingIsBuiltWithoutAReceiver)
{
    const std::int32_t controller = addController(1);
    SacnOutputDriver driver(controller);
    driver.addUniverse(addUniverse(controller, UniverseAddress(OutputDriverType::Sacn, 1)), false);
    OutputLive::setReceiver(nullptr);
    EXPECT_TRUE(driver.output());
    EXPECT_TRUE(takeFrames().empty());
}

TEST_F(OutputDriversTest, SwapKeepsParksAndBindingsAcrossAReaddress)
{
    const std::int32_t controller = addController(1);
    const Archive::ObjectId supply = addSupply(1, false, 0x0A000001);
    KinetOutputDriver driver(controller);
    const Universe& before =
        addUniverse(controller, UniverseAddress(OutputDriverType::Kinet, supply, 1));
    const Universe& after =
        addUniverse(controller, UniverseAddress(OutputDriverType::Kinet, supply, 2));
    driver.addUniverse(before, false);
    OutputChannel* first = nullptr;
    OutputChannel* end = nullptr;
    ASSERT_TRUE(driver.channelRecords(before, first, end));
    first[0].bindFixed(77);
    driver.parkChannel(before, 5, 99);
    std::vector<OutputChannel> saved;
    ASSERT_TRUE(driver.swapChannelRecords(before, saved));
    driver.removeUniverse(before);
    driver.addUniverse(after, false);
    ASSERT_TRUE(driver.swapChannelRecords(after, saved));
    ASSERT_TRUE(driver.channelRecords(after, first, end));
    ASSERT_EQ(end - first, 512);
    EXPECT_EQ(first[0].outputValue(), 77);
    EXPECT_EQ(first[5].outputValue(), 99);
    EXPECT_TRUE(first[5].isParked());
}

TEST_F(OutputDriversTest, ControllerOutputsDrivesTheInstalledDrivers)
{
    const OutputDriverFactory previous = OutputDrivers::install();
    const std::int32_t controller = addController(1);
    {
        ControllerOutputs outputs(controller);
        const Universe& art = addUniverse(controller, UniverseAddress(OutputDriverType::ArtNet, 9));
        const Universe& dmx = addUniverse(controller, UniverseAddress(OutputDriverType::Dmx, 1));
        const Universe& dali = addUniverse(controller, UniverseAddress(OutputDriverType::Dali, 1));
        outputs.addUniverse(art, false);
        outputs.addUniverse(dmx, false);
        outputs.addUniverse(dali, false);
        EXPECT_EQ(outputs.driverTypes(), (std::vector<std::uint16_t>{1, 4}));
        ASSERT_TRUE(outputs.parkChannel(art, 0, 0x55));
        std::vector<OutputChannel> copy;
        ASSERT_TRUE(outputs.channelRecords(art, copy));
        EXPECT_EQ(copy.size(), 512u);
        EXPECT_EQ(copy[0].outputValue(), 0x55);
        ASSERT_TRUE(outputs.sendOutput());
        const auto frames = takeFrames();
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].word(0), 1);
        EXPECT_EQ(frames[0].word(66), 1);
        EXPECT_EQ(frames[1].word(0), 4);
        EXPECT_EQ(frames[1].word(66), 9);
        EXPECT_EQ(frames[1].bytes[68], 0x55);
        outputs.removeUniverse(art);
        EXPECT_EQ(outputs.driver(4), nullptr);
    }
    ControllerOutputs::setDriverFactory(previous);
}

// A universe moved onto the number of another one is not held (the other keeps its row), so
// the moves around the re-address and its later removal leave the other universe's row alone.
TEST_F(OutputDriversTest, AUniverseOnAnOccupiedKeyNeverTouchesTheOtherRow)
{
    const std::int32_t controller = addController(1);
    ArtNetOutputDriver driver(controller);
    const Universe& moved = addUniverse(controller, UniverseAddress(OutputDriverType::ArtNet, 1));
    const Universe& other = addUniverse(controller, UniverseAddress(OutputDriverType::ArtNet, 2));
    driver.addUniverse(moved, false);
    driver.addUniverse(other, false);
    ASSERT_TRUE(driver.parkChannel(other, 0, 0x42));
    ASSERT_TRUE(driver.parkChannel(moved, 0, 0x17));

    edit([&] {
        Archive::ObjectPtr<Universe>::edit(Archive::ObjectId(moved.id))
            ->setAddress(UniverseAddress(OutputDriverType::ArtNet, 2));
    });
    const auto readdressed = Archive::ConstObjectPtr<Universe>::find(Archive::ObjectId(moved.id));
    std::vector<OutputChannel> saved;
    ASSERT_TRUE(driver.swapChannelRecords(moved, saved));
    driver.removeUniverse(moved);
    driver.addUniverse(*readdressed, false);
    EXPECT_FALSE(driver.swapChannelRecords(*readdressed, saved));
    EXPECT_FALSE(driver.parkChannel(*readdressed, 1, 9));
    OutputChannel* first = nullptr;
    OutputChannel* end = nullptr;
    EXPECT_FALSE(driver.channelRecords(*readdressed, first, end));
    EXPECT_FALSE(driver.hasBoundChannels(*readdressed));
    driver.removeUniverse(*readdressed);

    ASSERT_TRUE(driver.channelRecords(other, first, end));
    EXPECT_EQ(first[0].outputValue(), 0x42);
    EXPECT_FALSE(first[1].isParked());
    driver.output();
    const auto frames = takeFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].word(66), 2);
    EXPECT_EQ(frames[0].bytes[68], 0x42);
}

// Only the fourth refresh rate shortens the rows; every other stored value, a controller kind
// without a rate and a missing controller give the full rows.
TEST_F(OutputDriversTest, RowLengthsPerRefreshRate)
{
    const struct
    {
        std::uint8_t rate;
        std::size_t dmx, sdi;
    } cases[] = {{0, 512, 1536}, {1, 512, 1536},   {2, 512, 1536},  {3, 340, 1020},
                 {4, 512, 1536}, {200, 512, 1536}, {255, 512, 1536}};
    const auto rowLength = [](UniverseBasedOutputDriver& driver, const Universe& universe) {
        driver.addUniverse(universe, false);
        OutputChannel* first = nullptr;
        OutputChannel* end = nullptr;
        return driver.channelRecords(universe, first, end) ? std::size_t(end - first) : 0;
    };
    for (const auto& c : cases) {
        const std::int32_t controller = addController(c.rate);
        DmxOutputDriver dmx(controller);
        MuvDmxOutputDriver muv(controller);
        FqwOutputDriver fqwDmx(controller, true);
        FqwOutputDriver fqwSdi(controller, false);
        EXPECT_EQ(
            rowLength(dmx, addUniverse(controller, UniverseAddress(OutputDriverType::Dmx, 0))),
            c.dmx)
            << int(c.rate);
        EXPECT_EQ(
            rowLength(muv, addUniverse(controller, UniverseAddress(OutputDriverType::MuvDmx, 4))),
            c.dmx)
            << int(c.rate);
        EXPECT_EQ(rowLength(fqwDmx, addUniverse(controller,
                                                UniverseAddress(OutputDriverType::FqwDmx, 4, 1))),
                  c.dmx)
            << int(c.rate);
        EXPECT_EQ(rowLength(fqwSdi, addUniverse(controller,
                                                UniverseAddress(OutputDriverType::FqwSdi, 4, 1))),
                  c.sdi)
            << int(c.rate);
    }
    // Kind 6 has no refresh rate (it reads 255); controller 999 does not exist.
    auto rateless = Archive::ObjectPtr<Controller>::create();
    rateless->setKind(6);
    const auto ratelessId = std::int32_t(add(rateless));
    for (const std::int32_t controller : {ratelessId, 999}) {
        DmxOutputDriver dmx(controller);
        EXPECT_EQ(
            rowLength(dmx, addUniverse(controller, UniverseAddress(OutputDriverType::Dmx, 1))),
            512u)
            << controller;
    }
}

// A universe deleted from the project before the engine removes it from its driver is skipped
// by the next pass; the others are still sent.
TEST_F(OutputDriversTest, AUniverseDeletedBetweenTwoTicksIsSkipped)
{
    const std::int32_t controller = addController(1);
    SacnOutputDriver driver(controller);
    const Universe& kept = addUniverse(controller, UniverseAddress(OutputDriverType::Sacn, 1));
    const Universe& deleted = addUniverse(controller, UniverseAddress(OutputDriverType::Sacn, 2));
    driver.addUniverse(kept, false);
    driver.addUniverse(deleted, false);
    driver.output();
    EXPECT_EQ(takeFrames().size(), 2u);
    edit([&] {
        Archive::removeObject(
            getArrayIdForType<Universe>(),
            Archive::ConstObjectPtr<Universe>::find(Archive::ObjectId(deleted.id)));
    });
    driver.output();
    const auto frames = takeFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].word(66), 1);
    driver.removeUniverse(deleted);
    EXPECT_EQ(driver.entries().size(), 1u);
}
