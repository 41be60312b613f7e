// The 32-bit word of DALI bus messages, the wait per message code and the queue order.
#include "protocols/dali_backwards_message.h"

#include <gtest/gtest.h>

#include <map>

namespace {

Dali::BackwardsMessage message(std::uint32_t data, int bitCount, int code, int flag)
{
    Dali::BackwardsMessage m;
    m.data = data;
    m.bitCount = std::uint8_t(bitCount);
    m.code = std::uint8_t(code);
    m.flag = std::uint8_t(flag);
    return m;
}

} // namespace

TEST(DaliBackwardsMessageTest, SizeCodes)
{
    const struct
    {
        int bitCount;
        std::uint32_t sizeCode;
        int decoded;
    } cases[] = {{16, 0, 16}, {24, 1, 24}, {25, 2, 25}, {20, 3, 20},
                 {0, 0, 16},  {17, 0, 16}, {32, 0, 16}, {255, 0, 16}};
    for (const auto& c : cases) {
        const std::uint32_t word = Dali::encodeMessageWord(message(0, c.bitCount, 0, 0));
        EXPECT_EQ(word >> 25, c.sizeCode) << c.bitCount;
        EXPECT_EQ(Dali::decodeMessageWord(word).bitCount, c.decoded) << c.bitCount;
    }
}

TEST(DaliBackwardsMessageTest, WordLayout)
{
    EXPECT_EQ(Dali::encodeMessageWord(message(0x1ABCDEF, 24, 5, 1)),
              0x1ABCDEFu | (1u << 25) | (5u << 27) | (1u << 30));
    // Data beyond 25 bits and codes beyond three bits stay out of the other fields.
    EXPECT_EQ(Dali::encodeMessageWord(message(0xFFFFFFFF, 16, 0xFF, 0)), 0x39FFFFFFu);
    const Dali::BackwardsMessage decoded = Dali::decodeMessageWord(0xFFFFFFFFu);
    EXPECT_EQ(decoded.data, 0x1FFFFFFu);
    EXPECT_EQ(decoded.bitCount, 20);
    EXPECT_EQ(decoded.code, 7);
    EXPECT_EQ(decoded.flag, 1);
}

TEST(DaliBackwardsMessageTest, RoundTripOfEveryFrameSize)
{
    for (int bitCount : {16, 20, 24, 25}) {
        for (std::uint32_t data : {0u, 1u, 0x123456u, 0x1FFFFFFu}) {
            for (int code = 0; code < 8; ++code) {
                for (int flag = 0; flag < 2; ++flag) {
                    const Dali::BackwardsMessage m = message(data, bitCount, code, flag);
                    EXPECT_EQ(Dali::decodeMessageWord(Dali::encodeMessageWord(m)), m);
                }
            }
        }
    }
}

TEST(DaliBackwardsMessageTest, WaitByCode)
{
    const int waits[] = {30, 30, 30, 30, 30, 30, 30, 320, 220, 360, 30};
    for (int code = 0; code <= 10; ++code)
        EXPECT_EQ(Dali::messageWait(message(0, 16, code, 0)), waits[code]) << code;
}

TEST(DaliBackwardsMessageTest, QueueOrder)
{
    std::map<Dali::BackwardsMessage, int> queue;
    queue[message(2, 16, 1, 0)] = 1;
    queue[message(1, 24, 1, 0)] = 2;
    queue[message(1, 16, 3, 0)] = 3;
    queue[message(1, 16, 1, 0)] = 4;
    // The flag is not part of the key.
    queue[message(1, 16, 1, 1)] = 5;
    ASSERT_EQ(queue.size(), 4u);
    std::vector<int> order;
    for (const auto& entry : queue)
        order.push_back(entry.second);
    EXPECT_EQ(order, (std::vector<int>{5, 3, 2, 1}));
}
