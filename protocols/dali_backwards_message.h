// One DALI bus message as it travels between the application and a controller: the frame bits,
// the frame size, a three-bit code and the answer flag, carried in one 32-bit word (sent most
// significant byte first). The frame builders fill it for messages to send (code 1, the flag
// set when the bus answers); the controller connection encodes, decodes and queues it.
#pragma once

#include <cstdint>
#include <tuple>

namespace Dali {

struct BackwardsMessage
{
    std::uint32_t data = 0;    // the frame bits, 25 significant
    std::uint8_t bitCount = 0; // 16, 20, 24 or 25
    std::uint8_t code = 0;     // three bits
    std::uint8_t flag = 0;

    // A frame to send: code 1, the flag set when the bus answers.
    static BackwardsMessage forwardFrame(std::uint32_t data, std::uint8_t bitCount, bool answered)
    {
        return BackwardsMessage{data, bitCount, 1, std::uint8_t(answered ? 1 : 0)};
    }

    bool operator==(const BackwardsMessage& other) const
    {
        return data == other.data && bitCount == other.bitCount && code == other.code &&
               flag == other.flag;
    }
    bool operator!=(const BackwardsMessage& other) const { return !(*this == other); }
    // The order of queued messages: by data, then frame size, then code.
    bool operator<(const BackwardsMessage& other) const
    {
        return std::tie(data, bitCount, code) < std::tie(other.data, other.bitCount, other.code);
    }
};

// Bits 0-24 the data, 25-26 the size code (0: 16 bits and any size not listed, 1: 24, 2: 25,
// 3: 20), 27-29 the code, 30-31 the flag.
std::uint32_t encodeMessageWord(const BackwardsMessage& message);
// The inverse; the flag is bit 30 alone.
BackwardsMessage decodeMessageWord(std::uint32_t word);
// The milliseconds the controller connection waits for a queued message: 320 for code 7, 220
// for code 8, 360 for code 9, 30 for any other.
int messageWait(const BackwardsMessage& message);

} // namespace Dali
