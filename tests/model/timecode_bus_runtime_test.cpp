// The timecode and audio bus runtime: positions, the jump filter, rate detection, freewheeling,
// the bus switches and band levels, the project's settings, and every operation without an
// instance.
#include "model/timecode_bus_runtime.h"
#include "model/timecode_buses.h"

#include "support/array_table_database.h"

#include "archive/edit_transaction.h"

#include <gtest/gtest.h>

#include <vector>

namespace timecode_runtime_tests {

using Input = TimecodeBusInput;
using Frame = TimecodeBusInput::ReceivedTimecode;

// The frame bytes of a running count at a rate: frames 0..rate-1 per second.
Frame frameAt(int count, int rate, std::uint8_t flags = 0)
{
    const int seconds = count / rate;
    return {static_cast<std::uint8_t>(seconds / 3600), static_cast<std::uint8_t>(seconds / 60 % 60),
            static_cast<std::uint8_t>(seconds % 60),
            static_cast<std::uint8_t>((count % rate) | flags)};
}

Input fresh()
{
    Input input;
    input.reset(0);
    return input;
}

const Archive::ArrayDefinition* busArrays()
{
    static const Archive::ArrayDefinition definitions[] = {
        {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23}, {-1, 0, QString(), 0}};
    return definitions;
}

class RuntimeProjectTest : public ArrayTableDatabaseTest
{
protected:
    RuntimeProjectTest() : ArrayTableDatabaseTest(busArrays(), QStringLiteral("timecode")) {}
    void TearDown() override
    {
        TimecodeBusRuntime::destroy();
        ArrayTableDatabaseTest::TearDown();
    }
};

} // namespace timecode_runtime_tests

using namespace timecode_runtime_tests;

TEST(TimecodeBusInputTest, PositionsCountAtTheBusRate)
{
    Input ebu = fresh();
    ebu.type = Input::EBU25;
    ebu.receiveTimecode({0, 0, 1, 5}, 0);
    EXPECT_EQ(ebu.position, 30u);
    EXPECT_EQ(ebu.state, Input::Receiving);
    EXPECT_EQ(ebu.timecode(), (Input::Timecode{0, 0, 1, 5}));
    // A new bus counts 30 frames per second; at 35 frames from its position 0 the frame is
    // a jump, so it is forced here.
    Input unknown = fresh();
    EXPECT_EQ(unknown.number, 100);
    unknown.receiveTimecode({0, 0, 1, 5}, 0);
    EXPECT_EQ(unknown.state, Input::Idle);
    unknown.receiveTimecode({0, 0, 1, 5 | Input::forceBit}, 0);
    EXPECT_EQ(unknown.position, 35u);
}

TEST(TimecodeBusInputTest, AJumpNeedsAgreeingFramesAndTheForceBitTakesItAtOnce)
{
    Input input = fresh();
    input.type = Input::EBU25;
    input.receiveTimecode({0, 0, 1, 5}, 0);   // 30
    input.receiveTimecode({0, 0, 2, 20}, 40); // 70: 40 away
    EXPECT_EQ(input.position, 30u);
    for (int i = 1; i < 14; ++i) {
        input.receiveTimecode(frameAt(70 + i, 25), 40 + 40 * i);
        EXPECT_EQ(input.position, 30u) << i;
    }
    // The 15th agreeing frame is taken.
    input.receiveTimecode(frameAt(84, 25), 600);
    EXPECT_EQ(input.position, 84u);
    EXPECT_EQ(input.rejected, 0);
    EXPECT_EQ(input.agreeing, 0);

    // Rejected frames that disagree with each other start the count again.
    Input scattered = fresh();
    scattered.type = Input::EBU25;
    scattered.receiveTimecode({0, 0, 1, 5}, 0);
    for (int i = 0; i < 40; ++i)
        scattered.receiveTimecode(frameAt(1000 + (i % 2) * 500, 25), 40 * i);
    EXPECT_EQ(scattered.position, 30u);

    Input forced = fresh();
    forced.type = Input::EBU25;
    forced.receiveTimecode({0, 0, 1, 5}, 0);
    forced.receiveTimecode({1, 0, 0, Input::forceBit}, 40);
    EXPECT_EQ(forced.position, 90000u);
    EXPECT_EQ(forced.deadline, Input::never);
    forced.tick(5000);
    EXPECT_EQ(forced.state, Input::Stopped); // the timeout, not freewheeling
    forced.receiveTimecode({1, 0, 0, 1}, 5040);
    EXPECT_EQ(forced.deadline, 5040u + 120u);
}

