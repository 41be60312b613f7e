// The 25-bit eDALI sensor frames and the packed eDALI byte.
#include "protocols/dali/dali_edali.h"

#include <gtest/gtest.h>

using Dali::AddressType;
using GearAddress = Dali::Part102::Address;

TEST(DaliEdaliTest, FrameLayout)
{
    // Short address 1 as a command address byte is 0x03: 0x03 x 512 + 256 + opcode, kind 3 in
    // bits 17 to 20.
    const Dali::BackwardsMessage frame =
        Dali::Edali::frame(3, GearAddress(AddressType::Short, 1), 0x60);
    EXPECT_EQ(frame.data, (3u << 17) | (0x03u << 9) | 0x100u | 0x60u);
    EXPECT_EQ(frame.bitCount, 25);
    EXPECT_EQ(frame.code, 1);
    EXPECT_EQ(frame.flag, 1);
    EXPECT_EQ(Dali::Edali::frame(5, GearAddress(AddressType::Broadcast, 0), 0x01).data,
              (5u << 17) | (0xFFu << 9) | 0x100u | 0x01u);
    EXPECT_EQ(Dali::Edali::kind4Frame(GearAddress(AddressType::Group, 2), 0x6D),
              Dali::Edali::frame(4, GearAddress(AddressType::Group, 2), 0x6D));
}

TEST(DaliEdaliTest, AnsweredOpcodesByKind)
{
    const GearAddress sensor(AddressType::Short, 7);
    const auto answered = [&](const Dali::BackwardsMessage& frame) { return frame.flag == 1; };
    for (int opcode = 0; opcode < 256; ++opcode) {
        const auto op = std::uint8_t(opcode);
        const bool common = (op >= 0x30 && op <= 0x39) || (op >= 0x40 && op <= 0x44);
        EXPECT_EQ(answered(Dali::Edali::kind3Frame(sensor, op)),
                  common || (op >= 0x60 && op <= 0x68))
            << opcode;
        EXPECT_EQ(answered(Dali::Edali::kind4Frame(sensor, op)),
                  common || (op >= 0x60 && op <= 0x64) || (op >= 0x6D && op <= 0x6F))
            << opcode;
        EXPECT_EQ(answered(Dali::Edali::kind5Frame(sensor, op)),
                  common || (op >= 0x60 && op <= 0x6C))
            << opcode;
        EXPECT_EQ(answered(Dali::Edali::frame(6, sensor, op)), common) << opcode;
    }
}

TEST(DaliEdaliTest, PackedByte)
{
    EXPECT_EQ(Dali::Edali::packByte(5, true, 9), 0xB9);
    EXPECT_EQ(Dali::Edali::packByte(0xFF, false, 0xFF), 0xEF);
    for (int byte = 0; byte < 256; ++byte) {
        const auto [high, flag, low] = Dali::Edali::unpackByte(std::uint8_t(byte));
        EXPECT_LT(high, 8);
        EXPECT_LT(low, 16);
        EXPECT_EQ(Dali::Edali::packByte(high, flag, low), byte);
    }
}
