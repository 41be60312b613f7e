// IEC 62386-103 address bytes, instance selectors, instance, special and feedback frames.
#include "protocols/dali/dali_part103.h"
#include "protocols/dali/dali_part332.h"

#include "zelkor_core/print_capture.h"

#include <gtest/gtest.h>

using Dali::AddressType;
using DeviceAddress = Dali::Part103::Address;
using Dali::Part103::InstanceSelector;

TEST(DaliPart103Test, AddressBytes)
{
    EXPECT_EQ(Dali::Part103::addressByte(DeviceAddress(AddressType::Short, 5)), 0x0B);
    EXPECT_EQ(Dali::Part103::addressByte(DeviceAddress(AddressType::Group, 20)), 0xA9);
    EXPECT_EQ(Dali::Part103::addressByte(DeviceAddress(AddressType::Group, 31)), 0xBF);
    EXPECT_EQ(Dali::Part103::addressByte(DeviceAddress(AddressType::Unaddressed, 0)), 0xFD);
    EXPECT_EQ(Dali::Part103::addressByte(DeviceAddress(AddressType::Broadcast, 0)), 0xFF);
    EXPECT_TRUE(DeviceAddress(AddressType::Group, 31).isValid());
    EXPECT_FALSE(DeviceAddress(AddressType::Group, 32).isValid());
}

TEST(DaliPart103Test, EveryAddressByteParses)
{
    for (int byte = 0; byte < 256; ++byte) {
        const std::optional<DeviceAddress> address =
            Dali::Part103::parseAddressByte(std::uint8_t(byte));
        const bool isAddress = (byte & 1) == 1 && (byte < 0xC0 || byte == 0xFD || byte == 0xFF);
        ASSERT_EQ(address.has_value(), isAddress) << std::hex << byte;
        if (!address)
            continue;
        const AddressType expected = byte < 0x80    ? AddressType::Short
                                     : byte < 0xC0  ? AddressType::Group
                                     : byte == 0xFF ? AddressType::Broadcast
                                                    : AddressType::Unaddressed;
        EXPECT_EQ(address->type(), expected) << std::hex << byte;
        EXPECT_EQ(Dali::Part103::addressByte(*address), byte) << std::hex << byte;
    }
    // The first byte of a special frame is never read as an address.
    for (std::uint8_t opcode : {0x00, 0xC5, 0xC7, 0xC9}) {
        const auto frame = Dali::Part103::specialFrame(opcode);
        EXPECT_FALSE(Dali::Part103::parseAddressByte(std::uint8_t(frame->data >> 16)))
            << int(opcode);
    }
}

TEST(DaliPart103Test, InstanceSelectors)
{
    const struct
    {
        std::uint8_t form, number, byte;
    } cases[] = {{0x00, 5, 0x05}, {0x20, 31, 0x3F}, {0x60, 1, 0x61},    {0x80, 7, 0x87},
                 {0xA0, 2, 0xA2}, {0xC0, 4, 0xC4},  {0x00, 0x25, 0x05}, {0x40, 5, 0x40},
                 {0xE0, 5, 0xE0}, {0xFC, 3, 0xFC},  {0xFE, 1, 0xFE},    {0xFF, 9, 0xFF}};
    for (const auto& c : cases)
        EXPECT_EQ((InstanceSelector{c.form, c.number}.instanceByte()), c.byte) << int(c.form);
}

TEST(DaliPart103Test, InstanceFrames)
{
    const DeviceAddress device(AddressType::Short, 3);
    const Dali::BackwardsMessage frame =
        Dali::Part103::instanceFrame(device, 0x48, InstanceSelector{0x00, 2});
    EXPECT_EQ(frame.data, 0x070248u);
    EXPECT_EQ(frame.bitCount, 24);
    EXPECT_EQ(frame.code, 1);
    EXPECT_EQ(frame.flag, 1);
    const struct
    {
        std::uint8_t opcode;
        bool answered;
    } cases[] = {{0x2F, false}, {0x30, true}, {0x48, true}, {0x49, false},
                 {0x7F, false}, {0x80, true}, {0x92, true}, {0x93, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Dali::Part103::instanceFrame(device, c.opcode, InstanceSelector{0xFE, 0}).flag,
                  c.answered ? 1 : 0)
            << int(c.opcode);
}

TEST(DaliPart103Test, SpecialFrames)
{
    const struct
    {
        std::uint8_t opcode;
        std::optional<DeviceAddress> address;
        std::optional<std::uint8_t> data;
        std::uint32_t frame;
        bool answered;
    } cases[] = {
        {1, DeviceAddress(AddressType::Unaddressed, 0), std::nullopt, 0xC1017F, false},
        {1, DeviceAddress(AddressType::Short, 12), 0x55, 0xC1010C, false},
        {1, DeviceAddress(AddressType::Broadcast, 0), std::nullopt, 0xC101FF, false},
        {1, DeviceAddress(AddressType::Group, 4), 0x33, 0xC10133, false},
        {0, std::nullopt, std::nullopt, 0xC10000, false},
        {3, std::nullopt, std::nullopt, 0xC10300, true},
        {9, std::nullopt, 1, 0xC10901, true},
        {10, std::nullopt, std::nullopt, 0xC10A00, true},
        {32, std::nullopt, 0x80, 0xC12080, true},
        {0x30, std::nullopt, 0x12, 0xC13012, false},
        {0xC5, std::nullopt, 0x03, 0xC5C503, false},
        {0xC7, std::nullopt, std::nullopt, 0xC7C700, false},
        {0xC9, std::nullopt, 0xFF, 0xC9C9FF, false},
    };
    for (const auto& c : cases) {
        const std::optional<Dali::BackwardsMessage> frame =
            Dali::Part103::specialFrame(c.opcode, c.address, c.data);
        ASSERT_TRUE(frame) << int(c.opcode);
        EXPECT_EQ(frame->data, c.frame) << int(c.opcode);
        EXPECT_EQ(frame->bitCount, 24);
        EXPECT_EQ(frame->code, 1);
        EXPECT_EQ(frame->flag, c.answered ? 1 : 0) << int(c.opcode);
    }
    // Initialise names the devices it addresses: without an address there is no frame.
    EXPECT_FALSE(Dali::Part103::specialFrame(1));
    EXPECT_FALSE(Dali::Part103::specialFrame(1, std::nullopt, 0x7F));
}

TEST(DaliPart103Test, FeedbackFrames)
{
    const DeviceAddress device(AddressType::Group, 1);
    const InstanceSelector instance{0x00, 4};
    EXPECT_EQ(Dali::Part332::feedbackFrame(device, 32, instance, 3).data, 0x830423u);
    EXPECT_EQ(Dali::Part332::feedbackFrame(device, 32, instance).data, 0x830420u);
    EXPECT_EQ(Dali::Part332::feedbackFrame(device, 16, instance, 3).data, 0x830410u);
    for (int opcode = 16; opcode <= 50; ++opcode) {
        const Dali::BackwardsMessage frame =
            Dali::Part332::feedbackFrame(device, std::uint8_t(opcode), instance);
        EXPECT_EQ(frame.flag, opcode >= 39 && opcode <= 47 ? 1 : 0) << opcode;
        EXPECT_EQ(frame.bitCount, 24);
    }
}

TEST(DaliPart103DeathTest, UnexpectedAddressTypeStopsTheProgram)
{
    EXPECT_DEATH(
        {
            setDebugPrintWriter(&printToStderr);
            DeviceAddress(static_cast<AddressType>(9), 0);
        },
        "Error Unexpected Dali::AddressType at line [0-9]+ in file dali/part103");
}
