// The live-output frame: its layout per kind, the reset, the mask copy, the channel copy and the
// address fields taken from the project's universes and power supplies.
#include "output/live_output_frame.h"

#include "model/kinet_power_supply.h"
#include "model/universe.h"

#include "support/kind_table_database.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::array<std::uint8_t, LiveOutputFrame::frameSize>;

// The frame's bytes from `first` to `last` (inclusive) as hex.
std::string frameHex(const LiveOutputFrame& frame, std::size_t first, std::size_t last)
{
    return QByteArray(reinterpret_cast<const char*>(frame.bytes().data() + first),
                      int(last - first + 1))
        .toHex()
        .toStdString();
}

std::size_t nonZeroBytes(const LiveOutputFrame& frame, std::size_t first, std::size_t end)
{
    std::size_t count = 0;
    for (std::size_t i = first; i < end; ++i)
        count += frame.bytes()[i] != 0 ? 1 : 0;
    return count;
}

OutputDriverType kindOf(int code)
{
    return static_cast<OutputDriverType>(code);
}

} // namespace

class LiveOutputFrameAddressTest : public KindTableDatabaseTest
{
protected:
    template <class T> Archive::ObjectId add(Archive::ObjectPtr<T> object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] { Archive::addObject(getArrayIdForType<T>(), id, object); });
        return id;
    }

    Archive::ObjectId addUniverse(const UniverseAddress& address)
    {
        return add(Archive::ObjectPtr<Universe>::create(0, address));
    }

    Archive::ObjectId addSupply(std::uint8_t protocolVersion, bool chromasic, std::uint32_t ip)
    {
        return add(Archive::ObjectPtr<KinetPowerSupply>::create(
            KinetPowerSupplyType(QStringLiteral("PDS"), 16, protocolVersion, chromasic), ip));
    }

    // A frame of the kind whose address fields are still clear.
    static LiveOutputFrame frameOf(OutputDriverType kind)
    {
        LiveOutputFrame frame;
        frame.reset(kind, true);
        return frame;
    }
};

TEST(LiveOutputFrameTest, FixedSizeAndZeroWhenMade)
{
    static_assert(sizeof(LiveOutputFrame) == 587, "the frame is sent as it is");
    const LiveOutputFrame frame;
    EXPECT_EQ(nonZeroBytes(frame, 0, LiveOutputFrame::frameSize), 0u);
}

TEST(LiveOutputFrameTest, KinetResetGivesKindMaskAndClearChannels)
{
    LiveOutputFrame frame;
    frame.reset(OutputDriverType::Kinet, true);
    EXPECT_EQ(frameHex(frame, 0, 1), "0008");
    EXPECT_EQ(frameHex(frame, 2, 65), std::string(128, 'f'));
    EXPECT_EQ(nonZeroBytes(frame, 66, 587), 0u);
    frame.reset(OutputDriverType::Kinet, false);
    EXPECT_EQ(nonZeroBytes(frame, 2, 66), 0u);
}

TEST(LiveOutputFrameTest, ChannelAreaOfEveryKind)
{
    const struct
    {
        int kind;
        std::size_t offset, size;
    } cases[] = {{1, 68, 512},  {2, 68, 512},   {4, 68, 512},   {16, 68, 512},
                 {64, 68, 512}, {8, 75, 512},   {128, 72, 512}, {256, 72, 512},
                 {32, 71, 450}, {1024, 68, 16}, {512, 0, 0},    {0xFFFF, 0, 0}};
    const std::vector<std::uint8_t> values(600, 0xAB);
    for (const auto& c : cases) {
        const OutputDriverType kind = kindOf(c.kind);
        EXPECT_EQ(LiveOutputFrame::channelOffset(kind), c.offset) << c.kind;
        EXPECT_EQ(LiveOutputFrame::channelAreaSize(kind), c.size) << c.kind;
        LiveOutputFrame frame;
        frame.reset(kind, false);
        EXPECT_EQ(frame.kind(), kind);
        EXPECT_EQ(frame.bytes()[0], c.kind >> 8) << c.kind;
        EXPECT_EQ(frame.bytes()[1], c.kind & 0xFF) << c.kind;
        ASSERT_TRUE(frame.setChannels(values.data(), c.size)) << c.kind;
        EXPECT_EQ(nonZeroBytes(frame, 2, LiveOutputFrame::frameSize), c.size) << c.kind;
        if (c.size != 0) {
            EXPECT_EQ(frame.bytes()[c.offset], 0xAB) << c.kind;
            EXPECT_EQ(frame.bytes()[c.offset + c.size - 1], 0xAB) << c.kind;
        }
        // The reset clears exactly that area again.
        frame.reset(kind, false);
        EXPECT_EQ(nonZeroBytes(frame, 2, LiveOutputFrame::frameSize), 0u) << c.kind;
    }
}

