// The conversions of captured variables as module handlers meet them, one row per edge case.
#include "script/lua/script_variant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using ScriptApi::Variant;

Variant integer(std::int32_t value, std::int32_t range)
{
    Variant v;
    v.setInt(value, range);
    return v;
}
Variant real(std::int32_t fixed)
{
    Variant v;
    v.setReal(fixed);
    return v;
}
Variant address(std::uint32_t value)
{
    Variant v;
    v.setIpAddress(value);
    return v;
}

std::string text(const Variant& v)
{
    const char* out = nullptr;
    return v.toString(out) ? std::string(out) : std::string("<failed>");
}

TEST(IoMVariantCases, ConversionsOfCapturedVariables)
{
    struct Row
    {
        const char* name;
        Variant value;
        bool fractionOk;
        std::int32_t fraction;
        const char* fractionError;
    };
    const Row rows[] = {
        {"200 of 255", integer(200, 255), true, 51400, nullptr},
        {"255 of 255", integer(255, 255), true, 65536, nullptr},
        {"range -1", integer(5, -1), false, 0, "Can't convert unbound integer to fraction"},
        {"range 0", integer(5, 0), false, 0, "Can't convert unbound integer to fraction"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::int32_t out = 0;
        const char* error = nullptr;
        EXPECT_EQ(row.value.toFraction(out, &error), row.fractionOk);
        if (row.fractionOk)
            EXPECT_EQ(out, row.fraction);
        else
            EXPECT_STREQ(error, row.fractionError);
        // An unbound integer still converts to a real.
        EXPECT_TRUE(row.value.toReal(out));
    }

    std::int32_t number = 99;
    EXPECT_TRUE(real(-0x8000).toInt(number));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(text(real(-0x8000)), "-0.5");
    EXPECT_EQ(text(real(0x30000 + 65)), "3.0");
    EXPECT_EQ(text(address(0x0A000001)), "10.0.0.1");
    EXPECT_TRUE(address(0x0A000001).toInt(number));
    EXPECT_EQ(number, 167772161);
    std::uint32_t ip = 0;
    EXPECT_TRUE(integer(-1, 255).toIpAddress(ip));
    EXPECT_EQ(ip, 0xFFFFFFFFu);
}

TEST(IoMVariantCases, EqualityAndStrings)
{
    Variant a;
    a.setString("abc");
    Variant b = a;
    EXPECT_EQ(a, b);
    // The range takes part in equality.
    EXPECT_NE(integer(1, 255), integer(1, -1));
    Variant emptyA, emptyB;
    EXPECT_EQ(emptyA, emptyB);

    Variant& self = a;
    a = self;
    EXPECT_EQ(text(a), "abc");

    Variant cut;
    cut.setString("abcdef", 3);
    EXPECT_EQ(text(cut), "abc");
    Variant nul;
    nul.setString("ab\0cd", 5);
    EXPECT_EQ(text(nul), "ab");
}

} // namespace
