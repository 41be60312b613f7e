// IEC 62386-102 address bytes and forward frames, checked against the published command bytes.
#include "protocols/dali/dali_part102.h"

#include "zelkor_core/print_capture.h"

#include <gtest/gtest.h>

using Dali::AddressType;
using GearAddress = Dali::Part102::Address;

namespace {

void expectFrame(const Dali::BackwardsMessage& message, std::uint32_t data, bool answered)
{
    EXPECT_EQ(message.data, data) << std::hex << data;
    EXPECT_EQ(message.bitCount, 16) << std::hex << data;
    EXPECT_EQ(message.code, 1) << std::hex << data;
    EXPECT_EQ(message.flag, answered ? 1 : 0) << std::hex << data;
}

} // namespace

TEST(DaliPart102Test, AddressBytes)
{
    const struct
    {
        AddressType type;
        std::uint8_t value;
        std::uint8_t direct, command;
    } cases[] = {{AddressType::Short, 5, 0x0A, 0x0B},      {AddressType::Short, 0, 0x00, 0x01},
                 {AddressType::Short, 63, 0x7E, 0x7F},     {AddressType::Group, 3, 0x86, 0x87},
                 {AddressType::Group, 15, 0x9E, 0x9F},     {AddressType::Broadcast, 0, 0xFE, 0xFF},
                 {AddressType::Unaddressed, 0, 0xFC, 0xFD}};
    for (const auto& c : cases) {
        const GearAddress address(c.type, c.value);
        EXPECT_EQ(Dali::Part102::addressByte(address, true), c.direct) << int(c.value);
        EXPECT_EQ(Dali::Part102::addressByte(address, false), c.command) << int(c.value);
    }
}

TEST(DaliPart102Test, AddressValidity)
{
    EXPECT_TRUE(GearAddress(AddressType::Short, 63).isValid());
    EXPECT_FALSE(GearAddress(AddressType::Short, 64).isValid());
    EXPECT_TRUE(GearAddress(AddressType::Group, 15).isValid());
    EXPECT_FALSE(GearAddress(AddressType::Group, 16).isValid());
    EXPECT_EQ(GearAddress(AddressType::Unaddressed, 9).value(), 30);
    EXPECT_EQ(GearAddress(AddressType::Broadcast, 9).value(), 31);
    EXPECT_TRUE(GearAddress(AddressType::Broadcast, 9).isValid());
}

TEST(DaliPart102Test, EveryAddressByteParses)
{
    for (int byte = 0; byte < 256; ++byte) {
        const std::optional<GearAddress> address =
            Dali::Part102::parseAddressByte(std::uint8_t(byte));
        if (byte >= 0xA0 && byte < 0xFC) {
            EXPECT_FALSE(address) << std::hex << byte;
            continue;
        }
        ASSERT_TRUE(address) << std::hex << byte;
        const AddressType expected = byte < 0x80    ? AddressType::Short
                                     : byte < 0xA0  ? AddressType::Group
                                     : byte >= 0xFE ? AddressType::Broadcast
                                                    : AddressType::Unaddressed;
        EXPECT_EQ(address->type(), expected) << std::hex << byte;
        EXPECT_TRUE(address->isValid()) << std::hex << byte;
        // Building the byte again with the same selector gives the byte back.
        EXPECT_EQ(Dali::Part102::addressByte(*address, (byte & 1) == 0), byte) << std::hex << byte;
    }
    EXPECT_FALSE(Dali::Part102::parseAddressByte(0xA5));
    EXPECT_EQ(Dali::Part102::parseAddressByte(0xFD)->type(), AddressType::Unaddressed);
}

TEST(DaliPart102Test, LevelAndCommandFrames)
{
    expectFrame(Dali::Part102::directLevelFrame(GearAddress(AddressType::Short, 5), 0x80), 0x0A80,
                false);
    expectFrame(Dali::Part102::directLevelFrame(AddressType::Broadcast, 0, 254), 0xFEFE, false);
    expectFrame(Dali::Part102::commandFrame(GearAddress(AddressType::Group, 3), 0x05), 0x8705,
                false);
    expectFrame(Dali::Part102::commandFrame(AddressType::Short, 1, 0xA0), 0x03A0, false);
}