TEST(LiveOutputFrameTest, ChannelValuesBeyondTheCountAreZero)
{
    LiveOutputFrame frame;
    frame.reset(OutputDriverType::Dmx, true);
    const std::vector<std::uint8_t> full(512, 9);
    ASSERT_TRUE(frame.setChannels(full.data(), full.size()));
    const std::uint8_t three[] = {1, 2, 3};
    ASSERT_TRUE(frame.setChannels(three, 3));
    EXPECT_EQ(frameHex(frame, 68, 71), "01020300");
    EXPECT_EQ(nonZeroBytes(frame, 71, 587), 0u);
    // More values than the area holds: refused, frame untouched.
    const Bytes before = frame.bytes();
    const std::vector<std::uint8_t> tooMany(513, 7);
    EXPECT_FALSE(frame.setChannels(tooMany.data(), tooMany.size()));
    EXPECT_EQ(frame.bytes(), before);
    frame.reset(LiveOutputFrame::noUniverse, false);
    EXPECT_FALSE(frame.setChannels(three, 1));
}

TEST(LiveOutputFrameTest, MaskBitsLeastSignificantFirst)
{
    LiveOutputFrame frame;
    boost::dynamic_bitset<std::uint64_t> mask(512);
    mask.set(0);
    mask.set(9);
    mask.set(511);
    ASSERT_TRUE(frame.setMask(mask));
    EXPECT_EQ(frame.bytes()[2], 0x01);
    EXPECT_EQ(frame.bytes()[3], 0x02);
    EXPECT_EQ(frame.bytes()[65], 0x80);
    EXPECT_EQ(nonZeroBytes(frame, 0, 587), 3u);
    // A DALI mask fills its 64 bits and clears the rest.
    boost::dynamic_bitset<std::uint64_t> dali(64);
    dali.set();
    ASSERT_TRUE(frame.setMask(dali));
    EXPECT_EQ(frameHex(frame, 2, 9), std::string(16, 'f'));
    EXPECT_EQ(nonZeroBytes(frame, 10, 66), 0u);
}

TEST(LiveOutputFrameTest, MaskWindowsOfAnSdiUniverse)
{
    boost::dynamic_bitset<std::uint64_t> mask(1536);
    mask.set(512 + 3);
    mask.set(1024 + 8);
    LiveOutputFrame frame;
    ASSERT_TRUE(frame.setMask(mask, 1));
    EXPECT_EQ(frame.bytes()[2], 0x08);
    EXPECT_EQ(nonZeroBytes(frame, 2, 66), 1u);
    ASSERT_TRUE(frame.setMask(mask, 2));
    EXPECT_EQ(frame.bytes()[3], 0x01);
    EXPECT_EQ(nonZeroBytes(frame, 2, 66), 1u);
    // Windows past the mask: refused, frame untouched.
    const Bytes before = frame.bytes();
    EXPECT_FALSE(frame.setMask(mask, 3));
    EXPECT_FALSE(frame.setMask(boost::dynamic_bitset<std::uint64_t>(512), 1));
    EXPECT_FALSE(frame.setMask(boost::dynamic_bitset<std::uint64_t>()));
    EXPECT_EQ(frame.bytes(), before);
}

// Every bit of every window lands in its own bit of the mask bytes, whatever the mask's length
// (lengths off the 64-bit blocks included) and wherever its set bits lie.
TEST(LiveOutputFrameTest, MaskWindowsMatchTheBitsOfAnyMask)
{
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (const std::size_t length : {1u, 63u, 64u, 65u, 100u, 511u, 512u, 513u, 1000u, 1536u}) {
        boost::dynamic_bitset<std::uint64_t> mask(length);
        for (std::size_t bit = 0; bit < length; ++bit)
            mask[bit] = next() % 3 == 0;
        for (std::size_t chunk = 0; chunk * 512 < length; ++chunk) {
            LiveOutputFrame frame;
            frame.fillMask(true);
            ASSERT_TRUE(frame.setMask(mask, chunk)) << length << " " << chunk;
            for (std::size_t j = 0; j < 512; ++j) {
                const std::size_t bit = chunk * 512 + j;
                const bool expected = bit < length && mask.test(bit);
                const bool sent = (frame.bytes()[2 + j / 8] >> (j % 8)) & 1;
                ASSERT_EQ(sent, expected) << length << " " << chunk << " " << j;
            }
        }
    }
}

TEST_F(LiveOutputFrameAddressTest, UniverseNumbers)
{
    const struct
    {
        UniverseAddress address;
        const char* bytes;
    } cases[] = {{UniverseAddress(OutputDriverType::Dmx, 1), "0001"},
                 {UniverseAddress(OutputDriverType::Dravelink, 0x0203), "0203"},
                 {UniverseAddress(OutputDriverType::ArtNet, 0x7FFF), "7fff"},
                 {UniverseAddress(OutputDriverType::Sacn, 63999), "f9ff"},
                 {UniverseAddress(OutputDriverType::MuvDmx, 0x1234), "1234"}};
    for (const auto& c : cases) {
        LiveOutputFrame frame = frameOf(c.address.type());
        ASSERT_TRUE(frame.setAddress(addUniverse(c.address), 0)) << c.bytes;
        EXPECT_EQ(frameHex(frame, 66, 67), c.bytes);
        EXPECT_EQ(nonZeroBytes(frame, 68, 587), 0u) << c.bytes;
    }
}