TEST(TimecodeBusInputTest, TheRateIsRecognisedFromTheFrames)
{
    struct Case
    {
        const char* name;
        int rate;
        std::uint8_t flags;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"frames 0-24", 25, 0, Input::EBU25},
        {"frames 0-23", 24, 0, Input::Film24},
        {"frames 0-29 with drop bit", 30, Input::dropFrameBit, Input::NTSC30},
        {"frames 0-29", 30, 0, Input::SMPTE30},
        {"frames 0-24 with drop bit", 25, Input::dropFrameBit, Input::Unknown},
    };
    for (const Case& c : cases) {
        Input input = fresh();
        for (int i = 0; i < 30; ++i)
            input.receiveTimecode(frameAt(i, c.rate, c.flags), 40 * i);
        EXPECT_EQ(input.type, Input::Unknown) << c.name;
        input.receiveTimecode(frameAt(30, c.rate, c.flags), 1200);
        EXPECT_EQ(input.type, c.expected) << c.name;
        // The position follows the new rate: frame 30 of the stream is second 1, frame 30 - rate.
        if (c.expected != Input::Unknown)
            EXPECT_EQ(input.timecode(), (Input::Timecode{0, 0, 1, std::uint8_t(30 - c.rate)}))
                << c.name;
    }

    // Frame numbers of 30 or more: Unknown, and detection starts again.
    Input wild = fresh();
    for (int i = 0; i < 31; ++i)
        wild.receiveTimecode(frameAt(i, 25), 40 * i);
    ASSERT_EQ(wild.type, Input::EBU25);
    wild.receiveTimecode({0, 0, 1, 31}, 1240);
    EXPECT_EQ(wild.type, Input::Unknown);
    EXPECT_EQ(wild.highestFrame, 0);
    EXPECT_EQ(wild.detectionFrames, 1);
}

TEST(TimecodeBusInputTest, FreewheelThenStop)
{
    Input input = fresh();
    input.type = Input::EBU25;
    input.receiveTimecode({0, 0, 1, 5}, 1000);
    input.tick(1060);
    EXPECT_EQ(input.state, Input::Receiving);
    input.tick(1120);
    EXPECT_EQ(input.state, Input::Freewheeling);
    EXPECT_EQ(input.position, 33u);
    input.tick(1600);
    EXPECT_EQ(input.state, Input::Freewheeling);
    EXPECT_EQ(input.position, 45u);
    input.tick(1640);
    EXPECT_EQ(input.state, Input::Stopped);
    EXPECT_EQ(input.deadline, Input::never);
    input.tick(2000);
    EXPECT_EQ(input.position, 46u);

    Input off = fresh();
    off.type = Input::EBU25;
    off.setSettings(15, 0);
    off.receiveTimecode({0, 0, 1, 5}, 1000);
    off.tick(1119);
    EXPECT_EQ(off.state, Input::Receiving);
    off.tick(1120);
    EXPECT_EQ(off.state, Input::Stopped);
    EXPECT_EQ(off.position, 30u);
}

TEST(TimecodeBusInputTest, OutlandishFramesAreTakenWithoutHarm)
{
    Input input = fresh();
    input.receiveTimecode({255, 255, 255, 63 | Input::forceBit | Input::dropFrameBit}, 0);
    EXPECT_EQ(input.position, (255u * 3600 + 255 * 60 + 255) * 30 + 63);
    input.tick(1000000);
    const Input::Timecode tc = input.timecode();
    EXPECT_LT(tc[1], 60);
    EXPECT_LT(tc[2], 60);
}

TEST(TimecodeBusRuntimeTest, WithoutAnInstanceEverythingIsQuiet)
{
    ASSERT_FALSE(TimecodeBusRuntime::exists());
    TimecodeBusRuntime::receiveFrame(0, {0, 0, 1, 5}, 0);
    TimecodeBusRuntime::tickAll(100);
    TimecodeBusRuntime::setEnabled(100, false);
    TimecodeBusRuntime::writeAudioBands(0, AudioBusInput::Bands{{1, 2, 3}});
    TimecodeBusRuntime::reset();
    TimecodeBusRuntime::loadSettings();
    EXPECT_EQ(TimecodeBusRuntime::state(0), 0);
    EXPECT_EQ(TimecodeBusRuntime::type(0), 4);
    EXPECT_EQ(TimecodeBusRuntime::frameRate(0), 30);
    EXPECT_EQ(TimecodeBusRuntime::timecode(0), (Input::Timecode{0, 0, 0, 0}));
    EXPECT_EQ(TimecodeBusRuntime::audioLevel(0, 0, 0, 0), 0);
    EXPECT_EQ(TimecodeBusRuntime::readAudioBands(0), AudioBusInput::Bands{});
}

