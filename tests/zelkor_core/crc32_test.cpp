// CRC-32 family: published check values, the zlib peer, chaining, empty input and verifiers.
#include "zelkor_core/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

const char kCheck[] = "123456789";

int32_t len(const std::string& s)
{
    return static_cast<int32_t>(s.size());
}

std::vector<uint8_t> sampleBytes(int count)
{
    std::vector<uint8_t> bytes(count);
    uint32_t state = 0x12345678u;
    for (auto& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<uint8_t>(state >> 16);
    }
    return bytes;
}

TEST(Crc32, PublishedCheckValues)
{
    EXPECT_EQ(crc32UpdateReflected(kCheck, 9, 0), 0xCBF43926u);
    EXPECT_EQ(crc32UpdateInverted(kCheck, 9, 0), 0xFC891918u);
    EXPECT_EQ(crc32Update("abc", 3, 0), 0x2C17398Cu);
    const uint8_t zeros[4] = {0, 0, 0, 0};
    EXPECT_EQ(crc32Update(zeros, 4, 0), 0u);
}

TEST(Crc32, TableEntryOneOfEachTable)
{
    const uint8_t one = 1;
    EXPECT_EQ(crc32Compute(0, &one, 1, 0), 0x04C11DB7u);
    EXPECT_EQ(crc32Compute(1, &one, 1, 0), 0x77073096u);
}

TEST(Crc32, ReflectedMatchesZlib)
{
    for (int size : {1, 2, 3, 255, 256, 1023, 4096}) {
        const auto bytes = sampleBytes(size);
        const uLong expected = ::crc32(0L, bytes.data(), static_cast<uInt>(bytes.size()));
        EXPECT_EQ(crc32UpdateReflected(bytes.data(), size, 0), static_cast<uint32_t>(expected))
            << "size " << size;
        const uLong chained = ::crc32(0x1234abcdL, bytes.data(), static_cast<uInt>(bytes.size()));
        EXPECT_EQ(crc32UpdateReflected(bytes.data(), size, 0x1234abcdu),
                  static_cast<uint32_t>(chained));
    }
}

TEST(Crc32, ChainingTwoBlocksEqualsOnePass)
{
    const auto bytes = sampleBytes(777);
    for (int split : {0, 1, 300, 776, 777}) {
        const uint8_t* second = bytes.data() + split;
        const int32_t rest = 777 - split;
        EXPECT_EQ(crc32UpdateReflected(second, rest, crc32UpdateReflected(bytes.data(), split, 0)),
                  crc32UpdateReflected(bytes.data(), 777, 0));
        EXPECT_EQ(crc32UpdateInverted(second, rest, crc32UpdateInverted(bytes.data(), split, 0)),
                  crc32UpdateInverted(bytes.data(), 777, 0));
        EXPECT_EQ(crc32Update(second, rest, crc32Update(bytes.data(), split, 0)),
                  crc32Update(bytes.data(), 777, 0));
    }
}

TEST(Crc32, EmptyInputReturnsStartValue)
{
    const uint32_t start = 0xDEADBEEFu;
    EXPECT_EQ(crc32Update("x", 0, start), start);
    EXPECT_EQ(crc32UpdateInverted("x", 0, start), start);
    EXPECT_EQ(crc32UpdateReflected("x", 0, start), start);
    EXPECT_EQ(crc32Compute(0, "x", 0, start), start);
    EXPECT_EQ(crc32Compute(1, "x", 0, start), start);
}

TEST(Crc32, BadArgumentsReadNothing)
{
    EXPECT_EQ(crc32Update("abc", -5, 7u), 7u);
    EXPECT_EQ(crc32Update(nullptr, 10, 7u), 7u);
    EXPECT_EQ(crc32Compute(2, "abc", 3, 7u), 7u);
    EXPECT_EQ(crc32Compute(-1, "abc", 3, 7u), 7u);
}

TEST(Crc32, VerifiersDetectEverySingleBitChange)
{
    std::string data = "The quick brown fox";
    const uint32_t plain = crc32Update(data.data(), len(data), 0);
    const uint32_t inverted = crc32UpdateInverted(data.data(), len(data), 0);
    const uint32_t reflected = crc32UpdateReflected(data.data(), len(data), 0);
    EXPECT_TRUE(crc32Verify(data.data(), len(data), plain, 0));
    EXPECT_TRUE(crc32VerifyInverted(data.data(), len(data), inverted, 0));
    EXPECT_TRUE(crc32VerifyReflected(data.data(), len(data), reflected, 0));
    for (size_t byte = 0; byte < data.size(); ++byte) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = data;
            changed[byte] = static_cast<char>(changed[byte] ^ (1 << bit));
            EXPECT_FALSE(crc32Verify(changed.data(), len(changed), plain, 0));
            EXPECT_FALSE(crc32VerifyInverted(changed.data(), len(changed), inverted, 0));
            EXPECT_FALSE(crc32VerifyReflected(changed.data(), len(changed), reflected, 0));
        }
    }
}

} // namespace
