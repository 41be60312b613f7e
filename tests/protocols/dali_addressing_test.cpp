// Address counts of DALI buses and the scene reference byte.
#include "protocols/dali_addressing.h"

#include <gtest/gtest.h>

TEST(DaliAddressingTest, AddressCountsByFrameSize)
{
    const struct
    {
        int bitCount;
        int type;
        int count;
    } cases[] = {{16, 1, 64}, {16, 2, 16}, {25, 1, 64}, {25, 2, 16}, {24, 1, 64},
                 {24, 2, 32}, {20, 1, 0},  {20, 2, 0},  {16, 0, 0},  {24, 3, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Dali::addressCount(c.bitCount, c.type), c.count) << c.bitCount << "/" << c.type;
}

TEST(DaliAddressingTest, SceneReferences)
{
    EXPECT_EQ(Dali::encodeSceneRef(5, 0), 0x05);
    EXPECT_EQ(Dali::encodeSceneRef(5, 1), 0x45);
    EXPECT_EQ(Dali::encodeSceneRef(255, 0), 16);
    EXPECT_EQ(Dali::encodeSceneRef(255, 2), 0x90);
    EXPECT_EQ(Dali::decodeSceneRef(0x45), std::make_pair(std::uint8_t(5), true));
    EXPECT_EQ(Dali::decodeSceneRef(0x3F), std::make_pair(std::uint8_t(63), false));
    EXPECT_EQ(Dali::decodeSceneRef(0x10), std::make_pair(std::uint8_t(255), false));
    EXPECT_EQ(Dali::decodeSceneRef(0x50), std::make_pair(std::uint8_t(255), true));
    for (int number = 0; number < 16; ++number) {
        for (int kind = 0; kind < 4; ++kind) {
            const auto decoded = Dali::decodeSceneRef(
                Dali::encodeSceneRef(std::uint8_t(number), std::uint8_t(kind)));
            EXPECT_EQ(decoded.first, number);
            EXPECT_EQ(decoded.second, kind != 0);
        }
    }
}