TEST_F(LiveOutputFrameAddressTest, KinetFieldsComeFromThePowerSupply)
{
    const Archive::ObjectId supply = addSupply(2, true, 0x0A010203u);
    const Archive::ObjectId universe =
        addUniverse(UniverseAddress(OutputDriverType::Kinet, supply, 5));
    LiveOutputFrame frame = frameOf(OutputDriverType::Kinet);
    ASSERT_TRUE(frame.setAddress(universe, 0));
    const QByteArray id = QByteArray::number(supply, 16).rightJustified(4, '0');
    EXPECT_EQ(frameHex(frame, 66, 74), "020105" + id.toStdString() + "0a010203");
    EXPECT_EQ(nonZeroBytes(frame, 75, 587), 0u);

    const Archive::ObjectId plain = addSupply(1, false, 0);
    LiveOutputFrame other = frameOf(OutputDriverType::Kinet);
    ASSERT_TRUE(
        other.setAddress(addUniverse(UniverseAddress(OutputDriverType::Kinet, plain, 0)), 0));
    EXPECT_EQ(frameHex(other, 66, 68), "010000");
}

TEST_F(LiveOutputFrameAddressTest, FqwChunks)
{
    const Archive::ObjectId sdi = addUniverse(UniverseAddress(OutputDriverType::FqwSdi, 0x0102, 3));
    LiveOutputFrame first = frameOf(OutputDriverType::FqwSdi);
    ASSERT_TRUE(first.setAddress(sdi, 0));
    EXPECT_EQ(frameHex(first, 0, 1), "0100");
    EXPECT_EQ(frameHex(first, 66, 71), "010200030000");
    for (std::uint8_t chunk : {1, 2}) {
        LiveOutputFrame frame = frameOf(OutputDriverType::FqwSdi);
        ASSERT_TRUE(frame.setAddress(sdi, chunk));
        EXPECT_EQ(frame.bytes()[70], chunk);
    }
    const Archive::ObjectId dmx = addUniverse(UniverseAddress(OutputDriverType::FqwDmx, 7, 1));
    LiveOutputFrame frame = frameOf(OutputDriverType::FqwDmx);
    ASSERT_TRUE(frame.setAddress(dmx, 0));
    EXPECT_EQ(frameHex(frame, 66, 70), "0007000100");
}

TEST_F(LiveOutputFrameAddressTest, FieldsThatDoNotFitAreRefused)
{
    const Archive::ObjectId supply = addSupply(2, false, 0x0A000001u);
    const Archive::ObjectId refused[] = {
        addUniverse(UniverseAddress(OutputDriverType::ArtNet, 0x8000)),
        addUniverse(UniverseAddress(OutputDriverType::MuvDmx, 0x10000)),
        addUniverse(UniverseAddress(OutputDriverType::Kinet, supply, 256)),
        addUniverse(UniverseAddress(OutputDriverType::Kinet, 0x10000, 1)),
        // A power supply that is not in the project.
        addUniverse(UniverseAddress(OutputDriverType::Kinet, supply + 100, 1)),
        addUniverse(UniverseAddress(OutputDriverType::FqwDmx, 0x10000, 1)),
    };
    for (Archive::ObjectId universe : refused) {
        LiveOutputFrame frame = frameOf(OutputDriverType::Dmx);
        const Bytes before = frame.bytes();
        EXPECT_FALSE(frame.setAddress(universe, 0)) << universe;
        EXPECT_EQ(frame.bytes(), before) << universe;
    }
    // Chunks past the universe's channels.
    const Archive::ObjectId sdi = addUniverse(UniverseAddress(OutputDriverType::FqwSdi, 1, 0));
    const Archive::ObjectId fqwDmx = addUniverse(UniverseAddress(OutputDriverType::FqwDmx, 1, 0));
    LiveOutputFrame frame = frameOf(OutputDriverType::FqwSdi);
    const Bytes before = frame.bytes();
    EXPECT_FALSE(frame.setAddress(sdi, 3));
    EXPECT_FALSE(frame.setAddress(fqwDmx, 1));
    // A universe that does not exist.
    EXPECT_FALSE(frame.setAddress(Archive::INVALID_OBJECT, 0));
    EXPECT_FALSE(frame.setAddress(4000, 0));
    EXPECT_EQ(frame.bytes(), before);
}

TEST_F(LiveOutputFrameAddressTest, KindsWithoutAddressFields)
{
    for (const UniverseAddress& address :
         {UniverseAddress(OutputDriverType::Dvi, 3), UniverseAddress(OutputDriverType::Dali, 4),
          UniverseAddress(OutputDriverType::OrlumeDovrel, 5)}) {
        LiveOutputFrame frame = frameOf(address.type());
        const Bytes before = frame.bytes();
        EXPECT_TRUE(frame.setAddress(addUniverse(address), 0));
        EXPECT_EQ(frame.bytes(), before);
    }
}