TEST_F(RuntimeProjectTest, BusesSwitchesLevelsAndSettings)
{
    // Without the project's object: the initial settings.
    TimecodeBusRuntime::create();
    TimecodeBusRuntime::receiveFrame(0, {0, 0, 0, 0}, 0);
    TimecodeBusRuntime::tickAll(120);
    EXPECT_EQ(TimecodeBusRuntime::state(0), Input::Freewheeling);
    TimecodeBusRuntime::destroy();

    auto buses = Archive::ObjectPtr<TimecodeBuses>::create();
    buses->reset();
    buses->setJumpFrames(1, 3);
    buses->setFreewheelFrames(1, 0);
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = TimecodeBuses::singletonId;
        Archive::addObject(0, id, buses, dbId);
        transaction.commit();
    }
    TimecodeBusRuntime::create();
    // Bus 1: a jump after 3 agreeing frames; no freewheeling.
    TimecodeBusRuntime::receiveFrame(1, {0, 0, 1, 0}, 0);
    for (int i = 1; i <= 3; ++i)
        TimecodeBusRuntime::receiveFrame(1, {0, 1, 0, std::uint8_t(i)}, 40 * i);
    EXPECT_EQ(TimecodeBusRuntime::timecode(1), (Input::Timecode{0, 1, 0, 3}));
    TimecodeBusRuntime::tickAll(120 + 100);
    EXPECT_EQ(TimecodeBusRuntime::state(1), Input::Stopped);
    // Bus 0 keeps the project's default of 5 and 5.
    TimecodeBusRuntime::receiveFrame(0, {0, 0, 0, 0}, 0);
    TimecodeBusRuntime::tickAll(100);
    EXPECT_EQ(TimecodeBusRuntime::state(0), Input::Freewheeling);

    // Switches: numbers outside 100-111 and 200-203 change nothing.
    TimecodeBusRuntime::setEnabled(112, false);
    TimecodeBusRuntime::setEnabled(204, false);
    TimecodeBusRuntime::setEnabled(99, false);
    TimecodeBusRuntime::setEnabled(111, false);
    TimecodeBusRuntime::receiveFrame(11, {0, 0, 1, 5 | Input::forceBit}, 0);
    EXPECT_EQ(TimecodeBusRuntime::state(11), Input::Idle);
    TimecodeBusRuntime::receiveFrame(10, {0, 0, 1, 5 | Input::forceBit}, 0);
    EXPECT_EQ(TimecodeBusRuntime::timecode(10), (Input::Timecode{0, 0, 1, 5}));

    AudioBusInput::Bands bands{};
    bands[3] = 100;           // set 0, channel 0, band 3
    bands[31 + 3] = 51;       // set 0, channel 1, band 3
    bands[2 * 31 + 30] = 255; // set 1, channel 0, band 30
    TimecodeBusRuntime::writeAudioBands(2, bands);
    EXPECT_EQ(TimecodeBusRuntime::audioLevel(2, 3, 0, 0), 100);
    EXPECT_EQ(TimecodeBusRuntime::audioLevel(2, 3, 1, 0), 51);
    EXPECT_EQ(TimecodeBusRuntime::audioLevel(2, 3, 2, 0), 75);
    EXPECT_EQ(TimecodeBusRuntime::audioLevel(2, 30, 0, 1), 255);
    EXPECT_EQ(TimecodeBusRuntime::audioLevel(2, 30, 2, 1), 127);
    EXPECT_EQ(TimecodeBusRuntime::readAudioBands(2), bands);
    for (const auto& bad : std::vector<std::array<int, 4>>{
             {4, 3, 0, 0}, {-1, 3, 0, 0}, {2, 31, 0, 0}, {2, 3, 3, 0}, {2, 3, 0, 2}})
        EXPECT_EQ(TimecodeBusRuntime::audioLevel(bad[0], bad[1], bad[2], bad[3]), 0);
    TimecodeBusRuntime::setEnabled(202, false);
    TimecodeBusRuntime::writeAudioBands(2, AudioBusInput::Bands{});
    EXPECT_EQ(TimecodeBusRuntime::readAudioBands(2), bands);
    EXPECT_EQ(TimecodeBusRuntime::readAudioBands(4), AudioBusInput::Bands{});

    // Indices outside the ranges answer as without an instance.
    TimecodeBusRuntime::receiveFrame(-1, {0, 0, 1, 5}, 0);
    TimecodeBusRuntime::receiveFrame(12, {0, 0, 1, 5}, 0);
    EXPECT_EQ(TimecodeBusRuntime::type(12), 4);
    EXPECT_EQ(TimecodeBusRuntime::state(-1), 0);
    EXPECT_EQ(TimecodeBusRuntime::timecode(12), (Input::Timecode{0, 0, 0, 0}));

    // A reset takes the initial inputs and the settings again.
    TimecodeBusRuntime::reset();
    EXPECT_EQ(TimecodeBusRuntime::state(10), Input::Idle);
    TimecodeBusRuntime::receiveFrame(1, {0, 0, 1, 0}, 0);
    TimecodeBusRuntime::tickAll(100);
    EXPECT_EQ(TimecodeBusRuntime::state(1), Input::Stopped);
}