TEST(DaliPart102Test, CommandsByNumber)
{
    const GearAddress gear(AddressType::Short, 5);
    const struct
    {
        std::uint16_t command;
        std::uint8_t operand;
        std::uint32_t data;
        bool answered;
    } cases[] = {
        {0, 0, 0x0B00, false},     // off
        {5, 0, 0x0B05, false},     // recall max level
        {16, 18, 0x0B12, false},   // go to scene 2 (operand AND 15)
        {16, 3, 0x0B13, false},    // go to scene 3
        {17, 9, 0x0B11, false},    // a scene opcode of its own
        {32, 0, 0x0B20, false},    // reset
        {64, 3, 0x0B43, false},    // set scene 3
        {96, 15, 0x0B6F, false},   // add to group 15
        {112, 4, 0x0B74, false},   // remove from group 4
        {128, 0, 0x0B80, false},   // last of the first range
        {129, 0, 0x0000, false},   // outside the table
        {143, 0, 0x0000, false},   // outside the table
        {144, 0, 0x0B90, true},    // query status
        {160, 0, 0x0BA0, true},    // query actual level
        {176, 2, 0x0BB2, true},    // query scene level 2
        {196, 0, 0x0BC4, true},    // last query of the range
        {197, 0, 0x0000, false},   // outside the table
        {224, 0, 0x0BE0, false},   // extended command
        {241, 0, 0x0BF1, true},    // extended query
        {253, 0, 0x0BFD, true},    // last extended query
        {254, 0, 0x0000, false},   // outside the table
        {255, 0, 0x0000, false},   // outside the table
        {275, 0, 0x0000, false},   // past the special commands
        {0xFFFF, 0, 0x0000, false} // far past
    };
    for (const auto& c : cases)
        expectFrame(Dali::Part102::frame(gear, c.command, c.operand), c.data, c.answered);
}

TEST(DaliPart102Test, SpecialCommandsUseThePublishedBytes)
{
    // IEC 62386-102: TERMINATE A1, DTR0 A3, INITIALISE A5, RANDOMISE A7, COMPARE A9,
    // WITHDRAW AB, PING AD, (reserved) AF, SEARCHADDRH B1, SEARCHADDRM B3, SEARCHADDRL B5,
    // PROGRAM SHORT ADDRESS B7, VERIFY SHORT ADDRESS B9, QUERY SHORT ADDRESS BB, (reserved) BD
    // and BF; ENABLE DEVICE TYPE C1, DTR1 C3, DTR2 C5.
    const std::uint8_t published[] = {0xA1, 0xA3, 0xA5, 0xA7, 0xA9, 0xAB, 0xAD, 0xAF, 0xB1, 0xB3,
                                      0xB5, 0xB7, 0xB9, 0xBB, 0xBD, 0xBF, 0xC1, 0xC3, 0xC5};
    const GearAddress broadcast(AddressType::Broadcast, 0);
    for (std::uint16_t command = 256; command <= 274; ++command) {
        const Dali::BackwardsMessage message = Dali::Part102::frame(broadcast, command, 0);
        EXPECT_EQ(message.data >> 8, published[command - 256]) << command;
        const bool answered = command == 260 || command == 268 || command == 269;
        EXPECT_EQ(message.flag, answered ? 1 : 0) << command;
    }
    const struct
    {
        std::uint16_t command;
        std::uint8_t operand;
        std::uint32_t data;
    } operands[] = {{256, 7, 0xA100}, // terminate carries no operand
                    {257, 0x42, 0xA342}, {264, 0x12, 0xB112}, {265, 0x34, 0xB334},
                    {266, 0x56, 0xB556}, {267, 5, 0xB70B}, // program short address 5: 0AAAAAA1
                    {268, 63, 0xB97F},                     // verify short address 63
                    {267, 0x45, 0xB70B}, {267, 0xFF, 0xB7FF}, {269, 9, 0xBB00},
                    {272, 6, 0xC106},    {273, 0xAB, 0xC3AB}, {274, 0xCD, 0xC5CD}};
    for (const auto& c : operands)
        EXPECT_EQ(Dali::Part102::frame(broadcast, c.command, c.operand).data, c.data) << c.command;
}

TEST(DaliPart102Test, InitialiseTakesItsOperandFromTheAddress)
{
    EXPECT_EQ(Dali::Part102::frame(GearAddress(AddressType::Short, 10), 258, 0).data, 0xA515u);
    EXPECT_EQ(Dali::Part102::frame(GearAddress(AddressType::Unaddressed, 0), 258, 7).data, 0xA5FFu);
    EXPECT_EQ(Dali::Part102::frame(GearAddress(AddressType::Broadcast, 0), 258, 7).data, 0xA500u);
    EXPECT_EQ(Dali::Part102::frame(GearAddress(AddressType::Group, 2), 258, 7).data, 0xA500u);
}

TEST(DaliPart102DeathTest, UnexpectedAddressTypeStopsTheProgram)
{
    EXPECT_DEATH(
        {
            setDebugPrintWriter(&printToStderr);
            GearAddress(static_cast<AddressType>(4), 0);
        },
        "Error Unexpected Dali::AddressType at line [0-9]+ in file dali/part102");
}
